#pragma once
// Grows a button while it is held: on down its item's object scales to onUpScale,
// on up back to the scale it was made with, linearly in tweenDuration.
#include "engine/math/Math.h"
#include "ui/UIBaseItemControl.h"

class ButtonScaleUp : public UIBaseItemControl {
public:
    engine::Vector3 onUpScale{1.1f, 1.1f, 1.1f};
    float tweenDuration = 0.1f;
    engine::Vector3 onOrgScale{1, 1, 1};
    engine::Vector3 tweenTargetScale{1, 1, 1};

    void ButtonDown();
    void ButtonUp();
    void TweenButton();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { listener.Stop(); }

    static void Reflect(engine::TypeBuilder<ButtonScaleUp>& t);
};
