/*
 * Dresses a pooled piece for its record and strips it again when it is put away. SetData stores
 * the record, then DoDataExchange resets parts and attachments, builds the new look and reads the
 * scores, and only then does an entrance effect play. The same reset runs in OnDisable, so tracked
 * attachments do not follow a piece into its next use. Attachments hang under the piece and are
 * held by handles; hit effects hang beside it and are not. On a rotating board Update turns pieces
 * back upright.
 */
#include "board/BubbleHandler.h"

#include "board/BubbleColor.h"
#include "board/BubbleScore.h"
#include "board/Coordinate.h"
#include "board/CrashEffects.h"
#include "board/PooledEffects.h"
#include "data/DataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/ZVPool.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/PuzzleCtrl.h"

ENGINE_REGISTER(BubbleHandler, ZVRecycler, "BubbleHandler")

using Zorvane::Diagnostics::Debugger;

namespace {

bool IsKind(int t, BubbleType kind) { return t == static_cast<int>(kind); }

// Attachments are hidden at once and removed at the end of the frame.
void DestroyAttachment(engine::GameObject* g) {
    if (!g) return;
    g->SetActive(false);
    engine::Destroy(g);
}

struct LegoTurn {
    int levelNumber;
    Point cell;
    float angle;
};

// Blocks that some rotating boards show turned, by level and board cell.
constexpr LegoTurn legoTurns[] = {
    {39, {5, 10}, -60}, {39, {5, 11}, -60}, {39, {6, 12}, -60}, {39, {6, 13}, -60}, {39, {7, 14}, -60},
    {39, {13, 10}, 60}, {39, {12, 11}, 60}, {39, {12, 12}, 60}, {39, {11, 13}, 60}, {39, {11, 14}, 60},
    {49, {7, 11}, -60}, {49, {6, 12}, -60}, {49, {10, 11}, 60}, {49, {12, 12}, 60},
};

int CurrentLevelNumber() {
    auto data = Root::Data();
    return data && data->currentLevel ? data->currentLevel->levelNumber : -1;
}

}  // namespace

void BubbleHandler::Reflect(engine::TypeBuilder<BubbleHandler>& t) {
    t.Field("sprite", &BubbleHandler::sprite)
        .Field("sprite2", &BubbleHandler::sprite2)
        .Field("bubbleIn", &BubbleHandler::bubbleIn)
        .Field("collider", &BubbleHandler::collider)
        .Field("smokeParticle", &BubbleHandler::smokeParticle)
        .Field("cloudDeathParticle", &BubbleHandler::cloudDeathParticle)
        .Field("isComboBubble", &BubbleHandler::isComboBubble);
}

// _state only picks the entrance effect; the piece's own state becomes Stay whatever is passed.
// Put the piece under its board before calling, because the parent is remembered here and hit
// effects are hung on it.
void BubbleHandler::SetData(std::shared_ptr<Data::Bubble> _bubbleInfo, BubbleState _state) {
    // Without a record there is nothing to build a look from.
    if (!_bubbleInfo) {
        Debugger::Assert(false, "BubbleHandler _bubbleInfo != null");
        return;
    }
    const bool gone = !gameObject() || gameObject()->IsDestroying();
    if (gone) Debugger::Assert(false, "(SetData) bubble is null");
    if (PuzzleCtrl* pc = Coordinate::PC.get()) isSpinner = pc->isSpinner;
    if (gone) return;

    parent = transform()->parent();
    bubbleInfo = std::move(_bubbleInfo);
    state = BubbleState::Stay;
    DoDataExchange();

    switch (_state) {
        case BubbleState::Copy: AnimationCopy(); break;
        case BubbleState::Wood: AnimationWood(); break;
        case BubbleState::Pinata: AnimationPinata(); break;
        default: break;
    }
}

