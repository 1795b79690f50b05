#pragma once
// On screens taller than the design (narrower than 640 x 1136), pulls an object
// anchored to the top or bottom edge toward the centre by half the extra height,
// each time it is activated.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

// Where a camera anchor holds its object: the nine points of the view.
enum class AnchorPoint {
    LowerLeft = 0, LowerCenter = 1, LowerRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    UpperLeft = 6, UpperCenter = 7, UpperRight = 8,
};

class AnchorPosition : public engine::Behaviour {
public:
    static constexpr float kWidestMoved = 0.56338f;
    static constexpr float kStandardScreenY = 20;

    engine::Ref<engine::Camera> toolkitCam;
    AnchorPoint anchor = AnchorPoint::UpperCenter;
    float standardScreenY = kStandardScreenY;

    // The local position for a view of extents width x height; nothing when the
    // object stays. standardY drops back to 20 when the view is lower than it.
    static std::optional<engine::Vector3> LocalPosition(float width, float height, float& standardY, AnchorPoint point);

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<AnchorPosition>& t);
};
