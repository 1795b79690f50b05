/*
 * Measures the main camera's view in world units and derives layout values from it. The state is
 * static and shared by all callers: the first GetBannerPositionY stores the view size, and later
 * calls reuse it until Reset. The main camera should therefore exist before that first call.
 */
#include "ui/QuorrelBannerAnchor.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "ui/Stretcher.h"

namespace {

engine::Vector3 CornerAt(const engine::Camera& camera, float corner) {
    // Viewport 0 is the lower-left corner and 1 the upper-right, both taken at the near plane.
    return camera.ViewportToWorldPoint({corner, corner, camera.nearClipPlane});
}

}  // namespace

float QuorrelBannerAnchor::GetBannerPositionY() {
    if (!isSet) {
        totalpoint = GetScreenSize2();
        isSet = true;
    }
    return -std::fabs(totalpoint.y) * 0.5f;
}

engine::Vector2 QuorrelBannerAnchor::GetScreenSize2() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {0, 0};
    const engine::Vector3 d = CornerAt(*camera, 1) - CornerAt(*camera, 0);
    return {d.x, d.y};
}

engine::Vector2 QuorrelBannerAnchor::GetScreenSize() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {0, 0};
    const engine::Vector3 top = CornerAt(*camera, 1);
    return {top.x - CornerAt(*camera, 0).x, top.y - GetBannerPositionY()};
}

float QuorrelBannerAnchor::GetWidgetInterval(const engine::GameObject* topMask, const engine::GameObject* bottomMask,
                                             float interval) {
    if (!topMask || !bottomMask) return 0;
    const float span = std::fabs(topMask->transform()->localPosition().y - 2) +
                       std::fabs(bottomMask->transform()->localPosition().y);
    // A span of 10 with interval 3 gives trunc(3.33) + 1 = 4 gaps of 2.5, so the result comes out
    // below the interval asked for. An interval of zero or less returns the whole span and avoids
    // the division.
    if (interval <= 0) return span;
    return span / (std::trunc(span / interval) + 1);
}

void QuorrelBannerAnchor::SetTopPosition(engine::GameObject* top) {
    const engine::Camera* camera = engine::Camera::main();
    if (!top || !camera) return;
    const float h = ToolkitCameraView::Of(camera).extents.height;
    engine::Vector3 p = top->transform()->localPosition();
    // The object moves by half the difference from the standard height: a view 24 high against 20
    // puts it at y -2, and one of 20 at 0.
    p.y = -(h - standardScreenY) * 0.5f;
    top->transform()->SetLocalPosition(p);
}

void QuorrelBannerAnchor::SetBottomPosition(engine::GameObject*) { GetBannerPositionY(); }

void QuorrelBannerAnchor::Reset() {
    isSet = false;
    totalpoint = {0, 0};
}
