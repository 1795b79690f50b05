#pragma once
// While active, its object grows to `scale` and its sprite fades to the alpha
// `color`, over and over (a glow that swells and vanishes).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

class AnimateFadeScale : public engine::Behaviour {
public:
    engine::Vector3 scale{2, 2, 2};
    float color = 0;  // the alpha faded to
    float duration = 0.3f;
    engine::LoopType loopType = engine::LoopType::Restart;

    void StartAnimation();
    // Jumps to the end values, then stops.
    void StopAnimation();

    void Awake() override;
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }
    void OnDestroy() override { seq.Kill(); }

    static void Reflect(engine::TypeBuilder<AnimateFadeScale>& t);

private:
    engine::Vector3 orgScale{1, 1, 1};
    engine::Sequence seq;
};
