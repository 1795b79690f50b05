#pragma once
// A plain wait on each side of the change; nothing is drawn.
#include "framework/Transition.h"

class DelayTransition : public Transition {
public:
    std::string Name() const override { return "Delay"; }
    engine::Routine CoTransitionIn(float duration) override;
    engine::Routine CoTransitionOut(float duration) override;
};
