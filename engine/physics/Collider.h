#pragma once
// The base of every collider: a shape on a game object that ray casts, overlap
// queries and contact callbacks see while it is enabled and its object is active.
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/math/Ray.h"

namespace engine {

class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value) { isEnabled = value; }
    // Stored for scene data; triggers are hit and touched like any collider.
    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value) { trigger = value; }
    GameObject* attachedObject() const { return gameObject(); }

    // The world-space box around the shape.
    virtual Bounds bounds() const = 0;
    // 2D colliders lie in the xy plane: 3D ray casts pass through them.
    virtual bool is2D() const { return false; }

    // Enabled, not being destroyed, and on an object active in the hierarchy.
    bool IsLive() const;

protected:
    Collider();

private:
    bool isEnabled = true;
    bool trigger = false;
};

}  // namespace engine
