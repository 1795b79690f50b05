#pragma once
// "HavingFunPopup": the start of the review prompt; the player goes on to rate the
// game or to write to its makers, or closes it and is asked again at a later clear.
#include "screens/AppDialogHandler.h"

class HavingFunPopupHandler : public AppDialogHandler {
public:
    static constexpr const char* kName = "HavingFunPopup";

    void OnClickReview() { CloseAndShow("RatePopup"); }
    void OnClickMail() { CloseAndShow("FeedBackPopup"); }
    void OnClickClose() { CloseByButton(); }

    static void Reflect(engine::TypeBuilder<HavingFunPopupHandler>& t);

protected:
    const char* PopupName() const override { return kName; }
};
