#pragma once
// The controller of one puzzle: level set-up, the shooter queue, aiming, flight and
// landing, the turn phases and the end of the level. The rules it applies are plain
// classes (BouncePath, MatchResolution, DropSearch, ColorDealer, ScoreInfo, Mission);
// the controller animates what they decide, frame by frame.
//
// The board and its bubbles reach the puzzle of the moment through Coordinate::PC for
// its rotating-board flag, its centre objects, its state, the kind classes and the
// knock-off at a rotating board's edge.
#include "engine/core/Event.h"
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/BubbleKinds.h"
#include "board/BubbleType.h"
#include "board/Point.h"
#include "data/Level.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "puzzle/ColorDealer.h"
#include "puzzle/DropSearch.h"
#include "puzzle/MatchResolution.h"
#include "puzzle/Mission.h"
#include "puzzle/ParkingStateInfo.h"
#include "puzzle/ScoreInfo.h"

namespace engine {
class Animator;
class Camera;
class TextMesh;
}  // namespace engine
class BubbleGrid;
class BubbleHandler;
class GamePump;
class IdlePump;
class MatchPump;
class CloudPump;
class CreatePump;
class EndPump;
class ClearPump;
class FailPump;
class GuideArea;
class BubbleProgress;
class ComboProgress;
class ChangeShine;

enum class GAMESTATE : std::int32_t { PENDING = 0, PLAY = 1, PAUSE = 2, FINAL = 3, OVER = 4 };
enum class ShooterState : std::int32_t { Stay = 0, Move = 1, Park = 2, None = 3 };
enum class BallChangeState : std::int32_t { None = 0, Change = 1 };

std::string ToString(GAMESTATE state);

// The controller's events: handlers in the order added, removed by the id Add returned.
template <typename... Args>
using PuzzleEvent = engine::Event<Args...>;

class PuzzleCtrl : public engine::Behaviour {
public:
    using FloatCallback = std::function<void(float)>;

    PuzzleCtrl();
    ~PuzzleCtrl() override;

    PuzzleEvent<int> onRemainCount;
    PuzzleEvent<int> onMoveLeft;
    PuzzleEvent<int> onClearRemainCount;
    PuzzleEvent<std::function<void()>> onPuzzleClearStart;
    PuzzleEvent<std::shared_ptr<ScoreInfo>> onPuzzleClear;
    PuzzleEvent<std::string, bool> onUseItem;
    PuzzleEvent<> onPuzzleFail;
    PuzzleEvent<> onPuzzleReady;
    PuzzleEvent<> onItemReset;
    PuzzleEvent<bool> onBombReset;
    PuzzleEvent<> onBoosterBomb;
    PuzzleEvent<> onBoosterRocket;
    PuzzleEvent<> onClearAnimation;

    // Supplied by the play scene's layout.
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<engine::GameObject> playCurtain;
    engine::Ref<BubbleGrid> grid;
    engine::Ref<engine::GameObject> center;         // parent of the pop, fall and clear effects
    engine::Ref<engine::GameObject> spinnerCenter;  // pivot of the rotating board
    engine::Ref<engine::GameObject> shooterBoard;
    engine::Ref<engine::GameObject> dropPosition;
    std::vector<engine::Ref<engine::GameObject>> directions;
    engine::Ref<engine::TextMesh> scoreText;
    engine::Ref<BubbleProgress> scoreProgress;
    engine::Ref<ComboProgress> bombComboProgress;
    engine::Ref<ComboProgress> rocketComboProgress;
    engine::Ref<ChangeShine> changeShine;  // the shine on the waiting launcher
    engine::Ref<engine::GameObject> currentPosition;
    engine::Ref<engine::GameObject> nextPosition;
    engine::Ref<engine::GameObject> btnCancel;
    engine::Ref<engine::GameObject> itemForm;
    engine::Ref<engine::GameObject> goodjob1;
    engine::Ref<engine::GameObject> goodjob2;

