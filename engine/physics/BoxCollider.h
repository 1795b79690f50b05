#pragma once
// A box in the object's local space (centre and size, scaled and turned with the
// transform). Flat boxes (size z 0) still catch rays along z.
#include <array>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return localCenter; }
    void SetCenter(Vector3 c) { localCenter = c; }
    Vector3 size() const { return localSize; }
    void SetSize(Vector3 s) { localSize = s; }

    Bounds bounds() const override;
    // The eight corners in world space; bit 0 of the index picks +x, bit 1 +y, bit 2 +z.
    std::array<Vector3, 8> WorldCorners() const;

private:
    Vector3 localCenter{0, 0, 0};
    Vector3 localSize{1, 1, 1};
};

}  // namespace engine
