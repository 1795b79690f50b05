/*
 * Each side starts the fader and then waits for the same duration, because the fade calls return
 * at once.
 */
#include "framework/FadeTransition.h"

#include "framework/GUISceneFader.h"

REGISTER_TRANSITION(FadeTransition, "Fade")

engine::Routine FadeTransition::CoTransitionOut(float duration) {
    GUISceneFader::FadeOut(duration, 1);
    co_yield engine::WaitForSeconds{duration};
}

engine::Routine FadeTransition::CoTransitionIn(float duration) {
    GUISceneFader::FadeIn(duration);
    co_yield engine::WaitForSeconds{duration};
}
