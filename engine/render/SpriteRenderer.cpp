/*
 * Draws a sprite along one of three paths: a cached tiled mesh, a nine-slice grid built on each
 * draw, or a single quad. All of them start from the sprite the names resolve to and from
 * localRect, which gives the rectangle in local units before mirroring. TiledMesh keeps its result
 * under a key and rebuilds it when the key differs; localRect, and through it bounds, reads that
 * same mesh when fitting, so the reported size is the one drawn. Mirroring is applied last, to the
 * vertices, and leaves the cache untouched.
 */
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

// All four corners are needed because the matrix may rotate: a unit square turned by 45 degrees
// has two opposite corners at the same x, so those two alone would give no width.
Bounds WorldBounds(const Transform* t, Rect r) {
    Matrix4 m = t->localToWorldMatrix();
    Vector3 corners[4] = {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x + r.width, r.y, 0}),
                          m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint({r.x, r.y + r.height, 0})};
    return Bounds::Around(corners, corners + 4);
}

}  // namespace

Sprite* SpriteRenderer::ResolveSprite() const { return lookup.Find(sprite, collection); }

void SpriteRenderer::IsTiled(bool value) {
    if (isTiled == value) return;
    isTiled = value;
    // The empty key has a null sprite, which no key built in TiledMesh has, so the next call there
    // cannot match it and builds the mesh again.
    tiledKey = {};
}

void SpriteRenderer::IsFit(bool value) {
    if (isFit == value) return;
    isFit = value;
    tiledKey = {};
}

void SpriteRenderer::SetAnchor(SpriteAnchor value) {
    spriteAnchor = value;
    hasAnchor = true;
}

Vector2 SpriteRenderer::dimensions() const {
    Sprite* s = ResolveSprite();
    const float ppu = s ? s->pixelsPerUnit : 100;
    return size * ppu;
}

void SpriteRenderer::SetDimensions(Vector2 pixels) {
    Sprite* s = ResolveSprite();
    // This value is a divisor, so zero or less falls back to 100 as a missing sprite does; at 100,
    // a width of 250 pixels becomes 2.5 units.
    const float ppu = s && s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100;
    size = pixels / ppu;
}

// Simple mode ignores size and takes the sprite's own; sliced takes size. The pivot is a fraction
// of the extent: 4 by 2 with a pivot of (0.5, 0.5) gives {-2, -1, 4, 2}.
Rect SpriteRenderer::localRect() const {
    Sprite* s = ResolveSprite();
    if (!s) return {0, 0, 0, 0};
    Vector2 extent = drawMode == SpriteDrawMode::Sliced ? size : s->worldSize();
    if (Tiles(*s) && isFit) {
        const SlicedSpriteMesh& mesh = TiledMesh();
        // Fitting may have grown the size, so it is read back from the mesh, which holds half
        // sizes. The mesh is built at a scale of one, so these are local units.
        extent = {mesh.boundsExtents.x * 2, mesh.boundsExtents.y * 2};
    }
    const Vector2 pivot = Pivot(*s);
    return {-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y};
}

// The returned reference points at the member, so its contents change with the next rebuild. Being
// const, the method can be called from localRect, which is why the key and mesh are mutable.
const SlicedSpriteMesh& SpriteRenderer::TiledMesh() const {
    Sprite* s = ResolveSprite();
    if (!s || !Tiles(*s)) {
        tiledKey = {};
        tiledMesh = {};
        return tiledMesh;
    }
    // The generation is compared along with the pointer, so a new generation forces a rebuild even
    // if the sprite's address is the same.
    const TiledKey key{s, SpriteCollection::generation(), size, Pivot(*s), isFit};
    if (key == tiledKey) return tiledMesh;
    tiledKey = key;
    const SpriteDefinition def = SpriteDefinition::Of(*s);
    const float w = static_cast<float>(s->width()), h = static_cast<float>(s->height());
    // The builder wants the size in pixels and the borders as fractions of the sprite, lower left
    // pair first: a size of 3 units at 100 pixels per unit goes in as 300, and an 8 pixel border
    // of a 32 pixel sprite as 0.25.
    tiledMesh = BuildTiledSlicedMesh(def, Vector3::one(), size * s->pixelsPerUnit,
                                     {s->border.left / w, s->border.bottom / h}, {s->border.right / w, s->border.top / h},
                                     key.pivot, isFit);
    return tiledMesh;
}

Bounds SpriteRenderer::bounds() const { return WorldBounds(transform(), localRect()); }