    BallChangeState ballChangeState = BallChangeState::None;
    ShooterState shooterState = ShooterState::Stay;
    engine::Ref<BubbleHandler> shooter;
    engine::Ref<BubbleHandler> moveShooter;
    engine::Ref<BubbleHandler> nextShooter;
    engine::Ref<BubbleHandler> itemShooter;
    int tryCount = 0;
    bool hasBombBubble = false;
    bool hasRocketBubble = false;
    bool IsStart = false;
    float invisiableAreaY = 0;
    bool isSpinner = false;  // the level has a rotating board
    bool isUnlockBomb = false;
    bool isUnlockLightning = false;
    bool isUnlockRainbow = false;
    bool isUnlockRocket = false;
    int boosterDropCount = 20;
    int boosterComboCount = 7;
    int reflectCount = 0;
    int commonShootCount = 0;
    float minX = -5, maxX = 5, minY = -5, maxY = 5;
    float nextScale = 0.8f;
    float touchTime = 0;
    engine::Vector3 shooterDirection{};
    engine::Vector3 prevShooterDirection{};
    engine::Vector3 prev2ShooterDirection{};
    int directionCount = 0;
    std::vector<engine::Vector3> movePaths;
    std::vector<int> bounceSound;
    ParkingStateInfo parkingStateInfo;
    bool hasLanding = false;  // the last computed path reaches a free cell
    std::vector<engine::Ref<GuideArea>> guideAreas;
    std::shared_ptr<Data::Level> currentLevel;
    std::shared_ptr<ScoreInfo> scoreInfo;
    Mission missionCtrl;
    ColorDealer dealer;
    int remainCount = 0;
    int clearRemainCount = 0;
    int moveCount = 0;
    std::vector<engine::Ref<BubbleHandler>> clearBubbles;
    int calculateColorLineCount = 9;
    bool enabledPump = false;
    std::array<std::string, 6> normalSpriteNames{"obj_guideball_red",    "obj_guideball_green",
                                                 "obj_guideball_blue",   "obj_guideball_yellow",
                                                 "obj_guideball_purple", "obj_guideball_orange"};

    std::unique_ptr<IdlePump> idlePump;
    std::unique_ptr<MatchPump> matchPump;
    std::unique_ptr<CreatePump> createPump;
    std::unique_ptr<CloudPump> cloudPump;
    std::unique_ptr<EndPump> endPump;
    std::unique_ptr<ClearPump> clearPump;
    std::unique_ptr<FailPump> failPump;

    GAMESTATE State() const { return state; }
    // Every real change is written to the engine's log; writing the current value does nothing.
    void SetState(GAMESTATE value);
    GamePump* Pump() const { return pump; }
    void SetPump(GamePump* value) { pump = value; }
    int MoveCount() const { return moveCount; }
    // The moves that were left when the bonus began, not the live count.
    int RemainCount() const { return clearRemainCount; }

    // Level set-up and flow.
    void LoadLevel(std::shared_ptr<Data::Level> level, bool isAddRocket);
    void GameStart();
    void ContinueGame();
    void AddMove(int addMoveCount);
    void InitAddMove(int addMoveCount);
    void BoardPosition(bool isStart, FloatCallback returnTime);

    // Aiming.
    void SetShooterDirection(engine::Vector3 touchPos, engine::Vector3 startPos);
    void SetAimDisable();
    void DirectionActive(bool isActive, BubbleHandler* aimed);
    void GuideAreaActive(bool isActive);
    // Marks the cells an item shot landing on the cell will hit.
    void ShowGuideArea(Point destPoint, BubbleHandler* aimed);
    void TutorialGuide(engine::Vector3 pos);
    // The tutorial's pointers: the piece on each cell, the launcher's shooter for (-1, -1);
    // none where nothing lies.
    std::vector<engine::GameObject*> GetGridPointObjects(const std::vector<Point>& points) const;
    BubbleHandler* GetGridPointObject(Point point) const;

