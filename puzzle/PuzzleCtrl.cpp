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

ENGINE_REGISTER(PuzzleCtrl, engine::Behaviour, "PuzzleCtrl")

using engine::Vector3;
using Debugger = Zorvane::Diagnostics::Debugger;

namespace {

constexpr float kSlideRows = 15;

bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

std::string FormatScore(int score) {
    std::string digits = std::to_string(score < 0 ? -static_cast<long long>(score) : score);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return score < 0 ? "-" + out : out;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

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
    if (!level || !grid) return;
    Coordinate::PC = this;
    currentLevel = std::move(level);
    isSpinner = currentLevel->isSpinner;
    InitInfo();
    InitShooter();
    InitBoard();
    StartCoroutine(CoGenerateBoard(isAddRocket));
}

void PuzzleCtrl::StopLevelRoutines() {
    // Pops, falls, flights and the bonus of the previous level run on this object; stopped
    // here, their pieces are off the board and would otherwise never go back to the pool.
    StopAllCoroutines();
    enabledPump = false;
    for (auto& piece : inFlight) {
        if (!piece) continue;
        engine::Tween::KillTarget(piece->transform());
        engine::Tween::Kill(BounceId(piece->gameObject()));
        ZVPool::Abandon(piece->gameObject());
    }
    inFlight.clear();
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

void PuzzleCtrl::GiveBack(engine::Ref<BubbleHandler>& piece) {
    if (piece) {
        engine::Tween::KillTarget(piece->transform());
        ZVPool::Abandon(piece->gameObject());
    }
    piece = nullptr;
}

void PuzzleCtrl::InitShooter() {
    hiddenQueue.clear();
    isItemFired = false;
    GiveBack(shooter);
    GiveBack(nextShooter);
    GiveBack(itemShooter);
    // A parked shot belongs to the board by now and goes back with it.
    if (moveShooter && !moveShooter->transform()->parent()) GiveBack(moveShooter);
    moveShooter = nullptr;
}

void PuzzleCtrl::InitBoard() {
    if (center) center->transform()->SetLocalPosition({0, 0, 0});
    grid->transform()->SetLocalEulerAngles({0, 0, 0});
    grid->transform()->SetLocalPosition({0, 0, 0});
    if (shooterBoard) {
        Vector3 p = shooterBoard->transform()->position();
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
    const auto& palette = dealer.Palette();
    for (const auto& b : currentLevel->bubbles) grid->Create(b, palette, false, 0);
    for (const auto& b : currentLevel->covers) grid->Create(b, palette, false, -1);
    for (const auto& b : currentLevel->creators) grid->Create(b, palette, false, -2);
}

void PuzzleCtrl::CompleteLoad(bool /*isAddRocket*/) {
    const bool duckSpinner = currentLevel->rubberDuckCount != 0 && currentLevel->isSpinner;
    missionCtrl.Init(*currentLevel, duckSpinner ? -1 : grid->GetRemainColorBubbleCount());
    SetActive(btnCancel, false);
    SetActive(itemForm, true);
    GenerateShooter(true, true);
    StartCoroutine(CoBoardPosition(IsStart, nullptr));
    HideGuide();
    idlePump->ResetPump();
    failPump->ResetPump();
    matchPump->InitPump();
    pump = idlePump.get();
    RestartPump();
}

void PuzzleCtrl::RestartPump() {
    StopCoroutine("CoPump");
    enabledPump = false;
    StartCoroutine(CoPump(), "CoPump");
}

engine::Routine PuzzleCtrl::CoPump() {
    if (enabledPump) co_return;
    enabledPump = true;
    while (true) {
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
        engine::Tween::Move(shooterBoard->transform(), up, duration);
    }
    engine::Tween::LocalMove(board, target, duration);
    co_yield engine::WaitForSeconds{duration > 1 ? duration - 0.5f : duration};
    if (isStart) onPuzzleReady.Invoke();
    IsStart = false;
    if (returnTime) returnTime(0);
    if (changeShine) changeShine->StartAnimation();
    onItemReset.Invoke();
}

void PuzzleCtrl::GameStart() { SetState(GAMESTATE::PLAY); }

void PuzzleCtrl::ContinueGame() {
    enabledPump = false;
    pump = idlePump.get();
    SetState(GAMESTATE::PLAY);
    RestartPump();
}

void PuzzleCtrl::AddMove(int addMoveCount) {
    if (shooterState != ShooterState::Stay) return;
    const int old = remainCount;
    remainCount = old + addMoveCount;
    onRemainCount.Invoke(remainCount);
    onMoveLeft.Invoke(remainCount);
    const auto colors = grid->GetRemainColor(calculateColorLineCount);
    if (old == 0 && remainCount > 0) CreateShooter(true, colors, true);
    if (old < 2 && remainCount > 1) CreateNextShooter(true, colors);
    if (shooter) shooter->gameObject()->SetActive(remainCount > 0);
    if (nextShooter) nextShooter->gameObject()->SetActive(remainCount > 1);
    shooterState = ShooterState::Stay;
}

void PuzzleCtrl::InitAddMove(int addMoveCount) {
    remainCount += addMoveCount;
    onRemainCount.Invoke(remainCount);
    onMoveLeft.Invoke(remainCount);
}

// ---- the shooter queue -----------------------------------------------------------

BubbleHandler* PuzzleCtrl::TakeQueueBubble(const std::string& name, int color, engine::GameObject* slot, float scale) {
    auto* piece = ZVPool::GetItem<BubbleHandler>("Bubble", shooterBoard ? shooterBoard->transform() : transform());
    if (!piece) return nullptr;
    piece->gameObject()->SetName(name);
    piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{0, 0, color, static_cast<int>(BubbleType::Normal)}),
                   BubbleState::Stay);
    if (slot) piece->transform()->SetPosition(slot->transform()->position());
    piece->transform()->SetLocalScale({scale, scale, scale});
    return piece;
}

void PuzzleCtrl::GenerateShooter(bool startGame, bool isChangeBallState) {
    if (itemShooter || isItemFired) {
        isItemFired = false;
        ItemCancel();
        return;
    }
    const auto colors = dealer.DealColors(*grid, startGame);
    CreateShooter(startGame, colors, isChangeBallState);
    CreateNextShooter(startGame, colors);
    CheckRemainShooter();
}

BubbleHandler* PuzzleCtrl::CreateShooter(bool startGame, const std::vector<int>& colors, bool isChangeBallState) {
    if (startGame || !nextShooter) {
        // Also when the second slot is empty after a shot: the launcher gets a fresh
        // bubble rather than keeping a reference to the shot that left it.
        if (!shooter) shooter = TakeQueueBubble("shooter", dealer.DrawForSlot(colors), currentPosition.get(), Coordinate::sizeX);
        else if (currentPosition) shooter->transform()->SetPosition(currentPosition->transform()->position());
    } else {
        ballChangeState = BallChangeState::Change;
        shooter = nextShooter;
        nextShooter = nullptr;
        shooter->gameObject()->SetName("shooter");
        engine::Transform* t = shooter->transform();
        const Vector3 from = t->position();
        Vector3 to = currentPosition ? currentPosition->transform()->position() : from;
        to.z = from.z;
        const Vector3 mid = (from + to) * 0.5f + Vector3{0.2f, 0.2f, 0};
        const int generation = levelGeneration;
        engine::Ref<BubbleHandler> moving = shooter;
        // Callbacks hold the controller weakly: a piece's tweens can be completed while a
        // scene is torn down, after the controller itself is gone.
        engine::Tween::Path(t, {from, mid, to}, 0.3f).OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), moving, to, isChangeBallState, generation] {
            if (!self || generation != levelGeneration) return;
            if (moving) moving->transform()->SetPosition(to);
            if (isChangeBallState) ballChangeState = BallChangeState::None;
        });
        engine::Tween::Scale(t, Coordinate::sizeX, 0.3f);
    }
    if (shooter) shooter->gameObject()->SetActive(remainCount > 0);
    return shooter.get();
}

