#pragma once
// While active, its object bobs by `offset` and back, with a pause of `delay`
// after each bob.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

class AnimateUpDown : public engine::Behaviour {
public:
    engine::Vector3 offset{0, 0.15f, 0};
    float duration = 1;
    float delay = 0;

    void StartAnimation();
    void StopAnimation();

    void Awake() override;
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }
    void OnDestroy() override { seq.Kill(); }

    static void Reflect(engine::TypeBuilder<AnimateUpDown>& t);

private:
    engine::Vector3 orgPosition{0, 0, 0};
    engine::Sequence seq;
};
