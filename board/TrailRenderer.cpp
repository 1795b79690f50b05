/*
 * Records where the object has been and draws those points as a ribbon that changes width and
 * fades with age. LateUpdate drops expired points and appends the current position; Render builds
 * two vertices per point and two triangles per gap. Points are appended in time order, so the
 * front is the oldest and the back the newest.
 */
#include "board/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(TrailRenderer, engine::Renderer, "TrailRenderer")

void TrailRenderer::Reflect(engine::TypeBuilder<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance);
}

void TrailRenderer::LateUpdate() {
    const double now = engine::Time::timeAsDouble();
    points.erase(std::remove_if(points.begin(), points.end(), [&](const TrailPoint& p) { return now - p.born > time; }),
                 points.end());
    const engine::Vector3 here = transform()->position();
    // The empty test comes first because back() needs a point. A resting object adds nothing until
    // its old points have expired.
    if (points.empty() || engine::Vector3::Distance(points.back().position, here) >= minVertexDistance)
        points.push_back({here, now});
}

engine::Bounds TrailRenderer::bounds() const {
    engine::Bounds b(transform()->position(), {});
    for (const auto& p : points) b.Encapsulate(p.position);
    return b;
}

void TrailRenderer::Render(const engine::render::DrawContext& context) {
    // A single point has no direction, so a ribbon needs at least two.
    if (points.size() < 2 || !context.backend().drawsPixels()) return;
    const double now = engine::Time::timeAsDouble();
    std::vector<engine::Vector3> positions;
    std::vector<engine::Color> colors;
    std::vector<int> indices;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3 p = points[i].position;
        // The direction runs between both neighbours, held inside the list at the ends: with four
        // points, point 0 uses 0 and 1, point 1 uses 0 and 2, point 3 uses 2 and 3.
        const engine::Vector3 next = points[std::min(i + 1, n - 1)].position;
        const engine::Vector3 prev = points[i == 0 ? 0 : i - 1].position;
        engine::Vector3 along = next - prev;
        const float length = along.Magnitude();
        // Coinciding neighbours would mean dividing by almost zero, so straight up stands in.
        along = length > 1e-6f ? along * (1.0f / length) : engine::Vector3{0, 1, 0};
        // A quarter turn in the xy plane: along (1, 0) gives side (0, 1).
        const engine::Vector3 side{-along.y, along.x, 0};
        // 0 at the newest point, 1 where points leave the trail.
        const float age = time > 0 ? std::clamp(static_cast<float>((now - points[i].born) / time), 0.0f, 1.0f) : 1.0f;
        // With the default widths, age 0.5 gives a width of 0.3 and so 0.15 to either side.
        const float half = (startWidth + (endWidth - startWidth) * age) * 0.5f;
        engine::Color c = color;
        c.a *= 1.0f - age;
        positions.push_back(p + side * half);
        positions.push_back(p - side * half);
        colors.push_back(c);
        colors.push_back(c);
        if (i + 1 < n) {
            const int k = static_cast<int>(i * 2);
            // Point i owns vertices 2i and 2i + 1. For i = 1 the triangles are 2, 3, 4 and 3, 5,
            // 4, sharing the edge 3-4.
            indices.insert(indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
    context.DrawMesh(nullptr, engine::Matrix4::Identity(), positions.data(), nullptr, static_cast<int>(positions.size()),
                     indices.data(), static_cast<int>(indices.size()), colors.data(), static_cast<int>(colors.size()),
                     engine::Color::white());
}