BubbleHandler* PuzzleCtrl::CreateNextShooter(bool startGame, const std::vector<int>& colors) {
    if (nextShooter && nextShooter->gameObject()->activeSelf()) return nextShooter.get();
    GiveBack(nextShooter);
    nextShooter = TakeQueueBubble("nextShooter", dealer.DrawForSlot(colors), nextPosition.get(), 0);
    if (!nextShooter) return nullptr;
    const float scale = nextScale * Coordinate::sizeX;
    if (startGame) nextShooter->transform()->SetLocalScale({scale, scale, scale});
    else engine::Tween::Scale(nextShooter->transform(), scale, 0.15f);
    nextShooter->gameObject()->SetActive(remainCount > 1);
    return nextShooter.get();
}

void PuzzleCtrl::BallChange() {
    if (itemShooter || state != GAMESTATE::PLAY || shooterState != ShooterState::Stay ||
        ballChangeState == BallChangeState::Change || !shooter || !nextShooter ||
        !nextShooter->gameObject()->activeSelf())
        return;
    ZVSoundHelper::Play("bubble_switch");
    ballChangeState = BallChangeState::Change;
    const Vector3 launcherAt = currentPosition ? currentPosition->transform()->position() : shooter->transform()->position();
    const Vector3 nextAt = nextPosition ? nextPosition->transform()->position() : nextShooter->transform()->position();
    std::swap(shooter, nextShooter);
    shooter->gameObject()->SetName("shooter");
    nextShooter->gameObject()->SetName("nextShooter");
    Vector3 toLauncher = launcherAt;
    toLauncher.z = shooter->transform()->position().z;
    const Vector3 up = (nextAt + toLauncher) * 0.5f + Vector3{0.2f, 0.2f, 0};
    const Vector3 down = (launcherAt + nextAt) * 0.5f + Vector3{-0.2f, -0.2f, 0};
    const float nextSize = nextScale * Coordinate::sizeX;
    engine::Ref<BubbleHandler> first = shooter, second = nextShooter;
    const int generation = levelGeneration;
    engine::Tween::Sequence()
        .Insert(0, engine::Tween::Path(shooter->transform(), {nextAt, up, toLauncher}, 0.3f))
        .Insert(0, engine::Tween::Scale(shooter->transform(), Coordinate::sizeX, 0.3f))
        .Insert(0, engine::Tween::Path(nextShooter->transform(), {launcherAt, down, nextAt}, 0.3f))
        .Insert(0, engine::Tween::Scale(nextShooter->transform(), nextSize, 0.3f))
        .OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), first, second, launcherAt, nextAt, generation] {
            if (!self || generation != levelGeneration) return;
            if (first) first->transform()->SetPosition(launcherAt);
            if (second) second->transform()->SetPosition(nextAt);
            ballChangeState = BallChangeState::None;
        })
        .Play();
}

void PuzzleCtrl::CheckRemainShooter() {
    for (auto* slot : {&shooter, &nextShooter}) {
        BubbleHandler* piece = slot->get();
        if (!piece || piece->Kind() != static_cast<int>(BubbleType::Normal)) continue;
        const int c = piece->bubbleInfo->c;
        const int recolored = dealer.Recolor(*grid, c);
        if (recolored != c) {
            piece->bubbleInfo->c = recolored;
            piece->DoDataExchange();
        }
    }
}

// ---- items ----------------------------------------------------------------------

void PuzzleCtrl::BallBomb(bool isActiveCancle) { ArmItem(BubbleType::Bomb, isActiveCancle); }
void PuzzleCtrl::BallRocket(bool isActiveCancle) { ArmItem(BubbleType::Rocket, isActiveCancle); }
void PuzzleCtrl::BallLightning(bool isActiveCancle) { ArmItem(BubbleType::Lightning, isActiveCancle); }
void PuzzleCtrl::BallRainbow(bool isActiveCancle) { ArmItem(BubbleType::Rainbow, isActiveCancle); }

void PuzzleCtrl::ArmItem(BubbleType kind, bool isActiveCancle) {
    if (shooterState != ShooterState::Stay) return;
    shooterState = ShooterState::None;
    CreateItemShooter({0, 0, 0, static_cast<int>(kind)}, isActiveCancle);
    shooterState = ShooterState::Stay;
}

void PuzzleCtrl::CreateItemShooter(const Data::Bubble& initShooter, bool isActiveCancle) {
    if (ballChangeState == BallChangeState::Change) return;
    ballChangeState = BallChangeState::Change;
    if (!itemShooter) {
        itemShooter = ZVPool::GetItem<BubbleHandler>("Bubble", shooterBoard ? shooterBoard->transform() : transform());
        if (!itemShooter) {
            ballChangeState = BallChangeState::None;
            return;
        }
        itemShooter->gameObject()->SetName("shooter");
    }
    itemShooter->SetData(std::make_shared<Data::Bubble>(initShooter), BubbleState::Stay);
    Vector3 p = currentPosition ? currentPosition->transform()->position() : Vector3{};
    p.z -= 1;
    engine::Transform* t = itemShooter->transform();
    t->SetPosition(p);
    t->SetLocalScale({0, 0, 0});
    const int generation = levelGeneration;
    engine::Tween::Scale(t, Coordinate::sizeX, 0.15f).OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), generation] {
        if (self && generation == levelGeneration) ballChangeState = BallChangeState::None;
    });
    // Only slots not hidden yet are saved: arming a second item keeps the first records.
    for (auto* slot : {&shooter, &nextShooter}) {
        BubbleHandler* piece = slot->get();
        if (!piece || !piece->gameObject()->activeSelf()) continue;
        hiddenQueue.emplace_back(*slot, *piece->bubbleInfo);
        piece->gameObject()->SetActive(false);
    }
    SetActive(btnCancel, isActiveCancle);
    SetActive(itemForm, false);
}

