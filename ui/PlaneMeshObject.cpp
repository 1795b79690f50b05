/*
 * Builds a single textured rectangle as a mesh and passes it on through HandToMeshHolder.
 * BuildMesh reads the public fields afresh on each call, so code that changes region, uv or scale
 * directly must call it afterwards; SetColor does so itself.
 */
#include "ui/PlaneMeshObject.h"

#include "engine/core/GameObject.h"
#include "ui/Equality.h"
#include "ui/MeshHolder.h"

ENGINE_REGISTER(PlaneMeshObject, engine::Behaviour, "PlaneMeshObject")

engine::Color PlaneMeshObject::color() const { return colors.empty() ? engine::Color::white() : colors.front(); }

void PlaneMeshObject::SetColor(engine::Color value) {
    if (colors.empty() || SameColor(colors.front(), value)) return;
    for (engine::Color& c : colors) c = value;
    BuildMesh();
}

void PlaneMeshObject::BuildMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    // Scale multiplies the position as well as the size: x 1 and width 2 at scale 2 reach from 2
    // to 6.
    const float x0 = region.x * scale.x, x1 = (region.x + region.width) * scale.x;
    const float y0 = region.y * scale.y, y1 = (region.y + region.height) * scale.y;
    mesh->vertices = {{x0, y0, 0}, {x0, y1, 0}, {x1, y0, 0}, {x1, y1, 0}};
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    mesh->uv = {{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}};
    // Both triangles run clockwise with x to the right and y up; their indices depend on the
    // vertex order lower-left, upper-left, lower-right, upper-right.
    mesh->triangles = {0, 1, 3, 0, 3, 2};
    if (colors.size() == mesh->vertices.size()) mesh->colors = colors;
    HandToMeshHolder(*this, std::move(mesh));
}

void PlaneMeshObject::Reflect(engine::TypeBuilder<PlaneMeshObject>& t) {
    t.Field("region", &PlaneMeshObject::region)
        .Field("uv", &PlaneMeshObject::uv)
        .Field("scale", &PlaneMeshObject::scale)
        .Field("colors", &PlaneMeshObject::colors);
}
