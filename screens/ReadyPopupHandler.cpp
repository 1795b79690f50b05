/*
 * Shows a level's number, goal and earned stars before play, and tells the opener through the
 * isPlay entry of the closing value whether to start. OnEnterPopup fills the texts from the level
 * it is given, and every way of closing answers with the same one-entry map.
 */
#include "screens/ReadyPopupHandler.h"

#include "data/Level.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"

ENGINE_REGISTER(ReadyPopupHandler, engine::Behaviour, "ReadyPopupHandler")

void ReadyPopupHandler::OnEnterPopup(const engine::Value& param) {
    ZVSoundHelper::Play("popup_in");
    // Blocks the play button until the flag is set again. OnClickClose and OnEscape ignore it, so
    // the popup can be left at any time.
    isClickable = false;
    // A parameter that holds no level becomes null, and the popup then stays open with its texts
    // and stars unchanged.
    level = param.AsPayload<std::shared_ptr<Data::Level>>().value_or(nullptr);
    if (!level) {
        Zorvane::Diagnostics::Debugger::LogError("ReadyPopup : opened without a level");
        return;
    }
    if (levelNumber) levelNumber->text = "Level " + std::to_string(level->levelNumber + 1);
    // Text and font size come from the same goal, so they are applied together.
    const LevelGoal goal = LevelGoal::Of(*level);
    if (mission) {
        mission->text = goal.readyText;
        mission->fontSize = goal.readyFontSize;
    }
    const int won = level->record().starCount;
    // With 2 stars won, indexes 0 and 1 are shown and the rest are switched off.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < won);
}

void ReadyPopupHandler::OnLeavePopup() { ZVSoundHelper::Play("popup_out"); }

void ReadyPopupHandler::OnClickPlay() {
    if (!isClickable) return;
    ZVSoundHelper::Play("common_button");
    Scene::ClosePopup(kName, engine::ValueMap{{"isPlay", true}});
}

void ReadyPopupHandler::OnClickClose() {
    ZVSoundHelper::Play("common_button");
    Scene::ClosePopup(kName, engine::ValueMap{{"isPlay", false}});
}

// Answers like the close button, but without the button sound.
void ReadyPopupHandler::OnEscape() { Scene::ClosePopup(kName, engine::ValueMap{{"isPlay", false}}); }

void ReadyPopupHandler::Reflect(engine::TypeBuilder<ReadyPopupHandler>& t) {
    t.Field("cam", &ReadyPopupHandler::cam)
        .Field("curtain", &ReadyPopupHandler::curtain)
        .Field("stars", &ReadyPopupHandler::stars)
        .Field("mission", &ReadyPopupHandler::mission)
        .Field("levelNumber", &ReadyPopupHandler::levelNumber)
        .Message("DoDataExchange", &ReadyPopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &ReadyPopupHandler::OnEnterPopup)
        .Message("OnDidEnterPopup", &ReadyPopupHandler::OnDidEnterPopup)
        .Message("OnLeavePopup", &ReadyPopupHandler::OnLeavePopup)
        .Message("OnClickPlay", &ReadyPopupHandler::OnClickPlay)
        .Message("OnClickClose", &ReadyPopupHandler::OnClickClose)
        .Message("OnEscape", &ReadyPopupHandler::OnEscape);
}
