#pragma once
// One bubble piece: every bubble, cover and creator on the board, the shot and the
// queued shots. A pooled object ("Bubble") that builds its look from a shared
// placement record: the record is the board's, so colour or kind changes made
// through the piece are seen by the board and the puzzle.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/BubbleState.h"
#include "board/Point.h"
#include "board/BubbleType.h"
#include "data/Bubble.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/CircleCollider.h"
#include "engine/routine/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ZVRecycler.h"

class CopyShineHandler;
class TailParticleHandler;

class BubbleHandler : public ZVRecycler {
public:
    // Look tables, the same for every piece.
    static const std::map<BubbleType, std::string> _bubbleName;
    static const std::map<BubbleType, engine::Vector3> _animatorPosition;
    static const std::map<BubbleType, engine::Vector3> _animatorScale;
    static const std::array<std::string, 6> bubbleName;
    static const std::array<std::string, 6> bubbleName2;
    static const std::array<std::string, 6> bubbleFusionName;
    static const std::array<std::string, 6> bubbleGhostName;
    static const std::array<std::string, 3> bubbleWoodName;
    static const std::array<std::string, 2> bubblePinataName;
    static const std::array<std::string, 5> bubbleRubberDuckName;

    std::shared_ptr<Data::Bubble> bubbleInfo;
    BubbleState state = BubbleState::Stay;
    engine::Ref<engine::Behaviour> spriteAnimator;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::SpriteRenderer> sprite2;
    engine::Ref<engine::SpriteRenderer> bubbleIn;
    engine::Ref<engine::CircleCollider> collider;
    engine::Ref<CopyShineHandler> copyShine;
    engine::Ref<engine::ParticleSystem> smokeParticle;
    engine::Ref<engine::ParticleSystem> cloudDeathParticle;
    engine::Ref<engine::GameObject> etc;
    bool isComboBubble = false;
    int dropScore = 0;
    int matchScore = 0;
    int matchedColor = -1;
    std::string objname;
    engine::Ref<BubbleHandler> hitBubble;
    float effectTime = 0;
    engine::Ref<TailParticleHandler> tailParticle;
    engine::Ref<engine::Transform> parent;
    bool isSpinner = false;
    bool isCenterBubble = false;
    float prevAngle = -1000;

    // Sets the piece up from a record it then shares; the state argument only picks a hit look.
    void SetData(std::shared_ptr<Data::Bubble> _bubbleInfo, BubbleState _state);
    // Rebuilds the look and scores from the current record.
    void DoDataExchange();
    // Plain looks again, attachments destroyed.
    void InitBubble();

    int GetPopScore() const { return matchScore; }
    int GetDropScore() const { return dropScore; }
    // Hands the attached animator over: no later reset of this piece destroys it.
    engine::Animator* GetAnimator();
    void PlayAnimator(const std::string& clip);
    void AnimationShake() { PlayAnimator("shake"); }

    void StartTail();
    // The large trail of a booster shot; nothing when a trail is already there.
    void StartShooterComboTail();
    void StopTail();
    bool HasTail() const { return static_cast<bool>(tailParticle); }
    void PlaySmoke();

    void SetLegoRotate();
    void SetArrangePosition();

    // Hit looks; the set-up plays them for the state arguments Copy, Wood and Pinata.
    void AnimationCopy();
    void AnimationWood();
    void AnimationPinata();
    void AnimationIron();
    void SetCopyShine();

    // The kind and code of the record; -1 without one.
    int Kind() const { return bubbleInfo ? bubbleInfo->t : -1; }
    int ColorCodeOf() const { return bubbleInfo ? bubbleInfo->c : -1; }
    // The sprite lookups of the set-up: a code outside a table asserts and gives no name.
    static std::string KindSprite(BubbleType kind);
    static std::string ColorSprite(int c);

    // Reports a pop, fall or flight: the piece (none once it has gone back to the pool
    // or been reused) and the points it earned.
    using PointCallback = std::function<void(BubbleHandler*, int)>;

