#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render {

// Where about the middle of a texture part its picture lies, sector by sector, for
// samples a given room away from its centre (the filtering's reach): in each of
// kSectors equal angles, the farthest and the nearest point (in texels) that a disc of
// that room about any texel not clear comes to. Nothing nearer than near and nothing farther than reach
// samples anything but clear.
constexpr int kSectors = 32;

struct SoftwareCanvas::Outline {
    float reach[kSectors] = {};
    float near[kSectors];
    float width = 0, height = 0;  // the part in texels
    int lastUsed = 0;
};

struct SoftwareCanvas::Prepared {
    int w = 0, h = 0;
    std::vector<std::uint32_t> words;  // premultiplied 0xAARRGGBB, rows from the top
    // For the triangle path: per texel, whether it or its neighbours right, below and
    // below right are not clear (one read tells a sample that all four are clear), made
    // when the triangle path first samples the copy.
    mutable std::vector<std::uint8_t> anyAround;
    // Per row, the longest run of opaque texels [first, second): copied, not blended.
    std::vector<std::pair<int, int>> opaqueRuns;
    bool opaque = true;
    int lastUsed = 0;
    const std::uint8_t* AnyAround() const {
        if (anyAround.empty() && w > 0 && h > 0) {
            anyAround.resize(words.size());
            for (int y = 0; y < h; ++y) {
                const std::uint32_t* row = &words[static_cast<std::size_t>(y) * w];
                const std::uint32_t* next = &words[static_cast<std::size_t>(std::min(y + 1, h - 1)) * w];
                for (int x = 0; x < w; ++x) {
                    const int x1 = std::min(x + 1, w - 1);
                    anyAround[static_cast<std::size_t>(y) * w + x] = (row[x] | row[x1] | next[x] | next[x1]) != 0;
                }
            }
        }
        return anyAround.data();
    }
};

namespace {

constexpr int kKeepFrames = 120;
// An outline is a few hundred bytes and costs a walk over its picture: the ones of a pop
// effect's sizes are kept from one pop to the next.
constexpr int kKeepOutlineFrames = 3600;
// Sizes from here up step by an eighth of an octave on the ladder of changing sizes.
constexpr int kLadderFrom = 16;

// The smallest ladder size not below n: n itself up to kLadderFrom, then 2^(k/8).
int LadderSize(int n) {
    if (n <= kLadderFrom) return n;
    const int step = static_cast<int>(std::ceil(std::log2(static_cast<double>(n)) * 8 - 1e-9));
    return std::max(n, static_cast<int>(std::ceil(std::exp2(step / 8.0) - 1e-9)));
}
constexpr float kAxisTolerance = 0.01f;  // pixels: closer than this counts as the same line
constexpr float kUvTolerance = 1e-5f;     // texture coordinates closer than this are the same

// Which corner of the uv rectangle [u0, u1] x [v0, v1] uv lies on: 0 top left, 1 top
// right, 2 bottom left, 3 bottom right; -1 for none.
int UvCorner(Vector2 uv, float u0, float v0, float u1, float v1) {
    const bool left = std::fabs(uv.x - u0) <= kUvTolerance, right = std::fabs(uv.x - u1) <= kUvTolerance;
    const bool top = std::fabs(uv.y - v0) <= kUvTolerance, bottom = std::fabs(uv.y - v1) <= kUvTolerance;
    return (left || right) && (top || bottom) ? (right ? 1 : 0) + (bottom ? 2 : 0) : -1;
}

std::uint32_t Pack(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// dst * (255 - alpha) / 255 + src, every channel at once (src premultiplied).
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t alpha = src >> 24;
    if (alpha == 255) return src;
    if (alpha == 0 && src == 0) return dst;
    const std::uint32_t inverse = 255 - alpha;
    std::uint32_t rb = (dst & 0x00FF00FFu) * inverse + 0x00800080u;
    std::uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * inverse + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return src + (rb | ag);
}

// Each channel times a factor of 0..256.
inline std::uint32_t Scale(std::uint32_t c, std::uint32_t fa, std::uint32_t fr, std::uint32_t fg, std::uint32_t fb) {
    return (((c >> 24) * fa) >> 8) << 24 | ((((c >> 16) & 0xFF) * fr) >> 8) << 16 | ((((c >> 8) & 0xFF) * fg) >> 8) << 8 |
           (((c & 0xFF) * fb) >> 8);
}

// A tint as Scale's factors of 0..256: alpha, and each colour times alpha.
struct TintFactors {
    std::uint32_t a, r, g, b;
    explicit TintFactors(Color tint)
        : a(Factor(tint.a)), r(Factor(tint.r * tint.a)), g(Factor(tint.g * tint.a)), b(Factor(tint.b * tint.a)) {}
    static std::uint32_t Factor(float f) { return static_cast<std::uint32_t>(Clamp01(f) * 256.0f + 0.5f); }
};

inline std::uint32_t Scale(std::uint32_t c, const TintFactors& t) { return Scale(c, t.a, t.r, t.g, t.b); }

// a + (b - a) * f / 256, every channel at once.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// A row of premultiplied pixels over the row under it, each times the channel factors
// (0..256) when tinted. Four pixels at a time where the processor has SSE2: the same
// arithmetic as Over and Scale, lane by lane.
void BlendRow(std::uint32_t* d, const std::uint32_t* s, int n, bool tinted, std::uint32_t fa, std::uint32_t fr,
              std::uint32_t fg, std::uint32_t fb) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i round = _mm_set1_epi16(0x80);
    const __m128i factors = _mm_set_epi16(static_cast<short>(fa), static_cast<short>(fr), static_cast<short>(fg),
                                          static_cast<short>(fb), static_cast<short>(fa), static_cast<short>(fr),
                                          static_cast<short>(fg), static_cast<short>(fb));
    auto scale = [&](__m128i half) { return _mm_srli_epi16(_mm_mullo_epi16(half, factors), 8); };
    auto shade = [&](__m128i half, __m128i by) {
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(half, by), round);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (tinted) src = _mm_packus_epi16(scale(_mm_unpacklo_epi8(src, zero)), scale(_mm_unpackhi_epi8(src, zero)));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i inverse = _mm_sub_epi32(full, _mm_srli_epi32(src, 24));
        const __m128i pairs = _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16));
        const __m128i low = shade(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(pairs, pairs));
        const __m128i high = shade(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(pairs, pairs));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(src, _mm_packus_epi16(low, high)));
    }
#endif
    for (; i < n; ++i) d[i] = Over(tinted ? Scale(s[i], fa, fr, fg, fb) : s[i], d[i]);
}

// Four premultiplied texels blended by the fractions fx across and fy down (0..255):
// Lerp's arithmetic, with all channels of a texel pair in one register where the
// processor has SSE2, to the same result.
[[gnu::always_inline]] inline std::uint32_t Bilinear(std::uint32_t tl, std::uint32_t tr, std::uint32_t bl,
                                                    std::uint32_t br, std::uint32_t fx, std::uint32_t fy) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i upper = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(tl)),
                                                               _mm_cvtsi32_si128(static_cast<int>(tr))), zero);
    const __m128i lower = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(bl)),
                                                               _mm_cvtsi32_si128(static_cast<int>(br))), zero);
    const __m128i column = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(static_cast<short>(256 - fy))),
                                                        _mm_mullo_epi16(lower, _mm_set1_epi16(static_cast<short>(fy)))),
                                          8);
    const __m128i across = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(column, _mm_set1_epi16(static_cast<short>(256 - fx))),
                      _mm_mullo_epi16(_mm_srli_si128(column, 8), _mm_set1_epi16(static_cast<short>(fx)))),
        8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(across, zero)));
#else
    return Lerp(Lerp(tl, tr, fx), Lerp(bl, br, fx), fy);
#endif
}

// The texture's premultiplied texels blended bilinearly at (tu, tv), in texels with their
// centres at +0.5, clamped to the picture; 0 where all four around are clear.
[[gnu::always_inline]] inline std::uint32_t Sample(const std::uint32_t* words, const std::uint8_t* anyAround, int tw,
                                                  int th, float tu, float tv, float uLimit, float vLimit) {
    // In 1/256ths of a texel, half a texel on (never negative, so a cast floors): the whole
    // part is the texel right of the sample plus one, the rest the fraction.
    const int iu = static_cast<int>(std::clamp(tu * 256.0f, 0.0f, uLimit)) + 128;
    const int iv = static_cast<int>(std::clamp(tv * 256.0f, 0.0f, vLimit)) + 128;
    const int ix = (iu >> 8) - 1, iy = (iv >> 8) - 1;
    const std::uint32_t fx = static_cast<std::uint32_t>(iu & 255), fy = static_cast<std::uint32_t>(iv & 255);
    const int ax = std::max(ix, 0), bx = std::min(ix + 1, tw - 1);
    const int ay = std::max(iy, 0), by = std::min(iy + 1, th - 1);
    if (!anyAround[ay * tw + ax]) return 0;
    const std::uint32_t tl = words[ay * tw + ax], tr = words[ay * tw + bx];
    const std::uint32_t bl = words[by * tw + ax], br = words[by * tw + bx];
    // Clear all round, as much of a rotated sprite's box is.
    if ((tl | tr | bl | br) == 0) return 0;
    return Bilinear(tl, tr, bl, br, fx, fy);
}

