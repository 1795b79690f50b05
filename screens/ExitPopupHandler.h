#pragma once
// "ExitPopup": asks whether to leave the game. OK closes with QUIT and ends the app
// (a headless run ends with status 0); Close and the Back key stay.
#include "screens/AppDialogHandler.h"

class ExitPopupHandler : public AppDialogHandler {
public:
    static constexpr const char* kName = "ExitPopup";
    enum class EXIT_RESULT { STAY = 0, QUIT = 1 };

    void OnClickOk();
    void OnClickClose();

    static void Reflect(engine::TypeBuilder<ExitPopupHandler>& t);

protected:
    const char* PopupName() const override { return kName; }
    engine::Value EscapeResult() const override { return static_cast<int>(EXIT_RESULT::STAY); }
};
