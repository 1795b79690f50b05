/*
 * Compiles a JSON recipe into a function that paints an image, so parameters are checked once and
 * painting can be repeated. CompileArea picks a builder by the recipe's kind; the builder reads
 * its values through Params and returns a closure that can paint into whatever Area it is given,
 * which is what lets Layers nest recipes. Shapes other than text are signed distance functions:
 * Fill evaluates one at each pixel centre, turns it into edge coverage and blends a shade over
 * earlier paint. Compile supplies the Canvas and copies it to the image at the end. A problem
 * leaves a message in error and yields no painter.
 */
#include "engine/render/SpriteRecipes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Hex.h"
#include "engine/render/Font.h"

namespace engine::render {

namespace {

using json = nlohmann::json;

// Premultiplied colour buffer; converted to straight alpha when done.
struct Canvas {
    int w, h;
    std::vector<Color> px;
    // Widening before the multiplication keeps a large width times height from overflowing int.
    Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height, Color::clear()) {}
    // Puts the colour over what is there, in premultiplied form. Opaque white at coverage 0.5 over
    // an all-zero pixel stores 0.5 in all four channels, and WriteTo divides that back to white
    // with alpha 0.5. There is no bounds check, so callers must clip x and y.
    void Blend(int x, int y, Color c, float coverage) {
        float a = c.a * coverage;
        if (a <= 0) return;
        Color& d = px[static_cast<std::size_t>(y) * w + x];
        d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
    }
    void WriteTo(Image& image) const {
        std::uint8_t* out = image.MutableData();
        for (int y = 0; y < std::min(h, image.height()); ++y)
            for (int x = 0; x < std::min(w, image.width()); ++x) {
                const Color& c = px[static_cast<std::size_t>(y) * w + x];
                std::uint8_t* p = out + (static_cast<std::size_t>(y) * image.width() + x) * 4;
                // Undoes the premultiplication; the threshold avoids dividing by an alpha of zero
                // or nearly zero.
                float inv = c.a > 1e-6f ? 1.0f / c.a : 0.0f;
                // Fully clear pixels stay white so filtered edges don't darken.
                p[0] = c.a > 1e-6f ? ToByte(c.r * inv) : 255;
                p[1] = c.a > 1e-6f ? ToByte(c.g * inv) : 255;
                p[2] = c.a > 1e-6f ? ToByte(c.b * inv) : 255;
                p[3] = ToByte(c.a);
            }
    }
};

// The area a shape is painted in, in canvas pixels; shape code works in a local
// frame centred on it with y up.
struct Area {
    // x and y are the top-left corner, with y growing downwards as in the canvas.
    float x, y, w, h;
    float cx() const { return x + w * 0.5f; }
    float cy() const { return y + h * 0.5f; }
    // Radius of the largest centred circle that fits, so round shapes stay round in an oblong
    // area: 64 by 32 gives 16.
    float half() const { return std::min(w, h) * 0.5f; }
};

using Distance = std::function<float(Vector2)>;  // signed, in pixels, negative inside
using Shade = std::function<Color(Vector2)>;

// Makes a soft edge one pixel wide: a distance of -0.5 or less gives 1, the edge itself 0.5, and
// 0.5 or more outside gives 0.
float Coverage(float d) { return Clamp01(0.5f - d); }

void Fill(Canvas& c, const Area& a, const Distance& distance, const Shade& shade) {
    // Bounds are widened to whole pixels, then clipped to the canvas, so an area may stick out.
    // With x = -3.5 and w = 10 the columns run from 0 up to, but not including, 7.
    int x0 = std::max(0, static_cast<int>(std::floor(a.x))), x1 = std::min(c.w, static_cast<int>(std::ceil(a.x + a.w)));
    int y0 = std::max(0, static_cast<int>(std::floor(a.y))), y1 = std::min(c.h, static_cast<int>(std::ceil(a.y + a.h)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Samples at the pixel's centre and flips y. In a 4 by 4 area at the origin, pixel (0,
            // 0) becomes (-1.5, 1.5).
            Vector2 p{x + 0.5f - a.cx(), a.cy() - (y + 0.5f)};
            float cov = Coverage(distance(p));
            if (cov > 0) c.Blend(x, y, shade(p), cov);
        }
}

void FillSolid(Canvas& c, const Area& a, const Distance& distance, Color color) {
    Fill(c, a, distance, [color](Vector2) { return color; });
}

// The band of the given width just inside a shape's edge.
Distance Band(Distance d, float width) {
    return [d, width](Vector2 p) {
        float v = d(p);
        // Negative only between the edge and width pixels inside it. With width 2, a point 1 pixel
        // inside gives max(-1, -1) = -1 and is painted; one 5 pixels inside gives max(-5, 3) = 3
        // and is not.
        return std::max(v, -(v + width));
    };
}

// Measures to a box shrunk by the radius, then takes the radius off again, which rounds the
// corners. With half sides 10 and radius 4, the point (10, 0) has qx = 4 and qy = -6, giving 4 + 0
// - 4 = 0, on the edge; the centre gives 0 - 6 - 4 = -10.
float RoundBox(Vector2 p, float halfW, float halfH, float radius) {
    // A radius beyond the shorter half side would turn the inner box inside out, so it is capped
    // there and the short ends become half circles.
    radius = std::min({radius, halfW, halfH});
    float qx = std::fabs(p.x) - (halfW - radius), qy = std::fabs(p.y) - (halfH - radius);
    float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Magnitude();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    // This is the squared length, which is what the projection divides by. When both ends coincide
    // t is 0 and the result is the distance to that point.
    float len = Vector2::Dot(ab, ab);
    float t = len > 0 ? Clamp01(Vector2::Dot(ap, ab) / len) : 0;
    return (ap - ab * t).Magnitude();
}

// The nearest edge gives the size of the distance and an even-odd crossing test gives its sign, so
// concave outlines such as stars and arrows work.
float PolygonDistance(Vector2 p, const std::vector<Vector2>& pts) {
    float best = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is covered too.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        best = std::min(best, SegmentDistance(p, pts[j], pts[i]));
        // Counts edges crossed by a ray going right from p. An edge with both ends on the same
        // side of the ray is skipped, which includes horizontal ones, so the division on the next
        // line never has a zero divisor. The strict comparison on both ends keeps a shared corner
        // from being counted twice.
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            inside = !inside;
    }
    return inside ? -best : best;
}

Distance Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](Vector2 p) { return PolygonDistance(p, pts); };
}

