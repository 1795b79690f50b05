#pragma once
// Raw input events and the frame schedule that scripted input writes to.
// Internal to input/.
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine::input_events {

struct Event {
    enum class Kind { Button, SecondaryButton, Move, Key, Wheel };
    Kind kind = Kind::Move;
    bool down = false;
    bool atPointer = false;  // a release wherever the pointer is by then
    Vector2 position;  // a wheel's turn in its x and y
    KeyCode key = KeyCode::None;
};

// The frame being run (0 before the first).
int CurrentFrame();
// Queued at the start of frame `frame` (or of the next frame, when that one is past).
void Schedule(int frame, const Event& event);
void ClearScheduled();

}  // namespace engine::input_events