void PuzzleCtrl::ItemCancel() {
    if (ballChangeState == BallChangeState::Change) return;
    GiveBack(itemShooter);
    for (auto& [piece, record] : hiddenQueue) {
        if (!piece) continue;
        piece->gameObject()->SetActive(true);
        piece->SetData(std::make_shared<Data::Bubble>(record), BubbleState::Stay);
    }
    hiddenQueue.clear();
    SetActive(btnCancel, false);
    SetActive(itemForm, true);
    CheckRemainShooter();
}

int PuzzleCtrl::CurrentItemType() const { return itemShooter ? itemShooter->Kind() : 0; }

void PuzzleCtrl::Spend(const std::string& id) {
    Zorvane::Wallet::Use(id, 1);
    Zorvane::Wallet::Save();
}

bool PuzzleCtrl::UseItem() {
    const int levelNumber = currentLevel ? currentLevel->levelNumber + 1 : 0;
    switch (static_cast<BubbleType>(CurrentItemType())) {
        case BubbleType::Bomb:
            if (hasBombBubble) {
                scoreInfo->dropCount = 0;
                if (bombComboProgress) bombComboProgress->InitGauge();
                return true;
            }
            Spend("bomb");
            return true;
        case BubbleType::Lightning:
            if (levelNumber != Director::unlockLightningItem) Spend("lightning");
            return true;
        case BubbleType::Rainbow:
            if (levelNumber != Director::unlockRainbowItem) Spend("rainbow");
            return true;
        case BubbleType::Rocket:
            if (hasRocketBubble) {
                if (rocketComboProgress) rocketComboProgress->InitGauge();
                return true;
            }
            Spend("rocket");
            return true;
        default: return false;
    }
}

// ---- aiming ----------------------------------------------------------------------

void PuzzleCtrl::SetShooterDirection(Vector3 touchPos, Vector3 startPos) {
    if (auto dir = BouncePath::ShooterDirection(touchPos, startPos)) shooterDirection = *dir;
}

bool PuzzleCtrl::IsGuideShowing() const {
    if (!directions.empty()) return directions.front() && directions.front()->activeSelf();
    return guideShown;
}

void PuzzleCtrl::HideGuide() {
    DirectionActive(false, nullptr);
    GuideAreaActive(false);
}

void PuzzleCtrl::SetAimDisable() {
    if (IsGuideShowing()) HideGuide();
}

void PuzzleCtrl::MouseTouch() {
    if (shooterState != ShooterState::Stay || !viewCamera) return;
    const Vector3 mouse = engine::Input::mousePosition();
    bool onPlayArea = false;
    for (const auto& hit : engine::Physics::RaycastAll(viewCamera->ScreenPointToRay(mouse)))
        if (hit.gameObject && hit.gameObject->tag() == "_PlayTouchArea") {
            onPlayArea = true;
            break;
        }
    if (!onPlayArea) {
        if (IsGuideShowing()) HideGuide();
        return;
    }
    BubbleHandler* aimed = itemShooter ? itemShooter.get() : shooter.get();
    if (engine::Input::GetMouseButtonUp(0)) {
        if (!IsGuideShowing()) return;
        if (!IsZero(prev2ShooterDirection) && touchTime < 0.15f) {
            if (BouncePath::GetAngle(shooterDirection, prev2ShooterDirection) > 30) {
                HideGuide();
                return;
            }
            shooterDirection = prev2ShooterDirection;
        }
        if (aimed->Kind() == static_cast<int>(BubbleType::Normal)) SetDestPosition(aimed);
        HideGuide();
        // A path that reaches no free cell would park the shot on the previous turn's
        // landing cell, which may hold a bubble by now: such a release fires nothing.
        if (!hasLanding) return;
        shooterState = ShooterState::Move;
    } else if (engine::Input::GetMouseButton(0)) {
        const Vector3 world = viewCamera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
        SetShooterDirection(world, aimed->transform()->position());
        DirectionMove(aimed);
    }
}

void PuzzleCtrl::SetShine() {
    if (!changeShine) return;
    if (engine::Input::GetMouseButtonUp(0)) changeShine->StartAnimation();
    else if (engine::Input::GetMouseButtonDown(0)) changeShine->StopAnimation();
}

void PuzzleCtrl::DirectionMove(BubbleHandler* aimed) {
    engine::Transform* parent = grid->transform()->parent();
    BouncePath path(*grid, {minX, maxX, parent ? parent->position().y : 0.0f});
    const auto dots = path.GuideDots(aimed->transform()->position(), shooterDirection,
                                     static_cast<BubbleType>(aimed->Kind()), static_cast<int>(directions.size()));
    for (std::size_t i = 0; i < dots.size() && i < directions.size(); ++i)
        if (directions[i]) directions[i]->transform()->SetPosition(dots[i]);
    if (Same(shooterDirection, prevShooterDirection)) return;
    touchTime = 0;
    prev2ShooterDirection = prevShooterDirection;
    prevShooterDirection = shooterDirection;
    directionCount = std::max(static_cast<int>(dots.size()) - 1, 0);
    SetDestPosition(aimed);
    ShowGuideArea(parkingStateInfo.destPoint, aimed);
    GuideAreaActive(true);
    DirectionActive(true, aimed);
}