// Reads parameters, remembering the first problem.
struct Params {
    // Both members are references, so a Params must not outlive the recipe or the error string.
    // Builders read their values out before returning a closure and capture copies of them.
    const json& j;
    std::string& error;

    // A missing key gives the default silently. A wrong type also gives the default, so the
    // builder can carry on, but the recorded error makes CompileArea drop the result.
    float Number(const char* key, float def) const {
        if (!j.contains(key)) return def;
        if (!j[key].is_number()) {
            Fail(std::string("'") + key + "' must be a number");
            return def;
        }
        return j[key].get<float>();
    }
    Color ColorOf(const char* key, Color def) const {
        if (!j.contains(key)) return def;
        Color c;
        if (!SpriteRecipes::ParseColor(j[key], c)) {
            Fail(std::string("'") + key + "' is not a colour");
            return def;
        }
        return c;
    }
    // Keeps "not given" apart from a given colour, so outlines and second colours can be left out.
    // The white default is returned only along with an error.
    std::optional<Color> OptionalColor(const char* key) const {
        if (!j.contains(key)) return std::nullopt;
        return ColorOf(key, Color::white());
    }
    std::string Text(const char* key, const std::string& def) const {
        if (!j.contains(key)) return def;
        if (!j[key].is_string()) {
            Fail(std::string("'") + key + "' must be a string");
            return def;
        }
        return j[key].get<std::string>();
    }
    bool Flag(const char* key, bool def) const {
        if (!j.contains(key)) return def;
        if (!j[key].is_boolean()) {
            Fail(std::string("'") + key + "' must be true or false");
            return def;
        }
        return j[key].get<bool>();
    }
    void Fail(const std::string& what) const {
        if (error.empty()) error = what;
    }
};

Color Darker(Color c, float f) { return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a}; }

using AreaPainter = std::function<void(Canvas&, const Area&)>;

// A filled shape with an optional outline band.
AreaPainter Outlined(std::function<Distance(const Area&)> shape, Color color, std::optional<Color> outline,
                     float outlineWidth, std::function<Shade(const Area&)> shade = nullptr) {
    // shape and shade are called at paint time because the area's size is not known when the
    // recipe is compiled.
    return [=](Canvas& c, const Area& a) {
        Distance d = shape(a);
        if (shade) Fill(c, a, d, shade(a));
        else FillSolid(c, a, d, color);
        // Drawn after the fill and inside the edge, so an outline covers part of the shape and
        // does not make it larger.
        if (outline) FillSolid(c, a, Band(d, outlineWidth), *outline);
    };
}

