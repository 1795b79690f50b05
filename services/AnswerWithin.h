#pragma once
// A platform answer that may never come (a purchase, a video, a restore) must not
// leave a screen locked: the caller gets exactly one answer, the real one or, once
// `seconds` of real time have passed, the fallback. A real answer that comes after
// the time-out goes to `late` (so that a purchase paid late is still granted).
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/routine/Routine.h"
#include "framework/Debugger.h"
#include "framework/TaskRunner.h"

namespace Zorvane {

template <typename T>
class AnswerWithin {
public:
    using Callback = std::function<void(T)>;

    // The callback to hand the platform; calling it more than once does nothing more.
    static Callback Make(const std::string& what, float seconds, T fallback, Callback answer, Callback late = {}) {
        auto state = std::make_shared<State>(State{std::move(answer), std::move(late), false});
        TaskManager::StartRoutine(CoTimeOut(state, what, seconds, std::move(fallback)));
        return [state](T value) {
            if (state->answered) {
                if (state->late) std::exchange(state->late, {})(std::move(value));
                return;
            }
            state->answered = true;
            state->late = {};
            if (state->answer) std::exchange(state->answer, {})(std::move(value));
        };
    }

private:
    struct State {
        Callback answer;
        Callback late;
        bool answered;
    };

    static engine::Routine CoTimeOut(std::shared_ptr<State> state, std::string what, float seconds, T fallback) {
        co_yield engine::WaitForSecondsRealtime{seconds};
        if (state->answered) co_return;
        state->answered = true;
        Diagnostics::Debugger::LogWarning(what + " got no answer in " + std::to_string(static_cast<int>(seconds)) +
                                          " s; it counts as failed");
        if (state->answer) std::exchange(state->answer, {})(std::move(fallback));
    }
};

}  // namespace Zorvane
