#include "screens/ReadyRibbonPopupHandler.h"

#include <memory>

#include "data/Level.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/ReadyPopupHandler.h"

ENGINE_REGISTER(ReadyRibbonPopupHandler, engine::Behaviour, "ReadyRibbonPopupHandler")

void ReadyRibbonPopupHandler::OnEnterPopup(const engine::Value& param) {
    auto level = param["level"].AsPayload<std::shared_ptr<Data::Level>>().value_or(nullptr);
    if (level) {
        const LevelGoal goal = LevelGoal::Of(*level);
        if (mission) mission->text = goal.ribbonText;
        if (icon) icon->SetSprite(goal.icon);
        if (spinner) spinner->SetActive(goal.showSpinner);
    } else {
        Zorvane::Diagnostics::Debugger::LogError("ReadyRibbonPopup : opened without a level");
    }
    if (count) count->text = std::to_string(param["target"].GetInt());
    ZVSoundHelper::Play("play_ready");
    // Even without a level the ribbon must close, or play never starts.
    StartCoroutine(CoClose(), "CoClose");
}

engine::Routine ReadyRibbonPopupHandler::CoClose() {
    co_yield engine::WaitForSeconds{kShowSeconds};
    // The manager refuses a close while any popup is showing or closing; keep asking each
    // frame, and only while the ribbon is on top, so that another popup is never closed.
    while (Scene::CurrentPopup() != gameObject() || !Scene::ClosePopup(kName)) co_yield nullptr;
}

void ReadyRibbonPopupHandler::Reflect(engine::TypeBuilder<ReadyRibbonPopupHandler>& t) {
    t.Field("cam", &ReadyRibbonPopupHandler::cam)
        .Field("curtain", &ReadyRibbonPopupHandler::curtain)
        .Field("mission", &ReadyRibbonPopupHandler::mission)
        .Field("count", &ReadyRibbonPopupHandler::count)
        .Field("icon", &ReadyRibbonPopupHandler::icon)
        .Field("spinner", &ReadyRibbonPopupHandler::spinner)
        .Message("DoDataExchange", &ReadyRibbonPopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &ReadyRibbonPopupHandler::OnEnterPopup)
        .Message("OnLeavePopup", &ReadyRibbonPopupHandler::OnLeavePopup);
}