void PuzzleCtrl::ShowGuideArea(Point destPoint, BubbleHandler* aimed) {
    std::vector<Point> cells;
    switch (static_cast<BubbleType>(aimed->Kind())) {
        case BubbleType::Lightning:
            for (int i = -1; i < Coordinate::gridWidth; ++i) cells.push_back({i, destPoint.y});
            break;
        case BubbleType::Bomb: cells = Coordinate::GetNeighbor2Points(destPoint, 2); break;
        case BubbleType::Rainbow: {
            MatchSearch search(*grid);
            for (const Point& n : Coordinate::GetNeighborPoints(destPoint)) {
                BubbleHandler* b = grid->Get(n);
                if (!b) continue;
                switch (static_cast<BubbleType>(b->Kind())) {
                    case BubbleType::Copy: case BubbleType::Spike: case BubbleType::Wood: case BubbleType::Beachball:
                    case BubbleType::Pinata: case BubbleType::SpikeEnable: cells.push_back(n); break;
                    case BubbleType::Normal: case BubbleType::Morph: case BubbleType::Fusion: case BubbleType::Honey:
                    case BubbleType::GhostEnable: case BubbleType::GhostDisable: case BubbleType::Wing:
                    case BubbleType::Bee: case BubbleType::Ladybird: case BubbleType::Event: case BubbleType::Plus:
                    case BubbleType::Minus: case BubbleType::Paint: case BubbleType::RubberDuck:
                        for (const auto& wave : search.GetColorTypeStepMatchBubbles(false, b, 0))
                            for (BubbleHandler* p : wave)
                                if (p && p->bubbleInfo) cells.push_back({p->bubbleInfo->x, p->bubbleInfo->y});
                        break;
                    default: break;
                }
            }
            break;
        }
        case BubbleType::Rocket: {
            MatchSearch search(*grid);
            cells = search.GetRocketArea(aimed->transform()->position(), shooterDirection);
            break;
        }
        default: break;
    }
    // Surplus marks go back oldest first; the rest are reused by index.
    while (guideAreas.size() > cells.size()) {
        if (guideAreas.front()) ZVPool::Abandon(guideAreas.front()->gameObject());
        guideAreas.erase(guideAreas.begin());
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i >= guideAreas.size() || !guideAreas[i]) {
            auto* mark = ZVPool::GetItem<GuideArea>("GuideArea", grid->transform());
            if (!mark) return;
            if (i >= guideAreas.size()) guideAreas.push_back(mark);
            else guideAreas[i] = mark;
        }
        GuideArea* mark = guideAreas[i].get();
        Vector3 p = Coordinate::PuzzleToWorld(cells[i]);
        p.z -= 3;
        mark->transform()->SetLocalPosition(p);
        if (grid->Get(cells[i])) mark->ShowGuideArea();
        else mark->ShowGuideAreaEmpty();
        mark->transform()->SetLocalScale({Coordinate::sizeX, Coordinate::sizeX, Coordinate::sizeX});
    }
}

void PuzzleCtrl::SetDestPosition(BubbleHandler* aimed) {
    engine::Transform* parent = grid->transform()->parent();
    BouncePath path(*grid, {minX, maxX, parent ? parent->position().y : 0.0f});
    BouncePath::Path computed = path.Compute(aimed->transform()->position(), shooterDirection);
    movePaths = std::move(computed.movePaths);
    bounceSound = std::move(computed.bounceSound);
    reflectCount = computed.reflectCount;
    hasLanding = computed.hasLanding;
    if (hasLanding) {
        parkingStateInfo.destPoint = computed.parking.destPoint;
        parkingStateInfo.destPosition = computed.parking.destPosition;
    }
}

void PuzzleCtrl::GuideAreaActive(bool isActive) {
    for (auto& mark : guideAreas)
        if (mark) mark->gameObject()->SetActive(isActive);
}

void PuzzleCtrl::DirectionActive(bool isActive, BubbleHandler* aimed) {
    if (engine::GameObject* screen = Scene::CurrentScene()) {
        if (isActive && !isSpinner) screen->SendMessage("HideUI", {}, false);
        if (!isActive) screen->SendMessage("ShowUI", {}, false);
    }
    guideShown = isActive;
    std::string sprite = "obj_guideline";
    if (aimed) {
        switch (static_cast<BubbleType>(aimed->Kind())) {
            case BubbleType::Lightning: sprite = "obj_guideline_lightning"; break;
            case BubbleType::Bomb: sprite = "obj_guideline_bomb"; break;
            case BubbleType::Rocket: sprite = "obj_guideball_rocket"; break;
            case BubbleType::Normal: {
                const int c = aimed->ColorCodeOf();
                if (c >= 0 && c < 6) sprite = normalSpriteNames[static_cast<std::size_t>(c)];
                break;
            }
            default: break;
        }
    }
    for (std::size_t i = 0; i < directions.size(); ++i) {
        if (!directions[i]) continue;
        const bool shown = isActive && static_cast<int>(i) < directionCount;
        if (shown)
            if (auto* r = directions[i]->GetComponent<engine::SpriteRenderer>()) r->SetSprite(sprite);
        directions[i]->SetActive(shown);
    }
}

void PuzzleCtrl::TutorialGuide(Vector3 pos) {
    if (!viewCamera || !shooter) return;
    SetShooterDirection(viewCamera->transform()->position() + pos, shooter->transform()->position());
    DirectionMove(shooter.get());
}

// ---- flight and landing ----------------------------------------------------------

void PuzzleCtrl::Shoot() {
    ++commonShootCount;
    if (changeShine) changeShine->StopAnimation();
    if (itemShooter && UseItem()) {
        SetActive(btnCancel, false);
        moveShooter = itemShooter;
        // The fired item belongs to the board from now on; the deal that follows only
        // brings the hidden queue back and must not give this piece back to the pool.
        itemShooter = nullptr;
        isItemFired = true;
        const auto kind = static_cast<BubbleType>(moveShooter->Kind());
        onUseItem.Invoke(ToString(kind), false);
        const int levelNumber = currentLevel->levelNumber + 1;
        if ((levelNumber == Director::unlockRainbowItem && kind == BubbleType::Rainbow) ||
            (levelNumber == Director::unlockLightningItem && kind == BubbleType::Lightning))
            commonShootCount = 0;
    } else {
        moveShooter = shooter;
        // The launcher is empty until the next deal; holding on to the shot here would let a
        // later deal re-colour or re-activate a piece that already sits in the board.
        shooter = nullptr;
        const auto kind = static_cast<BubbleType>(moveShooter->Kind());
        if (kind == BubbleType::Rocket || kind == BubbleType::Bomb) onUseItem.Invoke(ToString(kind), true);
    }
    shooterState = ShooterState::None;
    const float time = static_cast<float>(movePaths.size()) / (isSpinner ? 90.0f : 60.0f);
    StartCoroutine(CoShoot(time));
}

