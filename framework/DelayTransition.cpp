#include "framework/DelayTransition.h"

REGISTER_TRANSITION(DelayTransition, "Delay")

namespace {

// Without a duration the step ends in its first step, not a frame later.
engine::Routine Wait(float duration) {
    if (duration > 0) co_yield engine::WaitForSeconds{duration};
}

}  // namespace

engine::Routine DelayTransition::CoTransitionOut(float duration) { return Wait(duration); }

engine::Routine DelayTransition::CoTransitionIn(float duration) { return Wait(duration); }