void BubbleHandler::DoDataExchange() {
    InitBubble();
    StopTail();
    if (!bubbleInfo) return;

    // A piece reused from a rotating board must not keep counting as its centre.
    isCenterBubble = false;
    if (collider) {
        // On a rotating board the collider starts on; on a normal one it starts off, and
        // BubbleGrid::SetCollider enables it where a neighbouring cell is empty.
        if (isSpinner) collider->SetRadius(0.5f);
        collider->SetEnabled(isSpinner);
    }
    // Far outside a full turn, so the first Update finds the angle changed and sets the piece
    // upright.
    prevAngle = -1000;

    BuildLook();

    const int t = Kind();
    if (IsKind(t, BubbleType::Leaves) || IsKind(t, BubbleType::PlusTurn) || IsKind(t, BubbleType::MinusTurn) ||
        IsKind(t, BubbleType::FrogOpen) || IsKind(t, BubbleType::FrogClose) || IsKind(t, BubbleType::Wing))
        SetArrangePosition();

    // The kind indexes both tables directly, so a new kind needs an entry in each.
    matchScore = BubbleScore::matchScore[t];
    dropScore = BubbleScore::dropScore[t];
    effectTime = 0;
    matchedColor = ColorCode::MatchedColor(bubbleInfo->c);
}

void BubbleHandler::InitBubble() {
    transform()->SetLocalEulerAngles({0, 0, 0});
    InitBubbleInObj();
    InitSpriteObj();
    InitBombObj();
    InitCopyShineObj();
    InitEtcObj();
    InitAnimatorObj();
}

void BubbleHandler::InitBubbleInObj() {
    if (!gameObject()) Debugger::Assert(false, "(InitBubbleInObj) bubble is null");
    if (bubbleIn) bubbleIn->SetEnabled(false);
}

void BubbleHandler::InitSpriteObj() {
    if (!gameObject()) Debugger::Assert(false, "(InitSpriteObj) bubble is null");
    // A cloud set up as another kind must stop wobbling.
    StopCloudWobble();
    // Applied after the wobble has stopped, since ending a tween can still write to the sprite.
    // sprite2 lies at -0.1 and bubbleIn at 0.2, on either side of the sprite.
    const std::pair<engine::SpriteRenderer*, engine::Vector3> parts[] = {
        {sprite.get(), {0, 0, 0}}, {sprite2.get(), {0, 0, -0.1f}}, {bubbleIn.get(), {0, 0, 0.2f}}};
    for (auto [renderer, position] : parts) {
        if (!renderer) continue;
        renderer->color = engine::Color::white();
        engine::Transform* t = renderer->transform();
        t->SetLocalEulerAngles({0, 0, 0});
        t->SetLocalScale({1, 1, 1});
        t->SetLocalPosition(position);
        renderer->SetEnabled(false);
    }
}

void BubbleHandler::InitBombObj() {
    if (!gameObject()) Debugger::Assert(false, "(InitBombObj) bubble is null");
    if (spriteAnimator) DestroyAttachment(spriteAnimator->gameObject());
    spriteAnimator = nullptr;
}

void BubbleHandler::InitCopyShineObj() {
    if (!gameObject()) Debugger::Assert(false, "(InitCopyShineObj) bubble is null");
    if (copyShine) DestroyAttachment(copyShine->gameObject());
    // Clearing the handle matters: the object lives until the end of the frame, and SetCopyShine
    // would take it for a shine still in place.
    copyShine = nullptr;
}

void BubbleHandler::InitEtcObj() {
    if (etc) DestroyAttachment(etc.get());
    etc = nullptr;
}

// An animator handed out by GetAnimator is no longer in the handle, so this reset leaves it alone.
void BubbleHandler::InitAnimatorObj() {
    if (animator) DestroyAttachment(animator->gameObject());
    animator = nullptr;
}

