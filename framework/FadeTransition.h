#pragma once
// The screen fades to black while the old scene leaves and back to clear once the
// new one has entered.
#include "framework/Transition.h"

class FadeTransition : public Transition {
public:
    std::string Name() const override { return "Fade"; }
    engine::Routine CoTransitionIn(float duration) override;
    engine::Routine CoTransitionOut(float duration) override;
};
