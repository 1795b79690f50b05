/*
 * Turns an alert request into an SDL message box, blocks until it closes, and passes back the
 * index of the chosen button.
 */
#include "engine/platform/MessageBoxAlert.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/log/Log.h"

namespace engine {

void MessageBoxAlert::Present(const Alert::Request& request, std::function<void(int button)> answer) {
    const int count = static_cast<int>(request.buttons.size());
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (int i = 0; i < count; ++i) {
        Uint32 flags = 0;
        // Return takes the first (positive) button, Escape the last.
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // With a single button both flags land on it, so Return and Escape give the same answer.
        if (i == count - 1) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // The button id is its index, so SDL's result needs no translation. The text pointers are
        // borrowed from the request, which must stay unchanged until the box closes.
        buttons.push_back({flags, i, request.buttons[static_cast<std::size_t>(i)].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = parent;
    box.title = request.title.c_str();
    box.message = request.message.c_str();
    box.numbuttons = count;
    box.buttons = buttons.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        Log::Error(std::string("Can't show the alert box - ") + SDL_GetError() + "; answering it by script");
        chosen = Alert::scriptedAnswer();
    } else if (chosen < 0) {
        // Closed without a button: the cancelling one.
        chosen = count - 1;
    }
    // The answer is called before Present returns.
    answer(chosen);
}

}  // namespace engine
