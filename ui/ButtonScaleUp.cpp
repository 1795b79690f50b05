/*
 * Turns the item's down and up events into scale tweens. Both handlers store their goal in
 * tweenTargetScale for TweenButton, so a value set there beforehand is overwritten.
 */
#include "ui/ButtonScaleUp.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(ButtonScaleUp, UIBaseItemControl, "ButtonScaleUp")

void ButtonScaleUp::Awake() { onOrgScale = transform()->localScale(); }

void ButtonScaleUp::OnEnable() {
    listener.Listen(uiItem.get(), [this] { ButtonDown(); }, [this] { ButtonUp(); }, false);
    transform()->SetLocalScale(onOrgScale);
}

void ButtonScaleUp::ButtonDown() {
    // Puts this object back to rest before growing, even if the last shrink is unfinished;
    // ButtonUp has no such jump.
    transform()->SetLocalScale(onOrgScale);
    tweenTargetScale = onUpScale;
    TweenButton();
}

void ButtonScaleUp::ButtonUp() {
    tweenTargetScale = onOrgScale;
    TweenButton();
}

void ButtonScaleUp::TweenButton() {
    // Without a linked item, the component's own object is scaled.
    engine::Transform* target = uiItem ? uiItem->transform() : transform();
    engine::Tween::Scale(target, tweenTargetScale, tweenDuration).SetEase(engine::Ease::Linear).SetId(name());
}

void ButtonScaleUp::Reflect(engine::TypeBuilder<ButtonScaleUp>& t) {
    t.Field("onUpScale", &ButtonScaleUp::onUpScale)
        .Field("tweenDuration", &ButtonScaleUp::tweenDuration)
        .Field("tweenTargetScale", &ButtonScaleUp::tweenTargetScale);
}
