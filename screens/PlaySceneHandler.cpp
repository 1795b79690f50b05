/*
 * Carries the play screen from entry to the start of play and keeps its HUD in step with the
 * puzzle controller. DoDataExchange turns the view size into the shared Coordinate cell size,
 * which LoadLevel later reads to place the board and its bounds, so the fit has to come first.
 * OnEnterScene checks its parameters, subscribes to the controller and calls Init, which leads
 * through LoadLevel into the controller's own load. The controller's ready event then opens the
 * ribbon popup, and closing that calls GameStart. RePlay joins the same path at LoadLevel, so
 * whatever an attempt changes has to be put back there or in ResetHud.
 */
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
#include "framework/TaskRunner.h"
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

ENGINE_REGISTER(PlaySceneHandler, engine::Behaviour, "PlaySceneHandler")

using engine::Vector3;
using namespace playscene;

namespace {

// Sets an absolute place relative to the parent, so repeated calls give the same result. A null
// object is skipped, which lets LoadLevel run with parts of the layout unassigned.
void MoveLocal(engine::GameObject* go, Vector3 to) {
    if (go) go->transform()->SetLocalPosition(to);
}
// Moves by a distance in world space. Unlike MoveLocal it adds up: two calls with the same dy move
// the object twice as far, so each shift needs a matching one back.
void Shift(engine::GameObject* go, float dy) {
    if (!go) return;
    Vector3 p = go->transform()->position();
    p.y += dy;
    go->transform()->SetPosition(p);
}
// A queue slot behind an existing one, beside it in the launcher's layout.
engine::GameObject* SlotBehind(engine::GameObject* slot, const std::string& name, Vector3 offset) {
    auto* go = new engine::GameObject(name);
    go->transform()->SetParent(slot->transform()->parent(), false);
    go->transform()->SetLocalPosition(slot->transform()->localPosition() + offset);
    return go;
}

// A rotating board turns about the cell of its centre bubble inside the box of the four
// lines; a bubble the turn carries onto the box's edge is knocked off by the "mask".
constexpr const char* kEdgeName = "spinnerEdge";
constexpr float kEdgeThickness = 20.0f;
// Behind everything the camera shows, so no touch meets the edge before what it aims at.
constexpr float kEdgeDepth = 50.0f;

// Finds the child by name before creating it, so loading a level again reuses the object and does
// not stack up copies.
engine::GameObject* Child(engine::Transform* parent, const std::string& name) {
    if (engine::Transform* t = parent->Find(name)) return t->gameObject();
    auto* go = new engine::GameObject(name);
    go->transform()->SetParent(parent, false);
    return go;
}

// The board hangs from the pivot on a rotating board and from the pivot's parent otherwise.
void LayEdge(engine::Transform* screen, bool isSpinner, float left, float right, float topY, float bottomY) {
    // The edge object stays in the scene between levels and is only switched on or off, because a
    // rotating level may follow one that does not rotate, and the reverse.
    engine::GameObject* edge = Child(screen, kEdgeName);
    edge->SetActive(isSpinner);
    if (!isSpinner) return;
    const float t = kEdgeThickness;
    const float midX = (left + right) / 2, midY = (topY + bottomY) / 2;
    // The sides lie outside the box with their inner faces on the lines, and each is longer by one
    // thickness at both ends so the corners are closed. With lines at x -5 and 5 and y 4 and -10,
    // the left side is centred at x -15 and covers -25 to -5, while its height is 14 + 40 = 54.
    const float spanX = right - left + 2 * t, spanY = topY - bottomY + 2 * t;
    const struct {
        Vector3 at;
        Vector3 size;
    } sides[] = {
        {{left - t / 2, midY, kEdgeDepth}, {t, spanY, 0}},
        {{right + t / 2, midY, kEdgeDepth}, {t, spanY, 0}},
        {{midX, topY + t / 2, kEdgeDepth}, {spanX, t, 0}},
        {{midX, bottomY - t / 2, kEdgeDepth}, {spanX, t, 0}},
    };
    engine::Transform* parent = edge->transform();
    for (int i = 0; i < 4; ++i) {
        // Sides are matched by child index, so the edge object must hold no other children ahead
        // of them. A first call creates the four, and later calls only move and resize them.
        engine::GameObject* side = i < parent->childCount() ? parent->GetChild(i)->gameObject() : nullptr;
        if (!side) {
            side = new engine::GameObject("mask");
            side->transform()->SetParent(parent, false);
        }
        auto* box = side->GetComponent<engine::BoxCollider>();
        if (!box) box = side->AddComponent<engine::BoxCollider>();
        side->transform()->SetPosition(sides[i].at);
        box->SetSize(sides[i].size);
    }
}
}  // namespace

