#pragma once
// The iris transition whose opening is the custom spot image ("transition/spotImg").
#include "framework/SpotlightTransition.h"

class CustomTransition : public SpotlightTransition {
public:
    CustomTransition() : SpotlightTransition("Custom") {}
};
