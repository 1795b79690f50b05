/*
 * Turns a held touch into an aim with its guide, and on release flies the shot along the computed
 * path and opens the turn it causes. Control is passed on through shooterState: MouseTouch works
 * only in Stay and sets Move, Shoot sets None while CoShoot moves the bubble, CoShoot ends in
 * Park, and Park makes matchPump the running phase. Aim and flight share movePaths, bounceSound,
 * hasLanding and parkingStateInfo, so a path has to be computed before a shot starts. The last two
 * aims are kept as well, so that a release can undo a slip of the finger. Rotating boards take the
 * same route with their own path functions.
 */
#include "puzzle/PuzzleCtrl.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "engine/core/Random.h"
#include "engine/anim/Animator.h"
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
#include "ui/UIItem.h"
#include "screens/PlaySceneHandler.h"
#include "puzzle/PuzzleCtrlShared.h"

using engine::Vector3;
using Debugger = Zorvane::Diagnostics::Debugger;
using namespace puzzlectrl;

// ---- aiming ----------------------------------------------------------------------

void PuzzleCtrl::SetShooterDirection(Vector3 touchPos, Vector3 startPos) {
    // A touch that yields no direction leaves the previous aim in force, so the guide holds still
    // instead of jumping.
    if (auto dir = BouncePath::ShooterDirection(touchPos, startPos)) shooterDirection = *dir;
}

bool PuzzleCtrl::IsGuideShowing() const {
    // The first dot stands for the whole guide; guideShown is consulted only when the layout has
    // no dots.
    if (!directions.empty()) return directions.front() && directions.front()->activeSelf();
    return guideShown;
}

void PuzzleCtrl::HideGuide() {
    DirectionActive(false, nullptr);
    GuideAreaActive(false);
}

void PuzzleCtrl::SetAimDisable() {
    // The check keeps repeated calls from sending "ShowUI" to the screen again when no guide is
    // up.
    if (IsGuideShowing()) HideGuide();
}

bool PuzzleCtrl::IsPointerOnPlayArea() const {
    if (!viewCamera) return false;
    for (const auto& hit : engine::Physics::RaycastAll(viewCamera->ScreenPointToRay(engine::Input::mousePosition()))) {
        if (!hit.gameObject) continue;
        // A control in front of the play area (the swap on the launcher) takes the touch.
        if (hit.gameObject->GetComponent<UIItem>()) return false;
        if (hit.gameObject->tag() == "_PlayTouchArea") return true;
    }
    // Reached when the ray met neither a control nor the play area, or met nothing; the first hit
    // of either kind settles the answer, so the order of the hits matters.
    return false;
}

void PuzzleCtrl::NotePress() {
    // The note is written only in the frame of the press and then stands through the hold and the
    // release. It has to be taken before MouseTouch runs in that frame, which would otherwise
    // judge the new touch by the previous one.
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // A press under the raised curtain belongs to the popup over the board.
    isPressOnPlayArea = !(playCurtain && playCurtain->activeInHierarchy()) && IsPointerOnPlayArea();
}

void PuzzleCtrl::MouseTouch() {
    if (shooterState != ShooterState::Stay || !viewCamera) return;
    const Vector3 mouse = engine::Input::mousePosition();
    // Only a touch that began on the play area aims and fires: one that began on the HUD
    // and slid onto the board does neither.
    if (!isPressOnPlayArea || !IsPointerOnPlayArea()) {
        // Sliding off the play area takes the guide away, and a release without a guide fires
        // nothing, so this is how a player calls off a shot.
        if (IsGuideShowing()) HideGuide();
        return;
    }
    // An armed item is aimed in place of the launcher's bubble.
    BubbleHandler* aimed = itemShooter ? itemShooter.get() : shooter.get();
    if (engine::Input::GetMouseButtonUp(0)) {
        if (!IsGuideShowing()) return;
        // DirectionMove sets touchTime to 0 at each change of aim, so a small value means the aim
        // moved just before the release, as when a finger rolls while lifting. The shot then takes
        // the aim from before that change; if the two differ by more than 30 the release is
        // dropped. With a change 0.1 s before the release, a difference of 10 fires along the
        // earlier aim and one of 40 fires nothing. Park clears the history, so a turn's first and
        // only aim is used as it is.
        if (!IsZero(prev2ShooterDirection) && touchTime < 0.15f) {
            if (BouncePath::GetAngle(shooterDirection, prev2ShooterDirection) > 30) {
                HideGuide();
                return;
            }
            shooterDirection = prev2ShooterDirection;
        }
        // The aim may just have gone back to the earlier one while movePaths still follows the
        // newest, so a normal bubble's path is computed once more before it flies.
        if (aimed->Kind() == static_cast<int>(BubbleType::Normal)) {
            if (isSpinner) SetDestPositionForSpinner(aimed);
            else SetDestPosition(aimed);
        }
        HideGuide();
        // A path that reaches no free cell would park the shot on the previous turn's
        // landing cell, which may hold a bubble by now: such a release fires nothing.
        // A rotating board's shot is fired all the same and lost on arrival.
        if (!hasLanding && !isSpinner) return;
        shooterState = ShooterState::Move;
    } else if (engine::Input::GetMouseButton(0)) {
        const Vector3 world = viewCamera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
        SetShooterDirection(world, aimed->transform()->position());
        if (isSpinner) SpinnerDirectionMove(aimed);
        else DirectionMove(aimed);
    }
}

