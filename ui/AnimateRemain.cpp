/*
 * Adds a colour change to the shared scale pulse on the same sequence, so one Kill ends both.
 */
#include "ui/AnimateRemain.h"

#include "engine/core/GameObject.h"
#include "ui/AnimateScaleUpAndDown.h"

ENGINE_REGISTER(AnimateRemain, engine::Behaviour, "AnimateRemain")

namespace {
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
}  // namespace

void AnimateRemain::Reflect(engine::TypeBuilder<AnimateRemain>& t) {
    t.Field("text", &AnimateRemain::text)
        .Field("upScale", &AnimateRemain::upScale)
        .Field("duration", &AnimateRemain::duration);
}

void AnimateRemain::Awake() { orgScale = transform()->localScale(); }

void AnimateRemain::OnDisable() { StopAnimation(); }

void AnimateRemain::OnDestroy() { seq.Kill(); }

void AnimateRemain::StartAnimation() {
    // Kills directly rather than through StopAnimation, which would take a half-grown scale as the
    // rest scale when a running pulse is restarted.
    seq.Kill();
    transform()->SetLocalScale(orgScale);
    seq = AnimateScaleUpAndDown::Pulse(transform(), upScale, orgScale, duration);
    if (text) {
        // Red is reached as the scale peaks and white as it returns, at 0.45 s and 0.9 s by
        // default, so the loop gets no longer.
        seq.Insert(0, engine::Tween::Color(text.get(), kRed, duration))
            .Insert(duration, engine::Tween::Color(text.get(), kWhite, duration));
    }
}

void AnimateRemain::StopAnimation() {
    seq.Kill();
    orgScale = transform()->localScale();
}
