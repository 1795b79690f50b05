/*
 * Squashes a button on press and springs it back on up or release, with an elastic tween. OnEnable
 * subscribes to the item and OnDisable undoes exactly that, from what was noted at the time. Both
 * handlers end in TweenTo, which lets one tween finish before the next begins.
 */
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
    // The item and the chosen event are noted because both settings may change while enabled; the
    // tokens must be removed from where they were added.
    subscribedItem = uiItem;
    downToken = uiItem->OnDown.Add([this] { ButtonDown(); });
    upOnRelease = useOnReleaseInsteadOfOnUp;
    UIItem::Event& up = upOnRelease ? uiItem->OnRelease : uiItem->OnUp;
    upToken = up.Add([this] { ButtonUp(); });
    internalTweenInProgress = false;
    transform()->SetLocalScale(onUpScale);
}

void ButtonTween::OnDisable() {
    if (UIItem* item = subscribedItem.get()) {
        item->OnDown.Remove(downToken);
        (upOnRelease ? item->OnRelease : item->OnUp).Remove(upToken);
    }
    subscribedItem = nullptr;
}

void ButtonTween::ButtonDown() {
    // Without a positive duration the scale is set at once and no tween is made.
    if (tweenDuration <= 0) {
        transform()->SetLocalScale(onDownScale);
        return;
    }
    // Each press starts from the rest scale, while ButtonUp continues from the present one.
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
    // Keyed by the object's name: buttons that share a name share their squash.
    const engine::TweenId id(name());
    // Finishes the earlier tween first, so that two do not drive the same scale.
    if (internalTweenInProgress) engine::Tween::Complete(id);
    engine::Transform* item = uiItem ? uiItem->transform() : transform();
    engine::Ref<ButtonTween> self(this);
    engine::Tween::Scale(item, tweenTargetScale, tweenDuration)
        .SetEase(engine::Ease::OutElastic, kElasticAmplitude, kElasticPeriod)
        .SetId(id)
        .OnComplete([self] {
            if (self) self->internalTweenInProgress = false;
        });
    // Set last, so that a completion callback run by Complete above cannot clear the flag for the
    // new tween.
    internalTweenInProgress = true;
}