// Serves both "rect" and "panel", which differ only in the default radius: 0 gives square corners,
// while -1 takes it from the area, so 100 by 50 gives 10.
AreaPainter Panel(const Params& p, float defaultRadius) {
    Color color = p.ColorOf("color", Color::white());
    std::optional<Color> color2 = p.OptionalColor("color2");
    std::optional<Color> outline = p.OptionalColor("outline");
    float outlineWidth = p.Number("outlineWidth", 2);
    float radius = p.Number("radius", defaultRadius);
    auto shape = [radius](const Area& a) {
        // A negative radius: a fifth of the shorter side.
        float r = radius >= 0 ? radius : std::min(a.w, a.h) * 0.2f;
        return Distance([a, r](Vector2 q) { return RoundBox(q, a.w * 0.5f, a.h * 0.5f, r); });
    };
    std::function<Shade(const Area&)> shade;
    if (color2)
        shade = [color, c2 = *color2](const Area& a) {
            // At the top q.y is a.h / 2, so t is 0 and gives color; at the bottom t is 1 and gives
            // color2.
            return Shade([a, color, c2](Vector2 q) { return Color::Lerp(color, c2, Clamp01(0.5f - q.y / a.h)); });
        };
    return Outlined(shape, color, outline, outlineWidth, shade);
}

AreaPainter Gradient(const Params& p) {
    Color from = p.ColorOf("from", Color::white()), to = p.ColorOf("to", Color::black());
    bool horizontal = p.Text("direction", "vertical") == "horizontal";
    // The closure below is still built, but the recorded error makes CompileArea discard it.
    if (p.Text("direction", "vertical") != "vertical" && !horizontal) p.Fail("'direction' is vertical or horizontal");
    float radius = p.Number("radius", 0);
    return [=](Canvas& c, const Area& a) {
        Fill(c, a, [a, radius](Vector2 q) { return RoundBox(q, a.w * 0.5f, a.h * 0.5f, radius); },
             [=](Vector2 q) {
                 float t = horizontal ? Clamp01(q.x / a.w + 0.5f) : Clamp01(0.5f - q.y / a.h);
                 return Color::Lerp(from, to, t);
             });
    };
}

AreaPainter Circle(const Params& p) {
    Color color = p.ColorOf("color", Color::white());
    std::optional<Color> outline = p.OptionalColor("outline");
    float outlineWidth = p.Number("outlineWidth", 2);
    auto shape = [](const Area& a) {
        float r = a.half();
        return Distance([r](Vector2 q) { return q.Magnitude() - r; });
    };
    return Outlined(shape, color, outline, outlineWidth);
}

// A lit sphere: darker towards the edge, a rim, and a soft highlight up-left.
AreaPainter Ball(const Params& p) {
    Color color = p.ColorOf("color", Color::white());
    float shade = p.Number("shade", 0.35f);
    // The default rim is derived from the ball's own colour, so color has to be read first.
    Color rim = p.ColorOf("rim", Darker(color, 0.45f));
    float rimWidth = p.Number("rimWidth", -1);
    Color highlight = p.ColorOf("highlight", Color{1, 1, 1, 0.8f});
    float highlightSize = p.Number("highlightSize", 0.32f);
    return [=](Canvas& c, const Area& a) {
        float r = a.half();
        // A negative width means none was given: 8% of the radius but at least one pixel, so r =
        // 50 gives 4 and r = 8 gives 1. An explicit 0 leaves the rim out.
        float rw = rimWidth >= 0 ? rimWidth : std::max(1.0f, r * 0.08f);
        Distance disc = [r](Vector2 q) { return q.Magnitude() - r; };
        Fill(c, a, disc, [=](Vector2 q) {
            // Light from the upper left.
            Vector2 lit = q - Vector2{-r * 0.3f, r * 0.3f};
            // t grows with distance from the lit point and is squared below, so the darkening
            // starts slowly. That point lies about 0.42r from the centre, so the far edge is 1.42r
            // away: t is about 0.89 and the shade goes about 79% of the way to the darker colour.
            float t = Clamp01(lit.Magnitude() / (r * 1.6f));
            return Color::Lerp(color, Darker(color, shade), t * t);
        });
        if (rw > 0) FillSolid(c, a, Band(disc, rw), rim);
        // The highlight is painted last, above body and rim. Its centre is about 0.53r out, so the
        // default size reaches 0.85r and stays within the ball; nothing else limits it to the
        // disc.
        Vector2 hc{-r * 0.35f, r * 0.4f};
        float hr = r * highlightSize;
        Fill(c, a, [=](Vector2 q) { return Vector2::Distance(q, hc) - hr; },
             [=](Vector2 q) {
                 float t = Clamp01(Vector2::Distance(q, hc) / hr);
                 // Strongest at its centre and fading to zero alpha at its edge, so no outline
                 // shows.
                 return Color{highlight.r, highlight.g, highlight.b, highlight.a * (1 - t * t)};
             });
    };
}

