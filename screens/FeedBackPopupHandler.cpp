/*
 * The mail button swaps this popup for HavingFunCompletePopup and passes Director::SendFeedback
 * along as a callback.
 */
#include "screens/FeedBackPopupHandler.h"

#include "screens/Director.h"

ENGINE_REGISTER(FeedBackPopupHandler, AppDialogHandler, "FeedBackPopupHandler")

void FeedBackPopupHandler::OnClickMail() {
    CloseAndShow("HavingFunCompletePopup", [] { Director::SendFeedback(); });
}

void FeedBackPopupHandler::Reflect(engine::TypeBuilder<FeedBackPopupHandler>& t) {
    t.Message("OnClickMail", &FeedBackPopupHandler::OnClickMail)
        .Message("OnClickClose", &FeedBackPopupHandler::OnClickClose);
}