// A row of opaque premultiplied pixels, each times the channel factors (alpha's 256, so
// they stay opaque), written over the row under it: what BlendRow gives them, without
// reading what they cover.
void ScaleRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t fa, std::uint32_t fr, std::uint32_t fg,
              std::uint32_t fb) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i factors = _mm_set_epi16(static_cast<short>(fa), static_cast<short>(fr), static_cast<short>(fg),
                                          static_cast<short>(fb), static_cast<short>(fa), static_cast<short>(fr),
                                          static_cast<short>(fg), static_cast<short>(fb));
    auto scale = [&](__m128i half) { return _mm_srli_epi16(_mm_mullo_epi16(half, factors), 8); };
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_packus_epi16(scale(_mm_unpacklo_epi8(src, zero)), scale(_mm_unpackhi_epi8(src, zero))));
    }
#endif
    for (; i < n; ++i) d[i] = Scale(s[i], fa, fr, fg, fb);
}

struct Weight {
    int index;
    float weight;
};

// For each of n target pixels over the source span [s0, s1] of a line of length size
// (s1 < s0 mirrors): the source pixels and weights. A target pixel wider than a source
// pixel averages what it covers; a narrower one interpolates between the two nearest.
// Nothing outside the span is read: the pieces of a sliced sprite do not bleed.
// The weights of target pixel i are weights[first[i] .. first[i + 1]).
struct AxisWeightList {
    std::vector<Weight> weights;
    std::vector<int> first;
};

AxisWeightList AxisWeights(int size, float s0, float s1, int n) {
    AxisWeightList out;
    out.first.reserve(static_cast<std::size_t>(n) + 1);
    out.weights.reserve(static_cast<std::size_t>(n) * 2);
    const int first = std::clamp(static_cast<int>(std::floor(std::min(s0, s1) + 1e-4f)), 0, size - 1);
    const int last = std::clamp(static_cast<int>(std::ceil(std::max(s0, s1) - 1e-4f)) - 1, first, size - 1);
    auto clampIndex = [first, last](int i) { return std::clamp(i, first, last); };
    for (int i = 0; i < n; ++i) {
        out.first.push_back(static_cast<int>(out.weights.size()));
        const float a = s0 + (s1 - s0) * i / n, b = s0 + (s1 - s0) * (i + 1) / n;
        const float lo = std::min(a, b), hi = std::max(a, b), span = hi - lo;
        if (span >= 1.0f) {
            for (int p = static_cast<int>(std::floor(lo)); p < static_cast<int>(std::ceil(hi)); ++p) {
                const float overlap = std::min(hi, p + 1.0f) - std::max(lo, static_cast<float>(p));
                if (overlap > 0) out.weights.push_back({clampIndex(p), overlap / span});
            }
        } else {
            const float c = (lo + hi) * 0.5f - 0.5f;
            const int p = static_cast<int>(std::floor(c));
            const float t = c - p;
            out.weights.push_back({clampIndex(p), 1 - t});
            out.weights.push_back({clampIndex(p + 1), t});
        }
    }
    out.first.push_back(static_cast<int>(out.weights.size()));
    return out;
}

// Corners are snapped to a 1/256 pixel grid and the edge functions worked out in
// integers, so two triangles sharing an edge agree exactly on every pixel centre along
// it: each such pixel is drawn by one of them (the top-left rule), never by neither.
constexpr int kSubpixelBits = 8;
constexpr std::int64_t kSubpixel = 1 << kSubpixelBits;

inline std::int64_t Snap(float v) { return static_cast<std::int64_t>(std::llround(static_cast<double>(v) * kSubpixel)); }

// The top-left rule on snapped corners: pixels exactly on an edge belong to one triangle.
inline bool IsTopLeft(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    const std::int64_t dy = by - ay, dx = bx - ax;
    return (dy == 0 && dx > 0) || dy < 0;
}

struct TriangleSetup {
    std::int64_t x[3], y[3];  // snapped corners
    std::int64_t area;
    bool topLeft[3];
    bool swapped;  // the second and third corners were swapped to turn it clockwise on screen
    // Edge i (opposite corner i) at a snapped point: positive inside.
    std::int64_t EdgeAt(int i, std::int64_t px, std::int64_t py) const {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        return (x[k] - x[j]) * (py - y[j]) - (y[k] - y[j]) * (px - x[j]);
    }
    // What one pixel to the right adds to edge i.
    std::int64_t StepX(int i) const { return -(y[(i + 2) % 3] - y[(i + 1) % 3]) * kSubpixel; }
    bool Inside(const std::int64_t* e) const {
        for (int i = 0; i < 3; ++i)
            if (e[i] < 0 || (e[i] == 0 && !topLeft[i])) return false;
        return true;
    }
    // Pixel bounds of the corners, inclusive.
    int MinX() const { return static_cast<int>(std::min({x[0], x[1], x[2]}) >> kSubpixelBits); }
    int MaxX() const { return static_cast<int>(std::max({x[0], x[1], x[2]}) >> kSubpixelBits); }
    int MinY() const { return static_cast<int>(std::min({y[0], y[1], y[2]}) >> kSubpixelBits); }
    int MaxY() const { return static_cast<int>(std::max({y[0], y[1], y[2]}) >> kSubpixelBits); }
};

bool Setup(TriangleSetup& t, float ax, float ay, float bx, float by, float cx, float cy) {
    if (!std::isfinite(ax + ay + bx + by + cx + cy)) return false;
    // Far outside any canvas: nothing a snapped grid of this size could hold.
    constexpr float kLimit = 1 << 20;
    for (float v : {ax, ay, bx, by, cx, cy})
        if (std::fabs(v) > kLimit) return false;
    t.x[0] = Snap(ax), t.y[0] = Snap(ay), t.x[1] = Snap(bx), t.y[1] = Snap(by), t.x[2] = Snap(cx), t.y[2] = Snap(cy);
    t.swapped = false;
    t.area = t.EdgeAt(2, t.x[2], t.y[2]);
    if (t.area == 0) return false;
    if (t.area < 0) {
        std::swap(t.x[1], t.x[2]);
        std::swap(t.y[1], t.y[2]);
        t.area = -t.area;
        t.swapped = true;
    }
    t.topLeft[0] = IsTopLeft(t.x[1], t.y[1], t.x[2], t.y[2]);
    t.topLeft[1] = IsTopLeft(t.x[2], t.y[2], t.x[0], t.y[0]);
    t.topLeft[2] = IsTopLeft(t.x[0], t.y[0], t.x[1], t.y[1]);
    return true;
}

// Calls visit(x, y, w0, w1, w2) for every pixel centre inside, weights summing to 1.
template <typename Visit>
void Rasterize(const TriangleSetup& t, int clipX0, int clipY0, int clipX1, int clipY1, Visit&& visit) {
    const int x0 = std::max(clipX0, t.MinX()), x1 = std::min(clipX1, t.MaxX() + 1);
    const int y0 = std::max(clipY0, t.MinY()), y1 = std::min(clipY1, t.MaxY() + 1);
    if (x0 >= x1 || y0 >= y1) return;
    const double inverseArea = 1.0 / static_cast<double>(t.area);
    const std::int64_t step[3] = {t.StepX(0), t.StepX(1), t.StepX(2)};
    for (int y = y0; y < y1; ++y) {
        const std::int64_t py = static_cast<std::int64_t>(y) * kSubpixel + kSubpixel / 2;
        const std::int64_t px = static_cast<std::int64_t>(x0) * kSubpixel + kSubpixel / 2;
        std::int64_t e[3] = {t.EdgeAt(0, px, py), t.EdgeAt(1, px, py), t.EdgeAt(2, px, py)};
        for (int x = x0; x < x1; ++x, e[0] += step[0], e[1] += step[1], e[2] += step[2])
            if (t.Inside(e))
                visit(x, y, static_cast<float>(e[0] * inverseArea), static_cast<float>(e[1] * inverseArea),
                      static_cast<float>(e[2] * inverseArea));
    }
}

}  // namespace