    // The turn, called by the phases.
    bool IsAllBubbleStable() const;
    void Match();
    void SetPopCombo();
    void Drop(DropSearch::Unlinked& unlinked);
    // Waits while the animator plays, then gives its object back to the pool.
    engine::Routine CoWaitAnimation(engine::Ref<engine::Animator> animator);
    // While the current state's length in seconds exceeds its normalized time.
    static bool AnimatorIsPlaying(const engine::Animator* animator);
    // The cheer of a big turn (15 or more popped and dropped, a bigger one from 30); both
    // cheers hide 3 s after the last one showed.
    void AnimationGoodJob(int popNDropCount);
    engine::Routine CoInactiveGoodjob();
    static constexpr const char* kInactiveGoodjob = "CoInactiveGoodjob";
    void SetDropCombo();
    void SetRemainCloudState();
    void CloudBubble(FloatCallback returnTime);
    void CreateBubble(BubbleType creator, BubbleType made, FloatCallback returnTime);
    // Special bubbles, covers and creators: the changes of every turn, clouds and creators.
    // Each turn change reports 0 when it found nothing to change, then always 0.3.
    void ChangeMorphBubble(FloatCallback returnTime);
    void ChangeGhostBubble(FloatCallback returnTime);
    void ChangeFrogBubble(FloatCallback returnTime);
    void ChangePlusMinusBubble(FloatCallback returnTime);
    void ChangeSpikeBubble(FloatCallback returnTime);
    void MoveCreator(BubbleHandler* fromBubble, BubbleHandler* toBubble, BubbleType fromType);
    void SetCloudState();
    // The shot, then the bubbles around its landing cell.
    std::vector<engine::Ref<BubbleHandler>> GetSpecialBubbles() const;
    void SetCopyBubble(BubbleHandler* copyBubble);
    void SetRemainGhost();

private:
    // Starts a pop of the cloud phase; the piece is off the board and goes back to the
    // pool once it reports.
    void StartCloudPop(BubbleHandler* piece, Point cell);
    // A cell of the board store as a level record places it (rotating boards are shifted).
    Data::Bubble LevelRecord(Point cell, int c, BubbleType kind) const;

public:
    bool IsClear(bool isClearPump);
    bool IsFailLevel() const { return remainCount <= 0; }
    bool IsOverMove() const { return remainCount <= 0; }
    void ExecuteBonusTime();
    void ExecuteFail();
    void Skip();
    // End of the level: the running bonus flights and falls with their bubbles, so that a
    // skip can stop each one and credit what it would still have added.
    std::map<engine::Coroutine, engine::Ref<BubbleHandler>> clearRoutines;
    std::map<engine::Coroutine, engine::Ref<BubbleHandler>> dropRoutines;
    engine::Routine CoClearRoutine(engine::Routine flight, engine::Ref<BubbleHandler> clearBubble);
    engine::Routine CoDropRoutine(engine::Routine fall, engine::Ref<BubbleHandler> piece);
    // Every bubble left on the board falls with its cover and creator; returnTime gets the
    // time until the last fall has ended.
    engine::Routine CoDropBubble(std::vector<engine::Ref<BubbleHandler>> bubbles, FloatCallback returnTime);
    // Whether this level's win has been reported; it is reported once.
    bool IsClearReported() const { return clearReportedGeneration == levelGeneration; }
    int clearReportedGeneration = -1;

    // Items: arming shows the item in front of the launcher and hides the queue until the
    // item is fired or cancelled.
    void BallBomb(bool isActiveCancle);
    void BallRocket(bool isActiveCancle);
    void BallLightning(bool isActiveCancle);
    void BallRainbow(bool isActiveCancle);
    void ItemCancel();
    // The cancel of the dealing after an item shot, once the queue's running move has ended.
    engine::Routine CoItemCancelWhenSettled();
    int CurrentItemType() const;
    bool UseItem();

    // Dealing.
    void GenerateShooter(bool startGame, bool isChangeBallState);
    void CheckRemainShooter();
    // The player's swap of the launcher and the second bubble.
    void BallChange();
    // Counts the shot for the rocket gauge, then deals the next shooter.
    void CheckBooster();
    // The back of the queue, filled only by boosters pushed in front; the records the queue
    // showed when an item was armed; the booster push and the look of a queued booster.
    engine::Ref<engine::GameObject> thirdPosition;
    engine::Ref<engine::GameObject> fourthPosition;
    engine::Ref<BubbleHandler> thirdShooter;
    engine::Ref<BubbleHandler> fourthShooter;
    float thirdScale = 0.7f;
    float fourthScale = 0.6f;
    std::optional<Data::Bubble> shooterBubble;
    std::optional<Data::Bubble> nextShooterBubble;
    std::optional<Data::Bubble> thirdShooterBubble;
    std::optional<Data::Bubble> fourthShooterBubble;
    void SetReadyEffect(BubbleHandler* bubble, bool isActive);
    // A charged rocket into the front of the queue; one more "rocket" in the wallet when
    // a free rocket is already held.
    void SetRocketShooter();
    engine::Routine CoCreateComboShooter(bool isRocket, bool isChangeBallState);
    // Flies a copy of a dropped bubble to the bomb gauge and fills it.
    engine::Routine CoChargeBooster(BubbleHandler* handler);

    static bool IsColorType(int type) { return BubbleKinds::IsColorType(type); }
    static bool IsDestroyType(int type) { return BubbleKinds::IsDestroyType(type); }
    static bool IsMatchableWithoutColor(int type) { return BubbleKinds::IsMatchableWithoutColor(type); }
    static bool IsAroundMatchBubble(int type) { return BubbleKinds::IsAroundMatchBubble(type); }
    static bool IsSpecialBubble(int type) { return BubbleKinds::IsSpecialBubble(type); }
    static bool IsCoverType(int type) { return BubbleKinds::IsCoverType(type); }
    static bool IsCreatorType(int type) { return BubbleKinds::IsCreatorType(type); }
    static bool IsChargingBubble(int type) { return BubbleKinds::IsChargingBubble(type); }
    static bool IsItemBubble(int type) { return BubbleKinds::IsItemBubble(type); }
    static bool IsRainbowBubble(int type) { return BubbleKinds::IsRainbowBubble(type); }
    static bool IsLightningBubble(int type) { return BubbleKinds::IsLightningBubble(type); }
    static bool IsBombBubble(int type) { return BubbleKinds::IsBombBubble(type); }
    static bool IsRocketBubble(int type) { return BubbleKinds::IsRocketBubble(type); }