AreaPainter Ring(const Params& p) {
    Color color = p.ColorOf("color", Color::white());
    float width = p.Number("width", -1);
    return [=](Canvas& c, const Area& a) {
        float r = a.half();
        float w = width > 0 ? width : std::max(1.0f, r * 0.3f);
        // Measures from the ring's middle line, so the outer edge stays at r. With r = 20 and w =
        // 6 the middle is at 17 and the ring covers 14 to 20.
        FillSolid(c, a, [r, w](Vector2 q) { return std::fabs(q.Magnitude() - (r - w * 0.5f)) - w * 0.5f; }, color);
    };
}

// Corners alternate between the outer radius and the inner one, starting straight up. Five points
// give ten corners 36 degrees apart. Since y is up, angles grow counter-clockwise, and so does a
// positive rotation.
std::vector<Vector2> StarPoints(const Area& a, int points, float inner, float rotation) {
    std::vector<Vector2> pts;
    float r = a.half();
    for (int i = 0; i < points * 2; ++i) {
        float ang = (90.0f + rotation) * Deg2Rad + kPi * i / points;
        float rr = i % 2 == 0 ? r : r * inner;
        pts.push_back({std::cos(ang) * rr, std::sin(ang) * rr});
    }
    return pts;
}

AreaPainter Star(const Params& p) {
    Color color = p.ColorOf("color", Color::white());
    std::optional<Color> outline = p.OptionalColor("outline");
    float outlineWidth = p.Number("outlineWidth", 2);
    // The fraction is cut off before clamping, so 5.9 gives 5. At least 3 points are needed for an
    // outline with an area.
    int points = std::clamp(static_cast<int>(p.Number("points", 5)), 3, 32);
    float inner = std::clamp(p.Number("inner", 0.5f), 0.05f, 1.0f);
    float rotation = p.Number("rotation", 0);
    auto shape = [=](const Area& a) { return Polygon(StarPoints(a, points, inner, rotation)); };
    return Outlined(shape, color, outline, outlineWidth);
}

AreaPainter RegularPolygon(const Params& p) {
    Color color = p.ColorOf("color", Color::white());
    std::optional<Color> outline = p.OptionalColor("outline");
    float outlineWidth = p.Number("outlineWidth", 2);
    int sides = std::clamp(static_cast<int>(p.Number("sides", 6)), 3, 64);
    float rotation = p.Number("rotation", 0);
    auto shape = [=](const Area& a) {
        std::vector<Vector2> pts;
        float r = a.half();
        for (int i = 0; i < sides; ++i) {
            // Starts with a corner at the top; six sides step by 60 degrees.
            float ang = (90.0f + rotation) * Deg2Rad + 2 * kPi * i / sides;
            pts.push_back({std::cos(ang) * r, std::sin(ang) * r});
        }
        return Polygon(pts);
    };
    return Outlined(shape, color, outline, outlineWidth);
}

