#pragma once
// Pulses its object's scale up and back for ever (the star-box icons). Started by
// code only; a stop leaves the scale where the pulse was, and deactivation does
// not stop it.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

class AnimateScaleUpAndDown : public engine::Behaviour {
public:
    engine::Vector3 upScale{1.1f, 1.1f, 1};
    float duration = 0.45f;

    void StartAnimation();
    void StopAnimation();

    void Awake() override;
    void OnDestroy() override;

    // The shared pulse: to `up` over duration, then back to `rest`, ease-out
    // quadratic, looping for ever from the start; bound to the transform's object.
    static engine::Sequence Pulse(engine::Transform* target, engine::Vector3 up, engine::Vector3 rest, float duration);

    static void Reflect(engine::TypeBuilder<AnimateScaleUpAndDown>& t);

private:
    engine::Vector3 orgScale{1, 1, 1};
    engine::Sequence seq;
};
