#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/window/WindowBackend.h"

namespace engine::render {

void InstallBackend(Engine& engine, const EngineOptions& options) {
    std::unique_ptr<RenderBackend> backend;
    if (!options.headless) {
        auto window = std::make_unique<WindowBackend>(kScreenWidth, kScreenHeight);
        if (window->open()) {
            window->SetKeepLastFrame(!options.screenshot.empty());
            backend = std::move(window);
        } else {
            Log::Error("No window could be opened; drawing off-screen instead");
        }
    }
    if (!backend) backend = std::make_unique<OffscreenBackend>(kScreenWidth, kScreenHeight);
    Log::Info(std::string("Drawing through the ") + backend->name() + " backend");
    Graphics::Install(engine, std::move(backend));
}

}  // namespace engine::render