engine::Routine PuzzleCtrl::CoShoot(float time) {
    engine::Ref<BubbleHandler> shot = moveShooter;
    if (!shot) co_return;
    if (shot->Kind() == static_cast<int>(BubbleType::Rocket)) {
        // A rocket is launched along the aim and never enters the board.
        onBombReset.Invoke(false);
        ZVSoundHelper::Play("bubble_rocket");
        shot->bubbleInfo->x = -1;
        shot->bubbleInfo->y = -1;
        shot->transform()->SetLocalEulerAngles(
            {0, 0, std::atan2(shooterDirection.y, shooterDirection.x) * 180.0f / 3.14159265f - 90.0f});
        shooterState = ShooterState::Park;
        if (hasRocketBubble) {
            hasRocketBubble = false;
            scoreInfo->boosterPopCombo = -1;
        }
        co_return;
    }
    if (shot->Kind() == static_cast<int>(BubbleType::Bomb)) hasBombBubble = false;
    ZVSoundHelper::Play("bubble_shoot");
    const auto path = movePaths;
    const auto walls = bounceSound;
    const float intervalTime = path.empty() ? 0 : time / static_cast<float>(path.size());
    float addedTime = 0;
    shot->StartTail();
    for (std::size_t i = 0; i < path.size(); ++i) {
        shot->transform()->SetPosition(path[i]);
        if (std::find(walls.begin(), walls.end(), static_cast<int>(i)) != walls.end()) ZVSoundHelper::Play("bubble_bounce");
        while (addedTime < intervalTime * static_cast<float>(i)) {
            co_yield nullptr;
            addedTime += engine::Time::deltaTime();
        }
    }
    if (!shot) co_return;
    if (reflectCount > BouncePath::maxReflectCount) {
        ZVPool::Abandon(shot->gameObject());
        moveShooter = nullptr;
    } else {
        ZVSoundHelper::Play("bubble_join");
        shot->StopTail();
        grid->Set(parkingStateInfo.destPoint, shot.get());
    }
    shooterState = ShooterState::Park;
}

void PuzzleCtrl::Park() {
    // A shot can land while the previous turn still waits for its pops; its combos and
    // drop are run now, before this turn's record replaces them.
    if (pump == matchPump.get() && matchPump->HasPendingDrop()) matchPump->FinishTurn();
    shooterState = ShooterState::None;
    remainCount = std::max(0, remainCount - 1);
    ++moveCount;
    onRemainCount.Invoke(remainCount);
    onMoveLeft.Invoke(remainCount);
    scoreInfo->InitComboScore();
    BounceBubbles();
    matchPump->ResetPump();
    pump = matchPump.get();
    const int levelNumber = currentLevel->levelNumber + 1;
    const bool rainbowLevel = levelNumber == Director::unlockRainbowItem;
    if ((rainbowLevel || levelNumber == Director::unlockLightningItem) && commonShootCount == 5) {
        Scene::SendMessage<PlaySceneHandler>("ShowTutorial", 6, true);
        commonShootCount = -1;
    }
    prevShooterDirection = {0, 0, 0};
    prev2ShooterDirection = {0, 0, 0};
}

std::string PuzzleCtrl::BounceId(const engine::GameObject* go) { return std::to_string(go->GetInstanceID()); }

void PuzzleCtrl::BounceBubbles() {
    if (isSpinner) return;
    for (const Point& cell : Coordinate::GetNeighbor2Points(parkingStateInfo.destPoint, 3)) {
        BubbleHandler* piece = grid->Get(cell);
        if (!piece) continue;
        const Vector3 v = piece->transform()->position() - parkingStateInfo.destPosition;
        const float d = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (d == 0) continue;
        Vector3 offset = v * (1.0f / d) * (Coordinate::sizeX / d) * (1.0f / 0.8f);
        if (piece == moveShooter.get()) offset = offset * -1.0f;
        Bounce(piece->gameObject(), offset, 0.1f);
        if (BubbleHandler* cover = grid->GetCover(cell)) Bounce(cover->gameObject(), offset, 0.1f);
    }
}

void PuzzleCtrl::Bounce(engine::GameObject* go, Vector3 offset, float offsetFloat) {
    if (!go) return;
    engine::Transform* t = go->transform();
    engine::Tween::CompleteTarget(t);
    const Vector3 p = t->localPosition();
    const Vector3 out{p.x + offset.x * offsetFloat, p.y + offset.y * offsetFloat, p.z};
    engine::Tween::Sequence()
        .Append(engine::Tween::LocalMove(t, out, 0.1f).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::LocalMove(t, p, 0.3f))
        .SetId(BounceId(go))
        .Play();
}

// ---- the match -------------------------------------------------------------------

bool PuzzleCtrl::IsAllBubbleStable() const { return scoreInfo->matchBubbles.empty(); }

void PuzzleCtrl::Match() {
    BubbleHandler* shot = moveShooter.get();
    if (!shot) {
        grid->SetRemainGhost();
        shooterState = ShooterState::Stay;
        GenerateShooter(false, true);
        return;
    }
    const int r0 = remainCount;
    MatchResolution resolution(*grid, *scoreInfo);
    // A rocket's area is the line it flew along from the launcher.
    const engine::Vector3 launcherAt =
        currentPosition ? currentPosition->transform()->position() : shot->transform()->position();
    resolution.Search().SetRocketLine(launcherAt, shooterDirection);
    const MatchResolution::Outcome outcome = resolution.Match(shot);
    for (const auto& step : outcome.steps) AnimateStep(step);
    remainCount += outcome.remainDelta;
    if (remainCount != r0) StartCoroutine(CoAnimateRemainCount(remainCount - r0));
    grid->SetRemainGhost();
    DropSearch drop(*grid);
    DropSearch::Unlinked unlinked = drop.TakeUnlinked(parkingStateInfo.destPoint.y);
    GetUnlinkBubbles(unlinked);
    matchPump->SetUnlinkBubbles(std::move(unlinked));
    matchPump->matchCount = outcome.matchCount;
    CheckBooster();
}

void PuzzleCtrl::CheckBooster() {
    ScoreInfo& s = *scoreInfo;
    const bool plainShot = moveShooter && moveShooter->Kind() == static_cast<int>(BubbleType::Normal);
    if (s.popScore <= 0) {
        if (!hasRocketBubble) {
            s.boosterPopCombo = -1;
            if (rocketComboProgress) rocketComboProgress->InitGauge();
        }
    } else if (isUnlockRocket && !hasRocketBubble && plainShot && s.boosterPopCombo < boosterComboCount) {
        s.boosterPopCombo += 1;
    }
    if (isUnlockRocket && !hasRocketBubble && plainShot) {
        if (s.boosterPopCombo == 0) Scene::SendMessage<PlaySceneHandler>("ShowTutorial", 3, true);
        if (rocketComboProgress) rocketComboProgress->SetGauge(boosterComboCount, s.boosterPopCombo + 1);
        if (s.boosterPopCombo + 1 >= boosterComboCount) {
            hasRocketBubble = true;
            if (state == GAMESTATE::PLAY) onBoosterRocket.Invoke();
        }
    }
    GenerateShooter(false, true);
}

