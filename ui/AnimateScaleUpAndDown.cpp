/*
 * Builds the looping pulse that other components also use, and runs it on its own object on
 * request. A single sequence handle is kept, so a new start replaces the running pulse.
 */
#include "ui/AnimateScaleUpAndDown.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER(AnimateScaleUpAndDown, engine::Behaviour, "AnimateScaleUpAndDown")

void AnimateScaleUpAndDown::Reflect(engine::TypeBuilder<AnimateScaleUpAndDown>& t) {
    t.Field("upScale", &AnimateScaleUpAndDown::upScale).Field("duration", &AnimateScaleUpAndDown::duration);
}

engine::Sequence AnimateScaleUpAndDown::Pulse(engine::Transform* target, engine::Vector3 up, engine::Vector3 rest,
                                              float duration) {
    engine::Sequence pulse = engine::Tween::Sequence();
    // One cycle lasts twice the duration, 0.9 s for 0.45. The scale is not set beforehand, so
    // callers put the target at rest first.
    pulse.Insert(0, engine::Tween::Scale(target, up, duration).SetEase(engine::Ease::OutQuad))
        .Insert(duration, engine::Tween::Scale(target, rest, duration).SetEase(engine::Ease::OutQuad))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(target->gameObject());
    return pulse;
}

void AnimateScaleUpAndDown::Awake() { orgScale = transform()->localScale(); }

// The pulse has no end of its own and outlives deactivation, so it is ended here.
void AnimateScaleUpAndDown::OnDestroy() { seq.Kill(); }

void AnimateScaleUpAndDown::StartAnimation() {
    seq.Kill();
    transform()->SetLocalScale(orgScale);
    seq = Pulse(transform(), upScale, orgScale, duration);
}

void AnimateScaleUpAndDown::StopAnimation() { seq.Kill(); }
