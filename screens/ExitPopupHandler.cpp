/*
 * Turns each button into an EXIT_RESULT for the opener; only OK goes on to stop the engine, and
 * without a running engine it just closes the popup.
 */
#include "screens/ExitPopupHandler.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"

ENGINE_REGISTER(ExitPopupHandler, AppDialogHandler, "ExitPopupHandler")

void ExitPopupHandler::OnClickOk() {
    CloseByButton(static_cast<int>(EXIT_RESULT::QUIT));
    // The opener hears the answer first; the loop then ends after this frame.
    if (engine::Engine* running = engine::Engine::Current()) {
        engine::Log::Info("ExitPopup : quitting");
        running->Quit();
    }
}

// Gives the same STAY as EscapeResult, so the opener cannot tell the two apart.
void ExitPopupHandler::OnClickClose() { CloseByButton(static_cast<int>(EXIT_RESULT::STAY)); }

void ExitPopupHandler::Reflect(engine::TypeBuilder<ExitPopupHandler>& t) {
    t.Message("OnClickOk", &ExitPopupHandler::OnClickOk).Message("OnClickClose", &ExitPopupHandler::OnClickClose);
}