SlicedGeometry SlicedGeometry::Build(Rect r, const Sprite& s, bool flipX, bool flipY, bool borderOnly) {
    SlicedGeometry g;
    float ppu = s.pixelsPerUnit;
    float left = s.border.left / ppu, right = s.border.right / ppu;
    float bottom = s.border.bottom / ppu, top = s.border.top / ppu;
    float w = std::fabs(r.width), h = std::fabs(r.height);
    // Borders of 0.4 and 0.6 on a width of 0.5 give k = 0.5 and become 0.2 and 0.3, leaving the
    // middle column no width. The texture coordinates below still use the full borders, so the
    // corners are squeezed, not cropped.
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
            // Mirroring is about the local origin, not the rectangle's centre: x from 0 to 2
            // becomes 0 to -2. The texture coordinates stay with their vertices, which is what
            // turns the picture round.
            float x = flipX ? -xs[col] : xs[col];
            float y = flipY ? -ys[row] : ys[row];
            g.positions[i] = {x, y, 0};
            g.uvs[i] = {us[col], vs[row]};
        }
    int k = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (borderOnly && row == 1 && col == 1) continue;
            int bl = row * 4 + col;
            // Reordered to start at the top left as kQuadIndices expects: the first cell becomes
            // 4, 5, 1, 0.
            int quad[4] = {bl + 4, bl + 5, bl + 1, bl};
            for (int q : kQuadIndices) g.indices[k++] = quad[q];
        }
    // Without the middle, 48 entries are written and the last 6 of the array stay unset, so
    // callers must go by indexCount.
    g.indexCount = k;
    return g;
}

void SpriteRenderer::Render(const render::DrawContext& context) {
    if (!context.backend().drawsPixels()) return;
    Sprite* s = ResolveSprite();
    if (!s) return;
    Rect r = localRect();
    Matrix4 m = transform()->localToWorldMatrix();
    const Image* texture = s->texture().get();
    // This has to come before the nine-slice test, which a tiled sprite would pass as well.
    if (Tiles(*s)) {
        const SlicedSpriteMesh& mesh = TiledMesh();
        const int n = static_cast<int>(mesh.positions.size());
        const Vector3* positions = mesh.positions.data();
        if (flipX || flipY) {
            // The mirrored copy goes to scratch storage because the flips are not part of the
            // tiled key; changing the cached mesh itself would leave it mirrored for later calls.
            flipped.assign(mesh.positions.begin(), mesh.positions.end());
            for (Vector3& p : flipped) p = {flipX ? -p.x : p.x, flipY ? -p.y : p.y, p.z};
            positions = flipped.data();
        }
        context.DrawMesh(texture, m, positions, mesh.uvs.data(), n, mesh.indices.data(),
                         static_cast<int>(mesh.indices.size()), &color, 1, Color::white());
        return;
    }
    // A sliced sprite without borders falls through to the single quad, still stretched to size
    // because localRect has already applied it.
    if (drawMode == SpriteDrawMode::Sliced && !s->border.empty()) {
        SlicedGeometry g = SlicedGeometry::Build(r, *s, flipX, flipY, borderOnly);
        context.DrawMesh(texture, m, g.positions, g.uvs, 16, g.indices, g.indexCount, &color, 1, Color::white());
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

// An empty name clears the anchor, matching anchorName, which gives an empty string when none is
// set. An unknown name is logged and leaves the current anchor as it was.
void SpriteRenderer::SetAnchorName(const std::string& name) {
    SpriteAnchor a;
    if (name.empty()) ClearAnchor();
    else if (ParseSpriteAnchor(name, a)) SetAnchor(a);
    else Log::Error("Unknown sprite anchor - " + name);
}

// The tiled, fit and border settings go through lambdas because getter and setter share one
// overloaded name. The first two setters also drop the tiled key.
void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("collection", &SpriteRenderer::collection)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Property("drawMode", &SpriteRenderer::drawModeName, &SpriteRenderer::SetDrawModeName)
        .Field("size", &SpriteRenderer::size)
        .Property(
            "isTiled", [](const SpriteRenderer& r) { return r.IsTiled(); }, [](SpriteRenderer& r, bool v) { r.IsTiled(v); })
        .Property(
            "isFit", [](const SpriteRenderer& r) { return r.IsFit(); }, [](SpriteRenderer& r, bool v) { r.IsFit(v); })
        .Property(
            "borderOnly", [](const SpriteRenderer& r) { return r.BorderOnly(); },
            [](SpriteRenderer& r, bool v) { r.BorderOnly(v); })
        .Property("anchor", &SpriteRenderer::anchorName, &SpriteRenderer::SetAnchorName);
}

ENGINE_REGISTER(SpriteRenderer, Renderer, "SpriteRenderer")

}  // namespace engine
