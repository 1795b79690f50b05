#pragma once
// The desktop window: the portrait screen fitted to the display it opens on
// (letterboxed at the drawn size, the logical size and touch mapping unchanged),
// resizable, paced to 60 frames a second. With a GPU it draws through SDL's
// accelerated renderer; without one (a software OpenGL would spend several cores on a
// mostly still picture) through the software canvas straight into the window's pixels.
// Its Poll pumps SDL events into input (pointer, keys), pause and quit. While it is
// open, alerts are its modal message boxes.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/window/InputFeed.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {
class MessageBoxAlert;
}

namespace engine::render {

class SdlRenderBackend;
class SoftwareCanvas;

class WindowBackend : public RenderBackend {
public:
    WindowBackend(int width = 540, int height = 960, const std::string& title = "Pelloquin");
    ~WindowBackend() override;
    const char* name() const override { return "window"; }
    int width() const override { return logicalW; }
    int height() const override { return logicalH; }
    // False when the window could not be opened (no display).
    bool open() const;
    // True when frames go through the GPU renderer.
    bool usesGpu() const { return gpu != nullptr; }

    void Poll(Engine& engine) override;
    void BeginFrame() override;
    void SetClip(const Rect* clip) override;
    void Clear(Color color) override;
    void DrawGeometry(const Image* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void DrawMask(Color fill, const Vertex* hole, int vertexCount, const int* indices, int indexCount) override;
    bool SetDamage(const Rect* damage) override;
    void Present() override;
    // A window keeps no copy of what it shows; Graphics draws the last frame again off-screen.
    std::shared_ptr<Image> Capture() override { return nullptr; }

private:
    // The letterboxed view of the logical screen inside the window's current size.
    void Layout();
    RenderBackend* drawer() const;

    int logicalW, logicalH;
    SDL_Window* window = nullptr;
    bool videoStarted = false;
    std::unique_ptr<SdlRenderBackend> gpu;
    std::unique_ptr<SoftwareCanvas> canvas;
    SDL_Surface* surface = nullptr;
    window::PointerView pointer;
    std::chrono::steady_clock::time_point nextFrame{};
    std::shared_ptr<MessageBoxAlert> alertBox;
    std::vector<SDL_Rect> drawnRects;  // what Present hands the window, reused frame to frame
    bool wholeWindowDue = false;       // after a resize or an expose: the bars as well as the screen
};

}  // namespace engine::render