// The flag makes repeated calls harmless: a second one returns before Fade, so the fade under way
// is not restarted. The pieces stay active at alpha 0.2.
void PlaySceneHandler::HideUI() {
    if (isHideUI) return;
    isHideUI = true;
    Fade({1, 1, 1, 0.2f});
}

void PlaySceneHandler::ShowUI() {
    if (!isHideUI) return;
    isHideUI = false;
    Fade(engine::Color::white());
}

void PlaySceneHandler::Listen(PuzzleCtrl* controller) {
    // Dropping the old subscriptions first keeps a handler from being registered twice. Only the
    // clear-start event is added here; OnEnterScene adds the others afterwards, so a bare Listen
    // leaves the rest of the HUD unsubscribed.
    StopListening();
    listened = controller;
    if (!controller) return;
    clearStartToken = controller->onPuzzleClearStart.Add([this](std::function<void()> action) { OnClearStart(action); });
}

void PlaySceneHandler::StopListening() {
    if (listened) {
        listened->onPuzzleClearStart.Remove(clearStartToken);
        listened->onPuzzleReady.Remove(readyToken);
        listened->onRemainCount.Remove(remainToken);
        listened->onClearRemainCount.Remove(clearRemainToken);
    }
    // Runs even when the controller is gone, because the list also holds the wallet subscription,
    // which does not depend on it. Clearing the list and the tokens makes a second call do
    // nothing, as happens when OnDestroy follows OnLeaveScene.
    for (auto& unsubscribe : hudUnsubscribe) unsubscribe();
    hudUnsubscribe.clear();
    listened = nullptr;
    clearStartToken = readyToken = remainToken = clearRemainToken = 0;
}

void PlaySceneHandler::OnLeaveScene() {
    StopListening();
    // A way out that is no outcome (a scene change from the bridge or the editor) ends the
    // attempt's stage too, or the next entry would open a second one over it.
    if (isProgressLevel) KeltaEnd(false, -1);
    // The music follows the screen that comes next.
    if (Director* director = FindDirector()) director->BGMSetting();
}

void PlaySceneHandler::DoDataExchange() {
    const engine::Vector2 screen = QuorrelBannerAnchor::GetScreenSize();
    const float w = screen.x, h = screen.y;
    // Without a view there is nothing to fit; the last geometry stays.
    if (w <= 0 || h <= 0) return;
    // The cell is as wide as the view allows, and a row is 0.866 of that width. If the rows would
    // not fit into the view height less 4 units, the height decides instead. For a view of 10 by
    // 20 and a grid of 10 by 20 cells, s starts at 1, the rows need 17.32, which is more than 16,
    // and s becomes about 0.924.
    float s = w / static_cast<float>(Coordinate::width);
    if (s * 0.866f * static_cast<float>(Coordinate::height) > h - 4)
        s = (h - 4) / (static_cast<float>(Coordinate::height) * 0.866f);
    Coordinate::sizeX = s;
    Coordinate::sizeY = s * 0.866f;
    // The side lines follow the final cell size, not the view. When the height was the limit, they
    // stand closer together than the view's edges.
    const float half = s * static_cast<float>(Coordinate::width) * 0.5f;
    MoveLocal(leftLine, {-half, 0, 0});
    MoveLocal(rightLine, {half, 0, 0});
    FitButtons(w / h);
}

