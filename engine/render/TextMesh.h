#pragma once
// Text at an object, set in DejaVu Sans one quad a glyph. One em is fontSize ×
// characterSize / 10 world units; the block of lines sits at the object by its anchor,
// and lines line up inside it by the alignment. Glyphs are rasterised for the size they
// appear on screen and kept until the text or that size changes. A slant (Italic)
// shears each glyph about its own middle for a synthetic italic; with useGradient each
// glyph runs from color at its top to color2 at its bottom.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

// One glyph as the geometry takes it: its pen position in local units, the corners of
// its box about that position in font units (local units at a character size of 1; p0
// the upper left, p1 the lower right, y up) and the texture points at those corners.
struct TextGlyph {
    Vector2 pen;
    Vector2 p0, p1;
    Vector2 uv0, uv1;
};

// One quad a glyph, its vertices upper-left, upper-right, lower-left, lower-right
// (triangles 0 1 2 and 2 1 3), with the colour of each vertex.
struct TextMeshGeometry {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> indices;
};

class TextMesh : public Renderer {
public:
    std::string text;
    float fontSize = 10;
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1;
    bool bold = false;
    // A two-colour text: color at the top of each glyph, color2 at its foot.
    bool useGradient = false;
    Color color2 = Color::white();

    // World units per em at a scale of 1.
    float unitsPerEm() const { return fontSize * characterSize * 0.1f; }

    // 0 upright; positive leans the tops of the glyphs to the right.
    float Italic() const { return italic; }
    void Italic(float value) { italic = value; }

    // Each glyph's quad at pen + scale × its corners; slanted, its top corners move right
    // and its bottom corners left by d = (p0.y − p1.y) × italic × 0.5, in font units:
    // the scale (the character size) grows the glyphs but not the slant. Top vertices
    // take top, bottom ones bottom.
    static void SetTextMeshGeom(const std::vector<TextGlyph>& glyphs, Vector2 scale, float italic, Color top,
                                Color bottom, TextMeshGeometry& out);
    static TextMeshGeometry SetTextMeshGeom(const std::vector<TextGlyph>& glyphs, Vector2 scale, float italic,
                                            Color top = Color::white(), Color bottom = Color::white());
    // The text block in local units (left, bottom, width, height); empty text has none.
    Rect localRect() const;
    Bounds bounds() const override;
    void Render(const render::DrawContext& context) override;

    std::string anchorName() const { return TextAnchorName(anchor); }
    void SetAnchorName(const std::string& name);
    std::string alignmentName() const { return TextAlignmentName(alignment); }
    void SetAlignmentName(const std::string& name);

    static void Reflect(TypeBuilder<TextMesh>& t);

private:
    struct Measured {
        std::string text;
        bool bold = false;
        float lineSpacing = 1;
        Vector2 em;  // block size in ems
        bool valid = false;
    };
    float italic = 0;
    mutable Measured measured;
    render::TextStyle rasterStyle;
    std::string rasterText;
    render::GlyphSet glyphSet;
    int glyphSetSerial = 0;  // how many times the glyphs were set: none yet at 0
    // Kept from frame to frame: a text is drawn every frame, most often unchanged.
    struct GeometryKey {
        int glyphSet = -1;
        float unitsPerPixel = 0, characterSize = 0, italic = 0;
        TextAnchor anchor = TextAnchor::UpperLeft;
        Color top, bottom;
        bool operator==(const GeometryKey&) const = default;
    };
    GeometryKey geometryKey;
    std::vector<TextGlyph> glyphScratch;
    TextMeshGeometry geometry;
};

}  // namespace engine