std::size_t SoftwareCanvas::KeyHash::operator()(const PreparedKey& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.image) ^ (std::size_t(k.version) << 1);
    for (std::int32_t v : {k.w, k.h, k.u0, k.v0, k.u1, k.v1}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

SoftwareCanvas::SoftwareCanvas(int logicalWidth, int logicalHeight)
    : logicalW(std::max(logicalWidth, 1)), logicalH(std::max(logicalHeight, 1)),
      own(static_cast<std::size_t>(logicalW) * logicalH, 0xFF000000u) {
    Target(own.data(), logicalW, logicalH, logicalW, 0, 0, logicalW, logicalH);
}

SoftwareCanvas::~SoftwareCanvas() = default;

void SoftwareCanvas::Target(std::uint32_t* pixels, int bufferWidth, int bufferHeight, int stride, int offsetX,
                            int offsetY, int viewWidth, int viewHeight) {
    clearPending = false;
    buffer = pixels;
    bufferW = bufferWidth;
    bufferH = bufferHeight;
    rowStride = stride;
    view = {std::clamp(offsetX, 0, bufferW), std::clamp(offsetY, 0, bufferH), std::clamp(offsetX + viewWidth, 0, bufferW),
            std::clamp(offsetY + viewHeight, 0, bufferH)};
    scaleX = static_cast<float>(viewWidth) / logicalW;
    scaleY = static_cast<float>(viewHeight) / logicalH;
    clip = view;
    damage = view;
}

bool SoftwareCanvas::SetDamage(const Rect* r) {
    FlushClear();
    if (!r) {
        damage = view;
    } else {
        // Whole pixels around the rectangle, and one more for smoothed edges.
        damage = {std::max(view.x0, view.x0 + static_cast<int>(std::floor(r->x * scaleX)) - 1),
                  std::max(view.y0, view.y0 + static_cast<int>(std::floor((logicalH - r->y - r->height) * scaleY)) - 1),
                  std::min(view.x1, view.x0 + static_cast<int>(std::ceil((r->x + r->width) * scaleX)) + 1),
                  std::min(view.y1, view.y0 + static_cast<int>(std::ceil((logicalH - r->y) * scaleY)) + 1)};
    }
    clip = damage;
    if (!r) drawnAreas.clear();
    if (!damage.empty()) drawnAreas.push_back({damage.x0, damage.y0, damage.x1 - damage.x0, damage.y1 - damage.y0});
    return true;
}

SoftwareCanvas::ScreenVertex SoftwareCanvas::ToScreen(const Vertex& v) const {
    return {view.x0 + v.position.x * scaleX, view.y0 + (logicalH - v.position.y) * scaleY, v.color,
            {v.uv.x, 1.0f - v.uv.y}};
}

void SoftwareCanvas::SetClip(const Rect* r) {
    FlushClear();
    if (!r) {
        clip = damage;
        return;
    }
    auto px = [&](float x) { return view.x0 + static_cast<int>(std::lround(x * scaleX)); };
    auto py = [&](float y) { return view.y0 + static_cast<int>(std::lround((logicalH - y) * scaleY)); };
    clip = {std::max(damage.x0, px(r->x)), std::max(damage.y0, py(r->y + r->height)),
            std::min(damage.x1, px(r->x + r->width)), std::min(damage.y1, py(r->y))};
}

void SoftwareCanvas::Clear(Color color) {
    FlushClear();
    if (clip.empty()) return;
    clearPending = true;
    clearWord = Pack(color.r, color.g, color.b, color.a);
    clearArea = clip;
}

void SoftwareCanvas::FlushClear() {
    if (!clearPending) return;
    clearPending = false;
    for (int y = clearArea.y0; y < clearArea.y1; ++y)
        std::fill_n(buffer + static_cast<std::size_t>(y) * rowStride + clearArea.x0, clearArea.x1 - clearArea.x0, clearWord);
}

namespace {

std::int32_t UvKey(float v) { return static_cast<std::int32_t>(std::lround(v * 4096)); }

}  // namespace

bool SoftwareCanvas::SizeIsChanging(const PreparedKey& key) {
    // A size is settled once it was drawn in a few frames running: a slow tween rounds to
    // the same size for a frame or two, and several pieces may show one picture at sizes
    // of their own. A picture first drawn, or drawn again after a rest, is at rest.
    constexpr int kSettleFrames = 3;
    constexpr int kRunGapFrames = 4;
    // Per picture (size 0 x 0): the frame it was last drawn in at any size, and "same"
    // holding the frame in which it was found at rest, which holds for every piece
    // drawing it in that frame.
    PreparedKey anySize = key;
    anySize.w = anySize.h = 0;
    auto [any, firstDrawn] = sizesSeen.try_emplace(anySize);
    if (firstDrawn || any->second.frame < frame - kRunGapFrames) any->second.same = frame;
    const bool rested = any->second.same == frame;
    any->second.frame = frame;
    auto [entry, firstAtSize] = sizesSeen.try_emplace(key);
    SizeSeen& seen = entry->second;
    if (rested) seen.same = kSettleFrames;
    else if (firstAtSize || seen.frame < frame - 1) seen.same = 0;
    else if (seen.frame != frame) ++seen.same;
    seen.frame = frame;
    return seen.same < kSettleFrames;
}

SoftwareCanvas::Prepared* SoftwareCanvas::FindPrepared(const PreparedKey& key) {
    auto it = preparedTextures.find(key);
    if (it == preparedTextures.end()) return nullptr;
    it->second->lastUsed = frame;
    return it->second.get();
}

SoftwareCanvas::PreparedKey SoftwareCanvas::KeyOf(const Image& image, int w, int h, float u0, float v0, float u1, float v1) {
    return {image.id(), image.version(), w, h, UvKey(u0), UvKey(v0), UvKey(u1), UvKey(v1)};
}

const SoftwareCanvas::Prepared* SoftwareCanvas::Prepare(const Image& image, int w, int h, float u0, float v0, float u1,
                                                        float v1) {
    const PreparedKey key = KeyOf(image, w, h, u0, v0, u1, v1);
    if (const Prepared* kept = FindPrepared(key)) return kept;
    return MakePrepared(key, image, w, h, u0, v0, u1, v1);
}

namespace {

#if defined(__SSE2__)
// A source pixel's four channels as floats, premultiplied: the same products, lane by
// lane, as (channel / 255) * alpha, with alpha itself left as alpha / 255.
inline __m128 PremultipliedPixel(const std::uint8_t* pixel) {
    std::uint32_t word;
    std::memcpy(&word, pixel, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(word)), zero), zero);
    const __m128 channels = _mm_mul_ps(_mm_cvtepi32_ps(lanes), _mm_set1_ps(1.0f / 255.0f));
    const __m128 alpha = _mm_shuffle_ps(channels, channels, _MM_SHUFFLE(3, 3, 3, 3));
    // Alpha times 1 stays alpha.
    const __m128 by = _mm_castsi128_ps(_mm_or_si128(
        _mm_and_si128(_mm_castps_si128(alpha), _mm_set_epi32(0, -1, -1, -1)), _mm_castps_si128(_mm_set_ps(1, 0, 0, 0))));
    return _mm_mul_ps(channels, by);
}
#endif

}  // namespace

SoftwareCanvas::Prepared* SoftwareCanvas::MakePrepared(const PreparedKey& key, const Image& image, int w, int h, float u0,
                                                       float v0, float u1, float v1) {
    auto made = std::make_unique<Prepared>();
    made->w = w;
    made->h = h;
    made->lastUsed = frame;
    made->words.resize(static_cast<std::size_t>(w) * h);
    const int sw = image.width(), sh = image.height();
    const std::uint8_t* src = image.data();
    const auto columns = AxisWeights(sw, u0 * sw, u1 * sw, w);
    const auto rows = AxisWeights(sh, v0 * sh, v1 * sh, h);
    // Only the source columns and rows that the weights reach are read: a glyph of an
    // atlas, a piece of a sliced sprite.
    auto span = [](const AxisWeightList& list) {
        int lo = std::numeric_limits<int>::max(), hi = -1;
        for (const Weight& weight : list.weights) lo = std::min(lo, weight.index), hi = std::max(hi, weight.index);
        return std::pair<int, int>{lo, hi};
    };
    // Plain variables, not a structured binding: the lambda below captures them.
    const std::pair<int, int> columnSpan = span(columns), rowSpan = span(rows);
    const int columnFrom = columnSpan.first, columnTo = columnSpan.second;
    const int rowFrom = rowSpan.first, rowTo = rowSpan.second;
    const std::size_t rowFloats = static_cast<std::size_t>(w) * 4;
    // Premultiplied, then filtered: transparent pixels lend no colour to their neighbours.
    // Each source row is filtered across once, when a target row first needs it.
    std::vector<float>& line = prepareLine;
    std::vector<float>& premultiplied = preparePremultiplied;
    std::vector<float>& filtered = prepareFiltered;
    std::vector<std::uint8_t>& filteredReady = prepareFilteredReady;
    line.assign(rowFloats, 0.0f);
    premultiplied.resize(static_cast<std::size_t>(std::max(sw, 1)) * 4);
    if (rowTo >= rowFrom) {
        filtered.resize(static_cast<std::size_t>(rowTo - rowFrom + 1) * rowFloats);
        filteredReady.assign(static_cast<std::size_t>(rowTo - rowFrom + 1), 0);
    }
    auto filteredRow = [&](int sy) -> const float* {
        float* out = &filtered[static_cast<std::size_t>(sy - rowFrom) * rowFloats];
        if (filteredReady[static_cast<std::size_t>(sy - rowFrom)]) return out;
        filteredReady[static_cast<std::size_t>(sy - rowFrom)] = 1;
        const std::uint8_t* row = src + static_cast<std::size_t>(sy) * sw * 4;
#if defined(__SSE2__)
        for (int x = columnFrom; x <= columnTo; ++x)
            _mm_storeu_ps(&premultiplied[static_cast<std::size_t>(x) * 4], PremultipliedPixel(row + x * 4));
        for (int x = 0; x < w; ++x) {
            __m128 o = _mm_setzero_ps();
            for (int k = columns.first[x]; k < columns.first[x + 1]; ++k) {
                const Weight& c = columns.weights[k];
                o = _mm_add_ps(o, _mm_mul_ps(_mm_loadu_ps(&premultiplied[static_cast<std::size_t>(c.index) * 4]),
                                             _mm_set1_ps(c.weight)));
            }
            _mm_storeu_ps(out + static_cast<std::size_t>(x) * 4, o);
        }
#else
        for (int x = columnFrom; x <= columnTo; ++x) {
            const float a = row[x * 4 + 3] * (1.0f / 255.0f);
            premultiplied[x * 4 + 0] = row[x * 4 + 0] * (1.0f / 255.0f) * a;
            premultiplied[x * 4 + 1] = row[x * 4 + 1] * (1.0f / 255.0f) * a;
            premultiplied[x * 4 + 2] = row[x * 4 + 2] * (1.0f / 255.0f) * a;
            premultiplied[x * 4 + 3] = a;
        }
        std::fill(out, out + rowFloats, 0.0f);
        for (int x = 0; x < w; ++x)
            for (int k = columns.first[x]; k < columns.first[x + 1]; ++k) {
                const Weight& c = columns.weights[k];
                const float* p = &premultiplied[static_cast<std::size_t>(c.index) * 4];
                float* o = out + static_cast<std::size_t>(x) * 4;
                o[0] += p[0] * c.weight, o[1] += p[1] * c.weight, o[2] += p[2] * c.weight, o[3] += p[3] * c.weight;
            }
#endif
        return out;
    };
    for (int y = 0; y < h; ++y) {
        std::fill(line.begin(), line.end(), 0.0f);
        for (int k = rows.first[y]; k < rows.first[y + 1]; ++k) {
            const Weight& r = rows.weights[k];
            const float* source = filteredRow(r.index);
            std::size_t i = 0;
#if defined(__SSE2__)
            const __m128 weight = _mm_set1_ps(r.weight);
            for (; i < rowFloats; i += 4)
                _mm_storeu_ps(&line[i], _mm_add_ps(_mm_loadu_ps(&line[i]), _mm_mul_ps(_mm_loadu_ps(source + i), weight)));
#endif
            for (; i < rowFloats; ++i) line[i] += source[i] * r.weight;
        }
        std::uint32_t* out = &made->words[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            const float a = std::min(line[x * 4 + 3], 1.0f);
            // Premultiplied channels never exceed their alpha, so a blend never overflows.
            auto byte = [a](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, a) * 255.0f + 0.5f); };
            const std::uint32_t alpha = static_cast<std::uint32_t>(a * 255.0f + 0.5f);
            std::uint32_t word = alpha << 24 | byte(line[x * 4]) << 16 | byte(line[x * 4 + 1]) << 8 | byte(line[x * 4 + 2]);
            if (alpha == 0) word = 0;
            out[x] = word;
            made->opaque = made->opaque && alpha == 255;
        }
        // The row's longest opaque run.
        std::pair<int, int> best{0, 0};
        for (int x = 0; x < w;) {
            if (out[x] >> 24 != 255) {
                ++x;
                continue;
            }
            int end = x;
            while (end < w && out[end] >> 24 == 255) ++end;
            if (end - x > best.second - best.first) best = {x, end};
            x = end;
        }
        made->opaqueRuns.push_back(best);
    }
    ++prepared;
    // A picture far larger than the screen leaves no working rows of its size behind.
    constexpr std::size_t kKeptWorkingFloats = 1 << 18;
    if (filtered.capacity() > kKeptWorkingFloats) std::vector<float>().swap(filtered);
    return preparedTextures.emplace(key, std::move(made)).first->second.get();
}