engine::GameObject* BubbleHandler::Attach(const std::string& templateName, engine::Vector3 localPosition) {
    engine::GameObject* g = ZVPool::GetItem(templateName, transform());
    if (!g) return nullptr;
    engine::Transform* t = g->transform();
    // The angle is set in scene terms, the scale and position relative to the piece, so an
    // attachment starts upright even on a turned piece.
    t->SetEulerAngles({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition(localPosition);
    return g;
}

void BubbleHandler::AttachEtc(const std::string& templateName) { etc = Attach(templateName, {0, 0, -1}); }

void BubbleHandler::AttachAnimator(const std::string& templateName, const std::string& idleClip) {
    engine::GameObject* g = Attach(templateName, {0, 0, -0.1f});
    if (!g) return;
    animator = g->GetComponent<engine::Animator>();
    if (animator) animator->Play(idleClip);
    else Debugger::LogError(templateName + " has no animator");
}

// Hands the animator over: the piece forgets it, a second call returns none, and PlayAnimator does
// nothing until another is attached. The caller has to see to its removal.
engine::Animator* BubbleHandler::GetAnimator() {
    engine::Animator* handed = animator.get();
    animator = nullptr;
    return handed;
}

void BubbleHandler::PlayAnimator(const std::string& clip) {
    if (animator) animator->Play(clip);
}

void BubbleHandler::SetArrangePosition() {
    if (!bubbleInfo || !sprite) return;
    const bool xEven = bubbleInfo->x % 2 == 0;
    const bool yEven = bubbleInfo->y % 2 == 0;
    // Cell (4, 7) has an even column and an odd row and gets -0.01. Touching cells differ in
    // column parity within a row and in row parity between rows, so two neighbours never share a
    // depth and overlapping sprites keep a fixed order.
    const float z = xEven ? (yEven ? -0.03f : -0.01f) : (yEven ? -0.02f : 0.0f);
    sprite->transform()->SetLocalPosition({0, 0, z});
}

// In level 39 the block at (6, 12) gets -60 degrees. A cell that is not in the table gets 0, which
// also undoes a turn from earlier use.
void BubbleHandler::SetLegoRotate() {
    float angle = 0;
    if (bubbleInfo) {
        const int level = CurrentLevelNumber();
        const Point cell{bubbleInfo->x, bubbleInfo->y};
        for (const auto& turn : legoTurns)
            if (turn.levelNumber == level && turn.cell == cell) angle = turn.angle;
    }
    transform()->SetEulerAngles({0, 0, angle});
}

void BubbleHandler::StartTail() {
    if (!tailParticle) {
        tailParticle = ZVPool::GetItem<TailParticleHandler>("Tail", transform());
        if (tailParticle) {
            tailParticle->transform()->SetLocalPosition({0, 0, 0.1f});
            tailParticle->transform()->SetLocalScale({1, 1, 1});
        }
    }
    // Also runs on a tail already there, so the old trail does not stretch into the new flight.
    if (tailParticle) tailParticle->Clear();
}

void BubbleHandler::StartShooterComboTail() {
    // Unlike StartTail, this leaves an existing tail untouched, so the growth to double size is
    // not started twice.
    if (tailParticle) return;
    tailParticle = ZVPool::GetItem<TailParticleHandler>("Tail", transform());
    if (!tailParticle) return;
    engine::Transform* t = tailParticle->transform();
    t->SetLocalPosition({0, 0, 0.1f});
    t->SetLocalScale({1, 1, 1});
    engine::Tween::Scale(t, engine::Vector3{2, 2, 2}, 0.5f);
}

void BubbleHandler::StopTail() {
    if (tailParticle) engine::Destroy(tailParticle->gameObject());
    tailParticle = nullptr;
}

void BubbleHandler::PlaySmoke() {
    if (!smokeParticle) return;
    engine::GameObject* copy = engine::Instantiate(smokeParticle->gameObject(), transform());
    if (!copy) return;
    copy->SetActive(true);
    copy->transform()->SetLocalPosition({0, 0, -5});
    if (auto* ps = copy->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// The effect is hung beside the piece, not under it, so it plays on when the piece is put away.
// With parentKeepingPosition it is taken without a parent and attached afterwards with its scene
// size kept; otherwise it goes straight under the board and is subject to the board's scale.
engine::GameObject* BubbleHandler::PlaceHitEffect(const std::string& templateName, bool parentKeepingPosition) {
    // A piece off any board (a queue bubble) leaves its effect where it stands.
    engine::Transform* under = parent ? parent.get() : transform()->parent();
    engine::GameObject* g = ZVPool::GetItem(templateName, parentKeepingPosition ? nullptr : under);
    if (!g) return nullptr;
    if (parentKeepingPosition) g->transform()->SetParent(under, true);
    g->transform()->SetPosition(transform()->position() + engine::Vector3{0, 0, -5});
    return g;
}

void BubbleHandler::PlayCrash(const std::string& templateName, bool parentKeepingPosition) {
    if (auto* g = PlaceHitEffect(templateName, parentKeepingPosition))
        if (auto* effect = g->GetComponent<CrashEffectHandler>()) effect->Play();
}

void BubbleHandler::AnimationCopy() {
    PlayCrash("CopyCracker", false);
    ZVSoundHelper::Play("bubble_copy");
}

void BubbleHandler::AnimationWood() {
    if (auto* g = PlaceHitEffect("WoodCrash", false))
        if (auto* effect = g->GetComponent<WoodCrashHandler>()) effect->Play(true);
}

void BubbleHandler::AnimationPinata() { PlayCrash("PinataBubbleCrash", true); }

void BubbleHandler::AnimationIron() { PlayCrash("IronCrash", false); }

void BubbleHandler::SetCopyShine() {
    // One shine at a time: repeated calls do nothing until a reset clears the handle.
    if (copyShine) return;
    copyShine = ZVPool::GetItem<CopyShineHandler>("CopyShine", transform());
    if (copyShine) copyShine->transform()->SetPosition(transform()->position() + engine::Vector3{0, 0, -5});
}

std::string BubbleHandler::CloudTweenId() const { return std::to_string(gameObject()->GetInstanceID()) + "Cloud"; }

void BubbleHandler::StopCloudWobble() {
    // Both steps are needed: the coroutine may still be waiting and would start a wobble later,
    // while a wobble already running loops until killed.
    StopCoroutine("CoCloudAnimation");
    engine::Tween::Kill(CloudTweenId(), true);
}

engine::Routine BubbleHandler::CoCloudAnimation() {
    co_yield engine::WaitForSeconds{engine::Random::Range(0.1f, 1.2f)};
    if (!sprite) co_return;
    engine::Transform* t = sprite->transform();
    // The loop swings from 5 to -5 degrees and back in 2.4 seconds. Starting at 5 lets each
    // restart meet the end of the last round without a jump.
    t->SetLocalEulerAngles({0, 0, 5});
    engine::Tween::Sequence()
        .SetId(CloudTweenId())
        .SetLoops(-1, engine::LoopType::Restart)
        .Insert(0, engine::Tween::LocalRotate(t, {0, 0, -5}, 1.2f).SetEase(engine::Ease::InOutQuad))
        .Insert(1.2f, engine::Tween::LocalRotate(t, {0, 0, 5}, 1.2f).SetEase(engine::Ease::InOutQuad))
        .Insert(0, engine::Tween::Scale(t, engine::Vector3{1, 0.9f, 1}, 0.6f))
        .Insert(0.6f, engine::Tween::Scale(t, engine::Vector3{1, 1, 1}, 0.6f))
        .Insert(1.2f, engine::Tween::Scale(t, engine::Vector3{1, 0.9f, 1}, 0.6f))
        .Insert(1.8f, engine::Tween::Scale(t, engine::Vector3{1, 1, 1}, 0.6f))
        .Play();
}

void BubbleHandler::OnEnable() { isSpinner = false; }

void BubbleHandler::OnDisable() {
    engine::Tween::Kill(CloudTweenId(), true);
    for (const auto& part : {sprite, sprite2, bubbleIn}) {
        if (!part) continue;
        engine::Tween::CompleteTarget(part.get());
        engine::Tween::CompleteTarget(part->transform());
    }
    engine::Tween::CompleteTarget(transform());
    // Comes after the tweens are completed, because that writes their end values and the reset
    // must have the last word.
    InitBubble();
    StopTail();
}

void BubbleHandler::Update() {
    PuzzleCtrl* pc = Coordinate::PC.get();
    if (!pc || isCenterBubble || !pc->isSpinner) return;
    // Lego blocks keep the angle SetLegoRotate gave them, and the piece named shooter is left
    // alone too.
    if (IsKind(Kind(), BubbleType::Lego) || objname == "shooter") return;
    if (!pc->spinnerCenter) return;
    const float angle = pc->spinnerCenter->transform()->eulerAngles().z;
    // While the board rests nothing is written, so a piece turned by other code stays turned until
    // the board's angle changes.
    if (angle == prevAngle) return;
    prevAngle = angle;
    // Pieces stay exactly upright while the board turns under them.
    transform()->SetEulerAngles({0, 0, 0});
}
