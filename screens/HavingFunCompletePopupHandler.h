#pragma once
// "HavingFunCompletePopup": thanks the player; showing it marks the review prompt as
// handled, so no later clear asks again.
#include "screens/AppDialogHandler.h"

class HavingFunCompletePopupHandler : public AppDialogHandler {
public:
    static constexpr const char* kName = "HavingFunCompletePopup";

    void OnEnterPopup(const engine::Value& param) override;
    void OnClickClose() { CloseByButton(); }

    static void Reflect(engine::TypeBuilder<HavingFunCompletePopupHandler>& t);

protected:
    const char* PopupName() const override { return kName; }
};