void SoftwareCanvas::Blit(const Prepared& source, PixelRect target, Color tint) {
    const int x0 = std::max(target.x0, clip.x0), x1 = std::min(target.x1, clip.x1);
    const int y0 = std::max(target.y0, clip.y0), y1 = std::min(target.y1, clip.y1);
    if (x0 >= x1 || y0 >= y1) return;
    const bool plain = tint == Color::white();
    // An opaque picture over all of a waiting clear leaves nothing of it to see.
    const bool coversClear = clearPending && plain && source.opaque && x0 <= clearArea.x0 && y0 <= clearArea.y0 &&
                             x1 >= clearArea.x1 && y1 >= clearArea.y1;
    if (coversClear) clearPending = false;
    FlushClear();
    const TintFactors factors(tint);
    const std::uint32_t fa = factors.a, fr = factors.r, fg = factors.g, fb = factors.b;
    if (!plain && fa == 0) return;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* s = &source.words[static_cast<std::size_t>(y - target.y0) * source.w + (x0 - target.x0)];
        std::uint32_t* d = buffer + static_cast<std::size_t>(y) * rowStride + x0;
        const int n = x1 - x0;
        if (plain && source.opaque) {
            std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
            continue;
        }
        // Where the row is opaque a picture of full alpha covers what is under it: copied,
        // or only tinted.
        const auto [runFrom, runTo] = source.opaqueRuns[static_cast<std::size_t>(y - target.y0)];
        const int a = std::clamp(target.x0 + runFrom - x0, 0, n), b = std::clamp(target.x0 + runTo - x0, a, n);
        if ((!plain && fa != 256) || b - a < 8) {
            BlendRow(d, s, n, !plain, fa, fr, fg, fb);
            continue;
        }
        BlendRow(d, s, a, !plain, fa, fr, fg, fb);
        if (plain) std::memcpy(d + a, s + a, static_cast<std::size_t>(b - a) * 4);
        else ScaleRow(d + a, s + a, b - a, fa, fr, fg, fb);
        BlendRow(d + b, s + b, n - b, !plain, fa, fr, fg, fb);
    }
}

void SoftwareCanvas::ScaledBlit(const Prepared& source, PixelRect target, Color tint) {
    const int x0 = std::max(target.x0, clip.x0), x1 = std::min(target.x1, clip.x1);
    const int y0 = std::max(target.y0, clip.y0), y1 = std::min(target.y1, clip.y1);
    if (x0 >= x1 || y0 >= y1) return;
    FlushClear();
    const bool plain = tint == Color::white();
    const TintFactors factors(tint);
    if (!plain && factors.a == 0) return;
    // Where each target pixel's centre falls in the copy: two texels and the fraction between.
    auto axis = [](int from, int to, int origin, int targetSize, int sourceSize, std::vector<int>& index,
                   std::vector<std::uint32_t>& fraction) {
        index.resize(static_cast<std::size_t>(to - from));
        fraction.resize(index.size());
        const float step = static_cast<float>(sourceSize) / targetSize;
        for (int i = from; i < to; ++i) {
            const float at = std::clamp((i - origin + 0.5f) * step - 0.5f, 0.0f, static_cast<float>(sourceSize - 1));
            const int whole = std::min(static_cast<int>(at), sourceSize - 1);
            index[i - from] = whole;
            fraction[i - from] = whole + 1 < sourceSize ? static_cast<std::uint32_t>((at - whole) * 256.0f) : 0;
        }
    };
    axis(x0, x1, target.x0, target.x1 - target.x0, source.w, columnIndex, columnFraction);
    axis(y0, y1, target.y0, target.y1 - target.y0, source.h, rowIndex, rowFraction);
    const std::uint32_t* words = source.words.data();
    for (int y = y0; y < y1; ++y) {
        const int sy = rowIndex[y - y0];
        const std::uint32_t fy = rowFraction[y - y0];
        const std::uint32_t* upper = words + static_cast<std::size_t>(sy) * source.w;
        const std::uint32_t* lower = fy ? upper + source.w : upper;
        std::uint32_t* d = buffer + static_cast<std::size_t>(y) * rowStride;
        for (int x = x0; x < x1; ++x) {
            const int sx = columnIndex[x - x0];
            const std::uint32_t fx = columnFraction[x - x0];
            const int nx = fx ? sx + 1 : sx;
            const std::uint32_t tl = upper[sx], tr = upper[nx], bl = lower[sx], br = lower[nx];
            if ((tl | tr | bl | br) == 0) continue;
            std::uint32_t src = Bilinear(tl, tr, bl, br, fx, fy);
            if (!plain) src = Scale(src, factors);
            d[x] = Over(src, d[x]);
        }
    }
}

