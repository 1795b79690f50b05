/*
 * Records each alert, then hands it to the presenter or answers it with the scripted button. Both
 * routes use the same answer function, so clamping, the once-only guard and posting to a later
 * frame apply equally to them.
 */
#include "engine/platform/Alert.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/platform/FrameCallbacks.h"

namespace engine {

namespace {

struct State {
    int scripted = 0;
    std::shared_ptr<Alert::Presenter> presenter;
    std::vector<Alert::Request> shown;
    int pending = 0;
};

State& S() {
    static State* state = new State();
    return *state;
}

std::string Joined(const std::vector<std::string>& buttons) {
    std::string out;
    for (const auto& b : buttons) out += (out.empty() ? "" : " | ") + b;
    return out;
}

// Delivers the answer on a later frame however the presenter gave it, once.
std::function<void(int)> Answerer(std::shared_ptr<Alert::Callback> callback, int buttonCount) {
    // The flag is held through a shared pointer because copies of the returned function must
    // agree: an answer through one copy closes them all.
    auto answered = std::make_shared<bool>(false);
    return [callback, buttonCount, answered](int button) {
        if (*answered) return;
        *answered = true;
        // With three buttons, 5 becomes 2 and -1 becomes 0. Show guarantees at least one button,
        // which keeps the upper bound from falling below the lower.
        button = std::clamp(button, 0, buttonCount - 1);
        FrameCallbacks::Post([callback, button] {
            // Counted down before the callback runs, so a callback that reads Pending no longer
            // finds its own alert there.
            --S().pending;
            if (*callback) (*callback)(button);
        });
    };
}

}  // namespace

void Alert::Show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                 Callback callback) {
    auto& s = S();
    if (buttons.empty()) buttons.push_back("OK");
    Request request{title, message, buttons};
    s.shown.push_back(request);
    ++s.pending;
    Log::Info("Alert: " + title + " - " + message + " [" + Joined(buttons) + "]");
    auto answer = Answerer(std::make_shared<Callback>(std::move(callback)), static_cast<int>(buttons.size()));
    if (s.presenter) s.presenter->Present(request, answer);
    else answer(s.scripted);
}

// Only the lower bound is applied here; the upper one depends on the alert and waits for the
// answer.
void Alert::SetScriptedAnswer(int button) { S().scripted = std::max(button, 0); }

int Alert::scriptedAnswer() { return S().scripted; }

void Alert::SetPresenter(std::shared_ptr<Presenter> presenter) { S().presenter = std::move(presenter); }

std::shared_ptr<Alert::Presenter> Alert::presenter() { return S().presenter; }

const std::vector<Alert::Request>& Alert::Shown() { return S().shown; }

void Alert::Reset() {
    auto& s = S();
    s.shown.clear();
    s.pending = 0;
    s.scripted = 0;
    s.presenter.reset();
}

int Alert::Pending() { return S().pending; }

}  // namespace engine
