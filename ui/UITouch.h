#pragma once
// The touch record the UI manager hands to its items: one finger (or the pointer,
// finger 9999) as this frame sees it, positions and deltas in screen pixels.
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

struct UITouch {
    static constexpr int kPointerFingerId = 9999;

    engine::TouchPhase phase = engine::TouchPhase::Canceled;
    int fingerId = kPointerFingerId;
    engine::Vector2 position;
    engine::Vector2 deltaPosition;
    float deltaTime = 0;
};
