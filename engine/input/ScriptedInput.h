#pragma once
// Input played back at given frames, for tests and the automation bridge. Each
// action goes at the script's cursor frame, which starts at the next frame to
// run and moves past the frames the action takes. Actions are applied at the
// start of their frame, exactly as fed input is.
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

class ScriptedInput {
public:
    ScriptedInput();

    // Frame numbers count as Engine::framesRun() does within the frame.
    ScriptedInput& AtFrame(int frame);
    ScriptedInput& Wait(int frames);

    // Button down at a point (one frame).
    ScriptedInput& Press(Vector2 p);
    ScriptedInput& Press(float x, float y) { return Press(Vector2{x, y}); }
    // Pointer move (one frame).
    ScriptedInput& MoveTo(Vector2 p);
    ScriptedInput& MoveTo(float x, float y) { return MoveTo(Vector2{x, y}); }
    // Button up where the pointer is then, or at a point (one frame).
    ScriptedInput& Release();
    ScriptedInput& Release(Vector2 p);
    ScriptedInput& Release(float x, float y) { return Release(Vector2{x, y}); }
    // Down and up in the same frame: Began there, Ended the frame after (two frames).
    ScriptedInput& Tap(Vector2 p);
    ScriptedInput& Tap(float x, float y) { return Tap(Vector2{x, y}); }
    // Began at from, moving in even steps, Ended at to `frames` frames later (frames + 1 frames).
    ScriptedInput& Drag(Vector2 from, Vector2 to, int frames);
    // A turn of the wheel, in notches (one frame).
    ScriptedInput& Wheel(float x, float y);
    // The secondary button down at a point, and up where the pointer is then (one frame each).
    ScriptedInput& PressSecondary(Vector2 p);
    ScriptedInput& ReleaseSecondary();
    // Down and up in the same frame: down there, up the frame after (two frames).
    ScriptedInput& PressKey(KeyCode key);
    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);

    int cursor() const { return nextFrame; }
    // The last frame that has an action of this script (0 when none).
    int lastFrame() const { return finalFrame; }
    // Every action of this script has been applied.
    bool IsDone() const;

    // Drops every scripted action not yet applied, of every script.
    static void ClearAll();

private:
    int nextFrame;
    int finalFrame = 0;
};

}  // namespace engine
