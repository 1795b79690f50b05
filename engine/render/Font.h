#pragma once
// Text set in DejaVu Sans through SDL2_ttf: block measurement and white-on-clear
// rasterisation, lines aligned inside the block. The colour comes at draw time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// Where the text block sits relative to its position.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// How lines of different widths line up inside the block.
enum class TextAlignment { Left, Center, Right };

const char* TextAnchorName(TextAnchor anchor);
bool ParseTextAnchor(const std::string& name, TextAnchor& out);
const char* TextAlignmentName(TextAlignment alignment);
bool ParseTextAlignment(const std::string& name, TextAlignment& out);
// Offset of the block's top-left corner from the anchor point, for a block of
// width x height with y up (so an upper anchor gives 0 and a lower one +height).
Vector2 AnchorOffset(TextAnchor anchor, float width, float height);

namespace render {

struct TextStyle {
    int pixelSize = 32;  // the font's em in pixels
    bool bold = false;
    float lineSpacing = 1;
    TextAlignment alignment = TextAlignment::Left;
    bool operator==(const TextStyle&) const = default;
};

// One glyph of a set text, in pixels of the text's size. p0 and p1 are the corners of
// its box about its pen position, y up (p0 the upper left, p1 the lower right); pen is
// where that position lies in the block, from its upper-left corner with y down; atlas
// is where its picture lies in the set's atlas, from the upper left.
struct GlyphBox {
    Vector2 p0, p1;
    Vector2 pen;
    int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;
};

// A text set glyph by glyph: the block's size, the glyphs with a box (blanks have
// none), and with pictures the atlas that holds them, white on clear.
struct GlyphSet {
    int width = 0, height = 0;
    std::vector<GlyphBox> glyphs;
    std::shared_ptr<Image> atlas;
    // What the atlas holds: each code point's left edge in it, at this size and weight.
    std::vector<std::pair<std::uint32_t, int>> atlasIndex;
    int pixelSize = 0;
    bool bold = false;
};

class Fonts {
public:
    // False (logged once) when SDL2_ttf or the font file is missing.
    static bool Available();
    // The text block's size in pixels ((0, 0) for empty text).
    static Vector2 Measure(const std::string& text, const TextStyle& style);
    // White glyphs on clear; null for empty text or without a font.
    static std::shared_ptr<Image> Rasterize(const std::string& text, const TextStyle& style);
    // The text laid out one glyph at a time (advances, kerning, lines and alignment as
    // the font gives them); with pictures, the atlas of its glyphs too, which is
    // previous's own when that (at the same size and weight) holds them all.
    static GlyphSet SetGlyphs(const std::string& text, const TextStyle& style, bool withPictures,
                              const GlyphSet* previous = nullptr);
};

}  // namespace render
}  // namespace engine
