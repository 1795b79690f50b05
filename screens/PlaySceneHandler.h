#pragma once
// The play screen: it fits the board to the screen, hands the puzzle controller its level
// and bounds, opens the ready ribbon when the board is in place and then starts play.
// It also shows the level's tutorials when the controller or play reaches their steps,
// handing the shooter back to the player around them; dims the HUD while the player aims; drives the item buttons, the moves counter and the
// few-moves banner; and turns a clear or a fail into records, popups and the next level.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Level.h"
#include "data/Package.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/render/Bounds.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/IHandlerBase.h"
#include "screens/TutorialInfo.h"

namespace engine {
class Camera;
class TextMesh;
class SpriteRenderer;
class BoxCollider;
class Animator;
class ParticleSystem;
}  // namespace engine
namespace Zorvane {
class InventoryItem;
}
class PuzzleCtrl;
enum class ShooterState : std::int32_t;
namespace Data {
struct UserDataRecord;
}
class AnimateRemain;
class BubbleProgress;
class Item;
class ScoreInfo;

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
    // HUD pieces that fade while the player aims.
    std::vector<engine::Ref<engine::SpriteRenderer>> uiSprites;
    std::vector<engine::Ref<engine::TextMesh>> uiTexts;
    engine::Ref<AnimateRemain> aniRemainCount;
    engine::Ref<Item> bomb, lightning, rainbow, rocket;
    engine::Ref<engine::GameObject> button;    // the group of item buttons
    engine::Ref<engine::GameObject> buttonBG;  // their plate
    engine::Ref<engine::TextMesh> tapToSkip;
    engine::Ref<engine::SpriteRenderer> moveLeft;  // the few-moves banner
    engine::Ref<engine::Animator> bubbleDropAnimator, rocketAnimator, clearAnimator;
    engine::Ref<engine::GameObject> firework;
    engine::Ref<engine::GameObject> boxTutorialPosition;
    // The controller's cancel control, item caption and score bar live in this screen's
    // HUD; the screen hands them over with the level.
    engine::Ref<engine::GameObject> btnCancel;
    engine::Ref<engine::GameObject> itemForm;
    engine::Ref<BubbleProgress> scoreProgress;
    // The mission counter's view, handed to the controller's counter at every load.
    engine::Ref<engine::GameObject> missionCounter;
    engine::Ref<engine::SpriteRenderer> missionSprite;
    engine::Ref<engine::TextMesh> missionText;
    engine::Ref<engine::GameObject> missionCheck;
    engine::Ref<engine::ParticleSystem> missionParticle;

    std::shared_ptr<Data::Level> currentlevel;
    bool isEdit = false;
    bool isLeaving = false;
    // Entered without a level to play; the screen leaves again once its entry is done.
    bool isRefused = false;
    bool isHideUI = true;  // the HUD counts as faded
    int ballChangeCount = 0;
    // A step that hands the shooter back arrived while a tutorial was open; its close owes it.
    bool isTutorialReleaseOwed = false;
    bool isShowTutorialStep1 = true, isShowTutorialStep2 = true, isShowTutorialStep3 = true,
         isShowTutorialStep4 = true;
    engine::Sequence seq;  // the running HUD fade
    // An event-log stage is open.
    static inline bool isProgressLevel = false;
    // Remaining moves at which the banner shows; at this count or fewer the counter pulses red.
    static constexpr int kFewMoves = 5;

    // The tutorial of the level for the step, when the table has one (see PlaySceneTutorial.cpp).
    void ShowTutorial(int step);
    void HideUI();
    void ShowUI();
    // The clear intro; the controller's bonus goes on when it calls action.
    void OnClearStart(const std::function<void()>& action);
    // Subscribes to the controller's events; a second call moves the subscriptions.
    void Listen(PuzzleCtrl* controller);
    void StopListening();

    // A scene torn down without leaving must not stay subscribed to the wallet.
    void OnDestroy() override { StopListening(); }

    void DoDataExchange() override;
    void OnEnterScene(const engine::Value& param) override;
    void OnLeaveScene() override;
    // The screen manager's word before the way out: a board that settles during the
    // transition starts no play (no ribbon, no tutorial over the next screen).
    void OnWillLeaveScene() { isLeaving = true; }
    void OnDidEnterScene();

    void Init();
    void LoadLevel(bool isAddRocket);
    void RePlay(bool isAddRocket);
    void OnPuzzleReady();
    void GameStart();
    void OnRemainCount(int count);
    void OnClearRemainCount(int count);
    void OnMoveLeft(int count);
    void KeltaStart();
    void KeltaEnd(bool isSuccess, int starCount);
    // The union of the bounds of every renderer in the object and below it.
    static engine::Bounds GetRenderBound(engine::GameObject* object);

    // Items and boosters.
    void CheckUnlockItem();
    void SetItemActive();
    void SetBombActive(bool isActive);
    // True when type is an item kind and the item loaded in the shooter is of that kind.
    bool IsActive(int type) const;
    void OnClickRainbow();
    void OnClickBomb();
    void OnClickLightning();
    void OnClickRocket();
    void OnClickItemCancel();
    void OnClickBallChange();
    void OnUseItem(const std::string& item, bool isCombo);
    void OnBoosterBomb();
    void OnBoosterRocket();
    void OnChangedItem(const Zorvane::InventoryItem& item, int delta);

    // Outcome: records, the clear, continue and fail popups, and the way on.
    void OnClear(const std::shared_ptr<ScoreInfo>& scoreInfo);
    void OnCloseClearRibbonPopup(bool isFirstClear, const std::shared_ptr<ScoreInfo>& scoreInfo);
    // type: the clear popup's ClearType; null (a close without a choice) counts as Close.
    void OnCloseClearPopup(const engine::Value& type, bool isFirstClear);
    void MoveLevel(int type, bool isFirstClear);
    void OnFail();
    void ShowContinuePopup();
    void Continue(int addMoveCount, bool isBuy);
    void NoContinue();
    void OnCloseFailPopup(const engine::Value& result);
    void OnClearAnimation();
    void OnClickTapToSkip();
    void OnClickPause();
    void OnEscape();
    void ShowPausePopup();

    static void Reflect(engine::TypeBuilder<PlaySceneHandler>& t);

