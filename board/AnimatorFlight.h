#pragma once
// Flies its object straight along its own up axis while its animator plays one state: the
// look of a launch (the rocket's "play"), since the animator stand-in moves nothing itself.
// The flight starts where the object stands when the state begins, speeding up as it goes.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

class AnimatorFlight : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    std::string state = "play";
    float speed = 10;        // units a second as the state begins
    float acceleration = 0;  // units a second gained every second

    // Units flown after t seconds of the state.
    float Distance(float t) const { return speed * t + 0.5f * acceleration * t * t; }

    // After the frame's updates, so that whoever played the state has placed and turned
    // the object first.
    void LateUpdate() override;
    // A pooled object flies anew from wherever its next launch stands.
    void OnDisable() override { isFlying = false; }

    static void Reflect(engine::TypeBuilder<AnimatorFlight>& t);

private:
    bool isFlying = false;
    engine::Vector3 from{0, 0, 0};
    engine::Vector3 direction{0, 1, 0};
};
