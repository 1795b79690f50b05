/*
 * Measures text and turns it into pictures, either one image for the whole block or one box per
 * glyph with a shared atlas. Each public call first gets a font from FontFor, which opens it once
 * per weight and size, then splits the text into lines and places them by the font's metrics. The
 * glyph route also keeps metrics and pictures in a cache keyed by font pointer and code point.
 * Fonts are never closed here, so those keys stay valid for the life of the process. When no font
 * can be had, results are empty or null.
 */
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

// Indexed by the enum's value, so the order here must follow TextAnchor's declaration, and the
// loop bound in ParseTextAnchor must match the count.
const char* const kAnchorNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
const char* const kAlignmentNames[] = {"Left", "Center", "Right"};

}  // namespace

const char* TextAnchorName(TextAnchor anchor) { return kAnchorNames[static_cast<int>(anchor)]; }

// Matches the exact spelling, case included. On failure out keeps its old value, so a caller can
// preset a default.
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

// The enum runs row by row, three to a row, so the value splits into column and row. LowerCenter
// is 7: column 1, row 2, which gives (-width / 2, +height).
Vector2 AnchorOffset(TextAnchor anchor, float width, float height) {
    int i = static_cast<int>(anchor);
    int column = i % 3, row = i / 3;
    return {-width * 0.5f * column, height * 0.5f * row};
}

namespace render {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The map also holds null for a font that failed to open; tried and ready do the same for the
// start-up of the library.
struct FontState {
    bool tried = false;
    bool ready = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
};

FontState& State() {
    static auto* s = new FontState();
    return *s;
}

// A failed open is stored as null, so each weight and size is tried and logged once rather than on
// every frame. Sizes are clamped before the key is made, so 2000 and 1024 share one entry.
TTF_Font* FontFor(bool bold, int pixelSize) {
    if (!Fonts::Available()) return nullptr;
    auto& s = State();
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_pair(bold, pixelSize);
    auto it = s.fonts.find(key);
    if (it != s.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
    // Bold falls back to the regular face and is stored under the bold key, so later bold requests
    // find it directly.
    if (!font && bold) font = TTF_OpenFont(kRegularFont, pixelSize);
    if (!font) Log::Error(std::string("Can't open the font - ") + TTF_GetError());
    s.fonts[key] = font;
    return font;
}

// Gives at least one line, even for empty text, and a trailing newline adds an empty last line:
// "a\r\nb\n" becomes "a", "b" and "".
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
    // The distance from one line's top to the next, rounded to whole pixels: a line skip of 37 at
    // spacing 1.5 is 55.5, so 56.
    l.step = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    // The last line counts with its full height and those before it with one step each: height 38,
    // step 37 and three lines make 112. SetGlyphs uses the same formula, so both routes agree on
    // the block's height.
    l.height = TTF_FontHeight(font) + l.step * (static_cast<int>(l.lines.size()) - 1);
    return l;
}

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<Uint32> CodePoints(const std::string& text) {
    std::vector<Uint32> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that can't start a
        // character, such as a stray continuation byte.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three following
        // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        Uint32 cp = extra == 0 ? c : c & (0x3F >> extra);
        bool broken = false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) broken = true;
            cp = cp << 6 | (next & 0x3F);
        }
        out.push_back(broken ? 0xFFFD : cp);
        // After a broken sequence only the lead byte is skipped, so a good character right behind
        // it is still read.
        i += broken ? 1 : extra + 1;
    }
    return out;
}

// A glyph's metrics at one size, and its picture cut to its box (alpha only).
struct Glyph {
    // Pixels from the pen position, y up, so minY is negative for a glyph that reaches below the
    // baseline. All zero when the font gives no metrics: such a glyph has no box and takes no
    // room.
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    bool pictured = false;
    std::vector<std::uint8_t> alpha;  // (maxX - minX) x (maxY - minY), rows from the top
    bool hasBox() const { return maxX > minX && maxY > minY; }
};

struct GlyphKey {
    TTF_Font* font;
    Uint32 codePoint;
    bool operator<(const GlyphKey& o) const {
        // std::less orders unrelated pointers consistently, which a plain < does not promise and
        // the map needs.
        return font != o.font ? std::less<TTF_Font*>()(font, o.font) : codePoint < o.codePoint;
    }
};

// Glyphs are set again and again (a counting label changes every frame): metrics and
// pictures are kept, and all let go when there are many (texts scaled through sizes),
// only between two settings, which hold on to the entries they use.
constexpr std::size_t kMaxCachedGlyphs = 4096;

std::map<GlyphKey, Glyph>& GlyphCache() {
    static auto* cache = new std::map<GlyphKey, Glyph>();
    return *cache;
}

