/*
 * Carries a level from its end to whatever follows: it stores the result, logs it, queues a popup
 * and acts on the answer. A clear runs from OnClear through the clear popup to MoveLevel, or back
 * to the editor in edit mode. A fail runs from OnFail through the continue popup, and either
 * resumes the same board or goes on to the fail popup, which replays or leaves. The pause popup is
 * a third way out, open only between turns. Popup answers arrive in callbacks that hold the screen
 * by Ref and do nothing once it is gone.
 */
#include "screens/PlaySceneHandler.h"

#include <algorithm>
#include <string>

#include "board/BubbleGrid.h"
#include "data/DataContainer.h"
#include "engine/anim/Animator.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/ScoreInfo.h"
#include "screens/ClearPopupHandler.h"
#include "screens/ContinuePopupHandler.h"
#include "screens/Director.h"
#include "screens/FailPopupHandler.h"
#include "screens/LevelInfo.h"
#include "screens/PackageInfo.h"
#include "screens/PlaySceneShared.h"
#include "services/KELTAHelper.h"

using namespace playscene;

namespace {

constexpr float kClearIntroStep = 0.4f;

// The level number as players count it: levelNumber 0 becomes "1".
std::string LevelText(const Data::Level& level) { return std::to_string(level.levelNumber + 1); }

// Play may pause only between turns: the shooter idle, the puzzle in play and in its idle phase.
bool IsPausable(const PuzzleCtrl* pc) {
    return pc && pc->shooterState == ShooterState::Stay && pc->State() == GAMESTATE::PLAY &&
           pc->Pump() == pc->idlePump.get();
}

}  // namespace

void PlaySceneHandler::OnClearStart(const std::function<void()>& action) {
    StartCoroutine(CoClearStart(action), "CoClearStart");
}

// The firework appears after 0.4 s and action runs after 0.8 s. action is taken by value because
// the caller's function may be gone by the time the waits are over.
engine::Routine PlaySceneHandler::CoClearStart(std::function<void()> action) {
    if (clearAnimator) {
        clearAnimator->gameObject()->SetActive(true);
        clearAnimator->Play("play");
    }
    ZVSoundHelper::Play("clear_bonustime");
    co_yield engine::WaitForSeconds{kClearIntroStep};
    SetShown(firework.get(), true);
    co_yield engine::WaitForSeconds{kClearIntroStep};
    if (action) action();
}

// Offers the skip label from levelNumber 6 on, which is the seventh level, and slides the bottom
// bar down by kBarSlide.
void PlaySceneHandler::OnClearAnimation() {
    if (!currentlevel || currentlevel->levelNumber < 6) return;
    if (tapToSkip) {
        tapToSkip->gameObject()->SetActive(true);
        // Starts fully transparent so that the tween fades the label in, also when an earlier
        // level left it visible.
        tapToSkip->color = {1, 1, 1, 0};
        engine::Tween::Color(tapToSkip.get(), engine::Color::white(), kFadeSeconds);
    }
    SlideBy(bottom, -kBarSlide);
}

void PlaySceneHandler::OnClickTapToSkip() {
    if (puzzleCtrl) puzzleCtrl->Skip();
}

// Prefers the package chosen in Root, but only if it really contains the level on screen;
// otherwise the package is looked up from the level itself.
std::shared_ptr<Data::Package> PlaySceneHandler::CurrentPackage() const {
    auto root = Root::Data();
    if (root && root->currentPackage && currentlevel) {
        const auto& levels = root->currentPackage->levels;
        if (std::find(levels.begin(), levels.end(), currentlevel) != levels.end()) return root->currentPackage;
    }
    return PackageInfo::Of(currentlevel.get());
}

// Counts the bubbles still on the board, and gives 0 when there is no controller or grid.
int PlaySceneHandler::PiecesLeft() const {
    const PuzzleCtrl* pc = puzzleCtrl.get();
    return pc && pc->grid ? static_cast<int>(pc->grid->GetRemainBubbles().size()) : 0;
}

// Spinner and rubber duck levels report what remains of their mission; other levels just return
// the pieces text passed in.
std::string PlaySceneHandler::MissionText(const std::string& pieces) const {
    const bool missionLevel = currentlevel && (currentlevel->isSpinner || currentlevel->rubberDuckCount > 0);
    return missionLevel && puzzleCtrl ? puzzleCtrl->missionCtrl.RemainMissionInfo() : pieces;
}