engine::Routine PuzzleCtrl::CoChargeBooster(std::shared_ptr<Data::Bubble> record, Vector3 from) {
    auto* copy = ZVPool::GetItem<BubbleHandler>("Bubble", transform());
    engine::Ref<BubbleHandler> ref(copy);
    if (copy) {
        copy->SetData(std::make_shared<Data::Bubble>(*record), BubbleState::Stay);
        from.z -= 55;
        copy->transform()->SetPosition(from);
        copy->StartShooterComboTail();
        copy->state = BubbleState::Drop;
        Vector3 to = bombComboProgress ? bombComboProgress->transform()->position() : from;
        to.z -= 20;
        engine::Tween::Move(copy->transform(), to, 0.3f);
        engine::Tween::Scale(copy->transform(), {0.5f, 0.5f, 0.5f}, 0.3f);
        inFlight.push_back(ref);
    }
    co_yield engine::WaitForSeconds{0.3f};
    if (bombComboProgress) bombComboProgress->SetGauge(boosterDropCount, scoreInfo->dropCount);
    if (!hasBombBubble && scoreInfo->dropCount >= boosterDropCount) {
        hasBombBubble = true;
        if (state == GAMESTATE::PLAY) onBoosterBomb.Invoke();
        onItemReset.Invoke();
    }
    if (ref) {
        ref->StopTail();
        std::erase_if(inFlight, [&](const engine::Ref<BubbleHandler>& p) { return !p || p.get() == ref.get(); });
        ZVPool::Abandon(ref->gameObject());
    }
}

void PuzzleCtrl::GetUnlinkBubbles(const DropSearch::Unlinked& unlinked) {
    if (unlinked.IsEmpty()) {
        shooterState = ShooterState::Stay;
        return;
    }
    Scene::SendMessage<PlaySceneHandler>("ShowTutorial", 1, true);
}

void PuzzleCtrl::CreditPop(BubbleHandler* piece, int points, bool isOutstanding) {
    if (isOutstanding) scoreInfo->RemoveMatchBubble(piece);
    if (points != 0) AddScore(points);
}

void PuzzleCtrl::AnimateStep(const MatchResolution::Step& step) {
    using Effect = MatchResolution::Effect;
    BubbleHandler* piece = step.piece;
    if (!piece) return;
    if (!step.sound.empty()) ZVSoundHelper::Play(step.sound);
    engine::Ref<BubbleHandler> ref(piece);
    const int generation = levelGeneration;
    // Pops report once their animation ends; the piece, off the board by then, goes
    // back to the pool unless it was reused meanwhile (reported as none).
    auto popped = [this, ref, generation](bool outstanding, bool giveBack) {
        return [this, self = engine::Ref<PuzzleCtrl>(this), ref, generation, outstanding, giveBack](BubbleHandler* reported, int points) {
            if (!self || generation != levelGeneration) return;
            CreditPop(ref.get(), points, outstanding);
            std::erase_if(inFlight, [&](const engine::Ref<BubbleHandler>& p) { return !p || p.get() == ref.get(); });
            Debugger::Assert(reported != nullptr || !giveBack, "CoMatch handler == null");
            if (reported && giveBack) ZVPool::Abandon(reported->gameObject());
        };
    };
    auto start = [this, ref](engine::Routine routine, bool offBoard) {
        if (offBoard) inFlight.push_back(ref);
        StartCoroutine(std::move(routine));
    };
    switch (step.effect) {
        case Effect::Pop:
            if (step.isMission) missionCtrl.Arrive();
            start(piece->CoAnimationMatch(step.hitterKind, step.delay, step.soundIndex, step.isScored, step.color,
                                          popped(true, true)),
                  true);
            break;
        case Effect::SpecialPop:
            start(piece->CoAnimationSpecialMatch(step.delay, step.cell, step.isScored, popped(true, true)), true);
            break;
        case Effect::HalfPop:
            start(piece->CoAnimationMatch(step.hitterKind, step.delay, step.soundIndex, step.isScored, step.color,
                                          popped(true, false)),
                  false);
            break;
        case Effect::BeachBall:
            start(piece->CoAnimationBeachBall(step.delay, step.cell, step.soundIndex, step.isScored, popped(true, true)),
                  true);
            break;
        case Effect::Pinata:
            start(piece->CoAnimationPinata(step.delay, step.cell, step.soundIndex, step.isScored, popped(true, true)), true);
            break;
        case Effect::Wood:
            start(piece->CoAnimationWood(step.delay, step.cell, step.soundIndex, step.isScored, popped(true, true)), true);
            break;
        case Effect::Cloud:
            start(piece->CoAnimationCloud(step.delay, step.cell, step.soundIndex, step.isScored, popped(true, true)), true);
            break;
        case Effect::Leaves:
            start(piece->CoAnimationLeaves(step.delay, step.cell, step.soundIndex, step.isScored, popped(false, true)),
                  true);
            break;
        case Effect::Honey:
            start(piece->CoAnimationHoney(step.delay, step.cell, step.soundIndex, step.isScored, popped(false, true)),
                  true);
            break;
        case Effect::CoverPop:
            start(piece->CoAnimationCoverMatch(step.delay, step.cell, step.isScored, popped(true, true)), true);
            break;
        case Effect::Creator:
            start(piece->CoAnimationEtc(step.delay, step.isScored, popped(true, true)), true);
            break;
        case Effect::ShotPop:
            start(piece->CoAnimationMatch(piece->Kind() >= 0 ? static_cast<BubbleType>(piece->Kind()) : BubbleType::Normal,
                                          0, 1, false, piece->ColorCodeOf(), popped(false, true)),
                  true);
            break;
        case Effect::Hit:
            ShowScore();  // the rules credited the hit already
            piece->SetData(piece->bubbleInfo, piece->Kind() == static_cast<int>(BubbleType::Pinata) ? BubbleState::Pinata
                                                                                                   : BubbleState::Wood);
            break;
        case Effect::CopyToPlain: piece->SetData(piece->bubbleInfo, BubbleState::Copy); break;
        case Effect::Recolor:
            piece->bubbleInfo->c = step.color;
            piece->DoDataExchange();
            break;
        case Effect::Repaint:
            if (!step.colors.empty()) {
                piece->bubbleInfo->c = step.colors[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(step.colors.size())))];
                piece->DoDataExchange();
            }
            break;
    }
}

engine::Routine PuzzleCtrl::CoAnimateRemainCount(int changeCount) {
    if (remainCount < 0) remainCount = 0;
    co_yield engine::WaitForSeconds{0.3f};
    if (auto* label = ZVPool::GetItem<RemainPlusMinusHandler>(
            "RemainPlusMinus", currentPosition ? currentPosition->transform() : transform())) {
        label->transform()->SetLocalPosition({0, 1, -50});
        label->SetData(changeCount);
    }
    onRemainCount.Invoke(remainCount);
    onMoveLeft.Invoke(remainCount);
    CheckRemainShooter();
}