void PlaySceneHandler::OnEnterScene(const engine::Value& param) {
    isLeaving = false;
    isRefused = false;
    const bool hasMode = param.IsMap() && param.Has("isEdit");
    isEdit = hasMode && param["isEdit"].GetBool();
    auto root = Root::Data();
    // Only a scene change by name (the bridge) comes without them; there is nothing to play.
    if (!hasMode || !root || !root->currentLevel) {
        Zorvane::Diagnostics::Debugger::LogError(hasMode ? "PlayScene : entered without a current level"
                                                         : "PlayScene : entered without \"isEdit\"");
        // A refused entry stops before any subscription or load, so no event reaches a screen
        // without a level. OnDidEnterScene reads the flag to start the way out.
        isRefused = true;
        return;
    }
    if (isEdit) CheckUnlockItem();
    // Subscribing comes before Init because Init runs the controller's load, and an event raised
    // during that load must find its handlers in place.
    Listen(puzzleCtrl.get());
    if (PuzzleCtrl* pc = listened.get()) {
        readyToken = pc->onPuzzleReady.Add([this] { OnPuzzleReady(); });
        remainToken = pc->onRemainCount.Add([this](int count) { OnRemainCount(count); });
        clearRemainToken = pc->onClearRemainCount.Add([this](int count) { OnClearRemainCount(count); });
    }
    SubscribeHud(listened.get());
    Init();
}

void PlaySceneHandler::OnDidEnterScene() {
    if (!isRefused) return;
    // The way out waits for the way in to end: two changes at once would interleave.
    engine::Ref<PlaySceneHandler> self = this;
    // The task can outlive the screen, so it holds a Ref and checks it. It also checks that the
    // screen is still current and not already leaving, otherwise it could close a scene that has
    // since taken its place.
    TaskManager::DoNextFrame([self] {
        if (self && self->isRefused && !self->isLeaving && Scene::CurrentScene() == self->gameObject())
            self->LeaveScene(false);
    });
}

void PlaySceneHandler::Init() {
    auto root = Root::Data();
    currentlevel = root ? root->currentLevel : nullptr;
    if (!currentlevel) {
        Zorvane::Diagnostics::Debugger::LogError("PlayScene : no current level");
        return;
    }
    if (bg && !Director::spriteNames.empty()) {
        // The background changes every 40 levels, with the first change after 30: level numbers 0
        // to 29 give band 0, 30 to 69 give band 1, and 70 to 109 give band 0 again. The second
        // modulo keeps the index in range when only one sprite name is present.
        const std::size_t band = static_cast<std::size_t>(((currentlevel->levelNumber + 10) / 40) % 2);
        bg->SetSprite(Director::spriteNames[band % Director::spriteNames.size()]);
    }
    if (levelText) levelText->text = "Level " + std::to_string(currentlevel->levelNumber + 1);
    // LoadLevel takes the level from currentlevel, so that must be set before this call.
    LoadLevel(false);
    ShowMoves(currentlevel->boardCondition.moveCount);
}

