#pragma once
// Turns SDL events into the input module's feed: pixels with the origin flipped to
// the bottom-left, SDL key codes to the engine's.
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::window {

// Where the logical screen lies in the window's pixels: a pointer at window pixel
// (x, y) is at logical ((x - offsetX) / scale, screenHeight - (y - offsetY) / scale).
struct PointerView {
    float offsetX = 0, offsetY = 0, scale = 1;
    int screenHeight = 960;
};

// The engine's key for an SDL key code; KeyCode::None when it has none.
KeyCode KeyFromSdl(int sdlKey);
// Feeds one event. Returns true when the window asked to close.
bool FeedEvent(const SDL_Event& event, const PointerView& view, Engine& engine);
// The same for a window showing the screen at its own size; screenHeight flips y.
bool FeedEvent(const SDL_Event& event, int screenHeight, Engine& engine);

}  // namespace engine::window
