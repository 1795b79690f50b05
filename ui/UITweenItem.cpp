/*
 * Starts a scale tween from each of the listener's down and up callbacks and refits the item's
 * collider on every tween update and once more on completion.
 */
#include "ui/UITweenItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(UITweenItem, UIBaseItemControl, "UITweenItem")

void UITweenItem::Awake() {
    if (!uiItem) uiItem = gameObject()->GetComponent<UIItem>();
    // Read once, so the up tween returns to the scale the item had here, whatever it is set to
    // later.
    orgScale = (uiItem ? uiItem->transform() : transform())->localScale();
}

void UITweenItem::OnEnable() {
    listener.Listen(uiItem.get(), [this] { TweenTo(upScale); }, [this] { TweenTo(orgScale); }, false);
}

void UITweenItem::TweenTo(engine::Vector3 target) {
    if (!uiItem) return;
    engine::Ref<UITweenItem> self = this;
    auto fit = [self] {
        if (self) self->FitCollider();
    };
    engine::Tween::Scale(uiItem->transform(), target, tweenDuration)
        .SetEase(engine::Ease::Linear)
        .SetId(name())
        .OnUpdate(fit)
        .OnComplete(fit);
}

void UITweenItem::FitCollider() {
    if (!uiItem) return;
    const float current = uiItem->transform()->localScale().x;
    // A collapsed object has no size to keep on screen.
    if (std::abs(current) < 1e-6f) return;
    // With upScale.x at 1.1 the factor is 1.1 at scale 1 and 1 at scale 1.1, so factor times scale
    // stays 1.1.
    uiItem->SetColliderSize(upScale.x / current);
}

void UITweenItem::Reflect(engine::TypeBuilder<UITweenItem>& t) {
    t.Field("upScale", &UITweenItem::upScale).Field("tweenDuration", &UITweenItem::tweenDuration);
}
