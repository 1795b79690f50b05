/*
 * Two things run side by side: a coroutine that keeps turning the object, and a blink cycle driven
 * from Update. Update adds up the rest time in waited, then starts Blink and raises animating,
 * which holds Update back until the blink completes. Blink and FadeOut share one tween id and each
 * kills what runs under it, so the two never pull at the arrows together.
 */
#include "ui/ChangeShine.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(ChangeShine, engine::Behaviour, "ChangeShine")

namespace {

constexpr engine::Color kShown{1, 1, 1, 1};
constexpr engine::Color kHidden{1, 1, 1, 0};
constexpr float kRestSeconds = 1;
constexpr float kFadeSeconds = 1;
constexpr float kFadeOutAt = 4;

}  // namespace

void ChangeShine::Reflect(engine::TypeBuilder<ChangeShine>& t) {
    t.Field("arrow1", &ChangeShine::arrow1).Field("arrow2", &ChangeShine::arrow2);
}

void ChangeShine::OnEnable() {
    StartCoroutine(CoAnimateShine(), kRoutineName);
    for (auto* arrow : {arrow1.get(), arrow2.get()})
        if (arrow) arrow->color = kHidden;
    // The arrows are already clear, so this fade shows nothing; it ends a blink left from before
    // and sets waited to zero when it completes.
    FadeOut();
}

void ChangeShine::OnDisable() { StopCoroutine(kRoutineName); }

void ChangeShine::Update() {
    if (animating) return;
    if (waited <= kRestSeconds) {
        waited += engine::Time::deltaTime();
        return;
    }
    Blink();
    animating = true;
}

void ChangeShine::StartAnimation() {
    waited = 0;
    animating = false;
}

void ChangeShine::StopAnimation() {
    // Raised although nothing blinks: it keeps Update from counting the rest, so no new blink
    // begins.
    animating = true;
    FadeOut();
}

std::string ChangeShine::TweenId() const { return std::to_string(GetInstanceID()); }

void ChangeShine::Blink() {
    engine::Tween::Kill(TweenId());
    engine::Ref<ChangeShine> self(this);
    engine::Sequence blink = engine::Tween::Sequence();
    for (auto* arrow : {arrow1.get(), arrow2.get()}) {
        if (!arrow) continue;
        // The fade in takes 0 to 1 s, the arrows stay until 4 s, and the fade out ends at 5 s.
        blink.Insert(0, engine::Tween::Color(arrow, kShown, kFadeSeconds).SetEase(engine::Ease::Linear))
            .Insert(kFadeOutAt, engine::Tween::Color(arrow, kHidden, kFadeSeconds).SetEase(engine::Ease::Linear));
    }
    blink.SetId(TweenId())
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (!self) return;
            self->waited = 0;
            self->animating = false;
        });
}

void ChangeShine::FadeOut() {
    engine::Tween::Kill(TweenId());
    engine::Ref<ChangeShine> self(this);
    engine::Sequence fade = engine::Tween::Sequence();
    for (auto* arrow : {arrow1.get(), arrow2.get()})
        if (arrow) fade.Insert(0, engine::Tween::Color(arrow, kHidden, kFadeSeconds).SetEase(engine::Ease::Linear));
    fade.SetId(TweenId())
        .SetTarget(gameObject())
        .OnComplete([self] {
            // Leaves animating alone, so a fade begun by StopAnimation doesn't set the blink going
            // again.
            if (self) self->waited = 0;
        });
}

engine::Routine ChangeShine::CoAnimateShine() {
    while (gameObject()->activeInHierarchy()) {
        // Relative, so each pass adds 180 degrees to where the last one ended; a fixed target
        // would already be reached on the second pass.
        auto turn = engine::Tween::LocalRotate(transform(), {0, 0, 180}, 2).SetRelative().SetEase(engine::Ease::Linear);
        co_yield turn.WaitForCompletion();
    }
}
