/*
 * Plays the game unattended by reading its state and sending scripted touches and keys. Update
 * passes control to one handler at a time, with an open popup ahead of the scene beneath it. On
 * the play screen, Target sweeps a fan of aims, asks Landing where each would end and GroupAt how
 * many bubbles it would join, and Shoot turns the choice into a touch. The handlers pace
 * themselves by frame counts and share lastAction, so an action on one screen can delay the next
 * on another.
 */
#include "app/AutoPlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "board/Point.h"
#include "data/DataContainer.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "framework/Scene.h"
#include "puzzle/BouncePath.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/CoinLabel.h"
#include "screens/ContinuePopupHandler.h"
#include "screens/PlaySceneHandler.h"

ENGINE_REGISTER_PLAIN(AutoPlayer, engine::Behaviour, "AutoPlayer")

using engine::Vector3;

namespace {

// Where the shot would settle for an aim, through the path the flight will take.
bool Landing(PuzzleCtrl& pc, BubbleHandler* shot, Vector3 dir, Point& cell, int& bounces) {
    // A spinner board is probed through the controller's own fields, so each probe overwrites the
    // last one and its results must be read before the next aim. Aims with more than 20 bounces
    // are turned down.
    if (pc.isSpinner) {
        pc.shooterDirection = dir;
        pc.SetDestPositionForSpinner(shot);
        cell = pc.parkingStateInfo.destPoint;
        bounces = pc.reflectCount;
        return pc.hasLanding && pc.reflectCount <= 20;
    }
    engine::Transform* parent = pc.grid->transform()->parent();
    BouncePath path(*pc.grid, {pc.minX, pc.maxX, parent ? parent->position().y : 0.0f});
    const BouncePath::Path p = path.Compute(shot->transform()->position(), dir);
    cell = p.parking.destPoint;
    bounces = p.reflectCount;
    return p.hasLanding;
}

engine::GameObject* Child(engine::GameObject* screen, const char* path) {
    engine::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

bool IsReady(const PuzzleCtrl& pc) {
    return pc.State() == GAMESTATE::PLAY && pc.shooterState == ShooterState::Stay && pc.shooter &&
           pc.ballChangeState == BallChangeState::None && pc.Pump() == pc.idlePump.get();
}

}  // namespace

// Flood fill from the landing cell. The cell starts in seen and is not counted, so the result
// leaves out the shot itself: with two bubbles of colour c beside the cell and a third touching
// one of them, it is 3.
int SelfPlayBot::GroupAt(PuzzleCtrl& pc, Point cell, int c) {
    std::vector<Point> open{cell}, seen{cell};
    int n = 0;
    while (!open.empty()) {
        const Point p = open.back();
        open.pop_back();
        for (const Point& q : Coordinate::GetNeighborPoints(p)) {
            if (std::find(seen.begin(), seen.end(), q) != seen.end()) continue;
            seen.push_back(q);
            BubbleHandler* b = pc.grid->Get(q.x, q.y);
            if (!b || b->ColorCodeOf() != c) continue;
            ++n;
            open.push_back(q);
        }
    }
    return n;
}

Vector3 SelfPlayBot::Target(PuzzleCtrl& pc) {
    BubbleHandler* shot = pc.shooter.get();
    if (!shot || !pc.grid) return {0, 0, 0};
    const Vector3 from = shot->transform()->position();
    const int c = shot->ColorCodeOf();
    float bestScore = -1e9f;
    Vector3 best = from + Vector3{0, 6, 0};
    // One aim per degree, 153 in all, with 90 straight up; if none has a landing, best stays
    // straight up.
    for (float deg = 14; deg <= 166; deg += 1.0f) {
        const float rad = deg * 3.14159265f / 180;
        const Vector3 dir{std::cos(rad), std::sin(rad), 0};
        Point cell;
        int bounces = 0;
        if (!Landing(pc, shot, dir, cell, bounces)) continue;
        // A group of 2 makes three with the shot, which earns the 1000. A group of 3 at row 4
        // after one bounce scores 1000 + 30 - 2 - 1 = 1027; a group of 1 at row 0 without a bounce
        // scores 10.
        const int group = GroupAt(pc, cell, c);
        // Popping first, then bigger groups, then cells nearer the top.
        const float score = (group >= 2 ? 1000.0f : 0.0f) + group * 10.0f - cell.y * 0.5f - bounces;
        // The strict comparison keeps the first of equal aims, the one with the smaller angle.
        if (score > bestScore) {
            bestScore = score;
            best = from + dir * 6.0f;
        }
    }
    return best;
}

AutoPlayer* AutoPlayer::Launch() {
    auto* host = new engine::GameObject("AutoPlayer");
    engine::DontDestroyOnLoad(host);
    engine::Log::Info("AutoPlayer : the self-play bot drives the game");
    return host->AddComponent<AutoPlayer>();
}

void AutoPlayer::Update() {
    if (Scene::IsLocked() || Scene::IsPopupShowing() || Scene::IsPopupClosing()) return;
    if (engine::GameObject* popup = Scene::CurrentPopup()) {
        OnPopup(popup);
        return;
    }
    // Forgetting the popup here gives the next one its full reading time, even if it is the same
    // object shown again.
    seenPopup = nullptr;
    engine::GameObject* scene = Scene::CurrentScene();
    if (!scene) return;
    if (auto* play = scene->GetComponent<PlaySceneHandler>()) {
        OnPlayScene(*play);
    } else if (scene->name() == "LevelScene") {
        OnLevelScene();
    }
}

void AutoPlayer::OnPopup(engine::GameObject* popup) {
    if (seenPopup.get() != popup) {
        seenPopup = popup;
        framesOnScreen = 0;
    }
    if (++framesOnScreen < kReadFrames) return;
    const int frame = engine::Engine::Current()->framesRun();
    if (frame - lastAction < kRetryFrames) return;
    lastAction = frame;
    const std::string& name = popup->name();
    // Stays false also when a popup named below has no active button, and Escape is then pressed
    // for it too.
    bool tapped = false;
    if (name == "ClearPopup") {
        tapped = TapFirst(popup, {"content/claim2", "content/claim", "content/next"});
    } else if (name == "ContinuePopup") {
        auto* continues = popup->GetComponent<ContinuePopupHandler>();
        // The paid continue is tried only when the coins held cover the price; the || chain stops
        // at the first button tapped.
        const bool canPay = continues && CoinLabel::Held() >= continues->itemPrice;
        tapped = TapFirst(popup, {"content/playOnFree"}) || (canPay && TapFirst(popup, {"content/playOn"})) ||
                 TapFirst(popup, {"content/no"});
    } else if (name == "FailPopup") {
        tapped = TapFirst(popup, {"content/retry", "content/retry2"});
    } else if (name == "ReadyPopup") {
        tapped = TapFirst(popup, {"content/play"});
    } else if (name == "RewardPopup") {
        tapped = TapFirst(popup, {"content/claim"});
    } else if (name == "ReadyRibbonPopup") {
        return;  // it closes by itself
    }
    // Any other screen is left by the Back key, as a player leaves what is not asked of them.
    if (!tapped) engine::ScriptedInput().PressKey(engine::KeyCode::Escape);
}

bool AutoPlayer::TapFirst(engine::GameObject* screen, std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        engine::GameObject* button = Child(screen, path);
        if (button && button->activeInHierarchy()) {
            Tap(button);
            return true;
        }
    }
    return false;
}

