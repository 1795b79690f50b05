/*
 * Sets up a puzzle level and drives it. LoadLevel stops what the previous level left running and
 * resets counters, shooter and board; a routine then fills the grid, and CompleteLoad deals the
 * shooters and starts the opening slide and the pump loop. From there two drivers run side by
 * side: Update advances the shooter by shooterState, while CoPump steps the current pump, whose
 * Next names the one to follow, only while state is PLAY. levelGeneration numbers the levels, so
 * that a late callback can tell its level is gone.
 */
#include "puzzle/PuzzleCtrl.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVPool.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/BouncePath.h"
#include "puzzle/BubbleProgress.h"
#include "puzzle/ComboProgress.h"
#include "puzzle/RemainPlusMinusHandler.h"
#include "puzzle/ClearPump.h"
#include "puzzle/CloudPump.h"
#include "puzzle/CreatePump.h"
#include "puzzle/EndPump.h"
#include "puzzle/FailPump.h"
#include "puzzle/GuideArea.h"
#include "puzzle/IdlePump.h"
#include "puzzle/MatchPump.h"
#include "puzzle/MatchSearch.h"
#include "screens/Director.h"
#include "services/Wallet.h"
#include "ui/ChangeShine.h"
#include "screens/PlaySceneHandler.h"
#include "puzzle/PuzzleCtrlShared.h"

using engine::Vector3;
using Debugger = Zorvane::Diagnostics::Debugger;
using namespace puzzlectrl;

ENGINE_REGISTER(PuzzleCtrl, engine::Behaviour, "PuzzleCtrl")

