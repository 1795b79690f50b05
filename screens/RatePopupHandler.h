#pragma once
// "RatePopup": asks for a rating; OK opens the app's store page for a review and ends
// the review prompt with thanks.
#include "screens/AppDialogHandler.h"

class RatePopupHandler : public AppDialogHandler {
public:
    static constexpr const char* kName = "RatePopup";

    void OnClickOk();
    void OnClickClose() { CloseByButton(); }

    static void Reflect(engine::TypeBuilder<RatePopupHandler>& t);

protected:
    const char* PopupName() const override { return kName; }
};
