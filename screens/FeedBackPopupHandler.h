#pragma once
// "FeedBackPopup": offers to write to the game's makers; sending ends the review prompt.
#include "screens/AppDialogHandler.h"

class FeedBackPopupHandler : public AppDialogHandler {
public:
    static constexpr const char* kName = "FeedBackPopup";

    void OnClickMail();
    void OnClickClose() { CloseByButton(); }

    static void Reflect(engine::TypeBuilder<FeedBackPopupHandler>& t);

protected:
    const char* PopupName() const override { return kName; }
};
