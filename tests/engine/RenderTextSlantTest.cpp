#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using namespace render_test;

namespace {

// Two glyphs in font units: a tall one (30 high, its middle at 10) and a short one
// (6 high, its middle at 12), pens apart on one line.
std::vector<TextGlyph> TallAndShort() {
    return {{{0, 0}, {1, 25}, {9, -5}, {0, 1}, {0.5f, 0}}, {{12, 0}, {2, 15}, {8, 9}, {0.5f, 1}, {1, 0}}};
}

TEST(TextSlantGeometry, EachGlyphIsOneQuadAtItsPenCornersInOrder) {
    const TextMeshGeometry g = TextMesh::SetTextMeshGeom(TallAndShort(), {1, 1}, 0);
    const std::vector<Vector3> corners{{1, 25, 0}, {9, 25, 0}, {1, -5, 0}, {9, -5, 0},
                                       {14, 15, 0}, {20, 15, 0}, {14, 9, 0}, {20, 9, 0}};
    EXPECT_EQ(g.positions, corners);
    EXPECT_EQ(g.uvs[0], Vector2(0, 1));
    EXPECT_EQ(g.uvs[3], Vector2(0.5f, 0));
    EXPECT_EQ(g.uvs[5], Vector2(1, 1));
    EXPECT_EQ(g.indices, (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
}

TEST(TextSlantGeometry, EachGlyphLeansAboutItsOwnMiddleByHalfItsOwnHeightTimesTheSlant) {
    const TextMeshGeometry upright = TextMesh::SetTextMeshGeom(TallAndShort(), {1, 1}, 0);
    const TextMeshGeometry g = TextMesh::SetTextMeshGeom(TallAndShort(), {1, 1}, 0.5f);
    struct Case {
        int first;   // the glyph's first vertex
        float lean;  // (p0.y - p1.y) x 0.5 x 0.5
    };
    for (const Case c : {Case{0, 7.5f}, Case{4, 1.5f}}) {
        for (int k : {0, 1}) {
            EXPECT_FLOAT_EQ(g.positions[c.first + k].x, upright.positions[c.first + k].x + c.lean) << "top " << c.first;
            EXPECT_FLOAT_EQ(g.positions[c.first + 2 + k].x, upright.positions[c.first + 2 + k].x - c.lean)
                << "bottom " << c.first;
            EXPECT_FLOAT_EQ(g.positions[c.first + k].y, upright.positions[c.first + k].y) << "heights stay";
        }
        // Sheared about its middle: the box's centre does not move.
        float x = 0, uprightX = 0;
        for (int k = 0; k < 4; ++k) x += g.positions[c.first + k].x, uprightX += upright.positions[c.first + k].x;
        EXPECT_FLOAT_EQ(x, uprightX);
    }
}

TEST(TextSlantGeometry, TheLeanIsInFontUnitsNotScaledWithTheText) {
    const TextMeshGeometry single = TextMesh::SetTextMeshGeom(TallAndShort(), {1, 1}, 1);
    const TextMeshGeometry doubled = TextMesh::SetTextMeshGeom(TallAndShort(), {2, 2}, 1);
    // The tall glyph: 30 high, a lean of 15 at either end at both scales.
    EXPECT_FLOAT_EQ(single.positions[0].x, 1 + 15);
    EXPECT_FLOAT_EQ(doubled.positions[0].x, 2 + 15);
    EXPECT_FLOAT_EQ(doubled.positions[0].y, 50) << "the glyph itself doubles";
    EXPECT_FLOAT_EQ(doubled.positions[3].x, 18 - 15);
}

TEST(TextSlantGeometry, TopVerticesTakeTheTopColourAndBottomOnesTheBottomColour) {
    const TextMeshGeometry g = TextMesh::SetTextMeshGeom(TallAndShort(), {1, 1}, 0.2f, kRed, kBlue);
    ASSERT_EQ(g.colors.size(), 8u);
    for (int v = 0; v < 8; ++v) EXPECT_EQ(g.colors[v], v % 4 < 2 ? kRed : kBlue) << "vertex " << v;
}

class TextSlantTest : public RenderTest {
protected:
    // How far right the ink of the top rows sits of the ink of the bottom rows.
    float InkLean() const {
        int top = -1, bottom = -1;
        for (int y = 0; y < frame->height(); ++y)
            for (int x = 0; x < frame->width(); ++x)
                if (Pixel(x, y).g > 0.5f) {
                    if (bottom < 0) bottom = y;
                    top = y;
                }
        auto centre = [this](int y) {
            float sum = 0, n = 0;
            for (int x = 0; x < frame->width(); ++x)
                if (Pixel(x, y).g > 0.5f) sum += x, n += 1;
            return n > 0 ? sum / n : 0.0f;
        };
        return centre(top - 1) - centre(bottom + 1);
    }
};

TEST_F(TextSlantTest, ASlantedLabelLeansTheSameAtTwiceTheSizeAndKeepsItAfterATextChange) {
    Offscreen(128, 128);
    MakeCamera("cam", 0);
    auto* t = (new GameObject("label"))->AddComponent<TextMesh>();
    t->text = "|";
    t->fontSize = 160;
    t->anchor = TextAnchor::MiddleCenter;
    t->color = kGreen;
    Draw();
    EXPECT_NEAR(InkLean(), 0, 1) << "upright";

    t->Italic(0.5f);
    Draw();
    const float lean = InkLean();
    EXPECT_GT(lean, 4);

    t->characterSize = 2;
    Draw();
    EXPECT_NEAR(InkLean(), lean, 1.5f);

    t->characterSize = 1;
    t->text = "||";
    Draw();
    EXPECT_NEAR(InkLean(), lean, 1.5f);
}

// The ink of a frame: its centre along x over the columns [x0, x1), and whether red or
// blue leads in its topmost and bottommost rows there.
struct Ink {
    float centreX = 0;
    int top = -1, bottom = -1;
};

class TextGlyphLookTest : public RenderTest {
protected:
    TextMesh* Label(const std::string& text) {
        Offscreen(200, 128);
        MakeCamera("cam", 0);
        auto* t = (new GameObject("label"))->AddComponent<TextMesh>();
        t->text = text;
        t->fontSize = 480;
        t->anchor = TextAnchor::MiddleCenter;
        t->color = kGreen;
        return t;
    }
    Ink InkOf(int x0, int x1) const {
        Ink ink;
        float sum = 0, n = 0;
        for (int y = 0; y < frame->height(); ++y)
            for (int x = x0; x < x1; ++x) {
                const Color c = Pixel(x, y);
                if (c.r + c.g + c.b < 0.5f) continue;
                sum += x, n += 1;
                if (ink.bottom < 0) ink.bottom = y;
                ink.top = y;
            }
        ink.centreX = n > 0 ? sum / n : -1;
        return ink;
    }
    // The first column right of the first ink with none in it: between two glyphs.
    int Gap() const {
        bool inked = false;
        for (int x = 0; x < frame->width(); ++x) {
            bool any = false;
            for (int y = 0; y < frame->height() && !any; ++y) {
                const Color c = Pixel(x, y);
                any = c.r + c.g + c.b >= 0.5f;
            }
            if (inked && !any) return x;
            inked = inked || any;
        }
        return frame->width() / 2;
    }
    // Red minus blue over the ink of row y in [x0, x1).
    float RedOverBlue(int y, int x0, int x1) const {
        float d = 0;
        for (int x = x0; x < x1; ++x) d += Pixel(x, y).r - Pixel(x, y).b;
        return d;
    }
};

TEST_F(TextGlyphLookTest, ItalicZeroDrawsTheTextExactlyAsANeverSlantedOne) {
    TextMesh* t = Label("Ab|");
    Draw();
    const auto never = frame;
    t->Italic(0.4f);
    Draw();
    t->Italic(0);
    Draw();
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x)
            ASSERT_EQ(Pixel(x, y), never->GetPixel(x, never->height() - 1 - y)) << x << ", " << y;
}

TEST_F(TextGlyphLookTest, AShortGlyphLeansAboutItsOwnMiddleNotTheLines) {
    // An underscore lies far below the line's middle: sheared with the line it would
    // move a long way left.
    TextMesh* t = Label("_  |");
    Draw();
    const int gap = Gap(), w = frame->width();
    const Ink dash = InkOf(0, gap), bar = InkOf(gap, w);
    ASSERT_GT(dash.centreX, 0);
    t->Italic(0.4f);
    Draw();
    EXPECT_NEAR(InkOf(0, gap).centreX, dash.centreX, 0.6f) << "the underscore keeps its place";
    EXPECT_NEAR(InkOf(gap, w).centreX, bar.centreX, 0.6f) << "the bar leans about its own middle";
    auto rowCentre = [&](int y) {
        float sum = 0, n = 0;
        for (int x = gap; x < w; ++x)
            if (Pixel(x, y).g > 0.5f) sum += x, n += 1;
        return sum / n;
    };
    EXPECT_GT(rowCentre(bar.top - 1) - rowCentre(bar.bottom + 1), 8) << "while it leans";
}

TEST_F(TextGlyphLookTest, AGradientRunsFromTheTopColourToTheBottomColourInEachGlyph) {
    TextMesh* t = Label("-|");
    t->color = kRed;
    t->color2 = kBlue;
    Draw();
    const int gap = Gap(), w = frame->width();
    const Ink plainDash = InkOf(0, gap);
    EXPECT_GT(RedOverBlue(plainDash.bottom, 0, gap), 0) << "without the gradient all of it is red";
    t->useGradient = true;
    Draw();
    const Ink dash = InkOf(0, gap), bar = InkOf(gap, w);
    EXPECT_GT(RedOverBlue(bar.top, gap, w), 0) << "the bar's top is red";
    EXPECT_LT(RedOverBlue(bar.bottom, gap, w), 0) << "its foot blue";
    // The dash, short and in the middle of the line, runs from red to blue as well.
    EXPECT_GT(RedOverBlue(dash.top, 0, gap), 0);
    EXPECT_LT(RedOverBlue(dash.bottom, 0, gap), 0);
}

}  // namespace