void PuzzleCtrl::SetPopCombo() { AddScore(scoreInfo->SetPopCombo()); }

void PuzzleCtrl::SetDropCombo() { AddScore(scoreInfo->SetDropCombo()); }

void PuzzleCtrl::Drop(DropSearch::Unlinked& unlinked) {
    DropSearch drop(*grid);
    for (const auto& flight : drop.PlanFlights(unlinked)) {
        const Vector3 bubbleAt = flight.bubble->transform()->position();
        grid->Set(flight.target, flight.bubble);
        flight.bubble->transform()->SetPosition(bubbleAt);
        Vector3 p0 = flight.bubble->transform()->localPosition();
        p0.z -= 3;
        Vector3 p2 = Coordinate::PuzzleToWorld(flight.target);
        p2.z -= 3;
        Vector3 p1 = (p0 + p2) * 0.5f;
        p1.z -= 3;
        p1.x = std::clamp(engine::Random::Range(p1.x - 3, p1.x + 3), minX, maxX);
        StartCoroutine(flight.bubble->CoFly({p0, p1, p2}, 0.5f));
        if (flight.cover) {
            const Vector3 coverAt = flight.cover->transform()->position();
            grid->SetCover(flight.target, flight.cover);
            flight.cover->transform()->SetPosition(coverAt);
            StartCoroutine(flight.cover->CoFly({p0, p1, p2}, 0.5f));
        }
    }
    unlinked.wingBubbles.clear();
    unlinked.wingCovers.clear();
    const int cheer = DropSearch::CheerLevel(matchPump->matchCount + static_cast<int>(unlinked.dropBubbles.size()));
    if (cheer == 2) {
        SetActive(goodjob2, true);
        ZVSoundHelper::Play("play_30bubbles");
    } else if (cheer == 1) {
        SetActive(goodjob1, true);
        ZVSoundHelper::Play("play_15bubbles");
    }
    if (unlinked.dropBubbles.empty()) return;
    if (!moveShooter) {
        // Nothing to drop for a discarded shot; the loose bubbles still leave the board.
        for (auto& l : unlinked.dropBubbles) {
            for (auto* a : l.attached) ZVPool::Abandon(a->gameObject());
            ZVPool::Abandon(l.bubble->gameObject());
        }
        unlinked.dropBubbles.clear();
        return;
    }
    const bool fromNormal = moveShooter->Kind() == static_cast<int>(BubbleType::Normal);
    const Vector3 floor = dropPosition ? dropPosition->transform()->position() : Vector3{0, minY, 0};
    DropSearch::Falls falls = drop.LayoutFalls(unlinked.dropBubbles, floor, minX, maxX, *scoreInfo);
    unlinked.dropBubbles.clear();
    for (auto& fall : falls.falls) {
        for (auto* attached : fall.attached) {
            Vector3 from = fall.from, to = fall.to;
            from.z -= 1;
            to.z -= 1;
            inFlight.push_back(attached);
            StartCoroutine(attached->CoAnimationDrop(fall.delay, fall.duration, from, to, {},
                                                     [this, self = engine::Ref<PuzzleCtrl>(this), attached = engine::Ref<BubbleHandler>(attached), fromNormal,
                                                      g = levelGeneration](BubbleHandler* piece, int points) {
                                                         if (self && g == levelGeneration) LandFallen(piece, points, fromNormal);
                                                     }));
        }
        if (fall.isRescued) {
            missionCtrl.Arrive();
            if (state != GAMESTATE::PENDING) AddScore(fall.bubble->dropScore);
            if (DropSearch::CountsForBombGauge(fromNormal, state == GAMESTATE::PLAY, isUnlockBomb, hasBombBubble,
                                               scoreInfo->dropCount))
                ++scoreInfo->dropCount;
            ZVPool::Abandon(fall.bubble->gameObject());
            continue;
        }
        inFlight.push_back(fall.bubble);
        StartCoroutine(fall.bubble->CoAnimationDrop(fall.delay, fall.duration, fall.from, fall.to, {},
                                                    [this, self = engine::Ref<PuzzleCtrl>(this), fromNormal, g = levelGeneration](BubbleHandler* piece,
                                                                                            int points) {
                                                        if (self && g == levelGeneration) LandFallen(piece, points, fromNormal);
                                                    }));
    }
}

void PuzzleCtrl::LandFallen(BubbleHandler* piece, int points, bool fromNormal) {
    if (state != GAMESTATE::PENDING) AddScore(points);
    Debugger::Assert(piece != nullptr, "CoDropBubble handler == null");
    if (!piece) return;
    if (DropSearch::CountsForBombGauge(fromNormal, state == GAMESTATE::PLAY, isUnlockBomb, hasBombBubble,
                                       scoreInfo->dropCount)) {
        ++scoreInfo->dropCount;
        if (piece->bubbleInfo) StartCoroutine(CoChargeBooster(piece->bubbleInfo, piece->transform()->position()));
    }
    std::erase_if(inFlight, [piece](const engine::Ref<BubbleHandler>& p) { return !p || p.get() == piece; });
    ZVPool::Abandon(piece->gameObject());
}

void PuzzleCtrl::AddScore(int points) {
    if (points == 0) return;
    scoreInfo->AddScore(points);
    ShowScore();
}

void PuzzleCtrl::ShowScore() {
    if (scoreText) scoreText->text = FormatScore(scoreInfo->score);
    if (scoreProgress) scoreProgress->SetProgress(*scoreInfo);
}

// Clouds and creators change the board between turns; their rules are not in this
// build yet, so their phases pass without a wait.
void PuzzleCtrl::SetRemainCloudState() {}
void PuzzleCtrl::CloudBubble(FloatCallback /*returnTime*/) {}
void PuzzleCtrl::CreateBubble(BubbleType /*creator*/, BubbleType /*made*/, FloatCallback /*returnTime*/) {}

// ---- clear and fail --------------------------------------------------------------

bool PuzzleCtrl::IsClear(bool isClearPump) {
    if (!grid || !currentLevel) return false;
    if (currentLevel->rubberDuckCount > 0) {
        const bool won = !grid->IsRemainBubble(BubbleType::RubberDuck);
        if (won && isClearPump) clearPump->SetWaitTime(true, 0.8f);
        return won;
    }
    const int n = grid->GetRemainColorBubbleCount();
    if (isSpinner) {
        const bool won = n <= 0;
        if (won && isClearPump) clearPump->SetWaitTime(true, 2.2f);
        return won;
    }
    missionCtrl.SetAllBurstMission(n);
    const bool won = n <= 0;
    if (won && isClearPump) {
        missionCtrl.MissionClear();
        clearPump->ResetPump();
    }
    return won;
}

