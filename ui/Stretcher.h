#pragma once
// Stretches a sprite to the visible area of its camera once, on its first frame:
// a sliced sprite gets new dimensions by the camera's auto-scale mode and the side
// to stretch; any other renderer gets the scale that makes its bounds the view.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace engine {
class Renderer;
}

// The auto-scale modes of the sprite toolkit's resolution override.
enum class AutoScale { Other = 0, FitWidth = 1, FitHeight = 2 };

// What screen fitting reads of a camera, in the sprite toolkit's terms: the visible
// rectangle in world units (relative to the camera), the design and the real
// resolution in pixels and the auto-scale mode. The engine's cameras keep their
// orthographic size whatever the screen, so they fit the height and have their
// origin at the centre.
struct ToolkitCameraView {
    engine::Rect extents;
    engine::Vector2 nativeResolution;
    engine::Vector2 targetResolution;
    AutoScale autoScale = AutoScale::FitHeight;
    bool originBottomLeft = false;

    static ToolkitCameraView Of(const engine::Camera* camera);
};

enum class STRETCH_SIDE { VIRTICAL = 0, HORIZONTAL = 1, BOTH = 2 };

class Stretcher : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;
    STRETCH_SIDE side = STRETCH_SIDE::BOTH;
    bool rateMaintain = true;

    // New dimensions (pixels) of a sliced sprite of dimensions (a, b); unchanged for
    // other modes or sizes that give no ratio.
    static engine::Vector2 StretchDimensions(engine::Vector2 dimensions, const ToolkitCameraView& view,
                                             STRETCH_SIDE side, bool rateMaintain);
    // The scale that makes bounds of boundsSize (at scale 1) cover extentsSize;
    // nothing when the bounds are empty.
    static bool ScaleToExtents(engine::Vector2 extentsSize, engine::Vector2 boundsSize, engine::Vector3& scale);
    // Sets the object's scale to 1 and returns its renderer's world size then.
    static engine::Vector2 SizeAtUnitScale(engine::Transform* transform, const engine::Renderer* renderer);

    void Start() override;

    static void Reflect(engine::TypeBuilder<Stretcher>& t);
};
