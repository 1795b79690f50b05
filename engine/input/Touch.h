#pragma once
// One finger on the screen as the frame sees it; positions in pixels from the
// bottom-left corner.
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the touch's previous frame
    float deltaTime = 0;    // unscaled seconds since the touch's previous frame
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 0;
};

}  // namespace engine
