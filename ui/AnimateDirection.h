#pragma once
// Pulses its object's scale while the object is active (direction hints).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

class AnimateDirection : public engine::Behaviour {
public:
    engine::Vector3 nextScale{1.1f, 1.1f, 1};
    float duration = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<AnimateDirection>& t);

private:
    engine::Vector3 orgScale{1, 1, 1};
    engine::Sequence seq;
};