std::string ToString(GAMESTATE state) {
    switch (state) {
        case GAMESTATE::PENDING: return "PENDING";
        case GAMESTATE::PLAY: return "PLAY";
        case GAMESTATE::PAUSE: return "PAUSE";
        case GAMESTATE::FINAL: return "FINAL";
        case GAMESTATE::OVER: return "OVER";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

// The pumps are made once and live as long as the controller; pump merely points at one of them,
// so none may be replaced while CoPump runs.
PuzzleCtrl::PuzzleCtrl()
    : scoreInfo(std::make_shared<ScoreInfo>()),
      idlePump(std::make_unique<IdlePump>()),
      matchPump(std::make_unique<MatchPump>()),
      createPump(std::make_unique<CreatePump>()),
      cloudPump(std::make_unique<CloudPump>()),
      endPump(std::make_unique<EndPump>()),
      clearPump(std::make_unique<ClearPump>()),
      failPump(std::make_unique<FailPump>()) {}

PuzzleCtrl::~PuzzleCtrl() = default;

void PuzzleCtrl::SetState(GAMESTATE value) {
    if (value == state) return;
    engine::Log::Info("STATE CHANGED : " + ToString(state) + " => " + ToString(value));
    state = value;
}

// ---- per frame -------------------------------------------------------------------

void PuzzleCtrl::Update() {
    // Where a touch began decides whether it may aim, also for a touch that began while
    // the shooter was busy.
    NotePress();
    if (remainCount == 0) return;
    if (playCurtain && playCurtain->activeInHierarchy()) return;
    if (ballChangeState == BallChangeState::Change) return;
    if (IsClear(false)) return;
    switch (shooterState) {
        case ShooterState::Park: Park(); break;
        case ShooterState::Move:
            if (shooter) Shoot();
            break;
        case ShooterState::Stay:
            if (shooter) {
                // touchTime grows only while the aim equals prevShooterDirection, and it is
                // counted before this frame's touch is handled.
                if (Same(shooterDirection, prevShooterDirection)) touchTime += engine::Time::deltaTime();
                MouseTouch();
                SetShine();
            }
            break;
        case ShooterState::None: break;
    }
}

// ---- level set-up ----------------------------------------------------------------

void PuzzleCtrl::LoadLevel(std::shared_ptr<Data::Level> level, bool isAddRocket) {
    Debugger::Assert(level != nullptr, "PuzzleCtrl _level != null");
    // Without a level or a grid nothing has been touched yet, so a level already running goes on.
    if (!level || !grid) return;
    Coordinate::PC = this;
    currentLevel = std::move(level);
    isSpinner = currentLevel->isSpinner;
    InitInfo();
    InitShooter();
    InitBoard();
    // Started last, because InitInfo stops every coroutine on this object and would end this one
    // too.
    StartCoroutine(CoGenerateBoard(isAddRocket));
}

void PuzzleCtrl::StopLevelRoutines() {
    // Pops, falls, flights and the bonus of the previous level run on this object; stopped
    // here, their pieces are off the board and would otherwise never go back to the pool.
    StopAllCoroutines();
    // StopAllCoroutines ended CoPump before it could clear this itself.
    enabledPump = false;
    for (auto& piece : inFlight) {
        if (!piece) continue;
        engine::Tween::KillTarget(piece->transform());
        engine::Tween::Kill(BounceId(piece->gameObject()));
        ZVPool::Abandon(piece->gameObject());
    }
    inFlight.clear();
    for (auto& launch : launches)
        if (launch) ZVPool::Abandon(launch.get());
    launches.clear();
    // A reference into matchPump, so the loose pieces are given back before InitPump works on it.
    auto& loose = matchPump->unlinked;
    for (auto& l : loose.dropBubbles) {
        for (auto* a : l.attached) ZVPool::Abandon(a->gameObject());
        ZVPool::Abandon(l.bubble->gameObject());
    }
    for (auto* w : loose.wingBubbles) ZVPool::Abandon(w->gameObject());
    for (auto* w : loose.wingCovers) ZVPool::Abandon(w->gameObject());
    matchPump->InitPump();
    if (grid) engine::Tween::KillTarget(grid->transform());
    if (shooterBoard) engine::Tween::KillTarget(shooterBoard->transform());
    // The slide's completion callback keeps the number it started with; from here on its
    // comparison fails and it does nothing.
    ++levelGeneration;
}

void PuzzleCtrl::InitInfo() {
    StopLevelRoutines();
    scoreInfo = std::make_shared<ScoreInfo>();
    ShowScore();
    reflectCount = commonShootCount = moveCount = tryCount = 0;
    IsStart = true;
    remainCount = currentLevel->boardCondition.moveCount;
    hasBombBubble = hasRocketBubble = false;
    SetActive(goodjob1, false);
    SetActive(goodjob2, false);
    SetState(GAMESTATE::PENDING);
    ballChangeState = BallChangeState::None;
    dealer = ColorDealer(currentLevel->boardCondition.color, currentLevel->boardCondition.startColor);
    if (bombComboProgress) bombComboProgress->InitGauge();
    if (rocketComboProgress) rocketComboProgress->InitGauge();
    if (scoreProgress) scoreProgress->Init(currentLevel->boardCondition.starScore);
    SetShooterDirection({0, 1, 0}, {0, 0, 0});
}

// Leaves the reference null whether or not it held a piece, so a second call on the same slot
// cannot give the piece back twice.
void PuzzleCtrl::GiveBack(engine::Ref<BubbleHandler>& piece) {
    if (piece) {
        engine::Tween::KillTarget(piece->transform());
        ZVPool::Abandon(piece->gameObject());
    }
    piece = nullptr;
}

void PuzzleCtrl::InitShooter() {
    for (auto* record : SavedQueue()) record->reset();
    isItemFired = false;
    GiveBack(shooter);
    GiveBack(nextShooter);
    GiveBack(thirdShooter);
    GiveBack(fourthShooter);
    GiveBack(itemShooter);
    // A parked shot belongs to the board by now and goes back with it.
    if (moveShooter && !moveShooter->transform()->parent()) GiveBack(moveShooter);
    moveShooter = nullptr;
}

void PuzzleCtrl::InitBoard() {
    if (rotateRoutine) StopCoroutine(rotateRoutine);
    rotateRoutine = {};
    engine::Transform* board = grid->transform();
    engine::Transform* pivot = spinnerCenter ? spinnerCenter->transform() : nullptr;
    if (isSpinner && pivot) {
        // The store's cells are shifted four columns and four rows; the effect parent
        // takes the shift back, and the board hangs from the pivot on its centre cell.
        if (center) center->transform()->SetLocalPosition({-4 * Coordinate::sizeX, 4 * Coordinate::sizeY, 0});
        // The centre cell lies at p in the board's own space. With the pivot at p and the board at
        // minus p under it, that cell falls on the pivot's origin, so turning the pivot turns the
        // board about its centre. For p = (2, 3, 0) the board sits at (-2, -3, 0).
        const Vector3 p = Coordinate::PuzzleToWorld(Coordinate::spinnerPoint);
        pivot->SetLocalPosition(p);
        pivot->SetLocalEulerAngles({0, 0, 0});
        board->SetParent(pivot, true);
        board->SetLocalEulerAngles({0, 0, 0});
        board->SetLocalPosition(p * -1.0f);
    } else {
        if (isSpinner) Debugger::LogError("PuzzleCtrl.InitBoard : a rotating board needs spinnerCenter");
        if (center) center->transform()->SetLocalPosition({0, 0, 0});
        // After a rotating level the board still hangs from the pivot; it is taken off before its
        // local position is zeroed, or zero would mean the pivot's place.
        if (pivot && board->parent() == pivot) board->SetParent(pivot->parent(), true);
        if (pivot) pivot->SetLocalEulerAngles({0, 0, 0});
        board->SetLocalEulerAngles({0, 0, 0});
        board->SetLocalPosition({0, 0, 0});
    }
    if (shooterBoard) {
        Vector3 p = shooterBoard->transform()->position();
        // The shooter starts kSlideRows rows below minY; CoBoardPosition raises it by the same
        // amount, so it comes to rest at minY.
        p.y = minY - kSlideRows * Coordinate::sizeY;
        shooterBoard->transform()->SetPosition(p);
    }
}

engine::Routine PuzzleCtrl::CoGenerateBoard(bool isAddRocket) {
    for (auto& b : clearBubbles)
        if (b) ZVPool::Abandon(b->gameObject());
    clearBubbles.clear();
    grid->Init();
    co_yield nullptr;
    GenerateBoard();
    CompleteLoad(isAddRocket);
}

void PuzzleCtrl::GenerateBoard() {
    // The palette comes from the dealer InitInfo built for this level. The last argument sets the
    // three lists apart: 0 for bubbles, -1 for covers, -2 for creators.
    const auto& palette = dealer.Palette();
    for (const auto& b : currentLevel->bubbles) grid->Create(b, palette, false, 0);
    for (const auto& b : currentLevel->covers) grid->Create(b, palette, false, -1);
    for (const auto& b : currentLevel->creators) grid->Create(b, palette, false, -2);
}

void PuzzleCtrl::CompleteLoad(bool isAddRocket) {
    // Mission::Init looks at the ducks first and reads the count only for a pop-all level, so for
    // ducks on a rotating board the -1 is never shown.
    const bool duckSpinner = currentLevel->rubberDuckCount != 0 && currentLevel->isSpinner;
    missionCtrl.Init(*currentLevel, duckSpinner ? -1 : grid->GetRemainColorBubbleCount());
    SetActive(btnCancel, false);
    SetActive(itemForm, true);
    GenerateShooter(true, true);
    if (isAddRocket) {
        // The rocket a retry was given is armed whatever state the last attempt left the
        // shooter in; the slide that follows blocks the shooter anyway.
        shooterState = ShooterState::Stay;
        BallRocket(false);
    }
    StartCoroutine(CoBoardPosition(IsStart, nullptr));
    HideGuide();
    idlePump->ResetPump();
    failPump->ResetPump();
    matchPump->InitPump();
    pump = idlePump.get();
    RestartPump();
}

// Replaces the loop: the old one is stopped by the name given at its start, and the flag is
// cleared because CoPump refuses to run while it is set.
void PuzzleCtrl::RestartPump() {
    StopCoroutine("CoPump");
    enabledPump = false;
    StartCoroutine(CoPump(), "CoPump");
}

engine::Routine PuzzleCtrl::CoPump() {
    if (enabledPump) co_return;
    enabledPump = true;
    while (true) {
        // OVER ends the loop, and only RestartPump brings it back. In other states but PLAY it
        // keeps waiting frame by frame without a step, so the current pump stays where it was.
        if (state == GAMESTATE::OVER) {
            enabledPump = false;
            co_return;
        }
        co_yield nullptr;
        if (state == GAMESTATE::PLAY) pump = pump->Next();
    }
}

void PuzzleCtrl::BoardPosition(bool isStart, FloatCallback returnTime) {
    StartCoroutine(CoBoardPosition(isStart, std::move(returnTime)));
}

engine::Routine PuzzleCtrl::CoBoardPosition(bool isStart, FloatCallback returnTime) {
    if (isStart) shooterState = ShooterState::None;
    const int h = grid->GetHighY();
    Vector3 target{0, 0, 0};
    engine::Transform* board = grid->transform();
    if (isSpinner) {
        target = Coordinate::PuzzleToWorld(Coordinate::spinnerPoint) * -1.0f;
        board->SetLocalPosition(target);
    } else if (h > 8) {
        // Boards of more than 8 rows are raised: for h = 12 by 3.9 rows less invisiableAreaY. Up
        // to h = 8 the board rests at 0.
        target = {0, (h - 8.1f) * Coordinate::sizeY - invisiableAreaY, 0};
    }
    grid->SetCopyShine(h);
    if (isStart) {
        Vector3 p = board->localPosition();
        p.y -= kSlideRows * Coordinate::sizeY;
        board->SetLocalPosition(p);
    }
    const Vector3 d = target - board->localPosition();
    const float duration = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / 15.0f;
    if (isStart && shooterBoard) {
        Vector3 up = shooterBoard->transform()->position();
        up.y += kSlideRows * Coordinate::sizeY;
        engine::Tween::Move(shooterBoard->transform(), up, duration)
            .OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), generation = levelGeneration] {
                // Waits for the end of the slide, because the centre leaves the board's hierarchy
                // here; taken out earlier, it would stay behind while the board still moved.
                if (self && generation == levelGeneration && isSpinner) HoldCentreStill();
            });
    }
    engine::Tween::LocalMove(board, target, duration);
    // At 15 units a second, 30 units take 2 seconds but the wait is 1.5, so the ready event comes
    // half a second before the board stops. Slides of up to a second are waited out: 12 units take
    // 0.8 and wait 0.8.
    co_yield engine::WaitForSeconds{duration > 1 ? duration - 0.5f : duration};
    if (isStart) onPuzzleReady.Invoke();
    IsStart = false;
    if (returnTime) returnTime(0);
    if (changeShine) changeShine->StartAnimation();
    onItemReset.Invoke();
}