void PlaySceneHandler::LoadLevel(bool isAddRocket) {
    if (Director* director = FindDirector()) director->BGMSetting();
    ballChangeCount = 0;
    // A new attempt counts as faded, so the first ShowUI really runs its fade to white, and HideUI
    // does nothing until then.
    isHideUI = true;
    PuzzleCtrl* pc = puzzleCtrl.get();
    if (emptyArea) emptyArea->SetActive(true);

    // In both branches the top bar ends up at e.y plus the invisible part. With e.y at -2 the bar
    // goes to -1.2 and 0.8 is invisible; with e.y at -0.5 it goes to 0 and 0.5 is invisible.
    const Vector3 e = emptyArea ? emptyArea->transform()->localPosition() : Vector3{0, 0, 0};
    float invisible = 0;
    if (std::fabs(e.y) > 0.8f) {
        invisible = 0.8f;
        MoveLocal(top, {e.x, e.y + 0.8f, e.z});
    } else {
        invisible = -e.y;
        MoveLocal(top, {0, 0, 0});
    }
    if (pc) pc->invisiableAreaY = invisible;

    // The board's origin lies half a row below the top line, the same height that maxY gets
    // further down.
    if (board && topLine) {
        Vector3 p = topLine->transform()->position();
        p.y -= 0.5f * Coordinate::sizeY;
        board->transform()->SetPosition(p);
    }
    MoveLocal(bottom, {0, 0, 0});
    // The bottom line is counted in rows, then lowered by the invisible part. With a row height of
    // 0.866 and 0.8 invisible, it lands at about -13.53.
    MoveLocal(bottomLine, {0, -14.7f * Coordinate::sizeY - invisible, 0});
    if (boardLine) boardLine->SetActive(false);

    if (pc) {
        // The limits at the sides and the top are drawn in by half a cell, so they hold for a
        // bubble's centre while its rim touches the line. A left line at -5 with cells 1 wide
        // gives minX -4.5. The bottom limit is the line itself.
        if (leftLine) pc->minX = leftLine->transform()->position().x + 0.5f * Coordinate::sizeX;
        if (rightLine) pc->maxX = rightLine->transform()->position().x - 0.5f * Coordinate::sizeX;
        if (topLine) pc->maxY = topLine->transform()->position().y - 0.5f * Coordinate::sizeY;
        if (bottomLine) pc->minY = bottomLine->transform()->position().y;
        const bool isSpinner = currentlevel && currentlevel->isSpinner;
        if (leftLine && rightLine && topLine && bottomLine)
            LayEdge(transform(), isSpinner, leftLine->transform()->position().x, rightLine->transform()->position().x,
                    topLine->transform()->position().y, bottomLine->transform()->position().y);
        // The controller's view, touch curtain, guide and score label are not scene data of
        // its own; the screen that holds them hands them over.
        pc->viewCamera = cam;
        pc->playCurtain = curtain;
        if (!guideDots.empty()) pc->directions = guideDots;
        if (scoreText) pc->scoreText = scoreText;
        // The layout places the launcher and the second slot; boosters pushed into the
        // queue wait in two more slots further along the same line.
        if (pc->nextPosition && !pc->thirdPosition) pc->thirdPosition = SlotBehind(pc->nextPosition.get(), "third", {-0.9f, -0.2f, 0});
        // This builds on the third slot, so it has to come after it. Seen from nextPosition, the
        // third lies at (-0.9, -0.2) and the fourth at (-1.7, -0.3). The checks for an existing
        // slot keep a replay from adding more.
        if (pc->thirdPosition && !pc->fourthPosition) pc->fourthPosition = SlotBehind(pc->thirdPosition.get(), "fourth", {-0.8f, -0.1f, 0});
        HandOverHud(pc);
        if (missionCounter) {
            // A reference is needed here: the fields must be set on the controller's own counter,
            // and a copy would be lost at the end of the block.
            Mission& mission = pc->missionCtrl;
            mission.counter = missionCounter;
            mission.missionSprite = missionSprite;
            mission.missionText = missionText;
            mission.checkIcon = missionCheck;
            mission.starParticle = missionParticle;
        }
    }

    // The bars move out only after the board and the limits were computed, so those belong to the
    // bars' resting places. OnPuzzleReady slides each one back by the same distance.
    Shift(bottom, -kBarSlide);
    Shift(top, kBarSlide);
    Shift(emptyArea, kBarSlide);

    // The controller loads last, once its limits, views and queue slots are set. ResetHud follows,
    // so the HUD is brought in line with the level just loaded.
    if (pc && currentlevel) pc->LoadLevel(currentlevel, isAddRocket);
    ResetHud();
}

// Background and level label are left alone, since they depend only on the level, which stays the
// same. Moving to another level goes through Init.
void PlaySceneHandler::RePlay(bool isAddRocket) {
    LoadLevel(isAddRocket);
    if (currentlevel) ShowMoves(currentlevel->boardCondition.moveCount);
}

