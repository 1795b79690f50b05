#pragma once
// Draws into a software surface in memory: headless runs, screenshots and pixel tests,
// with the same drawing code as the window and no display at all.
#include "engine/render/SdlRenderBackend.h"

struct SDL_Surface;

namespace engine::render {

class OffscreenBackend : public SdlRenderBackend {
public:
    explicit OffscreenBackend(int width = 540, int height = 960);
    ~OffscreenBackend() override;
    const char* name() const override { return "offscreen"; }

private:
    SDL_Surface* surface = nullptr;
};

}  // namespace engine::render
