#include "screens/RatePopupHandler.h"

#include "services/Coffery.h"

ENGINE_REGISTER(RatePopupHandler, AppDialogHandler, "RatePopupHandler")

void RatePopupHandler::OnClickOk() {
    CloseAndShow("HavingFunCompletePopup", [] { Zorvane::Store::Coffery::OpenStore("", true); });
}

void RatePopupHandler::Reflect(engine::TypeBuilder<RatePopupHandler>& t) {
    t.Message("OnClickOk", &RatePopupHandler::OnClickOk).Message("OnClickClose", &RatePopupHandler::OnClickClose);
}
