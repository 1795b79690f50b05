/*
 * Starts the iris animation through GUISceneSpotlight and then waits out its duration, so each
 * routine ends when the animation should.
 */
#include "framework/SpotlightTransition.h"

#include "framework/GUISceneSpotlight.h"

REGISTER_TRANSITION(SpotlightTransition, "Spotlight")
REGISTER_TRANSITION(StarSpotlightTransition, "StarSpotlight")
REGISTER_TRANSITION(HexagonSpotlightTransition, "HexagonSpotlight")

namespace {

// The mode is taken by value because the coroutine outlives the call that made it.
engine::Routine CoClose(std::string mode, float duration) {
    GUISceneSpotlight::Show(duration, mode);
    co_yield engine::WaitForSeconds{duration};
}

// With a duration of 0.5 this takes 0.7 s: the 0.2 s pause, then the opening.
engine::Routine CoOpen(std::string mode, float duration) {
    co_yield engine::WaitForSeconds{SpotlightTransition::kOpenDelay};
    GUISceneSpotlight::Hide(duration, mode);
    co_yield engine::WaitForSeconds{duration};
}

}  // namespace

engine::Routine SpotlightTransition::CoTransitionOut(float duration) { return CoClose(mode, duration); }

engine::Routine SpotlightTransition::CoTransitionIn(float duration) { return CoOpen(mode, duration); }
