#pragma once
// Scales a background to its camera's visible area once, on its first frame; keeping
// the picture's proportions it covers the screen and may overflow on one side.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

class BGStretch : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;
    bool rateMaintain = true;

    // The scale for bounds of boundsSize (at scale 1) against extentsSize; nothing
    // when the bounds are empty.
    static bool CoverScale(engine::Vector2 extentsSize, engine::Vector2 boundsSize, bool rateMaintain,
                           engine::Vector3& scale);

    void Start() override;

    static void Reflect(engine::TypeBuilder<BGStretch>& t) {
        t.Field("cam", &BGStretch::cam).Field("rateMaintain", &BGStretch::rateMaintain);
    }
};
