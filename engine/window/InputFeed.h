#pragma once
// Turns SDL events into the input module's feed: pixels with the origin flipped to
// the bottom-left, SDL key codes to the engine's.
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::window {

// The engine's key for an SDL key code; KeyCode::None when it has none.
KeyCode KeyFromSdl(int sdlKey);
// Feeds one event; screenHeight flips y. Returns true when the window asked to close.
bool FeedEvent(const SDL_Event& event, int screenHeight, Engine& engine);

}  // namespace engine::window
