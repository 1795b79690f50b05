#pragma once
// The toolkit's press scaling: while its item is held the item's object tweens to
// upScale, and back to its own scale on the up. After every step of either tween the
// item's collider is resized by upScale.x / the current scale.x, so a finger-tracking
// item's grown collider keeps its size on screen while the object grows under it.
#include "engine/math/Math.h"
#include "ui/UIBaseItemControl.h"

class UITweenItem : public UIBaseItemControl {
public:
    engine::Vector3 upScale{1.1f, 1.1f, 1.1f};
    float tweenDuration = 0.1f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { listener.Stop(); }

    static void Reflect(engine::TypeBuilder<UITweenItem>& t);

private:
    void TweenTo(engine::Vector3 target);
    void FitCollider();

    engine::Vector3 orgScale{1, 1, 1};
};