AreaPainter Arrow(const Params& p) {
    Color color = p.ColorOf("color", Color::white());
    std::optional<Color> outline = p.OptionalColor("outline");
    float outlineWidth = p.Number("outlineWidth", 2);
    float head = std::clamp(p.Number("head", 0.5f), 0.05f, 1.0f);
    float shaft = std::clamp(p.Number("shaft", 0.4f), 0.05f, 1.0f);
    std::string direction = p.Text("direction", "up");
    // Degrees counter-clockwise from up, with -1 marking an unknown word.
    float turn = direction == "up" ? 0 : direction == "left" ? 90 : direction == "down" ? 180 : direction == "right" ? 270 : -1;
    if (turn < 0) {
        p.Fail("'direction' is up, down, left or right");
        turn = 0;
    }
    auto shape = [=](const Area& a) {
        bool sideways = turn == 90 || turn == 270;
        // The arrow is built pointing up and turned afterwards, so a sideways one swaps the sides
        // first to fill its area. Pointing right in 40 by 20, it is built 40 long and 20 wide.
        float len = sideways ? a.w : a.h, wid = sideways ? a.h : a.w;
        // neck is the height where head meets shaft: with len = 40 and head = 0.5 it is 20 - 20 =
        // 0. A head of 1 puts it at the tail, leaving no shaft.
        float hw = wid * 0.5f, hl = len * 0.5f, sw = wid * shaft * 0.5f, neck = hl - len * head;
        std::vector<Vector2> up = {{0, hl}, {hw, neck}, {sw, neck}, {sw, -hl}, {-sw, -hl}, {-sw, neck}, {-hw, neck}};
        float c = std::cos(turn * Deg2Rad), s = std::sin(turn * Deg2Rad);
        // Both new coordinates are computed from the old q before it is assigned. For right, c is
        // about 0 and s about -1, so the tip (0, hl) moves to (hl, 0).
        for (auto& q : up) q = {q.x * c - q.y * s, q.x * s + q.y * c};
        return Polygon(up);
    };
    return Outlined(shape, color, outline, outlineWidth);
}

AreaPainter Dot(const Params& p) {
    Color color = p.ColorOf("color", Color::white());
    float hardness = Clamp01(p.Number("hardness", 0.4f));
    return [=](Canvas& c, const Area& a) {
        float r = a.half();
        Fill(c, a, [r](Vector2 q) { return q.Magnitude() - r; },
             [=](Vector2 q) {
                 // hardness is the share of the radius that stays at full strength; the rest fades
                 // along a smooth curve. With 0.4, a point at 0.7r gives t = 0.5 and half the
                 // alpha. The 1e-3 floor avoids dividing by zero when hardness is 1.
                 float t = Clamp01((q.Magnitude() / r - hardness) / std::max(1e-3f, 1 - hardness));
                 return Color{color.r, color.g, color.b, color.a * (1 - t * t * (3 - 2 * t))};
             });
    };
}

// Letters set in the font, scaled to fit the area and centred.
AreaPainter Glyph(const Params& p) {
    std::string text = p.Text("text", "");
    if (text.empty()) p.Fail("'text' is missing");
    Color color = p.ColorOf("color", Color::white());
    bool bold = p.Flag("bold", true);
    float scale = std::clamp(p.Number("scale", 0.8f), 0.05f, 2.0f);
    return [=](Canvas& c, const Area& a) {
        TextStyle style;
        style.bold = bold;
        style.alignment = TextAlignment::Center;
        // The height sets the first size, and the text is measured at that size before any
        // shrinking.
        style.pixelSize = std::max(1, static_cast<int>(a.h * scale));
        Vector2 size = Fonts::Measure(text, style);
        if (size.x > a.w * 0.95f && size.x > 0) {
            // Shrinks in proportion so the text takes about 95% of the width: 40 pixel text
            // measuring 190 in an area 100 wide becomes 20. Short text is not enlarged to fill the
            // width.
            style.pixelSize = std::max(1, static_cast<int>(style.pixelSize * a.w * 0.95f / size.x));
        }
        auto img = Fonts::Rasterize(text, style);
        if (!img) return;
        // The corner is rounded to whole pixels, so the rasterized letters are copied one to one
        // without resampling.
        int ox = static_cast<int>(std::lround(a.cx() - img->width() * 0.5f));
        int oy = static_cast<int>(std::lround(a.cy() - img->height() * 0.5f));
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x) {
                int tx = ox + x, ty = oy + y;
                // Text may be larger than its area, as scale goes up to 2, and Blend does not
                // check bounds, so it is clipped to the canvas here.
                if (tx < 0 || ty < 0 || tx >= c.w || ty >= c.h) continue;
                // Only the alpha of the rasterized text is used, as coverage; the colour comes
                // from the recipe.
                c.Blend(tx, ty, color, img->GetPixel(x, y).a);
            }
    };
}

// Declared ahead because Layers and CompileArea call each other.
AreaPainter CompileArea(const json& j, std::string& error);

