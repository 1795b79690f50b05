#include "screens/PlaySceneHandler.h"

#include <cmath>
#include <string>

#include "board/Coordinate.h"
#include "data/DataContainer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/Director.h"
#include "screens/ReadyRibbonPopupHandler.h"
#include "ui/QuorrelBannerAnchor.h"

ENGINE_REGISTER(PlaySceneHandler, engine::Behaviour, "PlaySceneHandler")

using engine::Vector3;

namespace {
// How far the bars wait off screen before they slide in with the ready ribbon.
constexpr float kBarSlide = 4.0f;
constexpr float kBarSlideSeconds = 0.5f;

void MoveLocal(engine::GameObject* go, Vector3 to) {
    if (go) go->transform()->SetLocalPosition(to);
}
void Shift(engine::GameObject* go, float dy) {
    if (!go) return;
    Vector3 p = go->transform()->position();
    p.y += dy;
    go->transform()->SetPosition(p);
}
// Never through Instance(): a stand-in director would start the game over.
Director* FindDirector() {
    Director* director = Director::Peek();
    return director ? director : engine::FindObjectOfType<Director>();
}
void SlideBy(engine::GameObject* go, float dy) {
    if (!go) return;
    Vector3 p = go->transform()->position();
    p.y += dy;
    engine::Tween::Move(go->transform(), p, kBarSlideSeconds);
}
}  // namespace

void PlaySceneHandler::ShowTutorial(int /*step*/) {
    if (PuzzleCtrl* pc = Coordinate::PC.get()) pc->shooterState = ShooterState::Stay;
}

void PlaySceneHandler::HideUI() { isDimmed = true; }

void PlaySceneHandler::ShowUI() { isDimmed = false; }

void PlaySceneHandler::OnClearStart(const std::function<void()>& action) {
    if (action) action();
}

void PlaySceneHandler::Listen(PuzzleCtrl* controller) {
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
    listened = nullptr;
    clearStartToken = readyToken = remainToken = clearRemainToken = 0;
}

void PlaySceneHandler::OnLeaveScene() {
    StopListening();
    // The music follows the screen that comes next.
    if (Director* director = FindDirector()) director->BGMSetting();
}

void PlaySceneHandler::DoDataExchange() {
    const engine::Vector2 screen = QuorrelBannerAnchor::GetScreenSize();
    const float w = screen.x, h = screen.y;
    // Without a view there is nothing to fit; the last geometry stays.
    if (w <= 0 || h <= 0) return;
    float s = w / static_cast<float>(Coordinate::width);
    if (s * 0.866f * static_cast<float>(Coordinate::height) > h - 4)
        s = (h - 4) / (static_cast<float>(Coordinate::height) * 0.866f);
    Coordinate::sizeX = s;
    Coordinate::sizeY = s * 0.866f;
    const float half = s * static_cast<float>(Coordinate::width) * 0.5f;
    MoveLocal(leftLine, {-half, 0, 0});
    MoveLocal(rightLine, {half, 0, 0});
}

void PlaySceneHandler::OnEnterScene(const engine::Value& param) {
    if (!param.IsMap() || !param.Has("isEdit")) {
        Zorvane::Diagnostics::Debugger::LogError("PlayScene : entered without \"isEdit\"");
        return;
    }
    isEdit = param["isEdit"].GetBool();
    Listen(puzzleCtrl.get());
    if (PuzzleCtrl* pc = listened.get()) {
        readyToken = pc->onPuzzleReady.Add([this] { OnPuzzleReady(); });
        remainToken = pc->onRemainCount.Add([this](int count) { OnRemainCount(count); });
        clearRemainToken = pc->onClearRemainCount.Add([this](int count) { OnClearRemainCount(count); });
    }
    Init();
}

void PlaySceneHandler::Init() {
    auto root = Root::Data();
    currentlevel = root ? root->currentLevel : nullptr;
    if (!currentlevel) {
        Zorvane::Diagnostics::Debugger::LogError("PlayScene : no current level");
        return;
    }
    if (bg && !Director::spriteNames.empty()) {
        const std::size_t band = static_cast<std::size_t>(((currentlevel->levelNumber + 10) / 40) % 2);
        bg->SetSprite(Director::spriteNames[band % Director::spriteNames.size()]);
    }
    if (levelText) levelText->text = "Level " + std::to_string(currentlevel->levelNumber + 1);
    LoadLevel(false);
    ShowMoves(currentlevel->boardCondition.moveCount);
}

