/*
 * Runs the shared pulse of AnimateScaleUpAndDown between the scale found in Awake and nextScale.
 */
#include "ui/AnimateDirection.h"

#include "engine/core/GameObject.h"
#include "ui/AnimateScaleUpAndDown.h"

ENGINE_REGISTER(AnimateDirection, engine::Behaviour, "AnimateDirection")

void AnimateDirection::Reflect(engine::TypeBuilder<AnimateDirection>& t) {
    t.Field("nextScale", &AnimateDirection::nextScale).Field("duration", &AnimateDirection::duration);
}

void AnimateDirection::Awake() { orgScale = transform()->localScale(); }

void AnimateDirection::OnEnable() {
    seq.Kill();
    // Killing the pulse leaves the scale part way, so it is put back before the next one starts.
    transform()->SetLocalScale(orgScale);
    seq = AnimateScaleUpAndDown::Pulse(transform(), nextScale, orgScale, duration);
}

void AnimateDirection::OnDisable() { seq.Kill(); }
