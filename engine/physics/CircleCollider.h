#pragma once
// A circle in the world xy plane around the object's position plus a local
// offset; the radius grows with the larger of the object's x and y scale.
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
    float radius() const { return localRadius; }
    void SetRadius(float r) { localRadius = r; }
    Vector2 offset() const { return localOffset; }
    void SetOffset(Vector2 o) { localOffset = o; }

    Bounds bounds() const override;
    bool is2D() const override { return true; }
    Vector3 worldCenter() const;
    float worldRadius() const;

private:
    float localRadius = 0.5f;
    Vector2 localOffset{0, 0};
};

}  // namespace engine
