#pragma once
// Squash and stretch: the object widens to targetScale.x and, yDelay later,
// flattens to targetScale.y, each half swing duration / 2 long, swinging for ever
// (or once, then back to the original scale, with playOnce).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

class PuddingAnimation : public engine::Behaviour {
public:
    static constexpr const char* kRoutineName = "CoPudding";

    engine::Vector2 targetScale{1.02f, 0.97f};
    float duration = 1.2f;
    bool playOnce = false;
    float yDelay = 0.1f;
    engine::Ease ease = engine::Ease::InOutCubic;

    // Starts the squash on the object, adding the component when it has none.
    static void Do(engine::GameObject* object);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<PuddingAnimation>& t);

private:
    void Begin();
    engine::Routine CoPudding();

    engine::Transform* transformCache = nullptr;
    engine::Vector3 originalScale{1, 1, 1};
};
