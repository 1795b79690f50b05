#pragma once
// Calls that run at the start of a later frame of the current engine (its Poll
// phase). Platform services answer through here, so an answer never arrives inside
// the call that asked for it. Main thread only.
#include <functional>

namespace engine {

class FrameCallbacks {
public:
    // Runs fn in the Poll phase of the frame `frames` frames after the current one
    // (1: the next frame). Calls posted for the same frame run in posting order.
    // Calls still pending when a new engine takes over are dropped: they belong to
    // the old run. Without an engine there is no frame to run in: the call is
    // dropped with a logged error.
    static void Post(std::function<void()> fn, int frames = 1);
    static int Pending();
    static void Clear();
};

}  // namespace engine
