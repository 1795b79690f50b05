/*
 * Generates a disc or a ring from divideCount segments and passes the mesh on through
 * HandToMeshHolder. The colour setters change the two colours and call BuildMesh, which picks the
 * shape by innerRadius. Code that changes the count or a radius directly must call BuildMesh
 * itself.
 */
#include "ui/PlaneRoundSpotObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/Debugger.h"
#include "ui/Equality.h"
#include "ui/MeshHolder.h"

ENGINE_REGISTER(PlaneRoundSpotObject, engine::Behaviour, "PlaneRoundSpotObject")

namespace {
constexpr float kTwoPi = 6.2831855f;
}  // namespace

void PlaneRoundSpotObject::SetColor(engine::Color value) {
    if (SameColor(innerColor, value)) return;
    innerColor = outerColor = value;
    BuildMesh();
}

void PlaneRoundSpotObject::SetColorOuterBlur(engine::Color value) {
    if (SameColor(innerColor, value)) return;
    innerColor = value;
    // The rim keeps the same red, green and blue with zero alpha, so the blend fades out without
    // shifting towards another colour.
    outerColor = {value.r, value.g, value.b, 0};
    BuildMesh();
}

void PlaneRoundSpotObject::BuildMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    const int n = divideCount;
    // An empty mesh is still handed over below, so a bad count leaves no earlier shape in its
    // place.
    if (n <= 0) {
        // No segments, no spot (and no division by zero).
        Zorvane::Diagnostics::Debugger::LogWarning("PlaneRoundSpotObject : divideCount must be above 0 on '" + name() + "'");
    } else if (innerRadius <= 0) {
        for (int i = 0; i < n; ++i) {
            // The half step turns the shape by half a segment: with n = 4 the points lie at 45,
            // 135, 225 and 315 degrees, giving a square with level sides. Sine for x and cosine
            // for y measure the angle clockwise from straight up.
            const float theta = (i + 0.5f) * kTwoPi / n;
            mesh->vertices.push_back(engine::Vector3{std::sin(theta), std::cos(theta), 0} * outerRadius);
            mesh->colors.push_back(outerColor);
        }
        mesh->vertices.push_back({0, 0, 0});
        mesh->colors.push_back(innerColor);
        // The centre was added last, so its index is n. The remainder closes the fan: with n = 4
        // the last triangle is 4, 3, 0.
        for (int i = 0; i < n; ++i) mesh->triangles.insert(mesh->triangles.end(), {n, i, (i + 1) % n});
    } else {
        for (int i = 0; i < n; ++i) {
            const float theta = (i + 0.5f) * kTwoPi / n;
            const engine::Vector3 d{std::sin(theta), std::cos(theta), 0};
            mesh->vertices.push_back(d * innerRadius);
            mesh->vertices.push_back(d * outerRadius);
            mesh->colors.push_back(innerColor);
            mesh->colors.push_back(outerColor);
        }
        for (int i = 0; i < n; ++i) {
            // Inner points have even indices and outer points odd ones. With n = 4 the last
            // segment has c = 6 and next = 0, which joins 6 and 7 back to 0 and 1.
            const int c = 2 * i, next = i == n - 1 ? 0 : c + 2;
            mesh->triangles.insert(mesh->triangles.end(), {c, c + 1, next + 1, c, next + 1, next});
        }
    }
    mesh->uv.assign(mesh->vertices.size(), engine::Vector2{0, 0});
    HandToMeshHolder(*this, std::move(mesh));
}

void PlaneRoundSpotObject::Reflect(engine::TypeBuilder<PlaneRoundSpotObject>& t) {
    t.Field("divideCount", &PlaneRoundSpotObject::divideCount)
        .Field("innerRadius", &PlaneRoundSpotObject::innerRadius)
        .Field("outerRadius", &PlaneRoundSpotObject::outerRadius)
        .Field("innerColor", &PlaneRoundSpotObject::innerColor)
        .Field("outerColor", &PlaneRoundSpotObject::outerColor);
}
