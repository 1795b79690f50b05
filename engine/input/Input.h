#pragma once
// The player's touches, pointer and keys as one frame sees them. The mouse is
// touch 0, with every phase including the frame it is released on. Everything
// is latched at the start of the frame, so a press and release that arrive
// within one frame still give a Began frame and then an Ended frame.
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Button 0 is the primary button (touch 0); button 1 the secondary one, which
    // makes no touch and moves the pointer only where it is pressed or released.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner, z 0.
    static Vector3 mousePosition();
    // The wheel's turn this frame, in notches (y positive away from the user).
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Fed by the window backend between frames; positions in pixels from the
    // bottom-left corner (the backend flips a top-left y: height - y).
    static void FeedMouseButton(bool down, float x, float y);
    static void FeedSecondaryMouseButton(bool down, float x, float y);
    static void FeedMouseMove(float x, float y);
    static void FeedMouseWheel(float x, float y);
    static void FeedKey(KeyCode key, bool down);
    static void FeedQuit();
    // The window was asked to close.
    static bool quitRequested();

    // Forgets every touch, key, queued event and scripted action.
    static void Reset();
};

}  // namespace engine
