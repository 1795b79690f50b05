#pragma once
// The drawing of a frame: every camera in depth order with its renderers, then the
// overlay pass, through the one installed backend.
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {
class Engine;
struct EngineOptions;
}  // namespace engine

namespace engine::render {

class Graphics {
public:
    // Makes backend the one that draws, polled and drawn by the engine's hooks;
    // replaces the backend installed before (its hooks fall silent).
    static void Install(Engine& engine, std::unique_ptr<RenderBackend> backend);
    // Drops the backend; frames then draw nothing.
    static void Shutdown();
    static RenderBackend* backend();

    // The screen in pixels: the backend's, or Screen's when none is installed.
    static int width();
    static int height();

    // One frame's drawing; the engine's Draw hook runs it.
    static void DrawFrame();

    // The next drawn frame is written to path as PNG.
    static void RequestScreenshot(const std::string& path);
    // The last drawn frame as PNG; false (logged) when the backend keeps no pixels.
    static bool SaveScreenshot(const std::string& path);
    // The last drawn frame, rows from the top; null without pixels.
    static std::shared_ptr<Image> CaptureFrame();
};

// The portrait window's size, and the off-screen surface's in headless runs.
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// The window backend, or with options.headless the off-screen one; when
// options.screenshot is set the last frame is kept for SaveScreenshot.
void InstallBackend(Engine& engine, const EngineOptions& options);

}  // namespace engine::render
