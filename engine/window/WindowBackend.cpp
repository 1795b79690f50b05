#include "engine/window/WindowBackend.h"

#include <SDL2/SDL.h>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/MessageBoxAlert.h"
#include "engine/window/InputFeed.h"

namespace engine::render {

WindowBackend::WindowBackend(int width, int height, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Can't start SDL video - ") + SDL_GetError());
        Attach(nullptr, width, height);
        return;
    }
    videoStarted = true;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_SHOWN);
    if (!window) {
        Log::Error(std::string("Can't open the window - ") + SDL_GetError());
        Attach(nullptr, width, height);
        return;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                                SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) Log::Error(std::string("Can't create the window's renderer - ") + SDL_GetError());
    Attach(renderer, width, height);
    alertBox = std::make_shared<MessageBoxAlert>(window);
    Alert::SetPresenter(alertBox);
}

WindowBackend::~WindowBackend() {
    // Alerts after the window is gone are answered by script again.
    if (alertBox && Alert::presenter() == alertBox) Alert::SetPresenter(nullptr);
    Detach();
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::Poll(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (engine::window::FeedEvent(e, height(), engine)) engine.Quit();
}

void WindowBackend::Present() {
    if (!ready()) return;
    if (keepLastFrame) lastFrame = SdlRenderBackend::Capture();
    SDL_RenderPresent(renderer());
}

std::shared_ptr<Image> WindowBackend::Capture() { return lastFrame ? lastFrame : SdlRenderBackend::Capture(); }

}  // namespace engine::render
