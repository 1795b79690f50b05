#pragma once
// The window build's native alert: SDL's modal message box over the game window.
// The box holds the frame until it is answered; the answer then reaches the caller
// on the next frame, as every alert answer does. A box that cannot be shown falls
// back to the scripted answer, so a caller is always answered.
#include "engine/platform/Alert.h"

struct SDL_Window;

namespace engine {

class MessageBoxAlert : public Alert::Presenter {
public:
    explicit MessageBoxAlert(SDL_Window* parent) : parent(parent) {}
    void Present(const Alert::Request& request, std::function<void(int button)> answer) override;

private:
    SDL_Window* parent;
};

}  // namespace engine
