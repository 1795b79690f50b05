#pragma once
// The native alert: a title, a message and buttons; the answer is the index of the
// button chosen. Show returns at once and the answer always comes, through the
// callback, on a later frame. A window shows alerts through its presenter (a modal
// message box); without one, alerts are answered by script: the scripted button on
// the next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Alert {
public:
    using Callback = std::function<void(int button)>;
    struct Request {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };
    // Draws an alert and calls answer exactly once with the chosen button.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        virtual void Present(const Request& request, std::function<void(int button)> answer) = 0;
    };

    // No buttons means one "OK" button. The callback may be empty.
    static void Show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                     Callback callback);
    // The button the scripted answerer chooses (0, the first, unless set); one past
    // the last button chooses the last.
    static void SetScriptedAnswer(int button);
    static int scriptedAnswer();
    // Null goes back to the scripted answerer.
    static void SetPresenter(std::shared_ptr<Presenter> presenter);
    static std::shared_ptr<Presenter> presenter();

    // Alerts shown, in order, since the last Reset (for tests).
    static const std::vector<Request>& Shown();
    // Alerts shown and not yet answered.
    static int Pending();
    // Forgets the alerts shown, answers with the first button again and drops the
    // presenter (tests).
    static void Reset();
};

}  // namespace engine
