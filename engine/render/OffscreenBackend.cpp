/*
 * Creates a surface in memory with SDL's software renderer drawing into it, and passes that
 * renderer to Attach.
 */
#include "engine/render/OffscreenBackend.h"

#include <SDL2/SDL.h>

#include "engine/log/Log.h"

namespace engine::render {

OffscreenBackend::OffscreenBackend(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) Log::Error(std::string("Can't create the off-screen renderer - ") + SDL_GetError());
    Attach(renderer, width, height);
}

OffscreenBackend::~OffscreenBackend() {
    // The renderer draws into the surface, so the surface is freed last.
    Detach();
    if (surface) SDL_FreeSurface(surface);
}

}  // namespace engine::render