void PuzzleCtrl::SetShine() {
    if (!changeShine) return;
    if (engine::Input::GetMouseButtonUp(0)) changeShine->StartAnimation();
    else if (engine::Input::GetMouseButtonDown(0)) changeShine->StopAnimation();
}

// Moves the dots on every call but does the costly rest only when the aim has changed. The order
// of that rest matters: SetDestPosition supplies the landing cell that ShowGuideArea marks, and
// DirectionActive needs the new directionCount.
void PuzzleCtrl::DirectionMove(BubbleHandler* aimed) {
    engine::Transform* parent = grid->transform()->parent();
    BouncePath path(*grid, {minX, maxX, parent ? parent->position().y : 0.0f});
    const auto dots = path.GuideDots(aimed->transform()->position(), shooterDirection,
                                     static_cast<BubbleType>(aimed->Kind()), static_cast<int>(directions.size()));
    for (std::size_t i = 0; i < dots.size() && i < directions.size(); ++i)
        if (directions[i]) directions[i]->transform()->SetPosition(dots[i]);
    // Park zeroes the previous aim, so the first aim of a turn gets past this line even when it
    // equals the last turn's.
    if (Same(shooterDirection, prevShooterDirection)) return;
    touchTime = 0;
    // The older aim has to be saved first; in the other order both fields would hold the current
    // aim and a release could not go back.
    prev2ShooterDirection = prevShooterDirection;
    prevShooterDirection = shooterDirection;
    // The last computed dot is placed but not shown: 12 dots give a count of 11, so indices 0 to
    // 10 light up. An empty line gives 0, not -1.
    directionCount = std::max(static_cast<int>(dots.size()) - 1, 0);
    SetDestPosition(aimed);
    ShowGuideArea(parkingStateInfo.destPoint, aimed);
    GuideAreaActive(true);
    DirectionActive(true, aimed);
}

