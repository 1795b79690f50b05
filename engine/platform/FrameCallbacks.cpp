/*
 * Post stamps each call with the frame it is due in and keeps it in one process-wide list; RunDue,
 * hooked into the engine's Poll phase, takes out what is due and runs it. There is no locking.
 */
#include "engine/platform/FrameCallbacks.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/EngineHook.h"

namespace engine {

namespace {

struct Entry {
    std::function<void()> fn;
    int dueFrame;
};

struct State {
    std::vector<Entry> entries;
};

State& S() {
    // Never deleted, so the list stays usable while other statics are destroyed at exit.
    static State* state = new State();
    return *state;
}

void RunDue();

EngineHook& Hook() {
    static EngineHook* hook = new EngineHook(Engine::Phase::Poll, RunDue);
    return *hook;
}

int CurrentFrame() { return Engine::Current() ? Engine::Current()->framesRun() : 0; }

void RunDue() {
    auto& s = S();
    int now = CurrentFrame();
    std::vector<Entry> due;
    // The stable partition keeps posting order both among the due calls and among those left
    // waiting.
    auto firstLater = std::stable_partition(s.entries.begin(), s.entries.end(),
                                            [now](const Entry& e) { return e.dueFrame <= now; });
    // Due calls leave the shared list before any runs, because a Post from inside one could
    // reallocate it mid-loop.
    std::move(s.entries.begin(), firstLater, std::back_inserter(due));
    s.entries.erase(s.entries.begin(), firstLater);
    // A call may post more; those land in entries for a later frame.
    for (auto& e : due) e.fn();
}

}  // namespace

void FrameCallbacks::Post(std::function<void()> fn, int frames) {
    if (!fn) return;
    auto& s = S();
    if (!Engine::Current()) {
        Log::Error("FrameCallbacks: a call was posted with no engine running; it will never run");
        return;
    }
    // Clearing must come before the push, or the new call would be dropped with the old engine's.
    if (Hook().Ensure()) s.entries.clear();
    // At frame 10, a count of 3 is due at 13; 0 or less is raised to 1, giving 11.
    s.entries.push_back({std::move(fn), CurrentFrame() + std::max(frames, 1)});
}

int FrameCallbacks::Pending() { return static_cast<int>(S().entries.size()); }

void FrameCallbacks::Clear() { S().entries.clear(); }

}  // namespace engine
