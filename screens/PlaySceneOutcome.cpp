#include "screens/PlaySceneHandler.h"

#include <cmath>
#include <string>

#include "board/BubbleGrid.h"
#include "board/Coordinate.h"
#include "data/DataContainer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/BubbleProgress.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/Director.h"
#include "screens/PlaySceneShared.h"
#include "screens/ReadyRibbonPopupHandler.h"
#include "services/KELTAHelper.h"
#include "services/Wallet.h"
#include "ui/AnimateRemain.h"
#include "ui/Item.h"
#include "ui/QuorrelBannerAnchor.h"

using engine::Vector3;
using namespace playscene;

void PlaySceneHandler::OnClearAnimation() {
    if (!currentlevel || currentlevel->levelNumber < 6) return;
    if (tapToSkip) {
        tapToSkip->gameObject()->SetActive(true);
        tapToSkip->color = {1, 1, 1, 0};
        engine::Tween::Color(tapToSkip.get(), engine::Color::white(), kFadeSeconds);
    }
    SlideBy(bottom, -kBarSlide);
}

void PlaySceneHandler::OnClickTapToSkip() {
    if (puzzleCtrl) puzzleCtrl->Skip();
}

void PlaySceneHandler::OnClear(const std::shared_ptr<ScoreInfo>& scoreInfo) {
    if (tapToSkip && tapToSkip->gameObject()->activeSelf())
        engine::Tween::Color(tapToSkip.get(), engine::Color{1, 1, 1, 0}, kFadeSeconds);
    ZVSoundHelper::StopBGM(0, true, 0.5f);
    const bool isFirstClear = currentlevel && !currentlevel->record().isClear;
    ZVSoundHelper::Play("play_clear");
    Scene::QueuePopup("ClearPopup", engine::ValueArray{engine::Value::Payload(currentlevel),
                                                       engine::Value::Payload(scoreInfo), isFirstClear, isEdit});
    KeltaEnd(true, scoreInfo ? scoreInfo->star : 0);
}

void PlaySceneHandler::OnFail() {
    ZVSoundHelper::StopBGM(0, true, 0.5f);
    Scene::QueuePopup("ContinuePopup", puzzleCtrl ? puzzleCtrl->tryCount : 0);
}

void PlaySceneHandler::OnClickPause() {
    const PuzzleCtrl* pc = puzzleCtrl.get();
    if (!pc || pc->shooterState != ShooterState::Stay || pc->State() != GAMESTATE::PLAY ||
        pc->Pump() != pc->idlePump.get())
        return;
    ZVSoundHelper::Play("common_button");
    ShowPausePopup();
}

void PlaySceneHandler::OnEscape() {
    if (!puzzleCtrl || puzzleCtrl->shooterState != ShooterState::Stay) return;
    puzzleCtrl->SetAimDisable();
    ShowPausePopup();
}

void PlaySceneHandler::LogQuit() {
    if (!currentlevel) return;
    const PuzzleCtrl* pc = puzzleCtrl.get();
    const std::size_t left = pc && pc->grid ? pc->grid->GetRemainBubbles().size() : 0;
    const std::string pieces = std::to_string(currentlevel->bubbles.size()) + "_" + std::to_string(left);
    const bool missionLevel = currentlevel->isSpinner || currentlevel->rubberDuckCount > 0;
    KELTAHelper::logEvent("FailState", {std::to_string(currentlevel->levelNumber + 1), pieces,
                                        missionLevel && pc ? pc->missionCtrl.RemainMissionInfo() : pieces, "QUIT"});
}

void PlaySceneHandler::ShowPausePopup() {
    engine::Ref<PlaySceneHandler> self = this;
    Scene::QueuePopup("SettingPopup", "Pause", [self](const engine::Value& result) {
        if (!self) return;
        switch (result.GetInt()) {
            case 1:
                self->KeltaEnd(false, -1);
                self->RePlay(false);
                break;
            case 2:
                if (self->isEdit)
                    Scene::ChangeTo("EditScene");
                else
                    Scene::ChangeTo("LevelScene", engine::ValueArray{false, false});
                self->LogQuit();
                self->KeltaEnd(false, -1);
                break;
            default: break;  // stay: play goes on
        }
    });
}
