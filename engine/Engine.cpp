/*
 * Runs the main loop: each frame advances the clock, catches up on fixed steps, then updates,
 * draws and destroys objects in a set order, with hooks called between the stages. Constructing an
 * engine makes it and its world the current ones, and destruction shuts down before the world is
 * cleared, so quit handlers still find their objects.
 */
#include "engine/Engine.h"

#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/SceneFiles.h"

namespace engine {

namespace {
// The engine constructed last. A destructor clears it only if it still points to that engine, so a
// newer one stays current.
Engine* currentEngine = nullptr;
constexpr int kMaxFixedStepsPerFrame = 4;
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock) : frameClock(std::move(clock)) {
    currentEngine = this;
    World::SetCurrent(&objects);
    Time::Reset();
}

Engine::~Engine() {
    Shutdown();
    objects.Clear();
    if (currentEngine == this) currentEngine = nullptr;
    if (World::Current() == &objects) World::SetCurrent(nullptr);
}

Engine* Engine::Current() { return currentEngine; }

int Engine::AddHook(Phase phase, std::function<void()> hook) {
    int id = nextHook++;
    hooks.emplace(phase, std::make_pair(id, std::move(hook)));
    return id;
}

void Engine::RemoveHook(int id) {
    for (auto it = hooks.begin(); it != hooks.end(); ++it)
        if (it->second.first == id) {
            hooks.erase(it);
            return;
        }
}

void Engine::RunHooks(Phase phase) {
    // Works on copies, so a hook may add or remove hooks; one removed during the pass still runs
    // in it.
    std::vector<std::function<void()>> list;
    auto range = hooks.equal_range(phase);
    for (auto it = range.first; it != range.second; ++it) list.push_back(it->second.second);
    for (auto& h : list) h();
}

void Engine::Frame() {
    World::SetCurrent(&objects);
    Time::BeginFrame(frameClock->NextFrameDelta());
    ++frameCounter;

    RunHooks(Phase::Poll);
    SceneFiles::Step();

    fixedAccumulator += Time::deltaTime();
    int steps = 0;
    const double fixed = Time::fixedDeltaTime();
    // The small tolerance keeps rounding from delaying a due step. With a step of 0.02, a delta of
    // 0.05 runs two and carries 0.01 over.
    while (fixedAccumulator + 1e-9 >= fixed && steps < kMaxFixedStepsPerFrame) {
        objects.RunFixedUpdates();
        RunHooks(Phase::FixedStep);
        objects.scheduler().StepFixed();
        fixedAccumulator -= fixed;
        ++steps;
    }
    // Drops the backlog after a long frame: 0.5 at a step of 0.02 runs four steps and discards
    // 0.42, so later frames don't have to catch up.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator > fixed) fixedAccumulator = 0;

    objects.RunStarts();
    RunHooks(Phase::BeforeUpdate);
    objects.RunUpdates();
    RunHooks(Phase::AfterUpdate);

    objects.scheduler().StepFrame();

    objects.RunLateUpdates();
    RunHooks(Phase::AfterLateUpdate);

    RunHooks(Phase::Draw);

    objects.scheduler().StepEndOfFrame();
    RunHooks(Phase::EndOfFrame);

    objects.ProcessDestroys();
    RunHooks(Phase::AfterFrame);
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested; ++i) Frame();
}

void Engine::SetPaused(bool paused) {
    objects.BroadcastApplicationPause(paused);
    if (paused && PlayerPrefs::IsOpen()) PlayerPrefs::Checkpoint();
}

void Engine::Shutdown() {
    if (shutDown) return;
    // Set before the broadcast, so a quit handler that calls Shutdown returns at once.
    shutDown = true;
    objects.BroadcastApplicationQuit();
    if (PlayerPrefs::IsOpen()) PlayerPrefs::Checkpoint();
}

}  // namespace engine
