/*
 * CoroutineState is the shared record of one started routine: callers hold it as a handle, while
 * Scheduler keeps it listed until it is done and updates its wait after each step.
 */
#pragma once
// Runs started routines frame by frame according to what they yielded.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

struct CoroutineState {
    enum class Wait { Next, Seconds, Realtime, EndOfFrame, FixedUpdate, Child, Handle, Async };
    Routine routine;
    Ref<Behaviour> owner;
    // Kept for comparison only; it still identifies the owner after owner has gone null.
    const Behaviour* ownerKey = nullptr;
    std::string name;
    Wait wait = Wait::Next;
    // Read according to wait: a scaled time, a realtime, or a fixed step count.
    double resumeAt = 0;
    int yieldFrame = 0;
    Coroutine waitingOn;
    AsyncOperationPtr async;
    std::weak_ptr<CoroutineState> parent;  // the routine that waits on this one
    bool done = false;
    // True while the routine's own code executes, when its frame must not be destroyed.
    bool running = false;

    bool IsRunning() const { return !done; }
};

class Scheduler {
public:
    Coroutine Start(Behaviour* owner, Routine routine, const std::string& name);
    void Stop(const Coroutine& handle);
    void StopNamed(const Behaviour* owner, const std::string& name);
    void StopAll(const Behaviour* owner);
    void StopEverything();

    // Frame phases.
    void StepFrame();
    void StepFixed();
    void StepEndOfFrame();

    std::size_t LiveCount() const;

private:
    void Step(const Coroutine& c);
    void Finish(const Coroutine& c);
    void Compact();
    std::vector<Coroutine> entries;
};

}  // namespace engine
