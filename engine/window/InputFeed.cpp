/*
 * Translates one SDL event at a time into calls on Input or the engine. Mouse positions go through
 * the PointerView first, keys through KeyFromSdl, and minimising or restoring the window pauses or
 * resumes the engine. A quit event is both fed to Input and reported by the return value, which
 * WindowBackend::Poll answers by quitting the engine.
 */
#include "engine/window/InputFeed.h"

#include <SDL2/SDL.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"

namespace engine::window {

KeyCode KeyFromSdl(int k) {
    // Printable keys share their numbers.
    if (k == SDLK_BACKSPACE || k == SDLK_TAB || k == SDLK_RETURN || k == SDLK_ESCAPE || k == SDLK_SPACE ||
        k == SDLK_DELETE || (k >= SDLK_0 && k <= SDLK_9) || (k >= SDLK_a && k <= SDLK_z))
        return static_cast<KeyCode>(k);
    // Relies on both sets of function keys being numbered in a row: SDLK_F5 is 4 past SDLK_F1, so
    // it becomes KeyCode::F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_AC_BACK: return KeyCode::Escape;  // a device's Back key
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_MENU: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

bool FeedEvent(const SDL_Event& e, int screenHeight, Engine& engine) {
    // The view's default offsets of 0 and scale of 1 leave x as it is, so only y changes.
    PointerView view;
    view.screenHeight = screenHeight;
    return FeedEvent(e, view, engine);
}

bool FeedEvent(const SDL_Event& e, const PointerView& view, Engine& engine) {
    const float h = static_cast<float>(view.screenHeight);
    // With offsetX 100 and scale 0.5, window pixel 370 is logical (370 - 100) / 0.5 = 540. With
    // offsetY 0 and height 960, a pixel 120 down gives 960 - 240 = 720 up from the bottom. The
    // scale must not be zero.
    auto x = [&view](int px) { return (static_cast<float>(px) - view.offsetX) / view.scale; };
    auto y = [&view, h](int py) { return h - (static_cast<float>(py) - view.offsetY) / view.scale; };
    switch (e.type) {
        case SDL_QUIT:
            Input::FeedQuit();
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::FeedMouseButton(e.type == SDL_MOUSEBUTTONDOWN, x(e.button.x), y(e.button.y));
            else if (e.button.button == SDL_BUTTON_RIGHT)
                Input::FeedSecondaryMouseButton(e.type == SDL_MOUSEBUTTONDOWN, x(e.button.x), y(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            Input::FeedMouseMove(x(e.motion.x), y(e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports both axes negated; multiplying by -1 undoes that.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::FeedMouseWheel(static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL send repeated key-downs; dropping them feeds one press until
            // the release.
            if (e.key.repeat) break;
            KeyCode key = KeyFromSdl(e.key.keysym.sym);
            if (key != KeyCode::None) Input::FeedKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            // Minimising stands in for a device sending the app to the background.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetPaused(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.SetPaused(false);
            break;
        default: break;
    }
    return false;
}

}  // namespace engine::window
