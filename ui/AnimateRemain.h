#pragma once
// Pulses the moves-left counter and tints its label red while few moves are left.
// Started and stopped by the play scene; a stop (or deactivation) leaves scale and
// colour where the pulse was and takes that scale as the new rest scale.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"

class AnimateRemain : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> text;
    engine::Vector3 upScale{1.1f, 1.1f, 1};
    float duration = 0.45f;

    void StartAnimation();
    void StopAnimation();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<AnimateRemain>& t);

private:
    engine::Vector3 orgScale{1, 1, 1};
    engine::Sequence seq;
};
