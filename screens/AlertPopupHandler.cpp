#include "screens/AlertPopupHandler.h"

ENGINE_REGISTER(AlertPopupHandler, AppDialogHandler, "AlertPopupHandler")

void AlertPopupHandler::Reflect(engine::TypeBuilder<AlertPopupHandler>& t) {
    t.Message("OnClickOk", &AlertPopupHandler::OnClickOk).Message("OnClickClose", &AlertPopupHandler::OnClickClose);
}
