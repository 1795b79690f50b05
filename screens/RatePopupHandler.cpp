/*
 * Registers the rating popup with the engine and makes OK close it in favour of the thanks popup,
 * handing over the call that opens the review page.
 */
#include "screens/RatePopupHandler.h"

#include "services/OutsidePage.h"

ENGINE_REGISTER(RatePopupHandler, AppDialogHandler, "RatePopupHandler")

void RatePopupHandler::OnClickOk() {
    CloseAndShow("HavingFunCompletePopup", [] { OutsidePage::OpenReviewPage(); });
}

void RatePopupHandler::Reflect(engine::TypeBuilder<RatePopupHandler>& t) {
    t.Message("OnClickOk", &RatePopupHandler::OnClickOk).Message("OnClickClose", &RatePopupHandler::OnClickClose);
}
