/*
 * Turns a chain of calls such as Press, Wait and Release into raw input events queued for set
 * frames. Each action goes through Put, which hands the event to input_events::Schedule and raises
 * finalFrame, while nextFrame moves on by the frames the action takes. No event is applied here;
 * IsDone just compares finalFrame with the running frame.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/InputEvents.h"
#include "engine/log/Log.h"

namespace engine {

using input_events::Event;

namespace {

Event Button(bool down, Vector2 p) {
    Event e;
    e.kind = Event::Kind::Button;
    e.down = down;
    e.position = p;
    return e;
}

Event Move(Vector2 p) {
    Event e;
    e.kind = Event::Kind::Move;
    e.position = p;
    return e;
}

Event Key(KeyCode key, bool down) {
    Event e;
    e.kind = Event::Kind::Key;
    e.key = key;
    e.down = down;
    return e;
}

}  // namespace

ScriptedInput::ScriptedInput() : nextFrame(input_events::CurrentFrame() + 1) {}

ScriptedInput& ScriptedInput::AtFrame(int frame) {
    nextFrame = frame;
    return *this;
}

// A negative count is taken as 0, so Wait cannot move the cursor back; AtFrame can.
ScriptedInput& ScriptedInput::Wait(int frames) {
    nextFrame += std::max(0, frames);
    return *this;
}

namespace {
// Keeps the maximum because AtFrame may place a later call on an earlier frame, which must not
// lower finalFrame.
void Put(int frame, const Event& e, int& finalFrame) {
    input_events::Schedule(frame, e);
    finalFrame = std::max(finalFrame, frame);
}
}  // namespace

ScriptedInput& ScriptedInput::Press(Vector2 p) {
    Put(nextFrame++, Button(true, p), finalFrame);
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(Vector2 p) {
    Put(nextFrame++, Move(p), finalFrame);
    return *this;
}

ScriptedInput& ScriptedInput::Wheel(float x, float y) {
    Event e;
    e.kind = Event::Kind::Wheel;
    e.position = {x, y};
    Put(nextFrame++, e, finalFrame);
    return *this;
}

ScriptedInput& ScriptedInput::Release() {
    Event e = Button(false, {});
    e.atPointer = true;
    Put(nextFrame++, e, finalFrame);
    return *this;
}

ScriptedInput& ScriptedInput::Release(Vector2 p) {
    Put(nextFrame++, Button(false, p), finalFrame);
    return *this;
}

// At cursor 10 both events are queued for frame 10, finalFrame becomes 11 for the latched release,
// and the next action goes to frame 12.
ScriptedInput& ScriptedInput::Tap(Vector2 p) {
    Put(nextFrame, Button(true, p), finalFrame);
    Put(nextFrame, Button(false, p), finalFrame);
    // The release is latched one frame later.
    finalFrame = std::max(finalFrame, nextFrame + 1);
    nextFrame += 2;
    return *this;
}

// With from (0,0), to (100,0) and 4 frames at cursor 10, the press is at 10, moves to x 25, 50 and
// 75 at 11 to 13, and the release at 14. One frame gives a press and a release with no move.
ScriptedInput& ScriptedInput::Drag(Vector2 from, Vector2 to, int frames) {
    if (frames < 1) {
        Log::Warning("ScriptedInput.Drag needs at least one frame; dragging over one");
        frames = 1;
    }
    Press(from);
    for (int i = 1; i < frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
    return Release(to);
}

ScriptedInput& ScriptedInput::PressSecondary(Vector2 p) {
    Event e = Button(true, p);
    e.kind = Event::Kind::SecondaryButton;
    Put(nextFrame++, e, finalFrame);
    return *this;
}

ScriptedInput& ScriptedInput::ReleaseSecondary() {
    Event e = Button(false, {});
    e.kind = Event::Kind::SecondaryButton;
    e.atPointer = true;
    Put(nextFrame++, e, finalFrame);
    return *this;
}

ScriptedInput& ScriptedInput::PressKey(KeyCode key) {
    Put(nextFrame, Key(key, true), finalFrame);
    Put(nextFrame, Key(key, false), finalFrame);
    finalFrame = std::max(finalFrame, nextFrame + 1);
    nextFrame += 2;
    return *this;
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
    Put(nextFrame++, Key(key, true), finalFrame);
    return *this;
}

ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
    Put(nextFrame++, Key(key, false), finalFrame);
    return *this;
}

// A script with no actions has finalFrame 0 and is done at once.
bool ScriptedInput::IsDone() const { return input_events::CurrentFrame() >= finalFrame; }

void ScriptedInput::ClearAll() { input_events::ClearScheduled(); }

}  // namespace engine
