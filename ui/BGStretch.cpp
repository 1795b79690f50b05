/*
 * Compares the camera's extents with the renderer's size and applies the resulting scale; if
 * either is missing or empty, the transform stays as it was.
 */
#include "ui/BGStretch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "ui/Stretcher.h"

ENGINE_REGISTER(BGStretch, engine::Behaviour, "BGStretch")

bool BGStretch::CoverScale(engine::Vector2 extentsSize, engine::Vector2 boundsSize, bool rateMaintain,
                           engine::Vector3& scale) {
    if (!Stretcher::ScaleToExtents(extentsSize, boundsSize, scale)) return false;
    // The larger factor goes to both axes: 1.5 and 2 become 2 and 2, so the width overflows by a
    // third. The smaller one would leave a gap.
    if (rateMaintain) scale.x = scale.y = std::max(scale.x, scale.y);
    return true;
}

void BGStretch::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    if (!cam) {
        engine::Log::Warning("BGStretch : " + name() + " has no camera to fit");
        return;
    }
    const ToolkitCameraView view = ToolkitCameraView::Of(cam.get());
    engine::Vector3 scale;
    // The size is taken at scale 1, so the object's present scale does not affect the result.
    if (CoverScale({view.extents.width, view.extents.height}, Stretcher::SizeAtUnitScale(transform(), renderer),
                   rateMaintain, scale))
        transform()->SetLocalScale(scale);
    else
        engine::Log::Warning("BGStretch : " + name() + " draws nothing to stretch");
}
