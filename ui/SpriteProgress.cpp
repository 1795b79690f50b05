#include "ui/SpriteProgress.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

ENGINE_REGISTER(SpriteProgress, engine::Behaviour, "SpriteProgress")

void SpriteProgress::Start() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return;
    // An instance of its own: a shared mesh would cut every bar that uses it.
    mesh = std::make_shared<engine::Mesh>(*filter->mesh);
    filter->mesh = mesh;
    vertices = mesh->vertices;
    uvs = mesh->uv;
    Commit();
}

void SpriteProgress::Commit() {
    if (max == min || !mesh) return;
    const float t = std::clamp((value - min) / (max - min), 0.0f, 1.0f);
    std::vector<engine::Vector3> v = vertices;
    std::vector<engine::Vector2> uv = uvs;
    const bool cutUvs = uv.size() == v.size();
    const bool landscape = eStyle == Style::eLANDSCAPE;
    // Landscape moves the right-hand pair (1 toward 0, 3 toward 2) in x; portrait the upper
    // pair (2 toward 0, 3 toward 1) in y. A mesh that ends in a partial quad keeps it whole.
    const std::size_t a1 = landscape ? 1 : 2, b0 = landscape ? 2 : 1;
    const bool uvAlongX = landscape != flipTextureY;
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        const std::size_t i0 = q, i1 = q + a1, i2 = q + b0, i3 = q + 3;
        if (landscape) {
            v[i1].x = vertices[i0].x + t * (vertices[i1].x - vertices[i0].x);
            v[i3].x = vertices[i2].x + t * (vertices[i3].x - vertices[i2].x);
        } else {
            v[i1].y = vertices[i0].y + t * (vertices[i1].y - vertices[i0].y);
            v[i3].y = vertices[i2].y + t * (vertices[i3].y - vertices[i2].y);
        }
        if (!cutUvs) continue;
        if (uvAlongX) {
            uv[i1].x = uvs[i0].x + t * (uvs[i1].x - uvs[i0].x);
            uv[i3].x = uvs[i2].x + t * (uvs[i3].x - uvs[i2].x);
        } else {
            uv[i1].y = uvs[i0].y + t * (uvs[i1].y - uvs[i0].y);
            uv[i3].y = uvs[i2].y + t * (uvs[i3].y - uvs[i2].y);
        }
    }
    mesh->vertices = std::move(v);
    if (cutUvs) mesh->uv = std::move(uv);
}

void SpriteProgress::Reflect(engine::TypeBuilder<SpriteProgress>& t) {
    t.Property(
         "eStyle", [](const SpriteProgress& p) { return static_cast<int>(p.eStyle); },
         [](SpriteProgress& p, int v) { p.eStyle = v == 1 ? Style::ePORTRATE : Style::eLANDSCAPE; })
        .Field("min", &SpriteProgress::min)
        .Field("max", &SpriteProgress::max)
        .Field("value", &SpriteProgress::value)
        .Field("flipTextureY", &SpriteProgress::flipTextureY);
}
