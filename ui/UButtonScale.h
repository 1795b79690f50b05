#pragma once
// A button on the engine UI that grows to hoverScale while held and shrinks back to
// the scale it was made with when let go, each in tweenDuration; a change kills the
// running tween and starts from the scale reached.
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "ui/UButton.h"

class UButtonScale : public UButton {
public:
    engine::TweenHandle tweener;
    engine::Vector3 orgScale{1, 1, 1};
    engine::Vector3 hoverScale{1.1f, 1.1f, 1.1f};
    float tweenDuration = 0.1f;

    // A tween is running.
    bool IsTweening() const;

    void Initialize() override;
    void OnHoverOver() override;
    void OnHoverOut() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UButtonScale>& t);

private:
    void ScaleTo(engine::Vector3 target);
    void StopTween();
};