bool SoftwareCanvas::TryBlit(const Image* texture, const ScreenVertex* v, const int* corners, const int* diagonal) {
    const ScreenVertex &d0 = v[diagonal[0]], &d1 = v[diagonal[1]];
    if (std::fabs(d0.x - d1.x) <= kAxisTolerance || std::fabs(d0.y - d1.y) <= kAxisTolerance) return false;
    const ScreenVertex* q[4] = {&v[corners[0]], &v[corners[1]], &v[corners[2]], &v[corners[3]]};
    for (int i = 1; i < 4; ++i)
        if (!(q[i]->color == q[0]->color)) return false;
    float xs[2] = {q[0]->x, q[0]->x}, ys[2] = {q[0]->y, q[0]->y};
    for (auto* p : q) xs[0] = std::min(xs[0], p->x), xs[1] = std::max(xs[1], p->x), ys[0] = std::min(ys[0], p->y), ys[1] = std::max(ys[1], p->y);
    // Every corner on the rectangle's corners, u following x and v following y.
    float u[2] = {0, 0}, vv[2] = {0, 0};
    bool seen[2][2] = {{false, false}, {false, false}};
    for (auto* p : q) {
        const int cx = std::fabs(p->x - xs[0]) <= kAxisTolerance ? 0 : (std::fabs(p->x - xs[1]) <= kAxisTolerance ? 1 : -1);
        const int cy = std::fabs(p->y - ys[0]) <= kAxisTolerance ? 0 : (std::fabs(p->y - ys[1]) <= kAxisTolerance ? 1 : -1);
        if (cx < 0 || cy < 0 || seen[cx][cy]) return false;
        seen[cx][cy] = true;
    }
    bool uSet[2] = {false, false}, vSet[2] = {false, false};
    for (auto* p : q) {
        const int cx = std::fabs(p->x - xs[0]) <= kAxisTolerance ? 0 : 1;
        const int cy = std::fabs(p->y - ys[0]) <= kAxisTolerance ? 0 : 1;
        if (uSet[cx] && std::fabs(u[cx] - p->uv.x) > kUvTolerance) return false;
        if (vSet[cy] && std::fabs(vv[cy] - p->uv.y) > kUvTolerance) return false;
        u[cx] = p->uv.x, uSet[cx] = true;
        vv[cy] = p->uv.y, vSet[cy] = true;
    }
    PixelRect target{static_cast<int>(std::lround(xs[0])), static_cast<int>(std::lround(ys[0])),
                     static_cast<int>(std::lround(xs[1])), static_cast<int>(std::lround(ys[1]))};
    if (target.empty()) return true;
    // Outside the clip (a frame redrawn only where it changed): nothing to prepare or draw.
    if (target.x1 <= clip.x0 || target.x0 >= clip.x1 || target.y1 <= clip.y0 || target.y0 >= clip.y1) return true;
    const Color tint = q[0]->color;
    if (!texture) {
        FlushClear();
        const float a = Clamp01(tint.a);
        const std::uint32_t word = Pack(tint.r * a, tint.g * a, tint.b * a, a);
        const int x0 = std::max(target.x0, clip.x0), x1 = std::min(target.x1, clip.x1);
        for (int y = std::max(target.y0, clip.y0); y < std::min(target.y1, clip.y1); ++y) {
            std::uint32_t* d = buffer + static_cast<std::size_t>(y) * rowStride;
            for (int x = x0; x < x1; ++x) d[x] = Over(word, d[x]);
        }
        return true;
    }
    const long long area = static_cast<long long>(target.x1 - target.x0) * (target.y1 - target.y0);
    if (area > 4LL * bufferW * bufferH) {
        // Far larger than the screen (a veil behind a popup): only the part on the screen
        // is prepared, with the texture's span that part shows.
        const PixelRect shown{std::max(target.x0, view.x0), std::max(target.y0, view.y0), std::min(target.x1, view.x1),
                              std::min(target.y1, view.y1)};
        if (shown.empty()) return true;
        const float across = static_cast<float>(target.x1 - target.x0), down = static_cast<float>(target.y1 - target.y0);
        auto at = [](float from, float to, float part) { return from + (to - from) * part; };
        const float su0 = at(u[0], u[1], (shown.x0 - target.x0) / across), su1 = at(u[0], u[1], (shown.x1 - target.x0) / across);
        const float sv0 = at(vv[0], vv[1], (shown.y0 - target.y0) / down), sv1 = at(vv[0], vv[1], (shown.y1 - target.y0) / down);
        Blit(*Prepare(*texture, shown.x1 - shown.x0, shown.y1 - shown.y0, su0, sv0, su1, sv1), shown, tint);
        return true;
    }
    const int tw = target.x1 - target.x0, th = target.y1 - target.y0;
    const PreparedKey key = KeyOf(*texture, tw, th, u[0], vv[0], u[1], vv[1]);
    if (const Prepared* kept = FindPrepared(key)) {
        Blit(*kept, target, tint);
        return true;
    }
    if (SizeIsChanging(key)) {
        ScaledBlit(*Prepare(*texture, LadderSize(tw), LadderSize(th), u[0], vv[0], u[1], vv[1]), target, tint);
        return true;
    }
    Blit(*MakePrepared(key, *texture, tw, th, u[0], vv[0], u[1], vv[1]), target, tint);
    return true;
}

const SoftwareCanvas::Outline& SoftwareCanvas::OutlineOf(const Image& image, float u0, float v0, float u1, float v1,
                                                         float room) {
    // Rooms come in quarter texels, so a part drawn at a few sizes has a few outlines.
    const int quarters = static_cast<int>(std::ceil(room * 4));
    room = quarters / 4.0f;
    const PreparedKey key{image.id(), image.version(), -1, quarters, UvKey(u0), UvKey(v0), UvKey(u1), UvKey(v1)};
    auto it = outlines.find(key);
    if (it != outlines.end()) {
        it->second->lastUsed = frame;
        return *it->second;
    }
    auto made = std::make_unique<Outline>();
    made->lastUsed = frame;
    std::fill(std::begin(made->near), std::end(made->near), std::numeric_limits<float>::infinity());
    const int sw = image.width(), sh = image.height();
    // The part in texels from the picture's top-left, v from the top.
    const float left = std::min(u0, u1) * sw, right = std::max(u0, u1) * sw;
    const float top = std::min(v0, v1) * sh, bottom = std::max(v0, v1) * sh;
    made->width = right - left;
    made->height = bottom - top;
    const float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
    const float step = 2 * kPi / kSectors;
    const float radius = room;
    const std::uint8_t* pixels = image.data();
    const int x0 = std::clamp(static_cast<int>(std::floor(left)), 0, sw), x1 = std::clamp(static_cast<int>(std::ceil(right)), 0, sw);
    const int y0 = std::clamp(static_cast<int>(std::floor(top)), 0, sh), y1 = std::clamp(static_cast<int>(std::ceil(bottom)), 0, sh);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (pixels[(static_cast<std::size_t>(y) * sw + x) * 4 + 3] == 0) continue;
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float distance = std::hypot(dx, dy);
            const float far = distance + radius, close = std::max(0.0f, distance - radius);
            // Every sector the texel's disc reaches into.
            int first = 0, last = kSectors - 1;
            if (distance > radius) {
                const float angle = std::atan2(dy, dx) + kPi;
                const float spread = std::asin(radius / distance);
                first = static_cast<int>(std::floor((angle - spread) / step));
                last = static_cast<int>(std::floor((angle + spread) / step));
            }
            for (int k = first; k <= last; ++k) {
                const int sector = ((k % kSectors) + kSectors) % kSectors;
                made->reach[sector] = std::max(made->reach[sector], far);
                made->near[sector] = std::min(made->near[sector], close);
            }
        }
    return *outlines.emplace(key, std::move(made)).first->second;
}

bool SoftwareCanvas::OneColourQuad(const ScreenVertex* v, const int* corners, const int* diagonal,
                                   const ScreenVertex* others[2]) {
    int n = 0;
    for (int k = 0; k < 4; ++k)
        if (corners[k] != diagonal[0] && corners[k] != diagonal[1] && n < 2) others[n++] = &v[corners[k]];
    if (n != 2) return false;
    const Color c = v[diagonal[0]].color;
    return c == v[diagonal[1]].color && c == others[0]->color && c == others[1]->color;
}

bool SoftwareCanvas::TurnsIntoItself(const Image& texture) {
    auto found = symmetries.find(texture.id());
    if (found != symmetries.end() && found->second.version == texture.version()) {
        found->second.lastUsed = frame;
        return found->second.turnsIntoItself;
    }
    const int n = texture.width();
    bool same = n == texture.height() && n >= 8;
    if (same) {
        // Such a picture is a function of the distance from its middle: pixels at nearly
        // the same distance, whatever their direction, have nearly the same premultiplied
        // channels, differing at most as fast as a soft edge changes (a pixel's width).
        const std::uint8_t* px = texture.data();
        const float middle = (n - 1) * 0.5f, radius = n * 0.5f;
        struct Sample {
            float r;
            std::uint8_t c[4];
        };
        std::vector<Sample> samples;
        for (int y = 0; y < n && same; ++y)
            for (int x = 0; x < n && same; ++x) {
                const std::uint8_t* p = px + (static_cast<std::size_t>(y) * n + x) * 4;
                const float dx = x - middle, dy = y - middle, r = std::sqrt(dx * dx + dy * dy);
                // The outer pixel or so of an edge drawn out to the picture's sides is cut
                // by them, unevenly: it is not compared. Past it the picture is clear
                // (its corners would show turned).
                if (r > radius + 1) same = p[3] <= 8;
                else if (r <= radius - 1.5f)
                    samples.push_back({r, {static_cast<std::uint8_t>(p[0] * p[3] / 255), static_cast<std::uint8_t>(p[1] * p[3] / 255),
                                           static_cast<std::uint8_t>(p[2] * p[3] / 255), p[3]}});
            }
        std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.r < b.r; });
        constexpr float kTolerance = 8, kPerPixel = 300;
        for (std::size_t i = 1; i < samples.size() && same; ++i)
            for (int channel = 0; channel < 4 && same; ++channel)
                same = std::abs(samples[i].c[channel] - samples[i - 1].c[channel]) <=
                       kTolerance + kPerPixel * (samples[i].r - samples[i - 1].r);
    }
    symmetries[texture.id()] = {texture.version(), same, frame};
    return same;
}