void PuzzleCtrl::HoldCentreStill() {
    BubbleHandler* centre = grid ? grid->Get(Coordinate::spinnerPoint) : nullptr;
    engine::Transform* pivot = spinnerCenter ? spinnerCenter->transform() : nullptr;
    if (!centre || !pivot) return;
    // Beside the pivot rather than on it, the centre no longer turns with the board.
    engine::Transform* t = centre->transform();
    t->SetParent(pivot->parent(), true);
    // The pivot's local position can be used as it is, since both now share one parent.
    Vector3 p = pivot->localPosition();
    p.z -= 2;
    t->SetLocalPosition(p);
    t->SetLocalEulerAngles({0, 0, 0});
}

// PLAY is what lets CoPump step; CompleteLoad has already started the loop, which only idles until
// now.
void PuzzleCtrl::GameStart() { SetState(GAMESTATE::PLAY); }

void PuzzleCtrl::ContinueGame() {
    enabledPump = false;
    pump = idlePump.get();
    // Set before the restart, or the new loop could still find OVER and end at once.
    SetState(GAMESTATE::PLAY);
    RestartPump();
}

void PuzzleCtrl::AddMove(int addMoveCount) {
    // Moves are added only while the shooter is in Stay; in another state the count stays as it
    // was and no event is raised.
    if (shooterState != ShooterState::Stay) return;
    const int old = remainCount;
    remainCount = old + addMoveCount;
    onRemainCount.Invoke(remainCount);
    onMoveLeft.Invoke(remainCount);
    const auto colors = grid->GetRemainColor(calculateColorLineCount);
    // A bubble is made only for a place the old count left without a move. Adding 5 to 0 makes
    // both, adding 5 to 1 just the next one, and adding to 3 neither.
    if (old == 0 && remainCount > 0) CreateShooter(true, colors, true);
    if (old < 2 && remainCount > 1) CreateNextShooter(true, colors);
    ShowQueueBubble(shooter.get(), remainCount > 0);
    ShowQueueBubble(nextShooter.get(), remainCount > 1);
    shooterState = ShooterState::Stay;
}

