#pragma once
// The drawing of a frame: every camera in depth order with its renderers, then the
// overlay pass, recorded as one list of drawing and replayed onto the one installed
// backend. When a frame is drawn at all depends on the draw mode: headless runs draw
// only the frames that are asked for, a window only the frames that change what it shows.
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {
class Camera;
class Engine;
struct EngineOptions;
}  // namespace engine

namespace engine::render {

enum class DrawMode {
    OnRequest,    // only frames asked for (RequestDraw, a screenshot, a capture)
    WhenChanged,  // frames whose drawing differs from the last one shown, and those asked for
    EveryFrame,
};

class Graphics {
public:
    // Makes backend the one that draws, polled and drawn by the engine's hooks;
    // replaces the backend installed before (its hooks fall silent).
    static void Install(Engine& engine, std::unique_ptr<RenderBackend> backend, DrawMode mode = DrawMode::OnRequest);
    // Drops the backend; frames then draw nothing.
    static void Shutdown();
    static RenderBackend* backend();
    static DrawMode drawMode();
    static void SetDrawMode(DrawMode mode);
    // The next frame is drawn whatever the mode.
    static void RequestDraw();
    // Frames whose drawing reached the backend since it was installed.
    static int framesDrawn();

    // The screen in pixels: the backend's, or Screen's when none is installed.
    static int width();
    static int height();

    // One camera's view drawn onto target as a frame draws it, with the layers of
    // cullingMask; the camera's viewport is taken on the target's size.
    static void DrawCamera(RenderBackend& target, const Camera& camera, int cullingMask);

    // One frame's drawing; the engine's Draw hook runs it.
    static void DrawFrame();

    // The next drawn frame is written to path as PNG.
    static void RequestScreenshot(const std::string& path);
    // The last frame as PNG; false (logged) when the backend keeps no pixels.
    static bool SaveScreenshot(const std::string& path);
    // The last frame, rows from the top, drawn now if it was not; null without pixels.
    static std::shared_ptr<Image> CaptureFrame();
};

// The portrait screen's logical size: the off-screen surface's, and the window's
// before it is fitted to the display.
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// The window (drawing frames that change), or with options.headless the null backend,
// or the off-screen surface when a screenshot or every frame is to be drawn.
void InstallBackend(Engine& engine, const EngineOptions& options);

}  // namespace engine::render
