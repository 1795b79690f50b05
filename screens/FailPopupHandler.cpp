/*
 * Fills in the level's texts on entry and shows one of two retry buttons, depending on whether a
 * rewarded video is on offer. The buttons and the Back key all leave through Close, which hands
 * the opener a FAILPOPUP_RESULT.
 */
#include "screens/FailPopupHandler.h"

#include <string>

#include "data/Level.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/Director.h"
#include "screens/LevelGoal.h"

ENGINE_REGISTER(FailPopupHandler, engine::Behaviour, "FailPopupHandler")

void FailPopupHandler::OnEnterPopup(const engine::Value& param) {
    ZVSoundHelper::Play("popup_in");
    // A missing payload and a null level both end up as nullptr and take the same branch.
    auto level = param.AsPayload<std::shared_ptr<Data::Level>>().value_or(nullptr);
    bool rocketRetry = false;
    if (!level) {
        // Opened by name: a plain retry and stop, nothing to name.
        Zorvane::Diagnostics::Debugger::LogError("FailPopup : opened without a level");
        if (title) title->text = "";
        if (mission) mission->text = "";
    } else {
        if (title) title->text = "Level " + std::to_string(level->levelNumber + 1);
        const LevelGoal goal = LevelGoal::Of(*level);
        if (mission) {
            mission->text = goal.readyText;
            mission->fontSize = goal.failFontSize;
        }
        // levelNumber is zero-based, the unlock level 1-based: with unlock level 11, levelNumber
        // 10 is the first to qualify. Below that, Offer is not called at all.
        rocketRetry = level->levelNumber + 1 >= Director::unlockRocketItem && offer.Offer();
    }
    if (btnRetry) btnRetry->SetActive(!rocketRetry);
    if (btnRetry2) btnRetry2->SetActive(rocketRetry);
}

void FailPopupHandler::OnLeavePopup() { ZVSoundHelper::Play("popup_out"); }

void FailPopupHandler::Close(FAILPOPUP_RESULT result) {
    // The video's answer can arrive after the popup was closed another way; the check turns that
    // late call into nothing.
    if (Scene::IsPopupOpen(kName)) Scene::ClosePopup(kName, static_cast<int>(result));
}

void FailPopupHandler::OnClickRetry() {
    ZVSoundHelper::Play("common_button");
    Close(FAILPOPUP_RESULT::RETRY);
}

void FailPopupHandler::OnClickRetry2() {
    ZVSoundHelper::Play("common_button");
    // The callback may outlive this popup, so it holds a Ref and tests it instead of using this.
    engine::Ref<FailPopupHandler> self = this;
    const bool watching = offer.Watch([self](bool isRewarded) {
        if (self) self->Close(isRewarded ? FAILPOPUP_RESULT::ADDROCKET : FAILPOPUP_RESULT::RETRY);
    });
    // If no video starts, no callback is relied on and the player gets a plain retry, just as
    // after an unrewarded video.
    if (!watching) Close(FAILPOPUP_RESULT::RETRY);
}

void FailPopupHandler::OnClickClose() {
    ZVSoundHelper::Play("common_button");
    Close(FAILPOPUP_RESULT::STOP);
}

void FailPopupHandler::OnEscape() { Close(FAILPOPUP_RESULT::STOP); }

void FailPopupHandler::Reflect(engine::TypeBuilder<FailPopupHandler>& t) {
    t.Field("cam", &FailPopupHandler::cam)
        .Field("curtain", &FailPopupHandler::curtain)
        .Field("title", &FailPopupHandler::title)
        .Field("mission", &FailPopupHandler::mission)
        .Field("btnRetry", &FailPopupHandler::btnRetry)
        .Field("btnRetry2", &FailPopupHandler::btnRetry2)
        .Message("DoDataExchange", &FailPopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &FailPopupHandler::OnEnterPopup)
        .Message("OnLeavePopup", &FailPopupHandler::OnLeavePopup)
        .Message("OnClickRetry", &FailPopupHandler::OnClickRetry)
        .Message("OnClickRetry2", &FailPopupHandler::OnClickRetry2)
        .Message("OnClickClose", &FailPopupHandler::OnClickClose)
        .Message("OnEscape", &FailPopupHandler::OnEscape);
}
