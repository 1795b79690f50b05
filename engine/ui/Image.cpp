/*
 * Turns a sprite name into a mesh over the element's layout rectangle. Draw resolves the sprite on
 * each call, then builds either a nine-slice mesh or a single quad, which may first be narrowed to
 * the sprite's aspect. Sizes pass between sprite pixels, world units and canvas units through
 * kReferencePixelsPerUnit.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Top-left, top-right, bottom-right, bottom-left: the order the software renderer blits.
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
const char* const kTypeNames[] = {"Simple", "Sliced"};

// Shrinks one side and centres the result. A 200 by 100 rectangle with a 50 by 50 sprite has ratio
// 2 against 1, so the width becomes 100 and x moves in by 50. A size of zero or less returns the
// rectangle unchanged.
Rect FitAspect(Rect r, Vector2 native) {
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = native.x / native.y;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace

Sprite* Image::ResolveSprite() const { return lookup.Find(sprite, collection); }

Vector2 Image::NativeSize() const {
    Sprite* s = ResolveSprite();
    if (!s || s->pixelsPerUnit <= 0) return {0, 0};
    // A 64 pixel wide sprite at 50 pixels per unit has k = 2 and comes out 128 canvas units wide.
    float k = kReferencePixelsPerUnit / s->pixelsPerUnit;
    return {s->width() * k, s->height() * k};
}

void Image::SetNativeSize() {
    Vector2 native = NativeSize();
    RectTransform* rect = rectTransform();
    if (!rect || native.x <= 0) return;
    // A stretched axis keeps its stretch: only the size beyond the anchors changes.
    Vector2 anchorMin = rect->anchorMin(), anchorMax = rect->anchorMax();
    rect->SetAnchorMax(anchorMin);
    // The size delta adds to the anchors' span: a native width of 64 gives 64 where the anchors
    // meet, but 364 where they span a parent 300 wide.
    rect->SetSizeDelta(native);
    rect->SetAnchorMax(anchorMax);
}

void Image::Draw(const render::DrawContext& context, Color drawn) {
    Rect r = rectTransform()->rect();
    Matrix4 m = transform()->localToWorldMatrix();
    Sprite* s = ResolveSprite();
    if (s && type == Type::Sliced && !s->border.empty()) {
        // The slicer keeps borders at their world size; canvas units are 100 to the world unit.
        const float k = kReferencePixelsPerUnit;
        // The rectangle goes in divided by 100 and the positions come back multiplied by 100, so
        // the borders end up in canvas units like the quad below.
        SlicedGeometry g = SlicedGeometry::Build({r.x / k, r.y / k, r.width / k, r.height / k}, *s, false, false);
        for (auto& p : g.positions) p = p * k;
        context.DrawMesh(s->texture().get(), m, g.positions, g.uvs, 16, g.indices, 54, &drawn, 1, Color::white());
        return;
    }
    // Reached by sliced sprites without a border too; a sliced sprite with one has returned above,
    // so preserveAspect has no effect on it.
    if (s && preserveAspect) r = FitAspect(r, NativeSize());
    float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
    Vector3 positions[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
    Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    context.DrawMesh(s ? s->texture().get() : nullptr, m, positions, uvs, 4, kQuadIndices, 6, &drawn, 1,
                     Color::white());
}

std::string Image::typeName() const { return NameOf(kTypeNames, type); }

void Image::SetTypeName(const std::string& name) { SetByName(kTypeNames, name, type, "image type"); }

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("collection", &Image::collection)
        .Property("imageType", &Image::typeName, &Image::SetTypeName)
        .Field("preserveAspect", &Image::preserveAspect);
}

ENGINE_REGISTER_FULL(Image, Graphic, "Image", "engine.ui.Image")

}  // namespace engine::ui
