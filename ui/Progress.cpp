/*
 * Cuts a sprite's quad to a fill percentage and draws it. Build works out corners and texture
 * coordinates into mutable caches, together with the inputs they came from. The setters call Build
 * directly, while Vertices, Uvs, bounds and Render first go through EnsureBuilt, which rebuilds
 * when a sprite field or the collection generation differs from the recorded one.
 */
#include "ui/Progress.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteCollection.h"

ENGINE_REGISTER(Progress, engine::Renderer, "Progress")

using engine::Vector2;
using engine::Vector3;

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void Progress::Percent(float value) {
    percent = value;
    Build();
}

void Progress::IsLeftDraw(bool value) {
    if (isLeftDraw == value) return;
    isLeftDraw = value;
    Build();
}

void Progress::EnsureBuilt() const {
    // Fill and draw direction are not compared here because their setters rebuild at once; the
    // public fields can change without any call.
    if (builtSprite != sprite || builtCollection != collection || !(builtScale == scale) ||
        builtGeneration != engine::SpriteCollection::generation())
        Build();
}

void Progress::Build() const {
    builtGeneration = engine::SpriteCollection::generation();
    builtSprite = sprite;
    builtCollection = collection;
    builtScale = scale;
    // When no sprite is found both corners stay at zero, which gives a quad of no width that
    // Render skips.
    Vector2 p0{0, 0}, p3{0, 0};
    if (engine::Sprite* s = lookup.Find(sprite, collection)) {
        const Vector2 size = s->worldSize();
        // The pivot is a fraction of the size and lies at the local origin: width 4 with pivot 0.5
        // runs from -2 to 2.
        p0 = {-s->pivot.x * size.x * scale.x, -s->pivot.y * size.y * scale.y};
        p3 = {(1 - s->pivot.x) * size.x * scale.x, (1 - s->pivot.y) * size.y * scale.y};
    }
    const float p = percent / 100;
    // Lerp clamps the fraction, so the edge stays between the two corners. At 25 percent a bar
    // from -2 to 2 ends at -1.
    const float edge = Lerp(p0.x, p3.x, p);
    vertices = {Vector3{p0.x, p0.y, 0}, Vector3{edge, p0.y, 0}, Vector3{p0.x, p3.y, 0}, Vector3{edge, p3.y, 0}};
    const Vector2 u0{0, 0}, u1{1, 0}, u2{0, 1}, u3{1, 1};
    // At 25 percent the left draw shows u from 0 to 0.25, and the other mode shows 0.75 to 1.
    // Either way the share of the image equals the share of the width, so nothing is stretched.
    if (isLeftDraw) {
        const float cut = Lerp(u0.x, u3.x, p);
        uvs = {u0, Vector2{cut, u0.y}, u2, Vector2{cut, u2.y}};
    } else {
        const float start = Lerp(u0.x, u3.x, 1 - p);
        uvs = {Vector2{start, u0.y}, u1, Vector2{start, u2.y}, u3};
    }
}

engine::Bounds Progress::bounds() const {
    EnsureBuilt();
    const engine::Matrix4 m = transform()->localToWorldMatrix();
    Vector3 corners[4];
    // The corners come from the cut quad, so the bounds cover the filled part and not the whole
    // sprite.
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint(vertices[i]);
    return engine::Bounds::Around(corners, corners + 4);
}

void Progress::Render(const engine::render::DrawContext& context) {
    if (!context.backend().drawsPixels()) return;
    EnsureBuilt();
    if (vertices[1].x - vertices[0].x <= 0) return;
    engine::Sprite* s = lookup.Find(sprite, collection);
    if (!s) return;
    // Drawn top-left, top-right, bottom-right, bottom-left, the order the backends blit as a rectangle.
    static const int kOrder[4] = {2, 3, 1, 0};
    // These index the reordered corners, not the order Vertices returns.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    Vector3 positions[4];
    Vector2 quadUvs[4];
    for (int i = 0; i < 4; ++i) {
        positions[i] = vertices[kOrder[i]];
        quadUvs[i] = uvs[kOrder[i]];
    }
    context.DrawMesh(s->texture().get(), transform()->localToWorldMatrix(), positions, quadUvs, 4, kIndices, 6, &color, 1,
                     engine::Color::white());
}

void Progress::Reflect(engine::TypeBuilder<Progress>& t) {
    // Percent and isLeftDraw are registered through their setters so that a value set by
    // reflection rebuilds the quad; the three plain fields are picked up by EnsureBuilt.
    t.Field("sprite", &Progress::sprite)
        .Field("collection", &Progress::collection)
        .Field("scale", &Progress::scale)
        .Property(
            "percent", [](const Progress& p) { return p.Percent(); }, [](Progress& p, float v) { p.Percent(v); })
        .Property(
            "isLeftDraw", [](const Progress& p) { return p.IsLeftDraw(); }, [](Progress& p, bool v) { p.IsLeftDraw(v); });
}