// Unlike AddMove, this works in whatever state the shooter is and makes no bubbles.
void PuzzleCtrl::InitAddMove(int addMoveCount) {
    remainCount += addMoveCount;
    onRemainCount.Invoke(remainCount);
    onMoveLeft.Invoke(remainCount);
}

void PuzzleCtrl::Reflect(engine::TypeBuilder<PuzzleCtrl>& t) {
    t.Field("center", &PuzzleCtrl::center)
        .Field("spinnerCenter", &PuzzleCtrl::spinnerCenter)
        .Field("isSpinner", &PuzzleCtrl::isSpinner)
        .Field("grid", &PuzzleCtrl::grid)
        .Field("shooterBoard", &PuzzleCtrl::shooterBoard)
        .Field("dropPosition", &PuzzleCtrl::dropPosition)
        .Field("currentPosition", &PuzzleCtrl::currentPosition)
        .Field("nextPosition", &PuzzleCtrl::nextPosition)
        .Field("bombComboProgress", &PuzzleCtrl::bombComboProgress)
        .Field("rocketComboProgress", &PuzzleCtrl::rocketComboProgress)
        .Field("changeShine", &PuzzleCtrl::changeShine)
        .Field("goodjob1", &PuzzleCtrl::goodjob1)
        .Field("goodjob2", &PuzzleCtrl::goodjob2);
}