void AutoPlayer::Tap(engine::GameObject* button) {
    engine::Camera* camera = Scene::FindCameraForObject(button);
    if (!camera) return;
    const Vector3 at = camera->WorldToScreenPoint(button->transform()->position());
    engine::ScriptedInput().Tap({at.x, at.y});
}

void AutoPlayer::OnPlayScene(PlaySceneHandler& screen) {
    PuzzleCtrl* pc = screen.puzzleCtrl.get();
    if (!pc || !IsReady(*pc)) {
        idleFrames = 0;
        return;
    }
    // A turning board is aimed at once it has come to rest; any board once it has settled.
    const float angle = pc->spinnerCenter ? pc->spinnerCenter->transform()->eulerAngles().z : 0;
    // The comparison is exact, so a spinner must report the same angle on two updates running.
    // Without a spinner the angle is a constant 0.
    const bool still = angle == lastAngle;
    lastAngle = angle;
    if (!still) idleFrames = 0;
    // Ten ready, motionless updates in a row are needed, since an unready or turning one sets the
    // count back.
    if (++idleFrames < 10) return;
    const int frame = engine::Engine::Current()->framesRun();
    // An unchanged move count means the last shot has not registered. After a shot at frame 1000
    // with the count still the same, the next try waits until frame 1045 and is then treated as
    // stuck; a changed count lifts this wait.
    if (frame - lastAction < 45 && pc->MoveCount() == lastMoves) return;
    const bool stuck = pc->MoveCount() == lastMoves;
    lastMoves = pc->MoveCount();
    lastAction = frame;
    idleFrames = 0;
    // A shot that did not leave is tried again slightly off the straight line.
    Vector3 target = SelfPlayBot::Target(*pc);
    if (stuck && pc->shooter) target = pc->shooter->transform()->position() + Vector3{0.3f, 6, 0};
    Shoot(screen, target);
}

void AutoPlayer::Shoot(PlaySceneHandler& screen, Vector3 target) {
    if (!screen.cam) return;
    const Vector3 at = screen.cam->WorldToScreenPoint(target);
    engine::ScriptedInput script;
    script.Press({at.x, at.y});
    for (int i = 0; i < 12; ++i) script.MoveTo({at.x, at.y});
    script.Release({at.x, at.y});
    // Counts the gestures sent, whether or not a bubble left the launcher.
    ++shots;
}

void AutoPlayer::OnLevelScene() {
    const int frame = engine::Engine::Current()->framesRun();
    if (frame - lastAction < kReadFrames) return;
    lastAction = frame;
    auto root = Root::Data();
    if (!root) return;
    // The first open level not yet cleared, else the last open one.
    std::shared_ptr<Data::Package> package;
    std::shared_ptr<Data::Level> level;
    bool found = false;
    for (const auto& p : root->packages) {
        // The walk ends at a missing or locked package, or at the package after the match. Package
        // and level are overwritten together for each open level, so when all are cleared they
        // hold the last open one. With package 1 cleared and level 3 the first uncleared open
        // level of package 2, that level is chosen.
        if (!p || p->record().locked || found) break;
        for (const auto& l : p->levels) {
            if (!l || l->record().locked) continue;
            package = p;
            level = l;
            if (!l->record().isClear) {
                found = true;
                break;
            }
        }
    }
    if (!level) return;
    root->currentPackage = package;
    root->currentLevel = level;
    // What the level map does for a tapped level: the ready popup, then play.
    Scene::ShowPopup("ReadyPopup", engine::Value::Payload(level), [](const engine::Value& result) {
        // Without isPlay the level map stays, and a level is offered again after the reading
        // pause.
        if (result["isPlay"].GetBool())
            Scene::ChangeTo("PlayScene", engine::ValueMap{{"isEdit", false}, {"addMoveCount", 0}});
    });
}
