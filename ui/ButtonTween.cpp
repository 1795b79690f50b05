#include "ui/ButtonTween.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(ButtonTween, engine::Behaviour, "ButtonTween")

namespace {
constexpr float kElasticAmplitude = 1.2f;
constexpr float kElasticPeriod = 0.15f;
}  // namespace

void ButtonTween::Reflect(engine::TypeBuilder<ButtonTween>& t) {
    t.Field("uiItem", &ButtonTween::uiItem)
        .Field("onDownScale", &ButtonTween::onDownScale)
        .Field("tweenDuration", &ButtonTween::tweenDuration)
        .Field("tweenTargetScale", &ButtonTween::tweenTargetScale)
        .Property("useOnReleaseInsteadOfOnUp", &ButtonTween::UseOnReleaseInsteadOfOnUp,
                  &ButtonTween::InternalSetUseOnReleaseInsteadOfOnUp);
}

void ButtonTween::Awake() { onUpScale = transform()->localScale(); }

void ButtonTween::OnEnable() {
    if (!uiItem) return;
    if (subscribedItem != uiItem.get()) {
        subscribedItem = uiItem;
        engine::Ref<ButtonTween> self(this);
        engine::Ref<UIItem> item = uiItem;
        auto listensTo = [self, item](bool release) {
            return self && self->listening && self->subscribedItem == item.get() && self->upOnRelease == release;
        };
        uiItem->OnDown.push_back([self, item] {
            if (self && self->listening && self->subscribedItem == item.get()) self->ButtonDown();
        });
        uiItem->OnUp.push_back([self, listensTo] {
            if (listensTo(false)) self->ButtonUp();
        });
        uiItem->OnRelease.push_back([self, listensTo] {
            if (listensTo(true)) self->ButtonUp();
        });
    }
    listening = true;
    upOnRelease = useOnReleaseInsteadOfOnUp;
    internalTweenInProgress = false;
    transform()->SetLocalScale(onUpScale);
}

void ButtonTween::OnDisable() { listening = false; }

void ButtonTween::ButtonDown() {
    if (tweenDuration <= 0) {
        transform()->SetLocalScale(onDownScale);
        return;
    }
    transform()->SetLocalScale(onUpScale);
    TweenTo(onDownScale);
}

void ButtonTween::ButtonUp() {
    if (tweenDuration <= 0) {
        transform()->SetLocalScale(onUpScale);
        return;
    }
    TweenTo(onUpScale);
}

void ButtonTween::TweenTo(engine::Vector3 target) {
    tweenTargetScale = target;
    // Keyed by this object, not its name: same-named buttons must not snap each
    // other's squash.
    const engine::TweenId id(gameObject());
    if (internalTweenInProgress) engine::Tween::Complete(id);
    engine::Transform* item = uiItem ? uiItem->transform() : transform();
    engine::Ref<ButtonTween> self(this);
    engine::Tween::Scale(item, tweenTargetScale, tweenDuration)
        .SetEase(engine::Ease::OutElastic, kElasticAmplitude, kElasticPeriod)
        .SetId(id)
        .OnComplete([self] {
            if (self) self->internalTweenInProgress = false;
        });
    internalTweenInProgress = true;
}
