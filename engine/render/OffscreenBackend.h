#pragma once
// Draws into memory through the software canvas: headless screenshots, pixel tests and
// drawing benchmarks, with the same drawing as a window without a GPU and no display.
#include "engine/render/SoftwareCanvas.h"

namespace engine::render {

class OffscreenBackend : public SoftwareCanvas {
public:
    explicit OffscreenBackend(int width = 540, int height = 960) : SoftwareCanvas(width, height) {}
    const char* name() const override { return "offscreen"; }
    void Present() override { EndFrame(); }
};

}  // namespace engine::render