// Collects the cells for the aimed kind, then fits the pool of marks to them. A normal bubble
// collects none, which sends marks left from an earlier aim back to the pool. Marks are only
// placed here; GuideAreaActive shows them, since reused ones may still be hidden from the last
// HideGuide.
void PuzzleCtrl::ShowGuideArea(Point destPoint, BubbleHandler* aimed) {
    std::vector<Point> cells;
    switch (static_cast<BubbleType>(aimed->Kind())) {
        case BubbleType::Lightning:
            // The row starts one column left of 0, so a grid 10 wide gets 11 marks; cells without
            // a bubble are marked too.
            for (int i = -1; i < Coordinate::gridWidth; ++i) cells.push_back({i, destPoint.y});
            break;
        case BubbleType::Bomb: cells = Coordinate::GetNeighbor2Points(destPoint, 2); break;
        case BubbleType::Rainbow: {
            MatchSearch search(*grid);
            // A neighbour of the first group below is marked alone, while one of the second brings
            // in every cell its match search returns. Cells are not checked for repeats, so one
            // reached from two neighbours gets two marks.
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
            // Measured from the launcher, as the match measures the rocket's line.
            const Vector3 from = currentPosition ? currentPosition->transform()->position() : aimed->transform()->position();
            cells = search.GetRocketArea(from, shooterDirection);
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
        // An index past the end grows the list, and a slot whose mark is gone is refilled in
        // place, which keeps mark i on cell i.
        if (i >= guideAreas.size() || !guideAreas[i]) {
            auto* mark = ZVPool::GetItem<GuideArea>("GuideArea", grid->transform());
            // With no mark to be had from the pool, the remaining cells stay unmarked.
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

// Computes the flight for the current aim and stores it for Shoot and CoShoot. movePaths and
// bounceSound must come from the same computation, because bounceSound holds indices into
// movePaths.
void PuzzleCtrl::SetDestPosition(BubbleHandler* aimed) {
    engine::Transform* parent = grid->transform()->parent();
    BouncePath path(*grid, {minX, maxX, parent ? parent->position().y : 0.0f});
    BouncePath::Path computed = path.Compute(aimed->transform()->position(), shooterDirection);
    movePaths = std::move(computed.movePaths);
    bounceSound = std::move(computed.bounceSound);
    reflectCount = computed.reflectCount;
    hasLanding = computed.hasLanding;
    // Without a landing the parking cell keeps its old value, so it means something only while
    // hasLanding is true.
    if (hasLanding) {
        parkingStateInfo.destPoint = computed.parking.destPoint;
        parkingStateInfo.destPosition = computed.parking.destPosition;
    }
}

void PuzzleCtrl::GuideAreaActive(bool isActive) {
    for (auto& mark : guideAreas)
        if (mark) mark->gameObject()->SetActive(isActive);
}

// Shows or hides the dots and tells the screen to make room for the aim. Showing needs a
// directionCount that matches the current line; hiding ignores it, and aimed may then be null.
void PuzzleCtrl::DirectionActive(bool isActive, BubbleHandler* aimed) {
    if (engine::GameObject* screen = Scene::CurrentScene()) {
        // Aiming on a rotating board leaves the screen's controls visible, yet hiding the guide
        // sends "ShowUI" on either kind of board.
        if (isActive && !isSpinner) screen->SendMessage("HideUI", {}, false);
        if (!isActive) screen->SendMessage("ShowUI", {}, false);
    }
    guideShown = isActive;
    if (isActive && aimed && aimed->Kind() == static_cast<int>(BubbleType::Rocket))
        aimed->transform()->SetLocalEulerAngles({0, 0, RocketAngle(shooterDirection)});
    for (std::size_t i = 0; i < directions.size(); ++i) {
        if (!directions[i]) continue;
        const bool shown = isActive && static_cast<int>(i) < directionCount;
        if (shown)
            if (auto* r = directions[i]->GetComponent<engine::SpriteRenderer>())
                r->SetSprite(GuideDotSprite(aimed, static_cast<int>(i)));
        directions[i]->SetActive(shown);
    }
}

// For a rainbow the colour index is the distance from directionCount, modulo 6. With a count of
// 11, dot 10 gives 1 (green) and dot 0 gives 11 % 6 = 5 (orange), so the far end keeps its colour
// as the line grows or shrinks.
std::string PuzzleCtrl::GuideDotSprite(const BubbleHandler* aimed, int i) const {
    if (!aimed) return "obj_guideline";
    switch (static_cast<BubbleType>(aimed->Kind())) {
        case BubbleType::Lightning: return "obj_guideline_lightning";
        case BubbleType::Bomb: return "obj_guideline_bomb";
        case BubbleType::Rocket: return "obj_guideball_rocket";
        // The colours cycle counted from the far end of the line.
        case BubbleType::Rainbow: return normalSpriteNames[static_cast<std::size_t>(std::abs(i - directionCount) % 6)];
        case BubbleType::Normal: {
            // A colour code outside 0 to 5 has no sprite in the table and falls back to the plain
            // line.
            const int c = aimed->ColorCodeOf();
            if (c >= 0 && c < 6) return normalSpriteNames[static_cast<std::size_t>(c)];
            return "obj_guideline";
        }
        default: return "obj_guideline";
    }
}

// Subtracting 90 makes straight up the zero turn: an aim of (0, 1) gives 0, (1, 0) gives -90 and
// (-1, 0) gives 90.
float PuzzleCtrl::RocketAngle(Vector3 aim) { return std::atan2(aim.y, aim.x) * 180.0f / 3.14159265f - 90.0f; }

BubbleHandler* PuzzleCtrl::GetGridPointObject(Point point) const { return grid ? grid->Get(point) : nullptr; }

// The result has one entry per point in the same order, null included, so callers can match the
// two lists by index.
std::vector<engine::GameObject*> PuzzleCtrl::GetGridPointObjects(const std::vector<Point>& points) const {
    std::vector<engine::GameObject*> objects;
    for (const Point& p : points) {
        // Shoot empties the launcher, so (-1, -1) yields null between a shot and the next deal.
        BubbleHandler* piece = p.x == -1 && p.y == -1 ? shooter.get() : GetGridPointObject(p);
        objects.push_back(piece ? piece->gameObject() : nullptr);
    }
    return objects;
}

// Draws the guide without a touch. pos is an offset from the camera, not a world position, and the
// launcher's bubble is aimed even when an item is armed.
void PuzzleCtrl::TutorialGuide(Vector3 pos) {
    if (!viewCamera || !shooter) return;
    SetShooterDirection(viewCamera->transform()->position() + pos, shooter->transform()->position());
    if (isSpinner) SpinnerDirectionMove(shooter.get());
    else DirectionMove(shooter.get());
}

// ---- flight and landing ----------------------------------------------------------

void PuzzleCtrl::Shoot() {
    // Counts shots towards the tutorial that Park opens at 5 on the two unlock levels. Firing the
    // level's unlocked item puts the count back to 0; after the tutorial it is -1, so it takes six
    // more shots to reach 5 again.
    ++commonShootCount;
    if (changeShine) changeShine->StopAnimation();
    // UseItem runs only with an item armed; if it returns false, the launcher's bubble is fired
    // instead.
    if (itemShooter && UseItem()) {
        SetActive(btnCancel, false);
        moveShooter = itemShooter;
        // The fired item belongs to the board from now on; the deal that follows only
        // brings the hidden queue back and must not give this piece back to the pool.
        itemShooter = nullptr;
        isItemFired = true;
        const auto kind = static_cast<BubbleType>(moveShooter->Kind());
        onUseItem.Invoke(ToString(kind), false);
        // The stored level number is one below the numbering the Director's unlock levels use.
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
        // The second argument tells a booster from the queue (true) from an armed item (false).
        if (kind == BubbleType::Rocket || kind == BubbleType::Bomb) onUseItem.Invoke(ToString(kind), true);
    }
    // Set before the routine starts: a rocket's routine reaches Park without a single wait, and a
    // None written after that would wipe it out.
    shooterState = ShooterState::None;
    // The path is flown at 60 points a second, or 90 on a rotating board: 180 points take 3 s or 2
    // s.
    const float time = static_cast<float>(movePaths.size()) / (isSpinner ? 90.0f : 60.0f);
    StartCoroutine(CoShoot(time));
}

engine::Routine PuzzleCtrl::CoShoot(float time) {
    // The routine holds its own reference, since moveShooter can change while it is suspended.
    engine::Ref<BubbleHandler> shot = moveShooter;
    if (!shot) co_return;
    if (shot->Kind() == static_cast<int>(BubbleType::Rocket)) {
        // A rocket is launched along the aim and never enters the board.
        onBombReset.Invoke(false);
        ZVSoundHelper::Play("bubble_rocket");
        shot->bubbleInfo->x = -1;
        shot->bubbleInfo->y = -1;
        if (engine::Animator* launch = shot->GetAnimator()) {
            engine::Transform* t = launch->transform();
            // The launch animation is moved from the shot to the controller, keeping its world
            // place, so it can play on whatever becomes of the shot.
            t->SetParent(transform(), true);
            t->SetPosition(shot->transform()->position() + Vector3{0, 0, -5});
            launch->Play("play");
            StartCoroutine(CoWaitAnimation(launch));
            // Park is set at once, so the turn goes on while the launch is still playing.
            shooterState = ShooterState::Park;
            // The angle is local, so it is set only after the change of parent.
            t->SetLocalEulerAngles({0, 0, RocketAngle(shooterDirection)});
        } else {
            shooterState = ShooterState::Park;
        }
        if (hasRocketBubble) {
            hasRocketBubble = false;
            scoreInfo->boosterPopCombo = -1;
        }
        co_return;
    }
    if (shot->Kind() == static_cast<int>(BubbleType::Bomb)) hasBombBubble = false;
    ZVSoundHelper::Play("bubble_shoot");
    // Copies, so that a path computed for a later aim cannot change this one in mid-flight.
    const auto path = movePaths;
    const auto walls = bounceSound;
    const float intervalTime = path.empty() ? 0 : time / static_cast<float>(path.size());
    float addedTime = 0;
    shot->StartTail();
    for (std::size_t i = 0; i < path.size(); ++i) {
        shot->transform()->SetPosition(path[i]);
        if (std::find(walls.begin(), walls.end(), static_cast<int>(i)) != walls.end()) ZVSoundHelper::Play("bubble_bounce");
        // Point i is due at i intervals, measured in real elapsed time, so a slow frame skips
        // ahead instead of slowing the shot. At 1/60 s a point, one frame of 0.04 s covers point 2
        // (0.033 s) without a wait, and point 3 (0.05 s) waits again.
        while (addedTime < intervalTime * static_cast<float>(i)) {
            co_yield nullptr;
            addedTime += engine::Time::deltaTime();
        }
    }
    // The bubble may have been destroyed during the waits above.
    if (!shot) co_return;
    // A rotating board's shot that met the bottom side, or found no free cell, is lost.
    if (reflectCount > BouncePath::maxReflectCount || (isSpinner && !hasLanding)) {
        // A lost shot still ends in Park like one that landed, but with moveShooter null there is
        // no shot left to match.
        ZVPool::Abandon(shot->gameObject());
        moveShooter = nullptr;
    } else {
        if (isSpinner) {
            if (BubbleHandler* centre = grid->Get(Coordinate::spinnerPoint)) centre->AnimationShake();
            Rotate(parkingStateInfo.hitWallPos, parkingStateInfo.direction);
        }
        ZVSoundHelper::Play("bubble_join");
        shot->StopTail();
        grid->Set(parkingStateInfo.destPoint, shot.get());
    }
    // Comes after the shot is in the grid, because BounceBubbles looks up the landing
    // neighbourhood there.
    shooterState = ShooterState::Park;
}

void PuzzleCtrl::Park() {
    // A shot can land while the previous turn still waits for its pops; its combos and
    // drop are run now, before this turn's record replaces them.
    if (pump == matchPump.get() && matchPump->HasPendingDrop()) matchPump->FinishTurn();
    // Leaves the Park state so that one landing opens one turn.
    shooterState = ShooterState::None;
    // The count stops at 0, which IsFailLevel and IsOverMove read as out of moves.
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
    // With the history cleared, a quick release next turn cannot fall back on an aim from this
    // one.
    prevShooterDirection = {0, 0, 0};
    prev2ShooterDirection = {0, 0, 0};
}

std::string PuzzleCtrl::BounceId(const engine::GameObject* go) { return std::to_string(go->GetInstanceID()); }

// Pushes the bubbles around the landing cell away from it, more weakly with distance. The push is
// 1.25 * sizeX / d, scaled by 0.1 in Bounce: a bubble one sizeX away moves 0.125 units, one at
// twice that distance 0.0625.
void PuzzleCtrl::BounceBubbles() {
    if (isSpinner) return;
    for (const Point& cell : Coordinate::GetNeighbor2Points(parkingStateInfo.destPoint, 3)) {
        BubbleHandler* piece = grid->Get(cell);
        if (!piece) continue;
        const Vector3 v = piece->transform()->position() - parkingStateInfo.destPosition;
        const float d = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A bubble exactly on the landing position has no direction to be pushed in, and the next
        // line would divide by zero.
        if (d == 0) continue;
        Vector3 offset = v * (1.0f / d) * (Coordinate::sizeX / d) * (1.0f / 0.8f);
        // The shot itself is moved the other way, towards its landing position.
        if (piece == moveShooter.get()) offset = offset * -1.0f;
        Bounce(piece->gameObject(), offset, 0.1f);
        // The cover gets the same offset as its bubble, so the two move as one.
        if (BubbleHandler* cover = grid->GetCover(cell)) Bounce(cover->gameObject(), offset, 0.1f);
    }
}

void PuzzleCtrl::Bounce(engine::GameObject* go, Vector3 offset, float offsetFloat) {
    if (!go) return;
    engine::Transform* t = go->transform();
    // A bounce still running is finished first, which puts the bubble back at rest. Otherwise p
    // would be read in mid-bounce and taken as home, and quick landings would push bubbles out of
    // their cells bit by bit.
    engine::Tween::CompleteTarget(t);
    const Vector3 p = t->localPosition();
    const Vector3 out{p.x + offset.x * offsetFloat, p.y + offset.y * offsetFloat, p.z};
    engine::Tween::Sequence()
        .Append(engine::Tween::LocalMove(t, out, 0.1f).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::LocalMove(t, p, 0.3f))
        .SetId(BounceId(go))
        .Play();
}
