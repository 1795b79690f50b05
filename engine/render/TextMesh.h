#pragma once
// Text at an object, set in DejaVu Sans. One em is fontSize × characterSize / 10
// world units; the block of lines sits at the object by its anchor, and lines line up
// inside it by the alignment. Glyphs are rasterised for the size they appear on
// screen and kept until the text or that size changes.
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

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
    mutable Measured measured;
    render::TextStyle rasterStyle;
    std::string rasterText;
    std::shared_ptr<Image> raster;
};

}  // namespace engine