private:
    void ShowMoves(int count);
    void FitButtons(float aspect);
    void HandOverHud(PuzzleCtrl* pc);
    void ResetHud();
    void SubscribeHud(PuzzleCtrl* controller);
    void Fade(engine::Color to);
    void WhiteCounter();
    // The common guard of an item tap: unlocked, in play and the shooter idle.
    bool CanUseItem(bool isUnlock) const;
    void OpenItemStore(int storeKind, void (PuzzleCtrl::*arm)(bool));
    void PlayBoosterAnimation(engine::Animator* animator);
    engine::Routine CoShowTutorial(int step);
    // The objects a tutorial row points at; false when one of them is missing.
    bool TutorialTargets(const TutorialInfo::Tutorial& row, engine::Value& targets) const;
    void OnTutorialClosed(const TutorialInfo::Tutorial& row, int step, ShooterState before);
    // The shooter after a step that shows nothing.
    void ReleaseAfterTutorial(int step, ShooterState before);
    void GiveUnlockGift(const char* itemId, bool Data::UserDataRecord::*isGiven);
    engine::Routine CoMoveLeft();
    engine::Routine CoClearStart(std::function<void()> action);
    void OnCloseContinuePopup(const engine::Value& result);
    // The package the level on screen belongs to: the data root's current one when it
    // holds the level, else the one that does.
    std::shared_ptr<Data::Package> CurrentPackage() const;
    // Pieces of the board still in the grid.
    int PiecesLeft() const;
    std::string MissionText(const std::string& pieces) const;
    void LeaveScene(bool isFirstClear);
    engine::Routine CoHideWhenDone(engine::Ref<engine::Animator> animator);
    std::string LevelLabel() const;
    void LogQuit();

    std::vector<std::function<void()>> hudUnsubscribe;
    engine::Coroutine moveLeftRoutine;

    engine::Ref<PuzzleCtrl> listened;
    int clearStartToken = 0;
    int readyToken = 0;
    int remainToken = 0;
    int clearRemainToken = 0;
};
