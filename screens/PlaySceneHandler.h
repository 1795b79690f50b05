#pragma once
// The play screen: it fits the board to the screen, hands the puzzle controller its level
// and bounds, opens the ready ribbon when the board is in place and then starts play.
// It also answers the controller's tutorial steps, which hand control back to the player;
// dims the HUD while the player aims; and runs the clear celebration.
#include <functional>
#include <memory>
#include <vector>

#include "data/Level.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "framework/IHandlerBase.h"

namespace engine {
class Camera;
class TextMesh;
class SpriteRenderer;
class BoxCollider;
class ParticleSystem;
}  // namespace engine
class PuzzleCtrl;

class PlaySceneHandler : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kName = "PlayScene";

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<PuzzleCtrl> puzzleCtrl;
    engine::Ref<engine::GameObject> leftLine, rightLine, topLine, bottomLine, boardLine;
    engine::Ref<engine::TextMesh> remainCount;
    engine::Ref<engine::TextMesh> scoreText;
    engine::Ref<engine::TextMesh> levelText;
    engine::Ref<engine::GameObject> board;
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> bottom;
    engine::Ref<engine::GameObject> emptyArea;
    engine::Ref<engine::BoxCollider> playTouchArea;
    engine::Ref<engine::SpriteRenderer> bg;
    // The aim guide's dots; the controller places them along the path.
    std::vector<engine::Ref<engine::GameObject>> guideDots;
    // The mission counter's view, handed to the controller's counter at every load.
    engine::Ref<engine::GameObject> missionCounter;
    engine::Ref<engine::SpriteRenderer> missionSprite;
    engine::Ref<engine::TextMesh> missionText;
    engine::Ref<engine::GameObject> missionCheck;
    engine::Ref<engine::ParticleSystem> missionParticle;

    std::shared_ptr<Data::Level> currentlevel;
    bool isEdit = false;
    bool isHideUI = true;
    int ballChangeCount = 0;
    bool isDimmed = false;  // the HUD is faded while the guide shows

    // No tutorial is shown in this build, so every step hands control back at once.
    void ShowTutorial(int step);
    void HideUI();
    void ShowUI();
    void OnClearStart(const std::function<void()>& action);
    // Subscribes to the controller's events; a second call moves the subscriptions.
    void Listen(PuzzleCtrl* controller);
    void StopListening();

    void DoDataExchange() override;
    void OnEnterScene(const engine::Value& param) override;
    void OnLeaveScene() override;

    void Init();
    void LoadLevel(bool isAddRocket);
    void RePlay(bool isAddRocket);
    void OnPuzzleReady();
    void GameStart();
    void OnRemainCount(int count);
    void OnClearRemainCount(int count);

    static void Reflect(engine::TypeBuilder<PlaySceneHandler>& t);

private:
    void ShowMoves(int count);

    engine::Ref<PuzzleCtrl> listened;
    int clearStartToken = 0;
    int readyToken = 0;
    int remainToken = 0;
    int clearRemainToken = 0;
};
