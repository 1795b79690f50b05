#include "screens/RatePopupHandler.h"

#include "services/Coffery.h"

ENGINE_REGISTER(RatePopupHandler, AppDialogHandler, "RatePopupHandler")

void RatePopupHandler::OnClickOk() {
    Zorvane::Store::Coffery::OpenStore("", true);
    CloseAndShow("HavingFunCompletePopup");
}

void RatePopupHandler::Reflect(engine::TypeBuilder<RatePopupHandler>& t) {
    t.Message("OnClickOk", &RatePopupHandler::OnClickOk).Message("OnClickClose", &RatePopupHandler::OnClickClose);
}