// Saves everything before the clear popup is queued, so the progress does not depend on how the
// player answers it.
void PlaySceneHandler::OnClear(const std::shared_ptr<ScoreInfo>& scoreInfo) {
    if (tapToSkip && tapToSkip->gameObject()->activeSelf())
        engine::Tween::Color(tapToSkip.get(), engine::Color{1, 1, 1, 0}, kFadeSeconds);
    ZVSoundHelper::StopBGM(0, true, 0.5f);
    if (!currentlevel) {
        Zorvane::Diagnostics::Debugger::LogError("PlayScene : a clear without a level on screen");
        return;
    }
    const int stars = scoreInfo ? scoreInfo->star : 0;
    const int score = scoreInfo ? scoreInfo->score : 0;
    auto& record = currentlevel->record();
    // Has to be read before isClear is set below, or no clear would ever count as the first.
    const bool isFirstClear = !record.isClear;
    auto package = CurrentPackage();
    // A test play from the editor leaves the level's record and the next level's lock untouched.
    if (!isEdit) {
        record.tryCount += 1;
        record.isClear = true;
        // Stars and score only ever rise: a one-star clear after a three-star one keeps three.
        record.starCount = std::max(record.starCount, stars);
        record.bestScore = std::max(record.bestScore, score);
        currentlevel->SaveContext();
        // Reaches only the next level of the same package; MoveLevel opens the following package.
        if (auto next = LevelInfo::NextLevel(package.get(), currentlevel.get())) {
            next->record().locked = false;
            next->SaveContext();
        }
    }
    // num is the zero-based place in the package: with 20 levels, num 19 gives 20 >= 20 and
    // completes it. The isClear test keeps this from being saved again on later clears.
    if (package && currentlevel->num + 1 >= static_cast<int>(package->levels.size()) && !package->record().isClear) {
        package->record().isClear = true;
        package->SaveContext();
    }
    // A cleared level is a save point: its records reach the store's main file and
    // its last good copy now, not at the next scene entry.
    engine::PlayerPrefs::Checkpoint();
    ZVSoundHelper::Play("play_clear");
    OnCloseClearRibbonPopup(isFirstClear, scoreInfo);

    const std::string level = LevelText(*currentlevel);
    const PuzzleCtrl* pc = puzzleCtrl.get();
    if (isFirstClear) {
        // Tries per close try, for example 6 / 2 = 3.0. Without a close try an empty value is sent
        // instead of dividing by zero.
        const engine::Value ratio = record.goodTryCount > 0
                                        ? engine::Value(static_cast<double>(record.tryCount) / record.goodTryCount)
                                        : engine::Value("");
        KELTAHelper::logEvent("ClearState", {level, ratio, pc ? pc->RemainCount() : 0, pc ? pc->MoveCount() : 0, score});
        // The share of continue offers that were accepted, such as 1 of 4 = 0.25. The cast keeps
        // integer division from turning it into 0.
        if (record.continueImpCount > 0)
            KELTAHelper::logEvent("ContinueRate", {level, static_cast<double>(record.continueClickCount) /
                                                              record.continueImpCount});
    }
    // tryCount rises with each accepted continue, so this logs only clears made without one.
    if (pc && pc->tryCount == 0) {
        const int moves = currentlevel->boardCondition.moveCount;
        // A MoveCount of 12 against 30 moves gives 101 - 40 = 61, and 30 of 30 gives 1. Clears
        // therefore score above zero, while the fails logged in OnFail score below it.
        const double quality = moves > 0 ? 101.0 - 100.0 * pc->MoveCount() / moves : 0.0;
        KELTAHelper::logEvent("LevelQuality", {level, 1, quality});
    }
    KeltaEnd(true, stars);
}

// The popup takes its values by position, so their order is part of the contract. isFirstClear is
// captured because the saved record already says cleared by the time the popup closes.
void PlaySceneHandler::OnCloseClearRibbonPopup(bool isFirstClear, const std::shared_ptr<ScoreInfo>& scoreInfo) {
    engine::Ref<PlaySceneHandler> self = this;
    Scene::QueuePopup(ClearPopupHandler::kName,
                      engine::ValueArray{engine::Value::Payload(currentlevel), engine::Value::Payload(scoreInfo),
                                         isFirstClear, isEdit},
                      [self, isFirstClear](const engine::Value& result) {
                          if (self) self->OnCloseClearPopup(result, isFirstClear);
                      });
}

