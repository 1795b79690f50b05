#include "ui/ShineRotate.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(ShineRotate, engine::Behaviour, "ShineRotate")

void ShineRotate::Update() {
    const float dt = engine::Time::deltaTime();
    transform()->Rotate({xSpeed * dt, ySpeed * dt, zSpeed * dt});
}
