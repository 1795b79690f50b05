#pragma once
// "AlertPopup": the game's own alert. Without a parameter it tells the player that the
// network cannot be reached, and both buttons close it. Given a request (a map of
// "title", "message" and "buttons", one or two texts), it shows those texts and
// closes with the index of the button chosen; its close button and the Back key
// choose the last one, as a system alert's Escape does.
//
// Ask puts an alert of the platform's stand-ins inside the game window: the requests
// wait their turn and each is shown once no popup is opening or closing.
#include <functional>
#include <string>
#include <vector>

#include "screens/AppDialogHandler.h"

namespace engine {
class TextMesh;
}

class AlertPopupHandler : public AppDialogHandler {
public:
    static constexpr const char* kName = "AlertPopup";
    static constexpr float kMessageWidth = 6.0f;
    static constexpr float kTwoButtonsX = 1.5f;

    engine::Ref<engine::TextMesh> title;
    engine::Ref<engine::TextMesh> message;
    engine::Ref<engine::GameObject> ok;
    engine::Ref<engine::TextMesh> okLabel;
    engine::Ref<engine::GameObject> cancel;
    engine::Ref<engine::TextMesh> cancelLabel;

    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override;
    void OnClickOk();
    void OnClickCancel();
    void OnClickClose();

    // The request parameter of an alert.
    static engine::Value Request(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons);
    // Shows the alert in the game window and hands the chosen button to answer; false
    // (nothing shown) when no screen of the game is up to show it.
    static bool Ask(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                    std::function<void(int button)> answer);

    static void Reflect(engine::TypeBuilder<AlertPopupHandler>& t);

protected:
    const char* PopupName() const override { return kName; }
    engine::Value EscapeResult() const override;

private:
    void Remember();
    void Lay(const std::string& titleText, const std::string& messageText, const std::vector<std::string>& buttons);
    // The message broken into lines no wider than the panel.
    std::string Wrapped(const std::string& text) const;

    bool remembered = false;
    std::string defaultMessage, defaultOk;
    int buttonCount = 0;  // of the request shown; 0 for the network alert
    bool indicatorWasOn = false;
    std::string indicatorText;
};