void PlaySceneHandler::LoadLevel(bool isAddRocket) {
    if (Director* director = FindDirector()) director->BGMSetting();
    ballChangeCount = 0;
    isHideUI = true;
    PuzzleCtrl* pc = puzzleCtrl.get();
    if (emptyArea) emptyArea->SetActive(true);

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

    if (board && topLine) {
        Vector3 p = topLine->transform()->position();
        p.y -= 0.5f * Coordinate::sizeY;
        board->transform()->SetPosition(p);
    }
    MoveLocal(bottom, {0, 0, 0});
    MoveLocal(bottomLine, {0, -14.7f * Coordinate::sizeY - invisible, 0});
    if (boardLine) boardLine->SetActive(false);

    if (pc) {
        if (leftLine) pc->minX = leftLine->transform()->position().x + 0.5f * Coordinate::sizeX;
        if (rightLine) pc->maxX = rightLine->transform()->position().x - 0.5f * Coordinate::sizeX;
        if (topLine) pc->maxY = topLine->transform()->position().y - 0.5f * Coordinate::sizeY;
        if (bottomLine) pc->minY = bottomLine->transform()->position().y;
        // The controller's view, touch curtain, guide and score label are not scene data of
        // its own; the screen that holds them hands them over.
        pc->viewCamera = cam;
        pc->playCurtain = curtain;
        if (!guideDots.empty()) pc->directions = guideDots;
        if (scoreText) pc->scoreText = scoreText;
        if (missionCounter) {
            Mission& mission = pc->missionCtrl;
            mission.counter = missionCounter;
            mission.missionSprite = missionSprite;
            mission.missionText = missionText;
            mission.checkIcon = missionCheck;
            mission.starParticle = missionParticle;
        }
    }

    Shift(bottom, -kBarSlide);
    Shift(top, kBarSlide);
    Shift(emptyArea, kBarSlide);

    if (pc && currentlevel) pc->LoadLevel(currentlevel, isAddRocket);
    if (remainCount) {
        remainCount->color = {1, 1, 1, 1};
        remainCount->transform()->SetLocalScale({1, 1, 1});
    }
}

void PlaySceneHandler::RePlay(bool isAddRocket) {
    LoadLevel(isAddRocket);
    if (currentlevel) ShowMoves(currentlevel->boardCondition.moveCount);
}

void PlaySceneHandler::OnPuzzleReady() {
    const int target = puzzleCtrl ? puzzleCtrl->missionCtrl.targetCount : 0;
    Scene::ShowPopup(ReadyRibbonPopupHandler::kName,
                     engine::ValueMap{{"level", engine::Value::Payload(currentlevel)}, {"target", target}},
                     [this](const engine::Value&) { GameStart(); });
    SlideBy(emptyArea, -kBarSlide);
    SlideBy(top, -kBarSlide);
    SlideBy(bottom, kBarSlide);
    if (boardLine && !(currentlevel && currentlevel->isSpinner)) boardLine->SetActive(true);
}

void PlaySceneHandler::GameStart() {
    if (puzzleCtrl) puzzleCtrl->GameStart();
    ShowTutorial(0);
    if (playTouchArea && topLine && bottomLine) {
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
        .Field("missionCounter", &PlaySceneHandler::missionCounter)
        .Field("missionSprite", &PlaySceneHandler::missionSprite)
        .Field("missionText", &PlaySceneHandler::missionText)
        .Field("missionCheck", &PlaySceneHandler::missionCheck)
        .Field("missionParticle", &PlaySceneHandler::missionParticle)
        .Message("ShowTutorial", &PlaySceneHandler::ShowTutorial)
        .Message("HideUI", &PlaySceneHandler::HideUI)
        .Message("ShowUI", &PlaySceneHandler::ShowUI)
        .Message("DoDataExchange", &PlaySceneHandler::DoDataExchange)
        .Message("OnEnterScene", &PlaySceneHandler::OnEnterScene)
        .Message("OnLeaveScene", &PlaySceneHandler::OnLeaveScene);
}
