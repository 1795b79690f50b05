#pragma once
// A UI element that sets a text inside its layout rectangle: wrapped at the
// rectangle's width (unless it overflows), placed by its alignment, and with best fit
// set in the largest size from the minimum to the maximum at which it fits. Sizes are
// canvas units; the glyphs are rasterised for the size they appear on screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Image;
}

namespace engine::ui {

class Font;

class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

    std::string text;
    // A font resource by name; empty or missing (logged once): the engine's face.
    std::string font;
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

    // The size the text is set in within its rectangle.
    int FittedSize() const;
    // The lines as set at that size.
    std::vector<std::string> Lines() const;

    std::string alignmentName() const { return TextAnchorName(alignment); }
    void SetAlignmentName(const std::string& name);
    std::string overflowName() const;
    void SetOverflowName(const std::string& name);
    static void Reflect(TypeBuilder<Text>& t);

protected:
    void Draw(const render::DrawContext& context, Color color) override;

private:
    struct Layout {
        std::string text, font;
        int minSize = 0, maxSize = 0, fontSize = 0;
        bool bestFit = false, bold = false, wrap = false;
        float lineSpacing = 0;
        Vector2 box;
        int size = 0;
        std::vector<std::string> lines;
        bool operator==(const Layout& o) const;
    };
    bool IsBold() const;
    const Layout& CurrentLayout() const;
    std::vector<std::string> Wrap(int size, float width) const;
    Vector2 Measure(const std::vector<std::string>& lines, int size) const;

    mutable Layout layout;
    mutable bool hasLayout = false;
    render::TextStyle rasterStyle;
    std::string rasterText;
    std::shared_ptr<engine::Image> raster;
};

}  // namespace engine::ui
