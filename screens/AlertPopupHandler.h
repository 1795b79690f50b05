#pragma once
// "AlertPopup": tells the player that the network cannot be reached; both buttons close it.
#include "screens/AppDialogHandler.h"

class AlertPopupHandler : public AppDialogHandler {
public:
    static constexpr const char* kName = "AlertPopup";

    void OnClickOk() { CloseByButton(); }
    void OnClickClose() { CloseByButton(); }

    static void Reflect(engine::TypeBuilder<AlertPopupHandler>& t);

protected:
    const char* PopupName() const override { return kName; }
};
