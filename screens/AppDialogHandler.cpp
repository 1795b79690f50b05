/*
 * Gives the small dialogs their common sounds and ways to close, each close using the name the
 * derived class returns from PopupName.
 */
#include "screens/AppDialogHandler.h"

#include "engine/render/Camera.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"

ENGINE_REGISTER(AppDialogHandler, engine::Behaviour, "AppDialogHandler")

void AppDialogHandler::OnEnterPopup(const engine::Value&) { ZVSoundHelper::Play("popup_in"); }

void AppDialogHandler::OnLeavePopup() { ZVSoundHelper::Play("popup_out"); }

// The result comes from the derived class, so a dialog can make Back count as one of its buttons.
void AppDialogHandler::OnEscape() { Scene::ClosePopup(PopupName(), EscapeResult()); }

void AppDialogHandler::CloseByButton(const engine::Value& result) {
    ZVSoundHelper::Play("common_button");
    Scene::ClosePopup(PopupName(), result);
}

// The action runs before the close, so its effects remain even when ClosePopup returns false and
// the next popup is not shown.
void AppDialogHandler::CloseAndShow(const std::string& next, const std::function<void()>& action) {
    ZVSoundHelper::Play("common_button");
    if (action) action();
    if (Scene::ClosePopup(PopupName())) Scene::ShowPopup(next);
}

void AppDialogHandler::Reflect(engine::TypeBuilder<AppDialogHandler>& t) {
    t.Field("cam", &AppDialogHandler::cam)
        .Field("curtain", &AppDialogHandler::curtain)
        .Message("DoDataExchange", &AppDialogHandler::DoDataExchange)
        .Message("OnEnterPopup", &AppDialogHandler::OnEnterPopup)
        .Message("OnLeavePopup", &AppDialogHandler::OnLeavePopup)
        .Message("OnEscape", &AppDialogHandler::OnEscape);
}
