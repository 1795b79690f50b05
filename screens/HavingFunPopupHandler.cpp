/*
 * Registers the three button handlers by name; their bodies, in the header, lead to the next popup
 * or simply close.
 */
#include "screens/HavingFunPopupHandler.h"

ENGINE_REGISTER(HavingFunPopupHandler, AppDialogHandler, "HavingFunPopupHandler")

void HavingFunPopupHandler::Reflect(engine::TypeBuilder<HavingFunPopupHandler>& t) {
    t.Message("OnClickReview", &HavingFunPopupHandler::OnClickReview)
        .Message("OnClickMail", &HavingFunPopupHandler::OnClickMail)
        .Message("OnClickClose", &HavingFunPopupHandler::OnClickClose);
}