bool SoftwareCanvas::TryUprightQuad(const Image& texture, const ScreenVertex* v, const int* corners,
                                    const int* diagonal) {
    const ScreenVertex* others[2];
    if (!OneColourQuad(v, corners, diagonal, others)) return false;
    const ScreenVertex &d0 = v[diagonal[0]], &d1 = v[diagonal[1]], &o0 = *others[0], &o1 = *others[1];
    // All of the picture, corner to corner: the diagonal's ends at opposite corners of uv.
    auto corner = [](const ScreenVertex& p) { return UvCorner(p.uv, 0, 0, 1, 1); };
    const int c0 = corner(d0), c1 = corner(d1), c2 = corner(o0), c3 = corner(o1);
    if (c0 < 0 || c1 < 0 || c2 < 0 || c3 < 0 || c0 + c1 != 3 || c2 + c3 != 3 || c0 == c2 || c0 == c3) return false;
    // A square on screen: sides of one length, at right angles, meeting the other corners.
    const float e1x = o0.x - d0.x, e1y = o0.y - d0.y, e2x = o1.x - d0.x, e2y = o1.y - d0.y;
    const float l1 = std::hypot(e1x, e1y), l2 = std::hypot(e2x, e2y);
    constexpr float kRelativeTolerance = 1e-3f;
    if (l1 < 1 || std::fabs(l1 - l2) > kRelativeTolerance * l1) return false;
    if (std::fabs(e1x * e2x + e1y * e2y) > kRelativeTolerance * l1 * l2) return false;
    if (std::fabs(d0.x + e1x + e2x - d1.x) > kAxisTolerance * 10 || std::fabs(d0.y + e1y + e2y - d1.y) > kAxisTolerance * 10)
        return false;
    if (!TurnsIntoItself(texture)) return false;
    const float cx = (d0.x + d1.x) * 0.5f, cy = (d0.y + d1.y) * 0.5f, half = (l1 + l2) * 0.25f;
    ScreenVertex upright[4];
    for (int k = 0; k < 4; ++k) {
        const float right = (k & 1) ? 1.0f : 0.0f, down = (k & 2) ? 1.0f : 0.0f;
        upright[k] = {cx + (right * 2 - 1) * half, cy + (down * 2 - 1) * half, d0.color, {right, down}};
    }
    const int uprightCorners[4] = {0, 1, 2, 3}, uprightDiagonal[2] = {0, 3};
    return TryBlit(&texture, upright, uprightCorners, uprightDiagonal);
}

bool SoftwareCanvas::TrySparseQuad(const Image& texture, const Prepared& source, const ScreenVertex* v,
                                   const int* corners, const int* diagonal) {
    // The quad: the diagonal's two ends and the two other corners, a parallelogram in
    // both screen and texture space, one colour, covering a whole rectangle of texture.
    const ScreenVertex* others[2];
    if (!OneColourQuad(v, corners, diagonal, others)) return false;
    const ScreenVertex &d0 = v[diagonal[0]], &d1 = v[diagonal[1]], &o0 = *others[0], &o1 = *others[1];
    if (std::fabs(o0.x + o1.x - d0.x - d1.x) > kAxisTolerance || std::fabs(o0.y + o1.y - d0.y - d1.y) > kAxisTolerance ||
        std::fabs(o0.uv.x + o1.uv.x - d0.uv.x - d1.uv.x) > kUvTolerance ||
        std::fabs(o0.uv.y + o1.uv.y - d0.uv.y - d1.uv.y) > kUvTolerance)
        return false;
    const float u0 = std::min({d0.uv.x, d1.uv.x, o0.uv.x}), u1 = std::max({d0.uv.x, d1.uv.x, o0.uv.x});
    const float v0 = std::min({d0.uv.y, d1.uv.y, o0.uv.y}), v1 = std::max({d0.uv.y, d1.uv.y, o0.uv.y});
    for (const ScreenVertex* p : {&d0, &d1, &o0, &o1})
        if (UvCorner(p->uv, u0, v0, u1, v1) < 0) return false;
    if (u1 - u0 <= kUvTolerance || v1 - v0 <= kUvTolerance) return false;
    // A small quad walks few pixels either way; its fan's many edges would cost more.
    constexpr float kLeastScreenArea = 32 * 32;
    if (std::fabs((d1.x - d0.x) * (o0.y - d0.y) - (d1.y - d0.y) * (o0.x - d0.x)) < kLeastScreenArea) return false;
    // Room for filtering, in texels of the picture about a texel's centre. A sample
    // blends the prepared texels up to one away along each axis; a prepared copy s times
    // smaller than the picture averages into each of its texels the picture's texels
    // whose centres lie less than s / 2 + 1 / 2 from its own. At the picture's own size
    // (s = 1) that is the one texel, so the room is one texel along each axis.
    const float texelsAcross = std::max(std::fabs(u1 - u0) * texture.width(), std::fabs(v1 - v0) * texture.height());
    const float s = std::max(1.0f, texelsAcross / std::max(1, std::min(source.w, source.h)));
    const float along = s <= 1.0001f ? 1.0f : 1.5f * s + 0.5f;
    const Outline& outline = OutlineOf(texture, u0, v0, u1, v1, std::sqrt(2.0f) * along);
    if (outline.width <= 0 || outline.height <= 0) return false;
    const float step = 2 * kPi / kSectors;
    const float widen = 1.0f / std::cos(step * 0.5f);
    const float cx = outline.width * 0.5f, cy = outline.height * 0.5f;
    // Vertex k sits between sectors k - 1 and k: out far enough that the edge to the next
    // vertex passes outside both, in far enough that a hole's edge passes inside both.
    fan.clear();
    hole.clear();
    bool holed = true;
    for (int k = 0; k < kSectors; ++k) {
        const int before = (k + kSectors - 1) % kSectors;
        const float r = std::max(outline.reach[before], outline.reach[k]) * widen;
        const float inner = std::min(outline.near[before], outline.near[k]);
        const float angle = -kPi + k * step;
        fan.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
        // A hole only where every sector has picture around a clear middle.
        holed = holed && std::isfinite(inner) && inner > 2;
        if (holed) hole.push_back({cx + inner * std::cos(angle), cy + inner * std::sin(angle)});
    }
    if (!holed) hole.clear();
    // Cut to the part: what lies outside it is not the quad's to draw.
    auto cut = [&](auto inside, auto cross) {
        clipped.clear();
        for (std::size_t i = 0; i < fan.size(); ++i) {
            const Vector2 a = fan[i], b = fan[(i + 1) % fan.size()];
            const bool ia = inside(a), ib = inside(b);
            if (ia) clipped.push_back(a);
            if (ia != ib) clipped.push_back(cross(a, b));
        }
        fan.swap(clipped);
    };
    auto atX = [](float x) {
        return [x](Vector2 a, Vector2 b) { return Vector2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vector2 a, Vector2 b) { return Vector2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    const float w = outline.width, h = outline.height;
    cut([](Vector2 p) { return p.x >= 0; }, atX(0));
    cut([w](Vector2 p) { return p.x <= w; }, atX(w));
    cut([](Vector2 p) { return p.y >= 0; }, atY(0));
    cut([h](Vector2 p) { return p.y <= h; }, atY(h));
    if (fan.size() < 3) return true;  // nothing of the picture shows
    // The hole stays whole inside the part, so inside the cut outline too.
    for (const Vector2& p : hole)
        if (p.x < 1 || p.y < 1 || p.x > w - 1 || p.y > h - 1) {
            hole.clear();
            break;
        }
    auto areaOf = [](const std::vector<Vector2>& polygon) {
        float twice = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        return std::fabs(twice) * 0.5f;
    };
    // Walking the outline's edges each row costs more than the clear pixels it spares
    // when little is clear.
    constexpr float kWorthBelow = 0.6f;
    if (areaOf(fan) - areaOf(hole) > kWorthBelow * w * h) return false;

    // Texture to screen: the affine map through the diagonal's ends and one other corner.
    const float fu1 = d1.uv.x - d0.uv.x, fv1 = d1.uv.y - d0.uv.y, fu2 = o0.uv.x - d0.uv.x, fv2 = o0.uv.y - d0.uv.y;
    const float det = fu1 * fv2 - fu2 * fv1;
    if (std::fabs(det) < 1e-12f) return false;
    const float ex1 = d1.x - d0.x, ey1 = d1.y - d0.y, ex2 = o0.x - d0.x, ey2 = o0.y - d0.y;
    auto toScreen = [&](Vector2 texel) {
        ScreenVertex out;
        out.uv = {u0 + (u1 - u0) * texel.x / w, v0 + (v1 - v0) * texel.y / h};
        const float du = out.uv.x - d0.uv.x, dv = out.uv.y - d0.uv.y;
        const float a = (du * fv2 - dv * fu2) / det, b = (dv * fu1 - du * fv1) / det;
        out.x = d0.x + a * ex1 + b * ex2;
        out.y = d0.y + a * ey1 + b * ey2;
        out.color = d0.color;
        return out;
    };
    screenFan.clear();
    for (const Vector2& p : fan) screenFan.push_back(toScreen(p));
    screenHole.clear();
    for (const Vector2& p : hole) screenHole.push_back(toScreen(p));
    FillPolygon(source, screenFan, screenHole, d0.color, d0, d1, o0);
    return true;
}

void SoftwareCanvas::FillPolygon(const Prepared& source, const std::vector<ScreenVertex>& polygon,
                                 const std::vector<ScreenVertex>& hole, Color tint, const ScreenVertex& a,
                                 const ScreenVertex& b, const ScreenVertex& c) {
    FlushClear();
    float top = polygon[0].y, bottom = top;
    for (const ScreenVertex& p : polygon) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const int y0 = std::max(clip.y0, static_cast<int>(std::ceil(top - 0.5f)));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(bottom - 0.5f)));
    if (y0 >= y1) return;
    // Screen to texels: the inverse of the affine map through a, b and c.
    const float ex1 = b.x - a.x, ey1 = b.y - a.y, ex2 = c.x - a.x, ey2 = c.y - a.y;
    const float det = ex1 * ey2 - ex2 * ey1;
    if (std::fabs(det) < 1e-9f) return;
    const float tw = static_cast<float>(source.w), th = static_cast<float>(source.h);
    const float du1 = (b.uv.x - a.uv.x) * tw, dv1 = (b.uv.y - a.uv.y) * th;
    const float du2 = (c.uv.x - a.uv.x) * tw, dv2 = (c.uv.y - a.uv.y) * th;
    // Texels per screen pixel along x and along y.
    const float uPerX = (du1 * ey2 - du2 * ey1) / det, vPerX = (dv1 * ey2 - dv2 * ey1) / det;
    const float uPerY = (du2 * ex1 - du1 * ex2) / det, vPerY = (dv2 * ex1 - dv1 * ex2) / det;
    const float uAtA = a.uv.x * tw, vAtA = a.uv.y * th;
    const bool plain = tint == Color::white();
    const TintFactors factors(tint);
    if (factors.a == 0) return;
    const float uLimit = tw * 256.0f, vLimit = th * 256.0f;
    const std::uint32_t* words = source.words.data();
    const std::uint8_t* anyAround = source.AnyAround();
    // Where each row's centre line crosses the outline and the hole, edge by edge: pairs
    // of crossings bound the inside. A row holds a few; more than kMostCrossings (an
    // outline that folds that often) draws what the first of them bound.
    constexpr int kMostCrossings = 16;
    const int rows = y1 - y0;
    rowCrossings.resize(static_cast<std::size_t>(rows) * kMostCrossings);
    rowCrossingCount.assign(static_cast<std::size_t>(rows), 0);
    for (const auto* outline : {&polygon, &hole})
        for (std::size_t i = 0, m = outline->size(); i < m; ++i) {
            const ScreenVertex &p = (*outline)[i], &q = (*outline)[(i + 1) % m];
            if (p.y == q.y) continue;
            const ScreenVertex &low = p.y < q.y ? p : q, &high = p.y < q.y ? q : p;
            // Rows whose centre lies in [low.y, high.y).
            const int from = std::max(y0, static_cast<int>(std::ceil(low.y - 0.5f)));
            const int to = std::min(y1, static_cast<int>(std::ceil(high.y - 0.5f)));
            const float slope = (high.x - low.x) / (high.y - low.y);
            for (int y = from; y < to; ++y) {
                int& count = rowCrossingCount[static_cast<std::size_t>(y - y0)];
                if (count < kMostCrossings)
                    rowCrossings[static_cast<std::size_t>(y - y0) * kMostCrossings + count++] =
                        low.x + (y + 0.5f - low.y) * slope;
            }
        }
    for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        float* crossings = &rowCrossings[static_cast<std::size_t>(y - y0) * kMostCrossings];
        const int count = rowCrossingCount[static_cast<std::size_t>(y - y0)];
        std::sort(crossings, crossings + count);
        std::uint32_t* row = buffer + static_cast<std::size_t>(y) * rowStride;
        for (int k = 0; k + 1 < count; k += 2) {
            const int xa = std::max(clip.x0, static_cast<int>(std::ceil(crossings[k] - 0.5f)));
            const int xb = std::min(clip.x1, static_cast<int>(std::ceil(crossings[k + 1] - 0.5f)));
            if (xa >= xb) continue;
            walked += xb - xa;
            float tu = uAtA + (xa + 0.5f - a.x) * uPerX + (py - a.y) * uPerY;
            float tv = vAtA + (xa + 0.5f - a.x) * vPerX + (py - a.y) * vPerY;
            for (int x = xa; x < xb; ++x, tu += uPerX, tv += vPerX) {
                std::uint32_t src = Sample(words, anyAround, source.w, source.h, tu, tv, uLimit, vLimit);
                if (!src) continue;
                if (!plain) src = Scale(src, factors);
                row[x] = Over(src, row[x]);
            }
        }
    }
}

