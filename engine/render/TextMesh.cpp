/*
 * Lays text out as one textured quad a glyph and keeps the costly results between frames.
 * Measuring and drawing are separate: localRect measures at a fixed size, so bounds do not depend
 * on a camera, while Render rasterises for the size on screen. Render works in two cached stages,
 * first the glyph set, then the geometry, and a serial number raised with each new glyph set makes
 * the second stage follow the first. SetTextMeshGeom turns the placed glyphs into vertices and
 * uses no state of the object.
 */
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

// The block is measured once at this size and stored in ems, so changing fontSize or characterSize
// only rescales the stored result.
constexpr int kMeasureSize = 64;
constexpr int kMinRasterSize = 4;
constexpr int kMaxRasterSize = 400;

// Eight sizes an octave, so a scale tween re-rasterises now and then, not each frame.
int QuantizedPixelSize(float pixels) {
    // Returning here also keeps zero and negative sizes away from the logarithm.
    if (pixels <= kMinRasterSize) return kMinRasterSize;
    // Rounds the logarithm to the nearest eighth: 100 pixels gives 6.64, which becomes 6.625 and
    // so 99 pixels. 96 pixels lands on 99 too, so moving between the two keeps the same glyphs.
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
        const render::GlyphSet set = render::Fonts::SetGlyphs(text, style, false);
        const Vector2 px{static_cast<float>(set.width), static_cast<float>(set.height)};
        // The inputs are stored beside the result, and the test above compares them with the
        // current fields. A setting that affects the measured size must be added to the style, the
        // stored values and that test together.
        measured = {text, bold, lineSpacing, px / static_cast<float>(kMeasureSize), true};
    }
    float em = unitsPerEm();
    float w = measured.em.x * em, h = measured.em.y * em;
    Vector2 topLeft = AnchorOffset(anchor, w, h);
    // The anchor gives the top left corner, but a Rect starts at the bottom: a block 3 wide and 1
    // high with its top left at (0, 0) is {0, -1, 3, 1}.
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
    // Height of one em in screen pixels: an em of 1 unit, scaled by 2, at 50 pixels per unit is
    // 100. Only the vertical scale counts, and its sign is dropped so that mirrored text still
    // draws.
    float onScreen = std::fabs(em * scale.y) * context.camera().pixelsPerUnit();
    if (onScreen < 1) return;

    render::TextStyle style;
    style.pixelSize = QuantizedPixelSize(onScreen);
    style.bold = bold;
    style.lineSpacing = lineSpacing;
    style.alignment = alignment;
    // The style holds the quantised size, so a small zoom that stays on the same step does not get
    // here.
    if (glyphSetSerial == 0 || rasterText != text || !(rasterStyle == style)) {
        // The previous set is handed over once there is one. It is also the target of the
        // assignment, which happens only after the call has returned.
        glyphSet = render::Fonts::SetGlyphs(text, style, true, glyphSetSerial != 0 ? &glyphSet : nullptr);
        // The serial is part of the geometry key, so new glyphs rebuild the quads even if every
        // other value is unchanged.
        ++glyphSetSerial;
        rasterText = text;
        rasterStyle = style;
    }
    const Image* atlas = glyphSet.atlas.get();
    if (!atlas || glyphSet.glyphs.empty()) return;

    // Divides by the size actually rasterised, not by onScreen, so the text keeps its local size
    // when the raster size jumps a step: the quads stay equal and only the texture gets finer or
    // coarser.
    const float unitsPerPixel = em / style.pixelSize;
    const Color bottom = useGradient ? color2 : color;
    // The local geometry holds until the glyphs or what places and colours them change.
    const GeometryKey key{glyphSetSerial, unitsPerPixel, characterSize, italic, anchor, color, bottom};
    if (!(geometryKey == key)) {
        geometryKey = key;
        // SetTextMeshGeom multiplies the corners by characterSize, so it is divided out first.
        // With fontSize 10, characterSize 2 and 100 pixels an em, a pixel is 0.02 units here and
        // 0.01 font units; a 50 pixel box is then 0.5, scaled back to 1 unit. A zero characterSize
        // gives zero instead of a division by zero.
        const float fontUnitsPerPixel = characterSize != 0 ? unitsPerPixel / characterSize : 0;
        const Vector2 topLeft = AnchorOffset(anchor, glyphSet.width * unitsPerPixel, glyphSet.height * unitsPerPixel);
        const float aw = static_cast<float>(atlas->width()), ah = static_cast<float>(atlas->height());
        glyphScratch.clear();
        for (const render::GlyphBox& box : glyphSet.glyphs) {
            TextGlyph g;
            // Pen positions count downwards from the top of the block while local y goes up, hence
            // the subtraction.
            g.pen = {topLeft.x + box.pen.x * unitsPerPixel, topLeft.y - box.pen.y * unitsPerPixel};
            g.p0 = box.p0 * fontUnitsPerPixel;
            g.p1 = box.p1 * fontUnitsPerPixel;
            // Atlas rows count from the top and v from the bottom: row 16 of 64 is v = 0.75.
            g.uv0 = {box.atlasX / aw, 1 - box.atlasY / ah};
            g.uv1 = {(box.atlasX + box.atlasWidth) / aw, 1 - (box.atlasY + box.atlasHeight) / ah};
            glyphScratch.push_back(g);
        }
        SetTextMeshGeom(glyphScratch, {characterSize, characterSize}, italic, color, bottom, geometry);
    }
    context.DrawMesh(atlas, transform()->localToWorldMatrix(), geometry.positions.data(), geometry.uvs.data(),
                     static_cast<int>(geometry.positions.size()), geometry.indices.data(),
                     static_cast<int>(geometry.indices.size()), geometry.colors.data(),
                     static_cast<int>(geometry.colors.size()), Color::white());
}

