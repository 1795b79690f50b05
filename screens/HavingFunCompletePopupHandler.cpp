/*
 * Sets and saves the user's isOpendReview flag on entry, so the mark stands however the popup is
 * closed afterwards.
 */
#include "screens/HavingFunCompletePopupHandler.h"

#include "data/DataContainer.h"

ENGINE_REGISTER(HavingFunCompletePopupHandler, AppDialogHandler, "HavingFunCompletePopupHandler")

void HavingFunCompletePopupHandler::OnEnterPopup(const engine::Value& param) {
    AppDialogHandler::OnEnterPopup(param);
    // Without root data the popup still shows, but nothing is marked.
    if (auto root = Root::Data()) {
        root->userdata->record().isOpendReview = true;
        root->userdata->SaveContext();
    }
}

void HavingFunCompletePopupHandler::Reflect(engine::TypeBuilder<HavingFunCompletePopupHandler>& t) {
    t.Message("OnClickClose", &HavingFunCompletePopupHandler::OnClickClose);
}