void PlaySceneHandler::OnPuzzleReady() {
    // The board may settle after the way out has begun. The popup's callback checks again, because
    // leaving can also start while the ribbon is open.
    if (isLeaving) return;
    const int target = puzzleCtrl ? puzzleCtrl->missionCtrl.targetCount : 0;
    Scene::ShowPopup(ReadyRibbonPopupHandler::kName,
                     engine::ValueMap{{"level", engine::Value::Payload(currentlevel)}, {"target", target}},
                     [this](const engine::Value&) {
                         if (!isLeaving) GameStart();
                     });
    SlideBy(emptyArea, -kBarSlide);
    SlideBy(top, -kBarSlide);
    SlideBy(bottom, kBarSlide);
    // LoadLevel hid the line. It comes back with the bars, but not on a rotating board, which has
    // the edge box around it.
    if (boardLine && !(currentlevel && currentlevel->isSpinner)) boardLine->SetActive(true);
}

void PlaySceneHandler::GameStart() {
    if (puzzleCtrl) puzzleCtrl->GameStart();
    // The step flags and the owed release are put back before the first tutorial is asked for, so
    // nothing from an earlier attempt carries over.
    isShowTutorialStep1 = isShowTutorialStep2 = isShowTutorialStep3 = isShowTutorialStep4 = true;
    isTutorialReleaseOwed = false;
    ShowTutorial(0);
    if (playTouchArea && topLine && bottomLine) {
        // The touch area hangs down from the top line: its origin sits on the line and the box
        // centre lies half the height below. With lines at 4 and -10, d is 14 and the centre is at
        // -7, so the box spans exactly the two lines at a scale of 1.
        const float topY = topLine->transform()->position().y;
        const float d = topY - bottomLine->transform()->position().y;
        Vector3 p = playTouchArea->transform()->position();
        playTouchArea->transform()->SetPosition({p.x, topY, 0});
        playTouchArea->SetSize({20, d, 1});
        playTouchArea->SetCenter({0, -d / 2, 0});
    }
}

void PlaySceneHandler::OnRemainCount(int count) { ShowMoves(count); }

void PlaySceneHandler::OnClearRemainCount(int count) { ShowMoves(count); }

void PlaySceneHandler::ShowMoves(int count) {
    if (remainCount) remainCount->text = std::to_string(count);
}

// ---- HUD ----------------------------------------------------------------------------


void PlaySceneHandler::FitButtons(float aspect) {
    // Wider screens have less room under the board: the buttons shrink and sit lower.
    Vector3 at{0, 0, 0}, plate{0, 2.88f, 2};
    float scale = 1;
    // The larger limit is tested first, since a wide view passes both tests. A view of 3 to 4
    // (0.75) gets the smaller buttons, 10 to 16 (0.625) only lowers them at full size, and 9 to 16
    // (0.5625) keeps the defaults.
    if (aspect >= 0.65f) {
        at = {0, -0.4f, 0};
        plate = {0, 1.98f, 2};
        scale = 0.8f;
    } else if (aspect >= 0.6f) {
        at = {0, -0.3f, 0};
        plate = {0, 2.28f, 2};
    }
    if (button) {
        button->transform()->SetLocalPosition(at);
        button->transform()->SetLocalScale({scale, scale, scale});
    }
    MoveLocal(buttonBG, plate);
}

// A piece that is not assigned here leaves the controller's own reference as it was, instead of
// replacing it with null.
void PlaySceneHandler::HandOverHud(PuzzleCtrl* pc) {
    if (btnCancel) pc->btnCancel = btnCancel;
    if (itemForm) pc->itemForm = itemForm;
    if (scoreProgress) pc->scoreProgress = scoreProgress;
}

