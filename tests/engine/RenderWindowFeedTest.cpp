/*
 * Feeds hand-made SDL events to the window layer and checks what the engine's input then reports.
 * Pointer and key events are followed by a frame before the input is read, while pausing and
 * quitting are checked straight after the event. The pointer tests also cover the change from
 * SDL's top-left origin to the engine's bottom-left one.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/window/InputFeed.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Keeps the pause calls in order, so a test can tell a missing call from a doubled or swapped one.
class PauseProbe : public Behaviour {
public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class RenderWindowFeedTest : public testing_support::EngineTest {
protected:
    // The 100 is the height from which y is turned over, so a click at y 30 arrives as 70. The
    // result tells whether the event asks to quit.
    bool Feed(const SDL_Event& e) { return window::FeedEvent(e, 100, *engine); }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

TEST_F(RenderWindowFeedTest, ThePrimaryButtonArrivesWithItsPointFromTheBottomLeft) {
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 50));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "only the left button is the pointer";

    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 70, 0));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 40;
    // The top row: 100 - 0 gives the full height of 100, not 99.
    move.motion.y = 0;
    Feed(move);
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 100, 0));
    Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 40, 0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(RenderWindowFeedTest, InALetterboxedWindowThePointerLandsOnTheLogicalScreen) {
    // The 540 x 960 screen at 0.8 in a 600 x 768 window: 432 x 768, 84 pixels in from the left.
    window::PointerView view{84, 0, 0.8f, 960};
    // Across, the left bar comes off before scaling: (300 - 84) / 0.8 = 270. Upwards it is 960 -
    // 384 / 0.8 = 480.
    window::FeedEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 84 + 216, 384), view, *engine);
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(270, 480, 0)) << "the middle of the window is the middle of the screen";
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 84;
    move.motion.y = 768;
    window::FeedEvent(move, view, *engine);
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0)) << "the screen's bottom-left corner";
}

TEST_F(RenderWindowFeedTest, SdlKeysMapToTheEngineKeysAndBackIsEscape) {
    // Two SDL keys share Escape, and Caps Lock stands for keys without a counterpart, which give
    // None.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},           {SDLK_7, KeyCode::Alpha7},       {SDLK_RETURN, KeyCode::Return},
        {SDLK_F3, KeyCode::F3},         {SDLK_UP, KeyCode::UpArrow},     {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (auto [sdl, key] : cases) EXPECT_EQ(window::KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(RenderWindowFeedTest, AKeyPressIsFedOnceAndItsRepeatsAreNot) {
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    // The repeat and the release go into the same frame, so a repeat taken for a new press would
    // show up as a key-down beside the key-up.
    Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(RenderWindowFeedTest, ClosingAsksToQuitAndMinimisingPauses) {
    auto* probe = (new GameObject("probe"))->AddComponent<PauseProbe>();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    EXPECT_FALSE(Feed(e));
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    Feed(e);
    // No frame runs between the events, so the pause calls must come from within the feeding
    // itself.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Feed(quit));
    EXPECT_TRUE(Input::quitRequested());
}

}  // namespace