    // A board bubble touching a rotating board's edge knocks itself off at its cell, then
    // whatever no longer hangs falls.
    virtual void DestroyByWall(int x, int y);
    virtual void Drop2();
    // Rotating boards: the guide and path inside the closed box, and the board's turn.
    engine::Coroutine rotateRoutine;  // the turn under way; a new landing stops it
    void SpinnerDirectionMove(BubbleHandler* aimed);
    void SetDestPositionForSpinner(BubbleHandler* aimed);
    // Starts the board's turn for a shot that last struck the box at hitWallPos; the angle.
    float Rotate(engine::Vector3 hitWallPos, engine::Vector3 direction);
    engine::Routine CoRotate(float rotation, std::function<void()> callback = nullptr);
    // Sets the board's angle for the current time; whether the turn is complete.
    bool UpdateRotation(float initialAngle, float totalRotation, float initialTime, float speedUpTime);

    void Update() override;

    static void Reflect(engine::TypeBuilder<PuzzleCtrl>& t);

private:
    void InitInfo();
    void InitShooter();
    void InitBoard();
    void StopLevelRoutines();
    engine::Routine CoGenerateBoard(bool isAddRocket);
    void GenerateBoard();
    void CompleteLoad(bool isAddRocket);
    engine::Routine CoBoardPosition(bool isStart, FloatCallback returnTime);
    // A rotating board's centre bubble, once the start slide is over: off the pivot.
    void HoldCentreStill();
    engine::Routine CoPump();
    void RestartPump();

    void MouseTouch();
    // Whether the pointer is over the play area's collider, with no control in front.
    bool IsPointerOnPlayArea() const;
    // Notes whether a touch pressed this frame began on the play area.
    void NotePress();
    void SetShine();
    void DirectionMove(BubbleHandler* aimed);
    void SetDestPosition(BubbleHandler* aimed);
    void HideGuide();
    bool IsGuideShowing() const;

    // The sprite of guide dot i for the aimed shooter (none: the plain line).
    std::string GuideDotSprite(const BubbleHandler* aimed, int i) const;
    // A rocket points along the aim: its turn about z, in degrees.
    static float RocketAngle(engine::Vector3 aim);

    void Shoot();
    engine::Routine CoShoot(float time);
    void Park();
    void BounceBubbles();
    void Bounce(engine::GameObject* go, engine::Vector3 offset, float offsetFloat);

    void AnimateStep(const MatchResolution::Step& step);
    void CreditPop(BubbleHandler* piece, int points, bool isOutstanding);
    engine::Routine CoAnimateRemainCount(int changeCount);
    void GetUnlinkBubbles(const DropSearch::Unlinked& unlinked);
    void LandFallen(BubbleHandler* piece, int points, bool fromNormal);
    engine::Routine CoClearAnimation();
    engine::Routine CoExecuteFail();
    void EndGame();
    void AddScore(int points);
    void ShowScore();

    BubbleHandler* CreateShooter(bool startGame, const std::vector<int>& colors, bool isChangeBallState);
    BubbleHandler* CreateNextShooter(bool startGame, const std::vector<int>& colors);
    void ArmItem(BubbleType kind, bool isActiveCancle);
    // The saved records of the launcher, second, third and fourth slot, in that order.
    std::array<std::optional<Data::Bubble>*, 4> SavedQueue();
    void CreateItemShooter(const Data::Bubble& initShooter, bool isActiveCancle);
    static void Spend(const std::string& id);
    BubbleHandler* TakeQueueBubble(const std::string& name, int color, engine::GameObject* slot, float scale);
    // Shows or hides a queue bubble by the moves left. A piece loses its look when it is
    // deactivated, so one shown again is set up anew from its record.
    void ShowQueueBubble(BubbleHandler* piece, bool isShown);
    void GiveBack(engine::Ref<BubbleHandler>& piece);

    static std::string BounceId(const engine::GameObject* go);

    GAMESTATE state = GAMESTATE::PENDING;
    GamePump* pump = nullptr;
    // Every turn of this level runs under this number; a routine of an earlier level
    // that outlives a reload sees a different one and leaves the board alone.
    int levelGeneration = 0;
    bool guideShown = false;  // stands for the first guide dot when the layout has none
    bool isPressOnPlayArea = false;  // the touch held or just released began on the play area
    // An item was fired: the next deal brings the hidden queue back instead of dealing.
    bool isItemFired = false;
    // Pieces off the board whose pop or fall is still running.
    std::vector<engine::Ref<BubbleHandler>> inFlight;
    // Rocket launches still playing beside the controller.
    std::vector<engine::Ref<engine::GameObject>> launches;
};
