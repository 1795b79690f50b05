/*
 * Rewrites chosen coordinates of a transform's local position or scale and leaves the others as
 * they were; a null transform is ignored.
 */
#include "framework/TransformExt.h"

namespace Zorvane {

namespace {

// Edits a copy of the position through change and stores it once, so each caller states only what
// differs: AddLocalPositionX with 3 turns (1, 2, 5) into (4, 2, 5).
template <typename Change>
void ChangeLocalPosition(engine::Transform* tr, Change change) {
    if (!tr) return;
    engine::Vector3 p = tr->localPosition();
    change(p);
    tr->SetLocalPosition(p);
}

}  // namespace

void TransformExt::SetLocalPositionXY(engine::Transform* tr, float x, float y) {
    ChangeLocalPosition(tr, [&](engine::Vector3& p) {
        p.x = x;
        p.y = y;
    });
}

// ChangeLocalPosition handles the position only, so the scale is read and written here, with z
// taken from the current scale.
void TransformExt::SetLocalScaleXY(engine::Transform* tr, float x, float y) {
    if (!tr) return;
    const engine::Vector3 s = tr->localScale();
    tr->SetLocalScale({x, y, s.z});
}

void TransformExt::SetLocalPositionX(engine::Transform* tr, float value) {
    ChangeLocalPosition(tr, [&](engine::Vector3& p) { p.x = value; });
}
void TransformExt::SetLocalPositionY(engine::Transform* tr, float value) {
    ChangeLocalPosition(tr, [&](engine::Vector3& p) { p.y = value; });
}
void TransformExt::SetLocalPositionZ(engine::Transform* tr, float value) {
    ChangeLocalPosition(tr, [&](engine::Vector3& p) { p.z = value; });
}
void TransformExt::AddLocalPositionX(engine::Transform* tr, float value) {
    ChangeLocalPosition(tr, [&](engine::Vector3& p) { p.x += value; });
}
void TransformExt::AddLocalPositionY(engine::Transform* tr, float value) {
    ChangeLocalPosition(tr, [&](engine::Vector3& p) { p.y += value; });
}
void TransformExt::AddLocalPositionZ(engine::Transform* tr, float value) {
    ChangeLocalPosition(tr, [&](engine::Vector3& p) { p.z += value; });
}

}  // namespace Zorvane