void SoftwareCanvas::FillTriangle(const Image* texture, const Prepared* source, const ScreenVertex& a,
                                  const ScreenVertex& b, const ScreenVertex& c) {
    FlushClear();
    TriangleSetup t;
    if (!Setup(t, a.x, a.y, b.x, b.y, c.x, c.y)) return;
    const ScreenVertex* v[3] = {&a, t.swapped ? &c : &b, t.swapped ? &b : &c};
    const bool oneColor = v[0]->color == v[1]->color && v[0]->color == v[2]->color;
    const bool sampled = texture && source;
    const Color tint = v[0]->color;
    const bool plain = oneColor && tint == Color::white();
    const TintFactors factors(tint);
    if (oneColor && factors.a == 0) return;
    const std::uint32_t solid = Pack(Clamp01(tint.r) * Clamp01(tint.a), Clamp01(tint.g) * Clamp01(tint.a),
                                     Clamp01(tint.b) * Clamp01(tint.a), Clamp01(tint.a));

    const int x0 = std::max(clip.x0, t.MinX()), x1 = std::min(clip.x1, t.MaxX() + 1);
    const int y0 = std::max(clip.y0, t.MinY()), y1 = std::min(clip.y1, t.MaxY() + 1);
    if (x0 >= x1 || y0 >= y1) return;
    // Edge i in pixels as e = A x + B y + C, for the run of a row (the test itself is exact).
    float A[3], B[3], C[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        const float xj = t.x[j] / float(kSubpixel), yj = t.y[j] / float(kSubpixel);
        const float xk = t.x[k] / float(kSubpixel), yk = t.y[k] / float(kSubpixel);
        A[i] = -(yk - yj);
        B[i] = xk - xj;
        C[i] = -(A[i] * xj + B[i] * yj);
    }
    const std::int64_t step[3] = {t.StepX(0), t.StepX(1), t.StepX(2)};
    const float inverseArea = static_cast<float>(static_cast<double>(kSubpixel) * kSubpixel / static_cast<double>(t.area));
    const double exactInverseArea = 1.0 / static_cast<double>(t.area);
    const int tw = sampled ? source->w : 0, th = sampled ? source->h : 0;
    // Texel coordinates (pixel centres at +0.5) per unit of weight.
    const float su[3] = {v[0]->uv.x * tw, v[1]->uv.x * tw, v[2]->uv.x * tw};
    const float sv[3] = {v[0]->uv.y * th, v[1]->uv.y * th, v[2]->uv.y * th};
    const float uLimit = static_cast<float>(tw) * 256.0f, vLimit = static_cast<float>(th) * 256.0f;
    const std::uint8_t* anyAround = sampled ? source->AnyAround() : nullptr;
    for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        // The run of this row inside every edge: from the bounds each edge sets on x.
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
        bool empty = false;
        for (int i = 0; i < 3 && !empty; ++i) {
            const float rest = B[i] * py + C[i];
            if (A[i] > 0) lo = std::max(lo, -rest / A[i] - 0.5f - 1);
            else if (A[i] < 0) hi = std::min(hi, -rest / A[i] - 0.5f + 2);
            else if (rest < 0) empty = true;
        }
        if (empty) continue;
        const int runStart = std::max(x0, static_cast<int>(std::floor(lo)));
        const int runEnd = std::min(x1, static_cast<int>(std::ceil(hi)));
        walked += std::max(0, runEnd - runStart);
        std::uint32_t* row = buffer + static_cast<std::size_t>(y) * rowStride;
        float e[3];
        for (int i = 0; i < 3; ++i) e[i] = A[i] * (runStart + 0.5f) + B[i] * py + C[i];
        const std::int64_t sy = static_cast<std::int64_t>(y) * kSubpixel + kSubpixel / 2;
        const std::int64_t sx = static_cast<std::int64_t>(runStart) * kSubpixel + kSubpixel / 2;
        std::int64_t exact[3] = {t.EdgeAt(0, sx, sy), t.EdgeAt(1, sx, sy), t.EdgeAt(2, sx, sy)};
        // Texel coordinates are linear along the row: stepped, not worked out per pixel.
        float tuRow = (su[0] * e[0] + su[1] * e[1] + su[2] * e[2]) * inverseArea;
        float tvRow = (sv[0] * e[0] + sv[1] * e[1] + sv[2] * e[2]) * inverseArea;
        const float tuStep = (su[0] * A[0] + su[1] * A[1] + su[2] * A[2]) * inverseArea;
        const float tvStep = (sv[0] * A[0] + sv[1] * A[1] + sv[2] * A[2]) * inverseArea;
        for (int x = runStart; x < runEnd; ++x, exact[0] += step[0], exact[1] += step[1], exact[2] += step[2],
                 tuRow += tuStep, tvRow += tvStep) {
            if (!t.Inside(exact)) continue;
            const float w0 = static_cast<float>(exact[0] * exactInverseArea);
            const float w1 = static_cast<float>(exact[1] * exactInverseArea);
            const float w2 = static_cast<float>(exact[2] * exactInverseArea);
            std::uint32_t src;
            if (sampled) {
                src = Sample(source->words.data(), anyAround, tw, th, tuRow, tvRow, uLimit, vLimit);
                if (!src) continue;
                if (oneColor) {
                    if (!plain) src = Scale(src, factors);
                } else {
                    const Color k{v[0]->color.r * w0 + v[1]->color.r * w1 + v[2]->color.r * w2,
                                  v[0]->color.g * w0 + v[1]->color.g * w1 + v[2]->color.g * w2,
                                  v[0]->color.b * w0 + v[1]->color.b * w1 + v[2]->color.b * w2,
                                  v[0]->color.a * w0 + v[1]->color.a * w1 + v[2]->color.a * w2};
                    src = Scale(src, TintFactors(k));
                }
            } else if (oneColor) {
                src = solid;
            } else {
                const float ca = Clamp01(v[0]->color.a * w0 + v[1]->color.a * w1 + v[2]->color.a * w2);
                const float cr = Clamp01(v[0]->color.r * w0 + v[1]->color.r * w1 + v[2]->color.r * w2);
                const float cg = Clamp01(v[0]->color.g * w0 + v[1]->color.g * w1 + v[2]->color.g * w2);
                const float cb = Clamp01(v[0]->color.b * w0 + v[1]->color.b * w1 + v[2]->color.b * w2);
                if (ca <= 0) continue;
                src = Pack(cr * ca, cg * ca, cb * ca, ca);
            }
            row[x] = Over(src, row[x]);
        }
    }
}

