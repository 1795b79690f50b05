#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/res/Resources.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

constexpr int kMaxRasterSize = 400;
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
const char* const kOverflowNames[] = {"Wrap", "Overflow"};

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

bool Text::Layout::operator==(const Layout& o) const {
    return text == o.text && font == o.font && minSize == o.minSize && maxSize == o.maxSize && fontSize == o.fontSize &&
           bestFit == o.bestFit && bold == o.bold && wrap == o.wrap && lineSpacing == o.lineSpacing && box == o.box;
}

bool Text::IsBold() const {
    if (bold) return true;
    if (font.empty()) return false;
    if (auto* f = Resources::Load<Font>(font)) return f->bold;
    static std::set<std::string> reported;
    if (reported.insert(font).second) Log::Error("Can't find font - " + font);
    return false;
}

Vector2 Text::Measure(const std::vector<std::string>& lines, int size) const {
    render::TextStyle style;
    style.pixelSize = std::max(size, 1);
    style.bold = layout.bold;
    style.lineSpacing = lineSpacing;
    return render::Fonts::Measure(Join(lines), style);
}

std::vector<std::string> Text::Wrap(int size, float width) const {
    std::vector<std::string> lines;
    for (const std::string& paragraph : Split(text, '\n')) {
        if (horizontalOverflow == HorizontalWrapMode::Overflow || width <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::string current;
        for (const std::string& word : Split(paragraph, ' ')) {
            std::string candidate = current.empty() ? word : current + " " + word;
            if (current.empty() || Measure({candidate}, size).x <= width) {
                current = candidate;
            } else {
                lines.push_back(current);
                current = word;
            }
        }
        lines.push_back(current);
    }
    return lines;
}

const Text::Layout& Text::CurrentLayout() const {
    Layout wanted;
    wanted.text = text;
    wanted.font = font;
    wanted.minSize = resizeTextMinSize;
    wanted.maxSize = resizeTextMaxSize;
    wanted.fontSize = fontSize;
    wanted.bestFit = resizeTextForBestFit;
    wanted.bold = IsBold();
    wanted.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    wanted.lineSpacing = lineSpacing;
    RectTransform* rect = rectTransform();
    wanted.box = rect ? rect->size() : Vector2{0, 0};
    if (hasLayout && layout == wanted) return layout;

    layout = wanted;
    hasLayout = true;
    int size = std::max(fontSize, 1);
    if (resizeTextForBestFit) {
        // The largest size that fits; the minimum when none does.
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        int hi = std::max(lo, resizeTextMaxSize);
        size = lo;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            Vector2 block = Measure(Wrap(mid, wanted.box.x), mid);
            if (block.x <= wanted.box.x && block.y <= wanted.box.y) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    layout.size = size;
    layout.lines = Wrap(size, wanted.box.x);
    return layout;
}

int Text::FittedSize() const { return CurrentLayout().size; }

std::vector<std::string> Text::Lines() const { return CurrentLayout().lines; }

void Text::Draw(const render::DrawContext& context, Color drawn) {
    if (text.empty()) return;
    const Layout& l = CurrentLayout();
    float ppu = PixelsPerUnit(context);
    int pixels = static_cast<int>(std::lround(l.size * ppu));
    if (pixels < 1 || ppu <= 0) return;

    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    render::TextStyle style;
    style.pixelSize = std::min(pixels, kMaxRasterSize);
    style.bold = l.bold;
    style.lineSpacing = lineSpacing;
    style.alignment = column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
    std::string block = Join(l.lines);
    if (!raster || rasterText != block || !(rasterStyle == style)) {
        raster = render::Fonts::Rasterize(block, style);
        rasterText = block;
        rasterStyle = style;
    }
    if (!raster) return;

    float unitsPerPixel = static_cast<float>(l.size) / style.pixelSize;
    float w = raster->width() * unitsPerPixel, h = raster->height() * unitsPerPixel;
    Rect r = rectTransform()->rect();
    float x0 = r.x + (r.width - w) * 0.5f * column;
    float y1 = r.y + r.height - (r.height - h) * 0.5f * row;
    float x1 = x0 + w, y0 = y1 - h;
    Vector3 positions[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
    Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    context.DrawMesh(raster.get(), transform()->localToWorldMatrix(), positions, uvs, 4, kQuadIndices, 6, &drawn, 1,
                     Color::white());
}

void Text::SetAlignmentName(const std::string& name) {
    if (!ParseTextAnchor(name, alignment)) Log::Error("Unknown text alignment - " + name);
}

std::string Text::overflowName() const { return NameOf(kOverflowNames, horizontalOverflow); }

void Text::SetOverflowName(const std::string& name) {
    SetByName(kOverflowNames, name, horizontalOverflow, "text overflow");
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Property("alignment", &Text::alignmentName, &Text::SetAlignmentName)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .Property("horizontalOverflow", &Text::overflowName, &Text::SetOverflowName);
}

ENGINE_REGISTER_FULL(Text, Graphic, "Text", "engine.ui.Text")

}  // namespace engine::ui
