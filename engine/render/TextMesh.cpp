#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"

namespace engine {

namespace {

constexpr int kMeasureSize = 64;
constexpr int kMinRasterSize = 4;
constexpr int kMaxRasterSize = 400;

// Eight sizes an octave, so a scale tween re-rasterises now and then, not each frame.
int QuantizedPixelSize(float pixels) {
    if (pixels <= kMinRasterSize) return kMinRasterSize;
    float steps = std::round(std::log2(pixels) * 8.0f) / 8.0f;
    return std::clamp(static_cast<int>(std::lround(std::exp2(steps))), kMinRasterSize, kMaxRasterSize);
}

}  // namespace

Rect TextMesh::localRect() const {
    if (text.empty()) return {0, 0, 0, 0};
    if (!measured.valid || measured.text != text || measured.bold != bold || measured.lineSpacing != lineSpacing) {
        render::TextStyle style;
        style.pixelSize = kMeasureSize;
        style.bold = bold;
        style.lineSpacing = lineSpacing;
        Vector2 px = render::Fonts::Measure(text, style);
        measured = {text, bold, lineSpacing, px / static_cast<float>(kMeasureSize), true};
    }
    float em = unitsPerEm();
    float w = measured.em.x * em, h = measured.em.y * em;
    Vector2 topLeft = AnchorOffset(anchor, w, h);
    return {topLeft.x, topLeft.y - h, w, h};
}

Bounds TextMesh::bounds() const {
    Rect r = localRect();
    Matrix4 m = transform()->localToWorldMatrix();
    Vector3 corners[4] = {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x + r.width, r.y, 0}),
                          m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint({r.x, r.y + r.height, 0})};
    return Bounds::Around(corners, corners + 4);
}

void TextMesh::Render(const render::DrawContext& context) {
    if (text.empty() || !context.backend().drawsPixels()) return;
    float em = unitsPerEm();
    Vector3 scale = transform()->lossyScale();
    float onScreen = std::fabs(em * scale.y) * context.camera().pixelsPerUnit();
    if (onScreen < 1) return;

    render::TextStyle style;
    style.pixelSize = QuantizedPixelSize(onScreen);
    style.bold = bold;
    style.lineSpacing = lineSpacing;
    style.alignment = alignment;
    if (!raster || rasterText != text || !(rasterStyle == style)) {
        raster = render::Fonts::Rasterize(text, style);
        rasterText = text;
        rasterStyle = style;
    }
    if (!raster) return;

    float unitsPerPixel = em / style.pixelSize;
    float w = raster->width() * unitsPerPixel, h = raster->height() * unitsPerPixel;
    Vector2 topLeft = AnchorOffset(anchor, w, h);
    float x0 = topLeft.x, x1 = topLeft.x + w, y0 = topLeft.y - h, y1 = topLeft.y;
    // Top-left first, as SpriteRenderer does: the software renderer blits it.
    Vector3 positions[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
    Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    context.DrawMesh(raster.get(), transform()->localToWorldMatrix(), positions, uvs, 4, indices, 6, &color, 1,
                     Color::white());
}

void TextMesh::SetAnchorName(const std::string& name) {
    if (!ParseTextAnchor(name, anchor)) Log::Error("Unknown text anchor - " + name);
}

void TextMesh::SetAlignmentName(const std::string& name) {
    if (!ParseTextAlignment(name, alignment)) Log::Error("Unknown text alignment - " + name);
}

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
    t.Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Property("anchor", &TextMesh::anchorName, &TextMesh::SetAnchorName)
        .Property("alignment", &TextMesh::alignmentName, &TextMesh::SetAlignmentName)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("bold", &TextMesh::bold);
}

ENGINE_REGISTER(TextMesh, Renderer, "TextMesh")

}  // namespace engine