// The animation is stopped before colour and scale are put back, so that it cannot write over them
// afterwards.
void PlaySceneHandler::WhiteCounter() {
    if (aniRemainCount) aniRemainCount->StopAnimation();
    if (!remainCount) return;
    remainCount->color = engine::Color::white();
    remainCount->transform()->SetLocalScale({1, 1, 1});
}

void PlaySceneHandler::ResetHud() {
    // A banner routine from the previous attempt is stopped before its banner is hidden, or its
    // later steps would run into the new one.
    if (moveLeftRoutine) StopCoroutine(moveLeftRoutine);
    moveLeftRoutine = nullptr;
    WhiteCounter();
    if (tapToSkip) tapToSkip->gameObject()->SetActive(false);
    SetShown(moveLeft.get(), false);
    SetShown(bubbleDropAnimator.get(), false);
    SetShown(rocketAnimator.get(), false);
    SetShown(clearAnimator.get(), false);
    SetShown(firework.get(), false);
    CheckUnlockItem();
    SetItemActive();
    // Each load, replays included, opens a stage in the event log. KeltaStart does not close one
    // that is still open, so KeltaEnd has to come before a reload.
    KeltaStart();
}

void PlaySceneHandler::SubscribeHud(PuzzleCtrl* pc) {
    if (!pc) return;
    engine::Ref<PuzzleCtrl> owner = pc;
    // Adds a handler and stores the matching removal, so an event listed below needs no token
    // field of its own. The removal keeps a reference to an event inside the controller, which is
    // why it checks the owner before touching it.
    auto keep = [this, owner](auto& event, auto handler) {
        const int id = event.Add(std::move(handler));
        hudUnsubscribe.push_back([owner, &event, id] {
            if (owner) event.Remove(id);
        });
    };
    keep(pc->onMoveLeft, [this](int count) { OnMoveLeft(count); });
    keep(pc->onPuzzleClear, [this](std::shared_ptr<ScoreInfo> info) { OnClear(info); });
    keep(pc->onPuzzleFail, [this] { OnFail(); });
    keep(pc->onItemReset, [this] { SetItemActive(); });
    keep(pc->onBombReset, [this](bool isActive) { SetBombActive(isActive); });
    keep(pc->onUseItem, [this](std::string item, bool isCombo) { OnUseItem(item, isCombo); });
    keep(pc->onBoosterBomb, [this] { OnBoosterBomb(); });
    keep(pc->onBoosterRocket, [this] { OnBoosterRocket(); });
    keep(pc->onClearAnimation, [this] { OnClearAnimation(); });
    // The wallet's callback list is static and shared, so its handler goes through a Ref that is
    // checked on each call, and its removal is stored without the owner check.
    engine::Ref<PlaySceneHandler> self = this;
    const int walletId =
        Zorvane::Wallet::itemChangedCallback.Add([self](const Zorvane::InventoryItem& item, int delta) {
            if (self) self->OnChangedItem(item, delta);
        });
    hudUnsubscribe.push_back([walletId] { Zorvane::Wallet::itemChangedCallback.Remove(walletId); });
}

void PlaySceneHandler::Fade(engine::Color to) {
    // The fade under way is ended first, or two sequences would pull the same colours towards
    // different values when aiming starts and stops quickly. All pieces are inserted at time 0, so
    // they fade together.
    seq.Kill();
    seq = engine::Tween::Sequence();
    for (auto& sprite : uiSprites)
        if (sprite) seq.Insert(0, engine::Tween::Color(sprite.get(), to, kFadeSeconds));
    for (auto& text : uiTexts)
        if (text) seq.Insert(0, engine::Tween::Color(text.get(), to, kFadeSeconds));
    seq.Play();
}

void PlaySceneHandler::OnMoveLeft(int count) {
    // The banner needs the exact count, while the red counter holds for everything at or below it.
    // Going 6, 5, 4 gives white, then banner and red, then red alone. A count that rises above 5
    // again turns the counter white.
    if (count == kFewMoves) {
        ZVSoundHelper::Play("play_10move");
        if (moveLeftRoutine) StopCoroutine(moveLeftRoutine);
        moveLeftRoutine = StartCoroutine(CoMoveLeft());
    }
    if (count > kFewMoves) {
        WhiteCounter();
    } else {
        if (aniRemainCount) aniRemainCount->StartAnimation();
        if (remainCount) remainCount->color = {1, 0, 0, 1};
    }
}