void PlaySceneHandler::OnCloseClearPopup(const engine::Value& type, bool isFirstClear) {
    // A popup closed without a choice counts as Close.
    const int kind = type.IsNull() ? static_cast<int>(ClearType::Close) : type.GetInt(static_cast<int>(ClearType::Close));
    if (!isEdit) {
        MoveLevel(kind, isFirstClear);
        return;
    }
    auto package = CurrentPackage();
    auto next = LevelInfo::NextLevel(package.get(), currentlevel.get());
    // In edit mode play goes on only within the package; the last level or a Close returns to the
    // editor.
    if (!next || kind == static_cast<int>(ClearType::Close)) {
        Scene::ChangeTo("EditScene");
        return;
    }
    // Init takes no level, so the next one is handed over through Root before the call.
    Root::Data()->currentLevel = next;
    Init();
}

// Takes the next level of the package or, after its last one, the first level of the following
// package. With neither, the screen is left.
void PlaySceneHandler::MoveLevel(int type, bool isFirstClear) {
    auto package = CurrentPackage();
    auto nextPackage = package;
    auto next = LevelInfo::NextLevel(package.get(), currentlevel.get());
    if (!next) {
        nextPackage = PackageInfo::NextPackage(package.get());
        next = nextPackage && !nextPackage->levels.empty() ? nextPackage->levels.front() : nullptr;
    }
    if (!next) {
        LeaveScene(isFirstClear);
        return;
    }
    // Done before the choice is looked at, so a player who leaves now still finds the new package
    // and its first level open.
    if (nextPackage->record().locked) {
        nextPackage->record().locked = false;
        nextPackage->SaveContext();
        next->record().locked = false;
        next->SaveContext();
    }
    if (type != static_cast<int>(ClearType::Next)) {
        LeaveScene(isFirstClear);
        return;
    }
    auto root = Root::Data();
    root->currentPackage = nextPackage;
    root->currentLevel = next;
    Init();
}

// The first value tells the level scene whether this was a first clear; fails and quits pass false
// there.
void PlaySceneHandler::LeaveScene(bool isFirstClear) {
    if (isEdit)
        Scene::ChangeTo("EditScene");
    else
        Scene::ChangeTo("LevelScene", engine::ValueArray{isFirstClear, false});
}

// Only the first fail of a play is recorded and logged, because tryCount is above 0 once a
// continue was taken. The continue popup is offered on every fail.
void PlaySceneHandler::OnFail() {
    ZVSoundHelper::StopBGM(0, true, 0.5f);
    if (!currentlevel) {
        Zorvane::Diagnostics::Debugger::LogError("PlayScene : a fail without a level on screen");
        return;
    }
    const PuzzleCtrl* pc = puzzleCtrl.get();
    if (!pc || pc->tryCount == 0) {
        auto& record = currentlevel->record();
        const int placements = static_cast<int>(currentlevel->bubbles.size());
        const int left = PiecesLeft();
        // A fail with under a quarter of the placements left also counts as a close try: 9 of 40
        // is 22.5 percent and counts, 10 of 40 is exactly 25 and does not.
        record.tryCount += 1;
        // A board without placements has no share left to judge; it never counts as close.
        if (placements > 0 && 100.0 * left / placements < 25) record.goodTryCount += 1;
        currentlevel->SaveContext();
        const std::string level = LevelText(*currentlevel);
        // Capping at placements keeps the quality below between -101 and -1, even if more bubbles
        // are on the board than the level placed.
        const int capped = std::min(left, placements);
        const std::string pieces = std::to_string(placements) + "_" + std::to_string(capped);
        KELTAHelper::logEvent("FailState", {level, pieces, MissionText(pieces), "MOVE"});
        // With 40 placements and 10 left this is 75 - 101 = -26.
        const double quality = placements > 0 ? 100.0 * (placements - capped) / placements - 101 : 0.0;
        KELTAHelper::logEvent("LevelQuality", {level, 0, quality});
    }
    ShowContinuePopup();
}

