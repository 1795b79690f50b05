#include "engine/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {

const char* const kAnchorNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
const char* const kAlignmentNames[] = {"Left", "Center", "Right"};

}  // namespace

const char* TextAnchorName(TextAnchor anchor) { return kAnchorNames[static_cast<int>(anchor)]; }

bool ParseTextAnchor(const std::string& name, TextAnchor& out) {
    for (int i = 0; i < 9; ++i)
        if (name == kAnchorNames[i]) return out = static_cast<TextAnchor>(i), true;
    return false;
}

const char* TextAlignmentName(TextAlignment alignment) { return kAlignmentNames[static_cast<int>(alignment)]; }

bool ParseTextAlignment(const std::string& name, TextAlignment& out) {
    for (int i = 0; i < 3; ++i)
        if (name == kAlignmentNames[i]) return out = static_cast<TextAlignment>(i), true;
    return false;
}

Vector2 AnchorOffset(TextAnchor anchor, float width, float height) {
    int i = static_cast<int>(anchor);
    int column = i % 3, row = i / 3;
    return {-width * 0.5f * column, height * 0.5f * row};
}

namespace render {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct FontState {
    bool tried = false;
    bool ready = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
};

FontState& State() {
    static auto* s = new FontState();
    return *s;
}

TTF_Font* FontFor(bool bold, int pixelSize) {
    if (!Fonts::Available()) return nullptr;
    auto& s = State();
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_pair(bold, pixelSize);
    auto it = s.fonts.find(key);
    if (it != s.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
    if (!font && bold) font = TTF_OpenFont(kRegularFont, pixelSize);
    if (!font) Log::Error(std::string("Can't open the font - ") + TTF_GetError());
    s.fonts[key] = font;
    return font;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int width = 0;
    int height = 0;
    int step = 0;
};

Layout LayOut(TTF_Font* font, const std::string& text, const TextStyle& style) {
    Layout l;
    l.lines = SplitLines(text);
    for (auto& line : l.lines) {
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        l.widths.push_back(w);
        l.width = std::max(l.width, w);
    }
    l.step = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    l.height = TTF_FontHeight(font) + l.step * (static_cast<int>(l.lines.size()) - 1);
    return l;
}

}  // namespace

bool Fonts::Available() {
    auto& s = State();
    if (!s.tried) {
        s.tried = true;
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::Error(std::string("Can't start SDL2_ttf - ") + TTF_GetError());
        } else {
            SDL_RWops* probe = SDL_RWFromFile(kRegularFont, "rb");
            if (!probe) Log::Error(std::string("The font is missing - ") + kRegularFont);
            else SDL_RWclose(probe);
            s.ready = probe != nullptr;
        }
    }
    return s.ready;
}

Vector2 Fonts::Measure(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    TTF_Font* font = FontFor(style.bold, style.pixelSize);
    if (!font) return {};
    Layout l = LayOut(font, text, style);
    return {static_cast<float>(l.width), static_cast<float>(std::max(l.height, 0))};
}

std::shared_ptr<Image> Fonts::Rasterize(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    TTF_Font* font = FontFor(style.bold, style.pixelSize);
    if (!font) return nullptr;
    Layout l = LayOut(font, text, style);
    // White under clear pixels too, so filtered edges don't darken.
    auto image = std::make_shared<Image>(std::max(l.width, 1), std::max(l.height, 1), Color{1, 1, 1, 0});
    std::uint8_t* dst = image->MutableData();
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        if (l.lines[i].empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, l.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (glyphs) SDL_FreeSurface(glyphs);
        if (!rgba) continue;
        int x0 = style.alignment == TextAlignment::Left     ? 0
                 : style.alignment == TextAlignment::Center ? (l.width - l.widths[i]) / 2
                                                            : l.width - l.widths[i];
        int y0 = static_cast<int>(i) * l.step;
        for (int y = 0; y < rgba->h; ++y) {
            int ty = y0 + y;
            if (ty < 0 || ty >= image->height()) continue;
            const std::uint8_t* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= image->width()) continue;
                std::uint8_t* p = dst + (static_cast<std::size_t>(ty) * image->width() + tx) * 4;
                // Lines set closer than their height overlap: keep the stronger glyph.
                p[3] = std::max(p[3], row[x * 4 + 3]);
            }
        }
        SDL_FreeSurface(rgba);
    }
    return image;
}

}  // namespace render
}  // namespace engine
