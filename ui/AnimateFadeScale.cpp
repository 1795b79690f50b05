/*
 * Runs scale and fade as one endless sequence, started from the scale saved in Awake.
 */
#include "ui/AnimateFadeScale.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER(AnimateFadeScale, engine::Behaviour, "AnimateFadeScale")

void AnimateFadeScale::Reflect(engine::TypeBuilder<AnimateFadeScale>& t) {
    t.Field("scale", &AnimateFadeScale::scale)
        .Field("color", &AnimateFadeScale::color)
        .Field("duration", &AnimateFadeScale::duration)
        .Field("loopType", &AnimateFadeScale::loopType);
}

void AnimateFadeScale::Awake() { orgScale = transform()->localScale(); }

void AnimateFadeScale::StartAnimation() {
    StopAnimation();
    transform()->SetLocalScale(orgScale);
    seq = engine::Tween::Sequence();
    seq.Insert(0, engine::Tween::Scale(transform(), scale, duration));
    // The sprite is optional; without one only the scale runs. Both tweens sit at time 0 and play
    // together, and any tint of the sprite is replaced by opaque white first.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        sprite->color = engine::Color::white();
        seq.Insert(0, engine::Tween::Color(sprite, engine::Color{1, 1, 1, color}, duration));
    }
    seq.SetLoops(-1, loopType).SetTarget(gameObject());
}

void AnimateFadeScale::StopAnimation() {
    // Complete has to come before Kill, which alone would leave the values where they stand.
    seq.Complete();
    seq.Kill();
}
