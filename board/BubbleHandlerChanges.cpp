// The changes of a resting bubble piece: new colours from a paint bubble, a water
// balloon or a morph, the turn kinds that alternate every shot, the look of a cover a
// creator has just laid and the wing beat of a moving creator.
#include <algorithm>

#include "board/BubbleHandler.h"
#include "board/CrashEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "framework/ZVPool.h"
#include "framework/ZVSoundHelper.h"

namespace {

const engine::Color opaque{1, 1, 1, 1};
const engine::Color faded{1, 1, 1, 120 / 255.0f};
constexpr float turnSeconds = 0.33f;

// After a wait the piece may have gone back to the pool, or been taken again for
// another record; either way the change is no longer its own.
bool StillServes(const engine::Ref<BubbleHandler>& self, const std::shared_ptr<Data::Bubble>& record) {
    return self && record && self->Serves(record) && self->gameObject()->activeSelf();
}

bool IsKind(int t, BubbleType kind) { return t == static_cast<int>(kind); }

void RemoveFirst(std::vector<int>& list, int value) {
    if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}

// An entry at a uniformly drawn index; the fallback when there is none to draw.
int Draw(const std::vector<int>& list, int fallback) {
    if (list.empty()) return fallback;
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

engine::Routine BubbleHandler::CoChangePaintBubble(float offsetTime, std::vector<int> _colors) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    std::vector<int> colors = std::move(_colors);
    if (offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    if (!StillServes(self, record)) co_return;

    const int a = record->c;
    int b = a / 10;
    if (a > 9) {
        if (colors.size() > 2) RemoveFirst(colors, b);
        b = Draw(colors, b);
        RemoveFirst(colors, b);
    }
    if (colors.size() > 1) RemoveFirst(colors, a % 10);
    const int n = Draw(colors, a % 10);
    // Only a list too short to offer two colours can draw the same one twice.
    record->c = a > 9 && b != n ? (b < n ? b + 10 * n : n + 10 * b) : n;

    if (auto* effect = ZVPool::GetItem<PaintChangeHandler>("PaintChange", transform())) {
        effect->transform()->SetLocalPosition({0, 0, -1});
        effect->StartAnimation();
    }
    if (!IsKind(record->t, BubbleType::Normal)) co_return;
    // The overlay of a half that is gone would otherwise stay.
    if (record->c <= 9 && sprite2) sprite2->SetEnabled(false);
    SetNormal();
}

engine::Routine BubbleHandler::CoChangeWaterballoonBubble(float offsetTime, int color) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    if (record) record->c = color;
    if (offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    if (!StillServes(self, record)) co_return;
    if (auto* effect = ZVPool::GetItem<PaintChangeHandler>("PaintChange", transform())) {
        effect->transform()->SetLocalPosition({0, 0, -1});
        effect->StartAnimation();
    }
    SetData(record, BubbleState::Stay);
}

engine::Routine BubbleHandler::CoChangeMorphBubble(float offsetTime, int color) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    if (record) record->c = color;
    if (offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    if (!StillServes(self, record) || !bubbleIn) co_return;
    engine::Tween::Scale(bubbleIn->transform(), engine::Vector3{0, 0, 0}, 0.2f);
    co_yield engine::WaitForSeconds{0.2f};
    if (!StillServes(self, record) || !bubbleIn) co_return;
    const std::string name = ColorSprite(color);
    if (!name.empty()) bubbleIn->SetSprite(name);
    engine::Tween::Scale(bubbleIn->transform(), engine::Vector3{1, 1, 1}, 0.1f);
}

engine::Routine BubbleHandler::CoChangeGhostBubble(float offsetTime) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    if (!record) co_return;
    // The board sees the new kind at once: a ghost going away can no longer be hit.
    if (IsKind(record->t, BubbleType::GhostEnable)) record->t = static_cast<int>(BubbleType::GhostDisable);
    else if (IsKind(record->t, BubbleType::GhostDisable)) record->t = static_cast<int>(BubbleType::GhostEnable);
    else co_return;
    if (offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    if (!StillServes(self, record) || !sprite) co_return;
    const bool away = IsKind(record->t, BubbleType::GhostDisable);
    sprite->color = away ? opaque : faded;
    engine::Tween::Color(sprite.get(), away ? faded : opaque, 0.3f);
}

engine::Routine BubbleHandler::CoChangeSpikeBubble(float offsetTime) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    if (offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    if (!StillServes(self, record)) co_return;
    if (IsKind(record->t, BubbleType::SpikeEnable)) record->t = static_cast<int>(BubbleType::SpikeDisable);
    else if (IsKind(record->t, BubbleType::SpikeDisable)) record->t = static_cast<int>(BubbleType::SpikeEnable);
    const bool awake = IsKind(record->t, BubbleType::SpikeEnable);
    PlayAnimator(awake ? "awake" : "sleep");
    co_yield engine::WaitForSeconds{turnSeconds};
    if (!StillServes(self, record)) co_return;
    PlayAnimator(IsKind(record->t, BubbleType::SpikeEnable) ? "awakeIdle" : "sleepIdle");
}

engine::Routine BubbleHandler::CoChangeFrogBubble(float offsetTime) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    if (offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    if (!StillServes(self, record)) co_return;
    const bool wasOpen = IsKind(record->t, BubbleType::FrogOpen);
    record->t = static_cast<int>(wasOpen ? BubbleType::FrogClose : BubbleType::FrogOpen);
    PlayAnimator(wasOpen ? "close" : "open");
    co_yield engine::WaitForSeconds{turnSeconds};
    if (!StillServes(self, record)) co_return;
    PlayAnimator(IsKind(record->t, BubbleType::FrogOpen) ? "idleOpen" : "idleClose");
}

engine::Routine BubbleHandler::CoChangePlusMinusBubble(float offsetTime) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    if (offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    if (!StillServes(self, record)) co_return;
    const auto now = IsKind(record->t, BubbleType::PlusTurn) ? BubbleType::MinusTurn : BubbleType::PlusTurn;
    record->t = static_cast<int>(now);
    if (!sprite) co_return;
    engine::Tween::Scale(sprite->transform(), engine::Vector3{0, 0, 0}, 0.2f);
    co_yield engine::WaitForSeconds{0.2f};
    if (!StillServes(self, record) || !sprite) co_return;
    sprite->SetSprite(KindSprite(static_cast<BubbleType>(record->t)));
    engine::Tween::Scale(sprite->transform(), engine::Vector3{1, 1, 1}, 0.1f);
}

void BubbleHandler::AnimationCreateCover(BubbleType kind) {
    if (kind == BubbleType::Honey) {
        if (auto* g = PlaceHitEffect("HoneyCrash", false))
            if (auto* effect = g->GetComponent<HoneyCrashHandler>()) effect->Play();
        ZVSoundHelper::Play("layer_honey");
        return;
    }
    if (engine::GameObject* g = Attach("LadybugBubble", {0, 0, -1}))
        if (auto* effect = g->GetComponent<LadybugBubbleHandler>()) effect->Play();
    ZVSoundHelper::Play("layer_leaf");
}

engine::Routine BubbleHandler::CoAnimationMoveCreator(float delay) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    engine::Ref<engine::Animator> wings = animator;
    if (wings) wings->SetBool("fly", true);
    if (delay > 0) co_yield engine::WaitForSeconds{delay};
    // The animator belongs to this creator only while it still serves its record.
    if (wings && StillServes(self, record) && animator.get() == wings.get()) wings->SetBool("fly", false);
}