void SoftwareCanvas::DrawGeometry(const Image* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount) {
    if (vertexCount <= 0 || clip.empty()) return;
    screen.resize(vertexCount);
    for (int i = 0; i < vertexCount; ++i) screen[i] = ToScreen(vertices[i]);
    std::vector<int> sequential;
    if (!indices) {
        sequential.resize(vertexCount);
        for (int i = 0; i < vertexCount; ++i) sequential[i] = i;
        indices = sequential.data();
        indexCount = vertexCount;
    }
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    // The texture for triangles, prepared at the largest size any of them draws it at,
    // so a mesh that shows part of its texture magnified (a sliced sprite's stretched
    // middle, say) is not sampled up from a copy made for a smaller part.
    const Prepared* source = nullptr;
    auto triangleSource = [&]() -> const Prepared* {
        if (source || !texture) return source;
        int w = 0, h = 0;
        for (int i = 0; i + 2 < indexCount; i += 3) {
            const ScreenVertex &a = screen[indices[i]], &b = screen[indices[i + 1]], &c = screen[indices[i + 2]];
            const float du1 = b.uv.x - a.uv.x, dv1 = b.uv.y - a.uv.y, du2 = c.uv.x - a.uv.x, dv2 = c.uv.y - a.uv.y;
            const float det = du1 * dv2 - du2 * dv1;
            if (std::fabs(det) < 1e-9f) continue;
            const float e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - a.x, e2y = c.y - a.y;
            // Screen pixels per whole texture width and height.
            const float perU = std::hypot((e1x * dv2 - e2x * dv1) / det, (e1y * dv2 - e2y * dv1) / det);
            const float perV = std::hypot((e2x * du1 - e1x * du2) / det, (e2y * du1 - e1y * du2) / det);
            w = std::max(w, std::clamp(static_cast<int>(std::lround(perU)), 1, texture->width()));
            h = std::max(h, std::clamp(static_cast<int>(std::lround(perV)), 1, texture->height()));
            if (w == texture->width() && h == texture->height()) break;
        }
        if (w == 0 || h == 0) w = texture->width(), h = texture->height();
        const PreparedKey key = KeyOf(*texture, w, h, 0, 0, 1, 1);
        if ((source = FindPrepared(key))) return source;
        if (SizeIsChanging(key)) {
            w = std::min(LadderSize(w), texture->width());
            h = std::min(LadderSize(h), texture->height());
            source = Prepare(*texture, w, h, 0, 0, 1, 1);
        } else {
            source = MakePrepared(key, *texture, w, h, 0, 0, 1, 1);
        }
        return source;
    };
    int i = 0;
    while (i + 2 < indexCount) {
        // Two triangles on four corners may be a rectangle on screen: a blit.
        if (i + 5 < indexCount) {
            int corners[4], n = 0;
            for (int k = 0; k < 6 && n <= 4; ++k) {
                const int index = indices[i + k];
                if (std::find(corners, corners + n, index) == corners + n) {
                    if (n == 4) {
                        n = 5;
                        break;
                    }
                    corners[n++] = index;
                }
            }
            // The two must share a diagonal, or they leave part of the rectangle uncovered.
            int shared[2], m = 0;
            for (int k = 0; k < 3 && n == 4; ++k)
                if (std::find(indices + i + 3, indices + i + 6, indices[i + k]) != indices + i + 6 && m < 2)
                    shared[m++] = indices[i + k];
            if (n == 4 && m == 2 &&
                (TryBlit(texture, screen.data(), corners, shared) ||
                 (texture && TryUprightQuad(*texture, screen.data(), corners, shared)))) {
                i += 6;
                continue;
            }
            if (n == 4 && m == 2 && texture && sparseQuadFans && triangleSource() &&
                TrySparseQuad(*texture, *triangleSource(), screen.data(), corners, shared)) {
                i += 6;
                continue;
            }
        }
        const ScreenVertex &a = screen[indices[i]], &b = screen[indices[i + 1]], &c = screen[indices[i + 2]];
        const bool outside = std::max({a.x, b.x, c.x}) < clip.x0 || std::min({a.x, b.x, c.x}) >= clip.x1 ||
                             std::max({a.y, b.y, c.y}) < clip.y0 || std::min({a.y, b.y, c.y}) >= clip.y1;
        if (!outside) FillTriangle(texture, triangleSource(), a, b, c);
        i += 3;
    }
}

void SoftwareCanvas::DrawMask(Color fill, const Vertex* hole, int vertexCount, const int* indices, int indexCount) {
    FlushClear();
    if (clip.empty() || fill.a <= 0) return;
    const int cw = clip.x1 - clip.x0, ch = clip.y1 - clip.y0;
    coverage.assign(static_cast<std::size_t>(cw) * ch, 0);
    if (vertexCount > 0) {
        std::vector<ScreenVertex> points(vertexCount);
        for (int i = 0; i < vertexCount; ++i) points[i] = ToScreen(hole[i]);
        const int count = indices ? indexCount : vertexCount;
        for (int i = 0; i + 2 < count; i += 3) {
            const int ia = indices ? indices[i] : i, ib = indices ? indices[i + 1] : i + 1, ic = indices ? indices[i + 2] : i + 2;
            if (ia < 0 || ib < 0 || ic < 0 || ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
            TriangleSetup t;
            if (!Setup(t, points[ia].x, points[ia].y, points[ib].x, points[ib].y, points[ic].x, points[ic].y)) continue;
            Rasterize(t, clip.x0, clip.y0, clip.x1, clip.y1, [&](int x, int y, float, float, float) {
                coverage[static_cast<std::size_t>(y - clip.y0) * cw + (x - clip.x0)] = 1;
            });
        }
    }
    const float a = Clamp01(fill.a);
    const std::uint32_t word = Pack(fill.r * a, fill.g * a, fill.b * a, a);
    for (int y = 0; y < ch; ++y) {
        std::uint32_t* d = buffer + static_cast<std::size_t>(clip.y0 + y) * rowStride + clip.x0;
        const std::uint8_t* covered = &coverage[static_cast<std::size_t>(y) * cw];
        for (int x = 0; x < cw; ++x)
            if (!covered[x]) d[x] = Over(word, d[x]);
    }
}

std::shared_ptr<Image> SoftwareCanvas::Capture() {
    FlushClear();
    const int w = view.x1 - view.x0, h = view.y1 - view.y0;
    if (w <= 0 || h <= 0) return nullptr;
    auto image = std::make_shared<Image>(w, h);
    std::uint8_t* out = image->MutableData();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = buffer + static_cast<std::size_t>(view.y0 + y) * rowStride + view.x0;
        for (int x = 0; x < w; ++x, out += 4) {
            const std::uint32_t c = row[x];
            out[0] = (c >> 16) & 0xFF;
            out[1] = (c >> 8) & 0xFF;
            out[2] = c & 0xFF;
            out[3] = c >> 24;
        }
    }
    return image;
}

void SoftwareCanvas::EndFrame() {
    FlushClear();
    drawnAreas.clear();
    ++frame;
    // A frame draws hundreds of glyphs and pieces: the lists are swept now and then.
    constexpr int kSweepEvery = 30;
    if (frame % kSweepEvery != 0) return;
    auto unused = [this](int lastUsed, int keepFrames) { return frame - lastUsed > keepFrames; };
    std::erase_if(preparedTextures, [&](const auto& kept) { return unused(kept.second->lastUsed, kKeepFrames); });
    std::erase_if(symmetries, [&](const auto& kept) { return unused(kept.second.lastUsed, kKeepOutlineFrames); });
    std::erase_if(outlines, [&](const auto& kept) { return unused(kept.second->lastUsed, kKeepOutlineFrames); });
    std::erase_if(sizesSeen, [&](const auto& kept) { return unused(kept.second.frame, kKeepFrames); });
}

}  // namespace engine::render