    // Pops: run by the caller on its own object. Each completes the piece's bounce, waits
    // offsetTime, shows its effect and reports at the end of that frame; none gives the
    // piece back to the pool.
    engine::Routine CoAnimationMatch(BubbleType hitType, float offsetTime, int soundIndex, bool isScore, int matchColor,
                                     PointCallback returnPoint);
    engine::Routine CoAnimationSpecialMatch(float offsetTime, Point point, bool isScore, PointCallback returnPoint);
    engine::Routine CoAnimationCloud(float offsetTime, Point point, int soundIndex, bool isScore, PointCallback returnPoint);
    engine::Routine CoAnimationLeaves(float offsetTime, Point point, int soundIndex, bool isScore, PointCallback returnPoint);
    engine::Routine CoAnimationHoney(float offsetTime, Point point, int soundIndex, bool isScore, PointCallback returnPoint);
    engine::Routine CoAnimationWood(float offsetTime, Point point, int soundIndex, bool isScore, PointCallback returnPoint);
    engine::Routine CoAnimationPinata(float offsetTime, Point point, int soundIndex, bool isScore, PointCallback returnPoint);
    engine::Routine CoAnimationBeachBall(float offsetTime, Point point, int soundIndex, bool isScore,
                                         PointCallback returnPoint);
    engine::Routine CoAnimationIron(float offsetTime, Point point, int soundIndex, bool isScore, PointCallback returnPoint);
    engine::Routine CoAnimationCoverMatch(float offsetTime, Point point, bool isScore, PointCallback returnPoint);
    engine::Routine CoAnimationEtc(float offsetTime, bool isScore, PointCallback returnPoint);
    // Changes of a resting piece, a creator's new cover and its flight; run by the caller.
    // A list too short for the bubble (one colour, or two for two halves) keeps what it can't draw.
    engine::Routine CoChangePaintBubble(float offsetTime, std::vector<int> _colors);
    // Ghost, morph and splash change the record before their wait, the others after it.
    engine::Routine CoChangeWaterballoonBubble(float offsetTime, int color);
    engine::Routine CoChangeMorphBubble(float offsetTime, int color);
    engine::Routine CoChangeGhostBubble(float offsetTime);
    engine::Routine CoChangeSpikeBubble(float offsetTime);
    engine::Routine CoChangeFrogBubble(float offsetTime);
    engine::Routine CoChangePlusMinusBubble(float offsetTime);
    // The look of a cover a creator has just made, played on the new cover.
    void AnimationCreateCover(BubbleType kind);
    // The wing beat of a creator on its way to a new cell.
    engine::Routine CoAnimationMoveCreator(float delay);
    // Whether the piece still serves the record it had when a routine of it began.
    bool Serves(const std::shared_ptr<Data::Bubble>& record) const { return bubbleInfo == record; }
    // The text id under which a landing shot nudges this piece.
    std::string BounceId() const;

    // Falls from where the piece hung to its landing point with the falling sparkle, then
    // fades, shows and reports its drop points (none while the puzzle is still pending).
    // The piece stays out, transparent, for the callback to give back.
    engine::Routine CoAnimationDrop(float offsetTime, float animationTime, engine::Vector3 from, engine::Vector3 to,
                                    Point point, PointCallback returnPoint);
    // End of a won level: a queue bubble's bonus flight (2500 points for a bomb or rocket,
    // else 500) and the freed centre of a rotating board. The indices are not read.
    engine::Routine CoClearAnimation(int soundIndex, int clearIndex, PointCallback returnPoint);
    engine::Routine CoAnimationClearSpinnerBubble(PointCallback returnPoint);
    // A winged bubble's or its wings' flight to the record's cell along a path in the
    // board's frame: 0.4 s still, 0.6 s on the way, then state Stay. The wings fly one
    // unit in front of their bubble.
    engine::Routine CoFly(std::vector<engine::Vector3> path);
    // Fades a sprite to transparent white with the default easing.
    static void FadeOut(const engine::Ref<engine::SpriteRenderer>& target, float duration);
    // Queue pieces growing into view to scale times the cell size, and shrinking away;
    // neither touches the piece after its wait, and both call back at the end.
    engine::Routine CoAppearBubble(std::function<void()> callback, float scale);
    engine::Routine CoDisappearBubble(std::function<void()> callback);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // A rotating board's edge: a resting board bubble touching the "mask" is knocked off.
    void OnContactBegin(engine::Collider* mine, engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<BubbleHandler>& t);

private:
    void SetNormal();
    void SetFusion();
    void SetGhost();
    void SetMorph();
    void SetPlus();
    void SetMinus();
    void SetPaint();
    void SetBomb();
    void SetRocket();
    void SetLightning();
    void SetRainbow();
    void SetWood();
    void SetBeachball();
    void SetPinata();
    void SetCloud();
    void SetHoney();
    void SetSpike();
    void SetSleepySpike();
    void SetWaterBomb();
    void SetSpinner();
    void SetRope();
    void SetWing();
    void SetCreateBee();
    void SetCreateLadybird();
    void SetRubberDuck();
    void SetLego();
    void SetFrog();
    void BuildLook();

    void InitBubbleInObj();
    void InitSpriteObj();
    void InitBombObj();
    void InitCopyShineObj();
    void InitEtcObj();
    void InitAnimatorObj();

    void ShowSprite(const std::string& name);
    void ShowInnerDisc();
    // A template from the pool under this piece, placed as every attachment is.
    engine::GameObject* Attach(const std::string& templateName, engine::Vector3 localPosition);
    void AttachEtc(const std::string& templateName);
    void AttachAnimator(const std::string& templateName, const std::string& idleClip);
    // A hit effect under the piece's parent at its position, 5 units nearer the viewer.
    engine::GameObject* PlaceHitEffect(const std::string& templateName, bool parentKeepingPosition);
    // A crash effect placed as a hit effect is, then played.
    void PlayCrash(const std::string& templateName, bool parentKeepingPosition);

    engine::Routine CoCloudAnimation();
    // The common frame of the plain pops: hide, optional crash effect and sound, extra wait;
    // the score label beside the board instead of under the puzzle's effect parent.
    engine::Routine CoHidePop(float offsetTime, bool isScore, bool hide, std::function<void()> crash, std::string sound,
                              float extraWait, bool labelBesideBoard, PointCallback returnPoint);
    std::string CloudTweenId() const;
    void StopCloudWobble();
};
