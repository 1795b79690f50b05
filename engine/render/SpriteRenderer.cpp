#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/DrawContext.h"

namespace engine {

namespace {

// Quads go top-left, top-right, bottom-right, bottom-left: the order SDL's software
// renderer recognises as a rectangle and blits instead of rasterising triangles.
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

Bounds WorldBounds(const Transform* t, Rect r) {
    Matrix4 m = t->localToWorldMatrix();
    Vector3 corners[4] = {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x + r.width, r.y, 0}),
                          m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint({r.x, r.y + r.height, 0})};
    return Bounds::Around(corners, corners + 4);
}

}  // namespace

Sprite* SpriteRenderer::ResolveSprite() const {
    if (sprite.empty()) return nullptr;
    if (resolvedGeneration != SpriteCollection::generation() || resolvedName != sprite || resolvedCollection != collection) {
        resolved = SpriteCollection::FindSprite(sprite, collection);
        resolvedName = sprite;
        resolvedCollection = collection;
        resolvedGeneration = SpriteCollection::generation();
    }
    return resolved;
}

Rect SpriteRenderer::localRect() const {
    Sprite* s = ResolveSprite();
    if (!s) return {0, 0, 0, 0};
    Vector2 extent = drawMode == SpriteDrawMode::Sliced ? size : s->worldSize();
    return {-s->pivot.x * extent.x, -s->pivot.y * extent.y, extent.x, extent.y};
}

Bounds SpriteRenderer::bounds() const { return WorldBounds(transform(), localRect()); }

SlicedGeometry SlicedGeometry::Build(Rect r, const Sprite& s, bool flipX, bool flipY) {
    SlicedGeometry g;
    float ppu = s.pixelsPerUnit;
    float left = s.border.left / ppu, right = s.border.right / ppu;
    float bottom = s.border.bottom / ppu, top = s.border.top / ppu;
    float w = std::fabs(r.width), h = std::fabs(r.height);
    if (left + right > w && left + right > 0) {
        float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0) {
        float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    float us[4] = {0, s.border.left / s.width(), 1 - s.border.right / s.width(), 1};
    float vs[4] = {0, s.border.bottom / s.height(), 1 - s.border.top / s.height(), 1};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            int i = row * 4 + col;
            float x = flipX ? -xs[col] : xs[col];
            float y = flipY ? -ys[row] : ys[row];
            g.positions[i] = {x, y, 0};
            g.uvs[i] = {us[col], vs[row]};
        }
    int k = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            int bl = row * 4 + col;
            int quad[4] = {bl + 4, bl + 5, bl + 1, bl};
            for (int q : kQuadIndices) g.indices[k++] = quad[q];
        }
    return g;
}

void SpriteRenderer::Render(const render::DrawContext& context) {
    if (!context.backend().drawsPixels()) return;
    Sprite* s = ResolveSprite();
    if (!s) return;
    Rect r = localRect();
    Matrix4 m = transform()->localToWorldMatrix();
    const Image* texture = s->texture().get();
    if (drawMode == SpriteDrawMode::Sliced && !s->border.empty()) {
        SlicedGeometry g = SlicedGeometry::Build(r, *s, flipX, flipY);
        context.DrawMesh(texture, m, g.positions, g.uvs, 16, g.indices, 54, &color, 1, Color::white());
        return;
    }
    float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    Vector3 positions[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
    Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    context.DrawMesh(texture, m, positions, uvs, 4, kQuadIndices, 6, &color, 1, Color::white());
}

void SpriteRenderer::SetDrawModeName(const std::string& name) {
    if (name == "Simple") drawMode = SpriteDrawMode::Simple;
    else if (name == "Sliced") drawMode = SpriteDrawMode::Sliced;
    else Log::Error("Unknown sprite draw mode - " + name);
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("collection", &SpriteRenderer::collection)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Property("drawMode", &SpriteRenderer::drawModeName, &SpriteRenderer::SetDrawModeName)
        .Field("size", &SpriteRenderer::size);
}

ENGINE_REGISTER(SpriteRenderer, Renderer, "SpriteRenderer")

}  // namespace engine