// Fills an entry in two stages: metrics at the first request, the picture when one is first asked
// for, so measuring alone never renders. The returned reference stays good while other glyphs are
// added, since map nodes don't move, and ends when the cache is cleared.
const Glyph& GlyphOf(TTF_Font* font, Uint32 codePoint, bool withPicture) {
    auto& cache = GlyphCache();
    auto it = cache.find({font, codePoint});
    if (it == cache.end()) {
        Glyph g;
        if (TTF_GlyphMetrics32(font, codePoint, &g.minX, &g.maxX, &g.minY, &g.maxY, &g.advance) != 0) g = Glyph{};
        it = cache.emplace(GlyphKey{font, codePoint}, std::move(g)).first;
    }
    Glyph& g = it->second;
    if (!withPicture || g.pictured) return g;
    // Set before rendering, so a glyph that fails to render is not tried again; its alpha stays
    // all zero at the box's size.
    g.pictured = true;
    if (!g.hasBox()) return g;
    const int w = g.maxX - g.minX, h = g.maxY - g.minY;
    g.alpha.assign(static_cast<std::size_t>(w) * h, 0);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!rgba) return g;
    // The picture's pen position: left of its ink when the glyph reaches left of the pen,
    // the baseline one ascent down (more when the glyph rises above the ascent).
    const int originX = std::max(0, -g.minX);
    const int baseline = std::max(0, g.maxY - TTF_FontAscent(font)) + TTF_FontAscent(font);
    for (int y = 0; y < h; ++y) {
        // Maps the box's rows, counted from its top, to the rendered surface's: with the baseline
        // at row 30 and maxY 24, the box begins at row 6. Rows and columns outside the surface
        // stay clear.
        const int sy = baseline - g.maxY + y;
        if (sy < 0 || sy >= rgba->h) continue;
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(sy) * rgba->pitch;
        for (int x = 0; x < w; ++x) {
            const int sx = originX + g.minX + x;
            if (sx >= 0 && sx < rgba->w) g.alpha[static_cast<std::size_t>(y) * w + x] = row[sx * 4 + 3];
        }
    }
    SDL_FreeSurface(rgba);
    return g;
}

}  // namespace

// The outcome of the first call, good or bad, is kept for good. Only the regular face is probed,
// because bold can fall back to it.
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
    // A negative line spacing can make the laid out height negative, so it is held at 0.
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
        // A line that can't be rendered is left clear, and the other lines are still drawn.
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

