#pragma once
// Turns its object every frame by a speed in degrees per second about each local
// axis, on scaled time.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class ShineRotate : public engine::Behaviour {
public:
    float xSpeed = 0;
    float ySpeed = 0;
    float zSpeed = 0;

    void Update() override;

    static void Reflect(engine::TypeBuilder<ShineRotate>& t) {
        t.Field("xSpeed", &ShineRotate::xSpeed).Field("ySpeed", &ShineRotate::ySpeed).Field("zSpeed", &ShineRotate::zSpeed);
    }
};