AreaPainter Layers(const json& j, std::string& error) {
    if (!j.contains("layers") || !j["layers"].is_array()) {
        error = "'layers' must be an array of recipes";
        return nullptr;
    }
    struct Layer {
        AreaPainter paint;
        std::optional<Area> area;  // canvas pixels from the top-left; whole canvas when missing
    };
    std::vector<Layer> layers;
    for (const json& l : j["layers"]) {
        // Going through CompileArea lets a layer be a "layers" recipe itself. One bad layer
        // refuses the whole stack.
        AreaPainter paint = CompileArea(l, error);
        if (!paint) return nullptr;
        Layer layer{paint, std::nullopt};
        if (l.contains("rect")) {
            const json& r = l["rect"];
            if (!r.is_array() || r.size() != 4 || !std::all_of(r.begin(), r.end(), [](const json& v) { return v.is_number(); })) {
                error = "a layer's 'rect' is [x, y, width, height]";
                return nullptr;
            }
            layer.area = Area{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        }
        layers.push_back(std::move(layer));
    }
    return [layers](Canvas& c, const Area& whole) {
        // Layers are painted in array order, later ones on top. whole is the area given to this
        // recipe: the full canvas at the top level, or the outer layer's rect when nested. A
        // layer's own rect is not shifted by it and stays in canvas pixels.
        for (auto& l : layers) l.paint(c, l.area.value_or(whole));
    };
}

AreaPainter CompileArea(const json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a recipe must be an object";
        return nullptr;
    }
    std::string kind = j.value("recipe", std::string());
    Params p{j, error};
    AreaPainter paint;
    if (kind == "rect") paint = Panel(p, 0);
    else if (kind == "panel") paint = Panel(p, -1);
    else if (kind == "gradient") paint = Gradient(p);
    else if (kind == "circle") paint = Circle(p);
    else if (kind == "ball") paint = Ball(p);
    else if (kind == "ring") paint = Ring(p);
    else if (kind == "star") paint = Star(p);
    else if (kind == "polygon") paint = RegularPolygon(p);
    else if (kind == "arrow") paint = Arrow(p);
    else if (kind == "dot") paint = Dot(p);
    else if (kind == "glyph") paint = Glyph(p);
    else if (kind == "layers") return Layers(j, error);
    else {
        error = kind.empty() ? "'recipe' is missing" : "unknown recipe '" + kind + "'";
        return nullptr;
    }
    // Builders return a painter even after a bad parameter, so the error string decides. It must
    // therefore be empty on entry, or a good recipe would be refused; Parse passes a fresh string
    // for each sprite.
    if (!error.empty()) return nullptr;
    return paint;
}

}  // namespace

// Takes "#" with 3, 6 or 8 hex digits, or an array of 3 or 4 numbers. out is written only on
// success.
bool SpriteRecipes::ParseColor(const json& value, Color& out) {
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        if (s.empty() || s[0] != '#') return false;
        s.erase(0, 1);
        // The short form doubles each digit, so "#f80" becomes "ff8800".
        if (s.size() == 3) s = {s[0], s[0], s[1], s[1], s[2], s[2]};
        if (s.size() != 6 && s.size() != 8) return false;
        // Alpha starts at 1, so a colour given without it is opaque.
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < s.size() / 2; ++i) {
            int hi = engine::HexDigit(s[i * 2]), lo = engine::HexDigit(s[i * 2 + 1]);
            if (hi < 0 || lo < 0) return false;
            // Two digits make one channel from 0 to 1: "80" is 8 * 16 + 0 = 128, about 0.502.
            ch[i] = (hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            // Array numbers are used as they stand, with 1 as full strength, so [1, 0.5, 0] is an
            // orange; only hex digits are divided by 255.
            ch[i] = value[i].get<float>();
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    return false;
}

Painter SpriteRecipes::Compile(const json& recipe, std::string& error) {
    AreaPainter paint = CompileArea(recipe, error);
    if (!paint) return nullptr;
    // The closure holds copies of the parsed values, so the JSON may be gone by the time it runs.
    // Each call starts on a clear canvas and then overwrites the image, so painting again after
    // Invalidate does not blend with an earlier picture.
    return [paint](Image& image) {
        Canvas canvas(image.width(), image.height());
        paint(canvas, Area{0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())});
        canvas.WriteTo(image);
    };
}

}  // namespace engine::render