GlyphSet Fonts::SetGlyphs(const std::string& text, const TextStyle& style, bool withPictures,
                           const GlyphSet* previous) {
    GlyphSet set;
    if (text.empty()) return set;
    TTF_Font* font = FontFor(style.bold, style.pixelSize);
    if (!font) return set;
    // Must come before any GlyphOf call below, because placed and pictures keep pointers into the
    // cache. One setting may push the count past the limit; the next one then clears it. A
    // previous set is unaffected, as it holds its atlas and index but no cache entries.
    if (GlyphCache().size() >= kMaxCachedGlyphs) GlyphCache().clear();
    const std::vector<std::string> lines = SplitLines(text);
    const int ascent = TTF_FontAscent(font);
    const int step = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    set.height = std::max(0, TTF_FontHeight(font) + step * (static_cast<int>(lines.size()) - 1));
    struct Placed {
        Uint32 codePoint;
        int pen;
        const Glyph* glyph;  // the cache's entry, which stays put while the text is set
    };
    std::vector<std::vector<Placed>> placed(lines.size());
    std::vector<int> widths(lines.size()), shifts(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int pen = 0, left = 0, right = 0;
        // Inside this loop previous is the last code point, for kerning, and hides the parameter
        // of the same name; 0 means the line has just begun.
        Uint32 previous = 0;
        for (Uint32 cp : CodePoints(lines[i])) {
            const Glyph& g = GlyphOf(font, cp, false);
            // Kerning moves the pen before the glyph is placed, so it shows in both the stored pen
            // and the line's extent.
            if (previous) pen += TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
            if (g.hasBox()) {
                placed[i].push_back({cp, pen, &g});
                left = std::min(left, pen + g.minX);
                right = std::max(right, pen + g.maxX);
            }
            pen += g.advance;
            previous = cp;
        }
        // A glyph reaching left of the line's start widens the line there.
        widths[i] = std::max(pen, right) - left;
        // Moves the line right so its leftmost ink lands at 0: a first glyph with minX -2 and a
        // final pen of 50 give width 52 and shift 2.
        shifts[i] = -left;
        set.width = std::max(set.width, widths[i]);
    }
    // Each glyph's picture once in the atlas, side by side, apart by a clear margin. A
    // text set again at the same size takes the atlas it had when that holds all its
    // glyphs (a counting label keeps one atlas, and what was prepared from it), and
    // otherwise a new one that holds the old glyphs too, up to a few dozen.
    constexpr int kMargin = 2;
    constexpr std::size_t kMostKept = 48;
    set.pixelSize = style.pixelSize;
    set.bold = style.bold;
    std::vector<Uint32> needed;
    for (const auto& line : placed)
        for (const Placed& p : line)
            if (std::find(needed.begin(), needed.end(), p.codePoint) == needed.end()) needed.push_back(p.codePoint);
    const bool sameFont = withPictures && previous && previous->atlas && previous->pixelSize == style.pixelSize &&
                          previous->bold == style.bold;
    auto indexIn = [](const std::vector<std::pair<std::uint32_t, int>>& index, Uint32 cp) {
        for (const auto& [c, x] : index)
            if (c == cp) return x;
        return -1;
    };
    bool reuse = sameFont;
    // Text of blanks needs no pictures, so it passes this test and carries the old atlas on to the
    // next setting.
    for (Uint32 cp : needed) reuse = reuse && indexIn(previous->atlasIndex, cp) >= 0;
    std::vector<Uint32> order;
    if (reuse) {
        set.atlas = previous->atlas;
        set.atlasIndex = previous->atlasIndex;
    } else {
        // The old code points go first. The sum counts shared glyphs twice, so the limit is
        // cautious: 40 held and 10 needed exceed 48, and the new atlas then holds only the needed
        // ones.
        if (sameFont && previous->atlasIndex.size() + needed.size() <= kMostKept)
            for (const auto& [cp, x] : previous->atlasIndex) order.push_back(cp);
        for (Uint32 cp : needed)
            if (std::find(order.begin(), order.end(), cp) == order.end()) order.push_back(cp);
    }
    int atlasWidth = kMargin, atlasHeight = 0;
    std::vector<const Glyph*> pictures;
    // Each left edge is the width so far: glyphs 10 and 12 wide start at 2 and 14, and the atlas
    // ends 28 wide. On reuse order is empty, so the copied index stays as it is.
    for (Uint32 cp : order) {
        const Glyph& g = GlyphOf(font, cp, withPictures);
        set.atlasIndex.emplace_back(cp, atlasWidth);
        pictures.push_back(&g);
        atlasWidth += g.maxX - g.minX + kMargin;
        atlasHeight = std::max(atlasHeight, g.maxY - g.minY);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int alignOffset = style.alignment == TextAlignment::Left     ? 0
                                : style.alignment == TextAlignment::Center ? (set.width - widths[i]) / 2
                                                                           : set.width - widths[i];
        const float baseline = static_cast<float>(static_cast<int>(i) * step + ascent);
        for (const Placed& p : placed[i]) {
            const Glyph& g = *p.glyph;
            GlyphBox box;
            box.p0 = {static_cast<float>(g.minX), static_cast<float>(g.maxY)};
            box.p1 = {static_cast<float>(g.maxX), static_cast<float>(g.minY)};
            // The pen's x adds the line's alignment, its shift for ink left of the start, and the
            // pen within the line; y is the line's top plus the ascent.
            box.pen = {static_cast<float>(alignOffset + shifts[i] + p.pen), baseline};
            box.atlasWidth = g.maxX - g.minX;
            box.atlasHeight = g.maxY - g.minY;
            box.atlasX = std::max(0, indexIn(set.atlasIndex, p.codePoint));
            box.atlasY = kMargin;
            set.glyphs.push_back(box);
        }
    }
    if (!withPictures || set.glyphs.empty() || reuse) {
        // Without pictures there is no atlas for the index to describe, so it is dropped.
        if (!withPictures) set.atlasIndex.clear();
        return set;
    }
    // White under clear pixels too, so filtered edges don't darken.
    set.atlas = std::make_shared<Image>(atlasWidth, atlasHeight + 2 * kMargin, Color{1, 1, 1, 0});
    std::uint8_t* dst = set.atlas->MutableData();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Glyph& g = *pictures[k];
        const int w = g.maxX - g.minX, h = g.maxY - g.minY, at = set.atlasIndex[k].second;
        // Skips a glyph whose stored alpha doesn't match its box, as the copy below reads w x h
        // bytes.
        if (g.alpha.size() != static_cast<std::size_t>(w) * h) continue;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                dst[(static_cast<std::size_t>(y + kMargin) * atlasWidth + at + x) * 4 + 3] =
                    g.alpha[static_cast<std::size_t>(y) * w + x];
    }
    return set;
}

}  // namespace render
}  // namespace engine