// Needs a level on screen, which OnFail has checked. The count of offers raised here is the
// divisor of the ContinueRate event in OnClear.
void PlaySceneHandler::ShowContinuePopup() {
    currentlevel->record().continueImpCount += 1;
    engine::Ref<PlaySceneHandler> self = this;
    Scene::QueuePopup(ContinuePopupHandler::kName, puzzleCtrl ? puzzleCtrl->tryCount : 0,
                      [self](const engine::Value& result) {
                          if (self) self->OnCloseContinuePopup(result);
                      });
    currentlevel->SaveContext();
}

void PlaySceneHandler::OnCloseContinuePopup(const engine::Value& result) {
    using Result = ContinuePopupHandler::CONTINUEPOPUP_RESULT;
    // A close without a choice gives up, as No does.
    const int kind = result.IsNull() ? static_cast<int>(Result::STOP) : result.GetInt(static_cast<int>(Result::STOP));
    if (kind == static_cast<int>(Result::STOP)) {
        NoContinue();
        return;
    }
    if (currentlevel) currentlevel->record().continueClickCount += 1;
    // Marks the play as continued, so later fails are not recorded again and a clear logs no
    // LevelQuality.
    if (puzzleCtrl) puzzleCtrl->tryCount += 1;
    // The five-move answer adds 5 moves; every other answer except STOP adds 3.
    Continue(kind == static_cast<int>(Result::ADDFIVEMOVE) ? 5 : 3, false);
}

void PlaySceneHandler::Continue(int addMoveCount, bool isBuy) {
    // OnFail stopped the music, so it is set up again before play resumes.
    if (Director* director = FindDirector()) director->BGMSetting();
    // Ten moves are logged as MoreBubbles whatever isBuy says; isBuy only decides between the
    // other two labels.
    const char* label = addMoveCount == 10 ? "MoreBubbles" : isBuy ? "Continue" : "Continue_RewardAds";
    KELTAHelper::logEvent("Use_Item", {label, LevelLabel()});
    if (!puzzleCtrl) return;
    puzzleCtrl->ContinueGame();
    puzzleCtrl->AddMove(addMoveCount);
}

void PlaySceneHandler::NoContinue() {
    ZVSoundHelper::Play("play_fail");
    engine::Ref<PlaySceneHandler> self = this;
    Scene::QueuePopup(FailPopupHandler::kName, engine::Value::Payload(currentlevel), [self](const engine::Value& result) {
        if (self) self->OnCloseFailPopup(result);
    });
}

// The attempt is reported as ended whichever answer came. A missing answer skips both replay
// branches and leaves the screen.
void PlaySceneHandler::OnCloseFailPopup(const engine::Value& result) {
    KeltaEnd(false, -1);
    const int kind = result.GetInt(static_cast<int>(FAILPOPUP_RESULT::STOP));
    if (!result.IsNull() && kind == static_cast<int>(FAILPOPUP_RESULT::RETRY)) {
        RePlay(false);
    } else if (!result.IsNull() && kind == static_cast<int>(FAILPOPUP_RESULT::ADDROCKET)) {
        // The flag is the only difference from a plain retry.
        RePlay(true);
    } else if (isEdit) {
        Scene::ChangeTo("EditScene");
    } else {
        Scene::ChangeTo("LevelScene", engine::ValueArray{false, false});
    }
}

void PlaySceneHandler::OnClickPause() {
    if (!IsPausable(puzzleCtrl.get())) return;
    ZVSoundHelper::Play("common_button");
    ShowPausePopup();
}

// The same guard as the pause button: during the clear bonus or a fail the shooter is idle
// too, and a pause there could quit while the clear still saves and queues its popup.
void PlaySceneHandler::OnEscape() {
    if (!IsPausable(puzzleCtrl.get())) return;
    puzzleCtrl->SetAimDisable();
    ShowPausePopup();
}

// Sends the same event as a fail, told apart by its last field, QUIT instead of MOVE. The level's
// try count is not touched.
void PlaySceneHandler::LogQuit() {
    if (!currentlevel) return;
    const std::string pieces = std::to_string(currentlevel->bubbles.size()) + "_" + std::to_string(PiecesLeft());
    KELTAHelper::logEvent("FailState", {LevelText(*currentlevel), pieces, MissionText(pieces), "QUIT"});
}

void PlaySceneHandler::ShowPausePopup() {
    engine::Ref<PlaySceneHandler> self = this;
    Scene::QueuePopup("SettingPopup", "Pause", [self](const engine::Value& result) {
        if (!self) return;
        // 1 restarts the level and 2 leaves it; both report the attempt as not cleared.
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
