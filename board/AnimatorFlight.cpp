#include "board/AnimatorFlight.h"

#include "engine/core/Transform.h"

ENGINE_REGISTER(AnimatorFlight, engine::Behaviour, "AnimatorFlight")

void AnimatorFlight::Reflect(engine::TypeBuilder<AnimatorFlight>& t) {
    t.Field("animator", &AnimatorFlight::animator)
        .Field("state", &AnimatorFlight::state)
        .Field("speed", &AnimatorFlight::speed)
        .Field("acceleration", &AnimatorFlight::acceleration);
}

void AnimatorFlight::LateUpdate() {
    if (!animator || !animator->IsInState(state)) {
        isFlying = false;
        return;
    }
    const float t = animator->currentStateNormalizedTime() * animator->currentStateLength();
    engine::Transform* self = transform();
    if (!isFlying) {
        // Up on screen, whatever the object's scale; the flight keeps its depth.
        engine::Vector3 up = self->TransformDirection({0, 1, 0});
        up.z = 0;
        if (up.SqrMagnitude() <= 1e-12f) return;
        direction = up.Normalized();
        // A state entered part-way has flown its first part already.
        from = self->position() - direction * Distance(t);
        isFlying = true;
    }
    self->SetPosition(from + direction * Distance(t));
}
