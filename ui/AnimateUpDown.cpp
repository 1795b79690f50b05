#include "ui/AnimateUpDown.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER(AnimateUpDown, engine::Behaviour, "AnimateUpDown")

void AnimateUpDown::Reflect(engine::TypeBuilder<AnimateUpDown>& t) {
    t.Field("offset", &AnimateUpDown::offset)
        .Field("duration", &AnimateUpDown::duration)
        .Field("delay", &AnimateUpDown::delay);
}

void AnimateUpDown::Awake() { orgPosition = transform()->localPosition(); }

void AnimateUpDown::StartAnimation() {
    seq.Kill();
    transform()->SetLocalPosition(orgPosition);
    // The bob plays forwards, then backwards, and so on. Both passes are spelt out on
    // one restarting timeline, as the sequence's own backward pass lets an earlier
    // move overwrite a later one on the same position; played backwards, an
    // ease-out move is the opposite move with ease-in.
    const engine::Vector3 up = orgPosition + offset;
    engine::Transform* t = transform();
    seq = engine::Tween::Sequence();
    seq.Append(engine::Tween::LocalMove(t, up, duration))
        .Append(engine::Tween::LocalMove(t, orgPosition, duration))
        .AppendInterval(2 * delay)
        .Append(engine::Tween::LocalMove(t, up, duration).SetEase(engine::Ease::InQuad))
        .Append(engine::Tween::LocalMove(t, orgPosition, duration).SetEase(engine::Ease::InQuad))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(gameObject());
}

void AnimateUpDown::StopAnimation() { seq.Kill(); }
