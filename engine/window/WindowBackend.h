#pragma once
// The desktop window: a fixed portrait window drawn through SDL2's renderer. Its
// Poll pumps SDL events into input (pointer, keys), pause and quit. While it is open,
// alerts are its message boxes.
#include <memory>
#include <string>

#include "engine/render/SdlRenderBackend.h"

struct SDL_Window;

namespace engine {
class MessageBoxAlert;
}

namespace engine::render {

class WindowBackend : public SdlRenderBackend {
public:
    WindowBackend(int width = 540, int height = 960, const std::string& title = "Pelloquin");
    ~WindowBackend() override;
    const char* name() const override { return "window"; }
    // False when the window could not be opened (no display).
    bool open() const { return window != nullptr && ready(); }

    void Poll(Engine& engine) override;
    void Present() override;
    // The frame last presented, when kept; else what the renderer holds now.
    std::shared_ptr<Image> Capture() override;
    // The back buffer is gone after presenting: keep a copy of each frame first.
    void SetKeepLastFrame(bool keep) { keepLastFrame = keep; }

private:
    SDL_Window* window = nullptr;
    bool videoStarted = false;
    bool keepLastFrame = false;
    std::shared_ptr<Image> lastFrame;
    // Alerts show as the window's message boxes while it is open.
    std::shared_ptr<MessageBoxAlert> alertBox;
};

}  // namespace engine::render