engine::Routine PlaySceneHandler::CoMoveLeft() {
    engine::Ref<engine::SpriteRenderer> banner = moveLeft;
    if (!banner) co_return;
    engine::Transform* t = banner->transform();
    // Move and scale run on the transform and the colour on the renderer, so both are cleared of
    // tweens left by a banner that was cut short.
    engine::Tween::Kill(static_cast<const engine::Object*>(t));
    engine::Tween::Kill(static_cast<const engine::Object*>(banner.get()));
    banner->gameObject()->SetActive(true);
    t->SetLocalScale({2, 0, 2});
    banner->color = {1, 1, 1, 0.5f};
    t->SetLocalPosition({15, 3, -20});
    engine::Tween::LocalMove(t, {0, 3, -20}, 0.5f).SetEase(engine::Ease::OutBack, 1.0f);
    engine::Tween::Scale(t, {2, 2, 2}, 0.5f);
    engine::Tween::Color(banner.get(), engine::Color::white(), 0.5f);
    // The wait covers the 0.5 second entry and leaves the banner standing for 0.8 seconds. With
    // the 0.3 second exit, the whole run takes 1.6 seconds.
    co_yield engine::WaitForSeconds{1.3f};
    // The banner can be destroyed during a wait, and t is a plain pointer into it, so the Ref is
    // checked before t is used again.
    if (!banner) co_return;
    engine::Tween::LocalMove(t, {-15, 3, -20}, 0.3f);
    engine::Tween::Scale(t, {2, 3, 2}, 0.3f);
    engine::Tween::Color(banner.get(), engine::Color{1, 1, 1, 0}, 0.3f);
    co_yield engine::WaitForSeconds{0.3f};
    if (banner) banner->gameObject()->SetActive(false);
}

// Counts from one, like the label on screen: level number 0 becomes Level_1. Level_0 therefore
// stands for no level at all.
std::string PlaySceneHandler::LevelLabel() const {
    return "Level_" + std::to_string(currentlevel ? currentlevel->levelNumber + 1 : 0);
}

void PlaySceneHandler::KeltaStart() {
    KELTAHelper::startStageEvent(LevelLabel());
    isProgressLevel = true;
}

void PlaySceneHandler::KeltaEnd(bool isSuccess, int starCount) {
    // The flag lets an outcome and the later OnLeaveScene both call this while the stage ends only
    // once. A failure reports -1 stars whatever was passed in. The ball change count is logged on
    // each call, even with no stage open.
    if (isProgressLevel) {
        KELTAHelper::endStageEvent(isSuccess, isSuccess ? starCount : -1);
        isProgressLevel = false;
    }
    KELTAHelper::logEvent("BallChangeCount", {LevelLabel(), ballChangeCount});
}

engine::Bounds PlaySceneHandler::GetRenderBound(engine::GameObject* object) { return Scene::GetRenderBound(object); }

