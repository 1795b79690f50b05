// The play screen's tutorials: a step reached by play or by the controller opens the
// level's row of the tutorial table in the tutorial popup, and the shooter is handed
// back to the player around it.
//
// Steps 0 (the start of play) and 1 (bubbles about to drop) are hand-overs: the
// shooter waits blocked for this screen, which releases it once the step is done. The
// other steps are prompts the controller raises in the middle of a turn (a booster
// charged, the rocket gauge's first shot, the fifth shot without the item) or that a
// tap on a charged booster raises while the shooter is idle; they never hand over a
// shooter the controller still holds, so a turn under way goes on undisturbed.
#include "screens/PlaySceneHandler.h"

#include <string>

#include "board/Coordinate.h"
#include "data/DataContainer.h"
#include "engine/render/Camera.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/Director.h"
#include "screens/TutorialPopupHandler.h"
#include "services/Wallet.h"
#include "ui/Item.h"

using Debugger = Zorvane::Diagnostics::Debugger;

namespace {

constexpr float kDropTutorialDelay = 3.0f;

bool IsHandOver(int step) { return step == 0 || step == 1; }

const char* StateName(ShooterState state) {
    switch (state) {
        case ShooterState::Stay: return "Stay";
        case ShooterState::Move: return "Move";
        case ShooterState::Park: return "Park";
        case ShooterState::None: return "None";
    }
    return "?";
}

// The screen's own controller; a screen assembled without one serves the current puzzle.
PuzzleCtrl* ControllerOf(const engine::Ref<PuzzleCtrl>& own) { return own ? own.get() : Coordinate::PC.get(); }

std::string RowName(const TutorialInfo::Tutorial& row) {
    return std::to_string(row.num) + "/" + std::to_string(row.step);
}

}  // namespace

void PlaySceneHandler::ShowTutorial(int step) {
    if (Scene::IsPopupOpen(TutorialPopupHandler::kName)) {
        // Dropped; a hand-over is still owed, and the open tutorial's close pays it.
        if (IsHandOver(step)) isTutorialReleaseOwed = true;
        return;
    }
    StartCoroutine(CoShowTutorial(step));
}

engine::Routine PlaySceneHandler::CoShowTutorial(int step) {
    PuzzleCtrl* pc = ControllerOf(puzzleCtrl);
    if (!pc) co_return;
    const ShooterState before = pc->shooterState;
    bool* shownFlags[] = {&isShowTutorialStep1, &isShowTutorialStep2, &isShowTutorialStep3, &isShowTutorialStep4};
    if (step >= 1 && step <= 4) {
        bool& isToShow = *shownFlags[step - 1];
        if (!isToShow) {
            ReleaseAfterTutorial(step, before);
            co_return;
        }
        isToShow = false;
        pc->shooterState = ShooterState::None;
    }
    const int n = currentlevel ? currentlevel->levelNumber + 1 : 0;
    TutorialInfo::Row row = isEdit ? nullptr : TutorialInfo::GetTutorial(n, step);
    if (!row) {
        ReleaseAfterTutorial(step, before);
        co_return;
    }
    if (step == 1) {
        co_yield engine::WaitForSeconds{kDropTutorialDelay};
        // The drop may have ended the level meanwhile.
        pc = ControllerOf(puzzleCtrl);
        if (!pc || pc->State() != GAMESTATE::PLAY) {
            ReleaseAfterTutorial(step, before);
            co_return;
        }
    }
    engine::Value targets;
    if (!TutorialTargets(*row, targets)) {
        Debugger::LogError("Tutorial " + RowName(*row) + " : its target '" + row->arrowType +
                           "' is missing; the tutorial is skipped");
        ReleaseAfterTutorial(step, before);
        co_return;
    }
    engine::Ref<PlaySceneHandler> self = this;
    Scene::QueuePopup(TutorialPopupHandler::kName,
                      engine::ValueArray{engine::Value::Payload(row), engine::Value(cam), targets},
                      [self, row, step, before](const engine::Value&) {
                          if (self) self->OnTutorialClosed(*row, step, before);
                      });
}

bool PlaySceneHandler::TutorialTargets(const TutorialInfo::Tutorial& row, engine::Value& targets) const {
    const PuzzleCtrl* pc = ControllerOf(puzzleCtrl);
    std::vector<engine::GameObject*> objects;
    const std::string& type = row.arrowType;
    if (type == "guide" || type == "shooter") objects = {pc ? pc->currentPosition.get() : nullptr};
    else if (type == "guide2") objects = {leftLine.get()};
    else if (type == "point") objects = pc ? pc->GetGridPointObjects(row.points) : std::vector<engine::GameObject*>(row.points.size());
    else if (type == "switch") objects = {boxTutorialPosition.get()};
    else if (type == "bomb") objects = {bomb ? bomb->gameObject() : nullptr};
    else if (type == "lightning") objects = {lightning ? lightning->gameObject() : nullptr};
    else if (type == "rainbow") objects = {rainbow ? rainbow->gameObject() : nullptr};
    else if (type == "rocket") objects = {rocket ? rocket->gameObject() : nullptr};
    else {
        targets = engine::Value();
        return true;
    }
    engine::ValueArray list;
    for (engine::GameObject* object : objects) {
        if (!object) return false;
        list.emplace_back(object);
    }
    targets = engine::Value(std::move(list));
    return true;
}

void PlaySceneHandler::ReleaseAfterTutorial(int step, ShooterState before) {
    PuzzleCtrl* pc = ControllerOf(puzzleCtrl);
    if (!pc) return;
    pc->shooterState = IsHandOver(step) ? ShooterState::Stay : before;
}

void PlaySceneHandler::OnTutorialClosed(const TutorialInfo::Tutorial& row, int step, ShooterState before) {
    PuzzleCtrl* pc = ControllerOf(puzzleCtrl);
    if (!pc) return;
    if (before != ShooterState::Stay && before != ShooterState::None)
        Debugger::LogError(std::string("error ") + StateName(before));
    const bool isOwed = isTutorialReleaseOwed;
    isTutorialReleaseOwed = false;
    if (before == ShooterState::None && !IsHandOver(step) && !isOwed) {
        // Raised mid-turn: the shooter stays the controller's, blocked or already released.
    } else {
        pc->shooterState = before == ShooterState::None ? ShooterState::Stay : before;
    }

    if (row.arrowType == "switch") {
        OnClickBallChange();
        return;
    }
    if (row.step != 0) return;
    if (row.num == Director::unlockRainbowItem) {
        GiveUnlockGift("rainbow", &Data::UserDataRecord::isUnlockRainbowItem);
        pc->BallRainbow(false);
    } else if (row.num == Director::unlockLightningItem) {
        GiveUnlockGift("lightning", &Data::UserDataRecord::isUnlockLightningItem);
        pc->BallLightning(false);
    } else {
        return;
    }
    SetItemActive();
    ShowTutorial(5);
}

void PlaySceneHandler::GiveUnlockGift(const char* itemId, bool Data::UserDataRecord::*isGiven) {
    auto root = Root::Data();
    if (!root || !root->userdata) return;
    Data::UserDataRecord& record = root->userdata->record();
    if (record.*isGiven) return;
    Zorvane::Wallet::Gain(itemId, 2, "UNLOCK");
    record.*isGiven = true;
    root->userdata->SaveContext();
}
