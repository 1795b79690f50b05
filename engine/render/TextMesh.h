#pragma once
// Text at an object, set in DejaVu Sans. One em is fontSize × characterSize / 10
// world units; the block of lines sits at the object by its anchor, and lines line up
// inside it by the alignment. Glyphs are rasterised for the size they appear on
// screen and kept until the text or that size changes. A slant (Italic) shears each
// line about its middle for a synthetic italic.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

// Where a text block's raster lies and how its lines divide it: the block in local
// units, the raster's line height and line step in its pixels, and the size of those
// pixels in local units and in the font's own units (local units at a character
// size of 1).
struct TextBlockLayout {
    Rect block;
    int lineCount = 1;
    float lineHeight = 0, lineStep = 0, rasterHeight = 0;
    float unitsPerPixel = 0, fontUnitsPerPixel = 0;
};

// The quads that lay a text's raster over its block; each quad upper-left,
// upper-right, lower-right, lower-left (the order the software renderer blits).
struct TextMeshGeometry {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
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

    // World units per em at a scale of 1.
    float unitsPerEm() const { return fontSize * characterSize * 0.1f; }

    // 0 upright; positive leans the tops of the glyphs to the right.
    float Italic() const { return italic; }
    void Italic(float value) { italic = value; }

    // Upright, one quad for the block. Slanted, one quad a line strip, whose top moves
    // right and bottom left by half the line's height in font units times the slant:
    // the character size scales the glyphs but not the slant.
    static TextMeshGeometry SetTextMeshGeom(const TextBlockLayout& layout, float italic);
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
    std::shared_ptr<Image> raster;
};

}  // namespace engine
