/*
 * Picks the backend that frames are drawn through, and the draw mode to go with it, then hands
 * both to Graphics::Install. The choice falls from window to off-screen surface to null backend,
 * so there is always one to install.
 */
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/window/WindowBackend.h"

namespace engine::render {

void InstallBackend(Engine& engine, const EngineOptions& options) {
    std::unique_ptr<RenderBackend> backend;
    DrawMode mode = options.drawEveryFrame ? DrawMode::EveryFrame : DrawMode::OnRequest;
    if (!options.headless) {
        auto window = std::make_unique<WindowBackend>(kScreenWidth, kScreenHeight);
        if (window->open()) {
            backend = std::move(window);
            // Drawing every frame, when asked for, outranks the window's usual mode. If the window
            // fails to open, the mode chosen above stays.
            if (!options.drawEveryFrame) mode = DrawMode::WhenChanged;
        } else {
            Log::Error("No window could be opened; running without one instead");
        }
    }
    // Without a window, pixels are made only for a frame someone will look at.
    if (!backend && (!options.screenshot.empty() || options.drawEveryFrame))
        backend = std::make_unique<OffscreenBackend>(kScreenWidth, kScreenHeight);
    if (!backend) backend = std::make_unique<NullBackend>(kScreenWidth, kScreenHeight);
    // The name is read before the move below empties the pointer.
    Log::Info(std::string("Drawing through the ") + backend->name() + " backend");
    Graphics::Install(engine, std::move(backend), mode);
}

}  // namespace engine::render