// Fields and messages are published under the strings given here, so renaming a member does not
// change its published name. OnWillLeaveScene and OnDidEnterScene are declared without override,
// and this table is what makes them callable by name.
void PlaySceneHandler::Reflect(engine::TypeBuilder<PlaySceneHandler>& t) {
    t.Field("cam", &PlaySceneHandler::cam)
        .Field("curtain", &PlaySceneHandler::curtain)
        .Field("puzzleCtrl", &PlaySceneHandler::puzzleCtrl)
        .Field("leftLine", &PlaySceneHandler::leftLine)
        .Field("rightLine", &PlaySceneHandler::rightLine)
        .Field("topLine", &PlaySceneHandler::topLine)
        .Field("bottomLine", &PlaySceneHandler::bottomLine)
        .Field("boardLine", &PlaySceneHandler::boardLine)
        .Field("remainCount", &PlaySceneHandler::remainCount)
        .Field("scoreText", &PlaySceneHandler::scoreText)
        .Field("levelText", &PlaySceneHandler::levelText)
        .Field("board", &PlaySceneHandler::board)
        .Field("top", &PlaySceneHandler::top)
        .Field("bottom", &PlaySceneHandler::bottom)
        .Field("emptyArea", &PlaySceneHandler::emptyArea)
        .Field("playTouchArea", &PlaySceneHandler::playTouchArea)
        .Field("bg", &PlaySceneHandler::bg)
        .Field("guideDots", &PlaySceneHandler::guideDots)
        .Field("uiSprites", &PlaySceneHandler::uiSprites)
        .Field("uiTexts", &PlaySceneHandler::uiTexts)
        .Field("aniRemainCount", &PlaySceneHandler::aniRemainCount)
        .Field("bomb", &PlaySceneHandler::bomb)
        .Field("lightning", &PlaySceneHandler::lightning)
        .Field("rainbow", &PlaySceneHandler::rainbow)
        .Field("rocket", &PlaySceneHandler::rocket)
        .Field("button", &PlaySceneHandler::button)
        .Field("buttonBG", &PlaySceneHandler::buttonBG)
        .Field("tapToSkip", &PlaySceneHandler::tapToSkip)
        .Field("moveLeft", &PlaySceneHandler::moveLeft)
        .Field("bubbleDropAnimator", &PlaySceneHandler::bubbleDropAnimator)
        .Field("rocketAnimator", &PlaySceneHandler::rocketAnimator)
        .Field("clearAnimator", &PlaySceneHandler::clearAnimator)
        .Field("firework", &PlaySceneHandler::firework)
        .Field("boxTutorialPosition", &PlaySceneHandler::boxTutorialPosition)
        .Field("btnCancel", &PlaySceneHandler::btnCancel)
        .Field("itemForm", &PlaySceneHandler::itemForm)
        .Field("scoreProgress", &PlaySceneHandler::scoreProgress)
        .Field("missionCounter", &PlaySceneHandler::missionCounter)
        .Field("missionSprite", &PlaySceneHandler::missionSprite)
        .Field("missionText", &PlaySceneHandler::missionText)
        .Field("missionCheck", &PlaySceneHandler::missionCheck)
        .Field("missionParticle", &PlaySceneHandler::missionParticle)
        // Set on entry; published so that a test driver can tell a play-test from play.
        .Field("isEdit", &PlaySceneHandler::isEdit)
        .Message("ShowTutorial", &PlaySceneHandler::ShowTutorial)
        .Message("HideUI", &PlaySceneHandler::HideUI)
        .Message("ShowUI", &PlaySceneHandler::ShowUI)
        .Message("DoDataExchange", &PlaySceneHandler::DoDataExchange)
        .Message("OnEnterScene", &PlaySceneHandler::OnEnterScene)
        .Message("OnLeaveScene", &PlaySceneHandler::OnLeaveScene)
        .Message("OnWillLeaveScene", &PlaySceneHandler::OnWillLeaveScene)
        .Message("OnDidEnterScene", &PlaySceneHandler::OnDidEnterScene)
        .Message("OnEscape", &PlaySceneHandler::OnEscape)
        .Message("OnClickRainbow", &PlaySceneHandler::OnClickRainbow)
        .Message("OnClickBomb", &PlaySceneHandler::OnClickBomb)
        .Message("OnClickLightning", &PlaySceneHandler::OnClickLightning)
        .Message("OnClickRocket", &PlaySceneHandler::OnClickRocket)
        .Message("OnClickItemCancel", &PlaySceneHandler::OnClickItemCancel)
        .Message("OnClickBallChange", &PlaySceneHandler::OnClickBallChange)
        .Message("OnClickTapToSkip", &PlaySceneHandler::OnClickTapToSkip)
        .Message("OnClickPause", &PlaySceneHandler::OnClickPause);
}
