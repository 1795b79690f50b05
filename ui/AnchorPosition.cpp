/*
 * Places the object at an absolute local position worked out from the camera's extents on each
 * enable, so repeated activation does not add up.
 */
#include "ui/AnchorPosition.h"

#include "engine/core/GameObject.h"
#include "ui/Stretcher.h"

ENGINE_REGISTER(AnchorPosition, engine::Behaviour, "AnchorPosition")

void AnchorPosition::Reflect(engine::TypeBuilder<AnchorPosition>& t) {
    t.Field("toolkitCam", &AnchorPosition::toolkitCam)
        .Field("anchor", &AnchorPosition::anchor)
        .Field("standardScreenY", &AnchorPosition::standardScreenY);
}

std::optional<engine::Vector3> AnchorPosition::LocalPosition(float width, float height, float& standardY,
                                                            AnchorPoint point) {
    if (height <= 0 || width / height > kWidestMoved) return std::nullopt;
    // The argument is a reference, so the component keeps the reset: 25 with a height of 22
    // becomes 20, and d is then 1.
    if (height < standardY) standardY = kStandardScreenY;
    const float d = (height - standardY) * 0.5f;
    // Relies on the row order of the enum: 0 to 2 move up by d, 6 to 8 move down, 3 to 5 stay.
    const int index = static_cast<int>(point);
    if (index <= 2) return engine::Vector3{0, d, 0};
    if (index >= 6) return engine::Vector3{0, -d, 0};
    return std::nullopt;
}

void AnchorPosition::OnEnable() {
    if (!toolkitCam) return;
    const ToolkitCameraView view = ToolkitCameraView::Of(toolkitCam.get());
    if (auto local = LocalPosition(view.extents.width, view.extents.height, standardScreenY, anchor))
        transform()->SetLocalPosition(*local);
}
