#include "ui/UButtonScale.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER(UButtonScale, UButton, "UButtonScale")

namespace {

bool SameVector(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

}  // namespace

bool UButtonScale::IsTweening() const { return tweener && tweener.IsActive(); }

void UButtonScale::Initialize() { orgScale = transform()->localScale(); }

void UButtonScale::OnHoverOver() { ScaleTo(hoverScale); }

void UButtonScale::OnHoverOut() { ScaleTo(orgScale); }

void UButtonScale::StopTween() {
    if (IsTweening()) tweener.Kill();
    tweener = {};
}

void UButtonScale::ScaleTo(engine::Vector3 target) {
    StopTween();
    if (SameVector(transform()->localScale(), target)) return;
    engine::Ref<UButtonScale> self(this);
    tweener = engine::Tween::Scale(transform(), target, tweenDuration).OnComplete([self] {
        if (self) self->tweener = {};
    });
}

void UButtonScale::OnDisable() {
    StopTween();
    transform()->SetLocalScale(orgScale);
}

void UButtonScale::Reflect(engine::TypeBuilder<UButtonScale>& t) {
    t.Field("hoverScale", &UButtonScale::hoverScale).Field("tweenDuration", &UButtonScale::tweenDuration);
}
