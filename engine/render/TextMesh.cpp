#include "engine/render/TextMesh.h"

#include <algorithm>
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

    TextBlockLayout layout;
    layout.unitsPerPixel = em / style.pixelSize;
    layout.fontUnitsPerPixel = characterSize != 0 ? layout.unitsPerPixel / characterSize : 0;
    float w = raster->width() * layout.unitsPerPixel, h = raster->height() * layout.unitsPerPixel;
    Vector2 topLeft = AnchorOffset(anchor, w, h);
    layout.block = {topLeft.x, topLeft.y - h, w, h};
    layout.rasterHeight = static_cast<float>(raster->height());
    if (italic != 0) {
        layout.lineCount = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        // One line's height is the block's with a single line; the step is what each further line adds.
        layout.lineHeight = render::Fonts::Measure(" ", style).y;
        layout.lineStep = layout.lineCount > 1 ? (layout.rasterHeight - layout.lineHeight) / (layout.lineCount - 1) : 0;
    }
    const TextMeshGeometry g = SetTextMeshGeom(layout, italic);
    context.DrawMesh(raster.get(), transform()->localToWorldMatrix(), g.positions.data(), g.uvs.data(),
                     static_cast<int>(g.positions.size()), g.indices.data(), static_cast<int>(g.indices.size()), &color,
                     1, Color::white());
}

TextMeshGeometry TextMesh::SetTextMeshGeom(const TextBlockLayout& layout, float italic) {
    TextMeshGeometry g;
    const Rect& b = layout.block;
    const float x0 = b.x, x1 = b.x + b.width, top = b.y + b.height;
    const float upp = layout.unitsPerPixel;
    const bool slanted = italic != 0 && layout.rasterHeight > 0 && layout.lineHeight > 0;
    const int strips = slanted ? std::max(1, layout.lineCount) : 1;
    const float half = layout.lineHeight * upp * 0.5f;
    const float lean = layout.lineHeight * layout.fontUnitsPerPixel * italic * 0.5f;
    for (int i = 0; i < strips; ++i) {
        // Strips part the raster where each line starts, so every pixel is drawn once.
        const float fromRow = i == 0 ? 0 : i * layout.lineStep;
        const float toRow = i == strips - 1 ? layout.rasterHeight : (i + 1) * layout.lineStep;
        const float yTop = slanted ? top - fromRow * upp : top;
        const float yBottom = slanted ? top - toRow * upp : b.y;
        const float vTop = slanted ? 1 - fromRow / layout.rasterHeight : 1;
        const float vBottom = slanted ? 1 - toRow / layout.rasterHeight : 0;
        // Each line leans about the middle of its own cell, one line height from where it starts.
        const float middle = top - i * layout.lineStep * upp - half;
        auto offset = [&](float y) { return slanted ? lean * (y - middle) / half : 0.0f; };
        const int v = static_cast<int>(g.positions.size());
        g.positions.push_back({x0 + offset(yTop), yTop, 0});
        g.positions.push_back({x1 + offset(yTop), yTop, 0});
        g.positions.push_back({x1 + offset(yBottom), yBottom, 0});
        g.positions.push_back({x0 + offset(yBottom), yBottom, 0});
        g.uvs.insert(g.uvs.end(), {{0, vTop}, {1, vTop}, {1, vBottom}, {0, vBottom}});
        for (int k : {0, 1, 2, 0, 2, 3}) g.indices.push_back(v + k);
    }
    return g;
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
        .Field("bold", &TextMesh::bold)
        .Property(
            "italic", [](const TextMesh& t) { return t.Italic(); }, [](TextMesh& t, float v) { t.Italic(v); });
}

ENGINE_REGISTER(TextMesh, Renderer, "TextMesh")

}  // namespace engine