void PuzzleCtrl::ExecuteBonusTime() {
    HideGuide();
    clearRemainCount = remainCount;
    const int generation = levelGeneration;
    onPuzzleClearStart.Invoke([this, self = engine::Ref<PuzzleCtrl>(this), generation] {
        if (self && generation == levelGeneration) StartCoroutine(CoClearAnimation(), "CoClearAnimation");
    });
}

engine::Routine PuzzleCtrl::CoClearAnimation() {
    onClearAnimation.Invoke();
    std::vector<DropSearch::Loose> rest;
    for (auto& ref : grid->GetAllDropBubbles()) {
        BubbleHandler* b = ref.get();
        if (!b || !b->bubbleInfo) continue;
        const int x = b->bubbleInfo->x, y = b->bubbleInfo->y;
        DropSearch::Loose loose{b, {}};
        if (BubbleHandler* cover = grid->GetCover(x, y)) loose.attached.push_back(cover);
        if (BubbleHandler* creator = grid->GetCreator(x, y)) loose.attached.push_back(creator);
        grid->Destroy(x, y);
        grid->DestroyCover(x, y);
        grid->DestroyCreator(x, y);
        rest.push_back(std::move(loose));
    }
    float fallTime = 0;
    if (!rest.empty()) {
        DropSearch drop(*grid);
        const Vector3 floor = dropPosition ? dropPosition->transform()->position() : Vector3{0, minY, 0};
        DropSearch::Falls falls = drop.LayoutFalls(rest, floor, minX, maxX, *scoreInfo);
        fallTime = falls.maxTime;
        for (auto& fall : falls.falls) {
            for (BubbleHandler* piece : fall.attached) {
                inFlight.push_back(piece);
                StartCoroutine(piece->CoAnimationDrop(fall.delay, fall.duration, fall.from, fall.to, {},
                                                      [this, self = engine::Ref<PuzzleCtrl>(this)](BubbleHandler* p, int points) {
                                                          if (self) LandFallen(p, points, false);
                                                      }));
            }
            inFlight.push_back(fall.bubble);
            StartCoroutine(fall.bubble->CoAnimationDrop(fall.delay, fall.duration, fall.from, fall.to, {},
                                                        [this, self = engine::Ref<PuzzleCtrl>(this)](BubbleHandler* p, int points) {
                                                          if (self) LandFallen(p, points, false);
                                                      }));
        }
    }
    co_yield engine::WaitForSeconds{0.1f};
    if (fallTime > 0) co_yield engine::WaitForSeconds{fallTime};
    if (remainCount == 0) {
        EndGame();
        co_return;
    }
    while (remainCount > 0) {
        engine::Ref<BubbleHandler> bonus;
        if (shooter) std::swap(bonus, shooter);
        else if (nextShooter) std::swap(bonus, nextShooter);
        else {
            const auto& palette = dealer.Palette();
            bonus = TakeQueueBubble("clearbubble", palette[static_cast<std::size_t>(
                                                       engine::Random::Range(0, static_cast<int>(palette.size())))],
                                    nextPosition.get(), Coordinate::sizeX);
        }
        if (!bonus) break;
        bonus->gameObject()->SetActive(true);
        bonus->transform()->SetParent(transform(), true);
        bonus->gameObject()->SetName("clearbubble");
        clearBubbles.push_back(bonus);
        onClearRemainCount.Invoke(remainCount - 1);
        const bool isLast = remainCount == 1;
        const int points = IsChargingBubble(bonus->Kind()) ? 2500 : 500;
        Vector3 up = bonus->transform()->position();
        up.y = maxY + 2;
        engine::Ref<BubbleHandler> flying = bonus;
        const int generation = levelGeneration;
        engine::Tween::Move(bonus->transform(), up, 0.5f).OnComplete([this, self = engine::Ref<PuzzleCtrl>(this), flying, points, isLast, generation] {
            if (!self || generation != levelGeneration) return;
            if (state == GAMESTATE::FINAL) AddScore(points);
            Debugger::Assert(static_cast<bool>(flying), "CoClearAnimation handler == null");
            if (flying) {
                std::erase_if(clearBubbles, [&](const engine::Ref<BubbleHandler>& p) { return p.get() == flying.get(); });
                ZVPool::Abandon(flying->gameObject());
            }
            if (isLast) EndGame();
        });
        --remainCount;
        co_yield engine::WaitForSeconds{0.1f};
    }
}

void PuzzleCtrl::Skip() {
    StopCoroutine("CoClearAnimation");
    int sum = 0;
    for (auto& piece : inFlight) {
        if (!piece) continue;
        sum += piece->dropScore;
        engine::Tween::KillTarget(piece->transform());
        ZVPool::Abandon(piece->gameObject());
    }
    inFlight.clear();
    for (auto& b : clearBubbles) {
        if (!b) continue;
        engine::Tween::KillTarget(b->transform());
        ZVPool::Abandon(b->gameObject());
        sum += 500;
    }
    clearBubbles.clear();
    // Falls of pieces given back above must not land on the pool's next user.
    StopAllCoroutines();
    ++levelGeneration;
    AddScore(sum + remainCount * 500);
    remainCount = 0;
    onClearRemainCount.Invoke(0);
    EndGame();
}

void PuzzleCtrl::EndGame() { onPuzzleClear.Invoke(scoreInfo); }

void PuzzleCtrl::ExecuteFail() {
    HideGuide();
    if (remainCount > 0) return;
    engine::Log::Info("Game Over !!!");
    SetState(GAMESTATE::OVER);
    StartCoroutine(CoExecuteFail());
}

engine::Routine PuzzleCtrl::CoExecuteFail() {
    co_yield engine::WaitForSeconds{0.5f};
    onPuzzleFail.Invoke();
}

// ---- rotating boards -------------------------------------------------------------

void PuzzleCtrl::DestroyByWall(int /*x*/, int /*y*/) {}

void PuzzleCtrl::Drop2() {}

void PuzzleCtrl::Reflect(engine::TypeBuilder<PuzzleCtrl>& t) {
    t.Field("center", &PuzzleCtrl::center)
        .Field("spinnerCenter", &PuzzleCtrl::spinnerCenter)
        .Field("isSpinner", &PuzzleCtrl::isSpinner)
        .Field("grid", &PuzzleCtrl::grid)
        .Field("shooterBoard", &PuzzleCtrl::shooterBoard)
        .Field("dropPosition", &PuzzleCtrl::dropPosition)
        .Field("currentPosition", &PuzzleCtrl::currentPosition)
        .Field("nextPosition", &PuzzleCtrl::nextPosition);
}