void TextMesh::SetTextMeshGeom(const std::vector<TextGlyph>& glyphs, Vector2 scale, float italic, Color top,
                               Color bottom, TextMeshGeometry& g) {
    // Clearing keeps the capacity, so rebuilding into the same geometry rarely has to allocate.
    g.positions.clear();
    g.uvs.clear();
    g.colors.clear();
    g.indices.clear();
    for (const TextGlyph& glyph : glyphs) {
        const float x = glyph.pen.x, y = glyph.pen.y;
        // A glyph 0.8 high with a slant of 0.5 gives d = 0.2: the top edge moves 0.2 right and the
        // bottom edge 0.2 left, so the middle stays in place.
        const float d = (glyph.p0.y - glyph.p1.y) * italic * 0.5f;
        // Taken before the four vertices are added, so it is the index of the first of them.
        const int v = static_cast<int>(g.positions.size());
        g.positions.push_back({x + scale.x * glyph.p0.x + d, y + scale.y * glyph.p0.y, 0});
        g.positions.push_back({x + scale.x * glyph.p1.x + d, y + scale.y * glyph.p0.y, 0});
        g.positions.push_back({x + scale.x * glyph.p0.x - d, y + scale.y * glyph.p1.y, 0});
        g.positions.push_back({x + scale.x * glyph.p1.x - d, y + scale.y * glyph.p1.y, 0});
        g.uvs.insert(g.uvs.end(), {glyph.uv0, {glyph.uv1.x, glyph.uv0.y}, {glyph.uv0.x, glyph.uv1.y}, glyph.uv1});
        g.colors.insert(g.colors.end(), {top, top, bottom, bottom});
        for (int k : {0, 1, 2, 2, 1, 3}) g.indices.push_back(v + k);
    }
}

TextMeshGeometry TextMesh::SetTextMeshGeom(const std::vector<TextGlyph>& glyphs, Vector2 scale, float italic,
                                           Color top, Color bottom) {
    TextMeshGeometry g;
    SetTextMeshGeom(glyphs, scale, italic, top, bottom, g);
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
        .Field("useGradient", &TextMesh::useGradient)
        .Field("color2", &TextMesh::color2)
        .Property(
            "italic", [](const TextMesh& t) { return t.Italic(); }, [](TextMesh& t, float v) { t.Italic(v); });
}

ENGINE_REGISTER(TextMesh, Renderer, "TextMesh")

}  // namespace engine
