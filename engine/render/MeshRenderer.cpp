/*
 * Draws the mesh held by the MeshFilter on the same object, either as tinted triangles or as the
 * hole in a mask. The filter is looked up anew for each bounds or Render call, so a mesh swapped
 * or edited in between is picked up without notice. Indices are checked at draw time, since the
 * mesh's lists are public and can be set one by one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/DrawContext.h"

namespace engine {

// With 4 vertices the indices 0 to 3 pass and 4 fails; 7 indices fail as they make no whole
// triangles. An empty list is valid.
bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    for (int i : triangles)
        if (i < 0 || i >= static_cast<int>(vertices.size())) return false;
    return true;
}

// Scene files may describe a mesh through these fields; they read and write the held mesh.
void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
    // Reading never creates a mesh, writing does. The mesh is shared by handle, so a write shows
    // in every filter that holds the same one.
    t.Property(
         "vertices", [](const MeshFilter& f) { return f.mesh ? f.mesh->vertices : std::vector<Vector3>{}; },
         [](MeshFilter& f, const std::vector<Vector3>& v) { f.EnsureMesh().vertices = v; })
        .Property(
            "uv", [](const MeshFilter& f) { return f.mesh ? f.mesh->uv : std::vector<Vector2>{}; },
            [](MeshFilter& f, const std::vector<Vector2>& v) { f.EnsureMesh().uv = v; })
        .Property(
            "colors", [](const MeshFilter& f) { return f.mesh ? f.mesh->colors : std::vector<Color>{}; },
            [](MeshFilter& f, const std::vector<Color>& v) { f.EnsureMesh().colors = v; })
        .Property(
            "triangles", [](const MeshFilter& f) { return f.mesh ? f.mesh->triangles : std::vector<int>{}; },
            [](MeshFilter& f, const std::vector<int>& v) { f.EnsureMesh().triangles = v; });
}

const Mesh* MeshRenderer::CurrentMesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter && filter->mesh ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = CurrentMesh();
    // Without vertices the bounds shrink to the object's position.
    if (!mesh || mesh->vertices.empty()) return Bounds(transform()->position(), {});
    Matrix4 m = transform()->localToWorldMatrix();
    Bounds b;
    bool first = true;
    for (const Vector3& v : mesh->vertices) {
        Vector3 w = m.MultiplyPoint(v);
        // The box starts at the first vertex, as growing a default box would pull in a point that
        // is not part of the mesh.
        if (first) b = Bounds(w, {});
        else b.Encapsulate(w);
        first = false;
    }
    return b;
}

void MeshRenderer::Render(const render::DrawContext& context) {
    if (!context.backend().drawsPixels()) return;
    const Mesh* mesh = CurrentMesh();
    Matrix4 m = transform()->localToWorldMatrix();
    if (mask) {
        // No mesh, no hole: the veil covers everything.
        if (!mesh || !mesh->IsValid()) {
            context.DrawMask(color, m, nullptr, 0, nullptr, 0);
            return;
        }
        context.DrawMask(color, m, mesh->vertices.data(), static_cast<int>(mesh->vertices.size()),
                         mesh->triangles.data(), static_cast<int>(mesh->triangles.size()));
        return;
    }
    if (!mesh || mesh->triangles.empty()) return;
    if (!mesh->IsValid()) {
        Log::Warning("Mesh of '" + name() + "' has triangles past its vertices; not drawn");
        return;
    }
    const Image* image = texture.get();
    // The sprite is looked up only when no texture was set by code; if it isn't found, the mesh is
    // drawn in plain colours.
    if (!image && !sprite.empty())
        if (Sprite* s = SpriteCollection::FindSprite(sprite, collection)) image = s->texture().get();
    int n = static_cast<int>(mesh->vertices.size());
    // Uvs or colours count only with exactly one per vertex. With 4 vertices and 3 uvs the image
    // is dropped, so nothing reads past the list.
    bool hasUv = static_cast<int>(mesh->uv.size()) == n;
    bool hasColors = static_cast<int>(mesh->colors.size()) == n;
    Color white = Color::white();
    // Without vertex colours a single white is passed with a count of 1, leaving just the tint.
    context.DrawMesh(image && hasUv ? image : nullptr, m, mesh->vertices.data(), hasUv ? mesh->uv.data() : nullptr, n,
                     mesh->triangles.data(), static_cast<int>(mesh->triangles.size()),
                     hasColors ? mesh->colors.data() : &white, hasColors ? n : 1, color);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("sprite", &MeshRenderer::sprite).Field("collection", &MeshRenderer::collection).Field("mask", &MeshRenderer::mask);
}

ENGINE_REGISTER(MeshFilter, Component, "MeshFilter")
ENGINE_REGISTER(MeshRenderer, Renderer, "MeshRenderer")

}  // namespace engine
