#pragma once
// A flat rectangle built in code: four vertices over `region` (scaled), the texture
// area `uv`, and per-vertex colours when exactly four are given. Built on the first
// frame and again whenever its colour changes; each build hands a new mesh to the
// object's mesh filter.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

class PlaneMeshObject : public engine::Behaviour {
public:
    engine::Rect region{-1, -1, 2, 2};
    engine::Rect uv{0, 0, 1, 1};
    engine::Vector3 scale{1, 1, 1};
    std::vector<engine::Color> colors;  // used only with four entries

    // The first colour, or white without any.
    engine::Color color() const;
    // Every colour becomes the value and the mesh is built again; nothing without colours or when unchanged.
    void SetColor(engine::Color value);

    void BuildMesh();

    void Start() override { BuildMesh(); }

    static void Reflect(engine::TypeBuilder<PlaneMeshObject>& t);
};
