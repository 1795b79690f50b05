#pragma once
// A fading ribbon along the recent path of its object, drawn in world space: what
// stays behind a flying shot. The engine draws no trails of its own.
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"

class TrailRenderer : public engine::Renderer {
public:
    float time = 0.25f;       // seconds a point of the path stays
    float startWidth = 0.6f;  // at the object
    float endWidth = 0.0f;    // at the oldest point
    float minVertexDistance = 0.05f;

    // Forgets the path: the ribbon starts again at the object.
    void Clear() { points.clear(); }
    int positionCount() const { return static_cast<int>(points.size()); }

    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    engine::Bounds bounds() const override;
    void Render(const engine::render::DrawContext& context) override;

    static void Reflect(engine::TypeBuilder<TrailRenderer>& t);

private:
    struct TrailPoint {
        engine::Vector3 position;
        double born;
    };
    std::vector<TrailPoint> points;
};
