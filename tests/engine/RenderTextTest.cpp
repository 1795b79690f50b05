#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using namespace render_test;

namespace {

class RenderTextTest : public RenderTest {
protected:
    TextMesh* MakeText(const std::string& text, TextAnchor anchor, Vector3 position = {0, 0, 0}) {
        auto* g = new GameObject("label");
        g->transform()->SetPosition(position);
        auto* t = g->AddComponent<TextMesh>();
        t->text = text;
        t->anchor = anchor;
        t->fontSize = 160;  // 16 units an em: 16 pixels with the test cameras
        t->color = kGreen;
        return t;
    }

    // The box around every lit pixel, in pixels from the bottom-left.
    struct Lit {
        int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
        bool any() const { return maxX >= 0; }
    };
    Lit LitPixels() const {
        Lit l;
        for (int y = 0; y < frame->height(); ++y)
            for (int x = 0; x < frame->width(); ++x)
                if (Pixel(x, y).g > 0.5f) {
                    l.minX = std::min(l.minX, x);
                    l.maxX = std::max(l.maxX, x);
                    l.minY = std::min(l.minY, y);
                    l.maxY = std::max(l.maxY, y);
                }
        return l;
    }
};

struct AnchorCase {
    TextAnchor anchor;
    int column;  // -1: the text lies left of the anchor, 0: across it, 1: right of it
    int row;     // -1: below, 0: across, 1: above
};

TEST_F(RenderTextTest, TextIsDrawnOnTheSideOfItsPositionThatTheAnchorSays) {
    const AnchorCase cases[] = {
        {TextAnchor::UpperLeft, 1, -1},    {TextAnchor::UpperCenter, 0, -1}, {TextAnchor::UpperRight, -1, -1},
        {TextAnchor::MiddleLeft, 1, 0},    {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::MiddleRight, -1, 0},
        {TextAnchor::LowerLeft, 1, 1},     {TextAnchor::LowerCenter, 0, 1},  {TextAnchor::LowerRight, -1, 1},
    };
    Offscreen(128, 96);
    MakeCamera("cam", 0);
    const int ax = 64, ay = 48;  // the screen pixel of the world origin
    for (const auto& c : cases) {
        SCOPED_TRACE(TextAnchorName(c.anchor));
        auto* t = MakeText("HHH", c.anchor);
        Draw();
        Lit l = LitPixels();
        ASSERT_TRUE(l.any()) << "the text drew pixels";
        if (c.column > 0) { EXPECT_GE(l.minX, ax - 1); }
        if (c.column < 0) { EXPECT_LE(l.maxX, ax + 1); }
        if (c.column == 0) { EXPECT_TRUE(l.minX < ax - 4 && l.maxX > ax + 4) << l.minX << ".." << l.maxX; }
        if (c.row > 0) { EXPECT_GE(l.minY, ay - 1); }
        if (c.row < 0) { EXPECT_LE(l.maxY, ay + 1); }
        if (c.row == 0) { EXPECT_TRUE(l.minY < ay - 2 && l.maxY > ay + 2) << l.minY << ".." << l.maxY; }

        // The bounds hold the drawn pixels and sit on the same side.
        Bounds b = t->bounds();
        EXPECT_LE(b.min().x + ax, l.minX + 1);
        EXPECT_GE(b.max().x + ax, l.maxX);
        EXPECT_LE(b.min().y + ay, l.minY + 1);
        EXPECT_GE(b.max().y + ay, l.maxY);
        DestroyImmediate(t->gameObject());
    }
}

TEST_F(RenderTextTest, TextTakesItsColourAndScalesWithItsObject) {
    Offscreen(128, 96);
    MakeCamera("cam", 0);
    auto* t = MakeText("HH", TextAnchor::MiddleCenter);
    Draw();
    Lit small = LitPixels();
    t->transform()->SetLocalScale({2, 2, 1});
    t->color = kRed;
    Draw();
    EXPECT_FALSE(LitPixels().any()) << "no green is left";
    bool red = false;
    for (int x = 0; x < 128 && !red; ++x) red = Pixel(x, 48).r > 0.5f;
    EXPECT_TRUE(red);
    t->color = kGreen;
    Draw();
    Lit big = LitPixels();
    // Twice as large around the same centre: half the small width more on each side.
    int grow = (small.maxX - small.minX) / 2;
    EXPECT_NEAR(big.minX, small.minX - grow, 3);
    EXPECT_NEAR(big.maxX, small.maxX + grow, 3);
    EXPECT_NEAR(big.maxY - big.minY, 2 * (small.maxY - small.minY), 3);
}

TEST_F(RenderTextTest, LinesStackDownwardsAndLineUpByAlignment) {
    auto* one = MakeText("Wide line", TextAnchor::UpperLeft);
    auto* two = MakeText("Wide line\nab", TextAnchor::UpperLeft);
    Rect a = one->localRect(), b = two->localRect();
    EXPECT_FLOAT_EQ(a.width, b.width) << "the block is as wide as its widest line";
    EXPECT_GT(b.height, a.height * 1.8f);
    EXPECT_FLOAT_EQ(b.y + b.height, 0) << "an upper anchor keeps the top at the position";
    two->lineSpacing = 2;
    EXPECT_GT(two->localRect().height, b.height * 1.4f);

    Offscreen(160, 96);
    MakeCamera("cam", 0);
    DestroyImmediate(one->gameObject());
    two->lineSpacing = 1;
    two->transform()->SetPosition({-70, 40, 0});
    auto lastLineEdges = [&] {
        // The top is at y 88; the first line fills about 19 rows below it, the second the next 19.
        int minX = 1 << 20, maxX = -1;
        for (int row = 52; row <= 66; ++row)
            for (int x = 0; x < frame->width(); ++x)
                if (Pixel(x, row).g > 0.5f) minX = std::min(minX, x), maxX = std::max(maxX, x);
        return std::make_pair(minX, maxX);
    };
    two->alignment = TextAlignment::Left;
    Draw();
    auto left = lastLineEdges();
    two->alignment = TextAlignment::Right;
    Draw();
    auto right = lastLineEdges();
    ASSERT_GE(left.second, 0);
    ASSERT_GE(right.second, 0);
    EXPECT_LT(left.first, 10 + 4) << "left-aligned: starts at the block's left edge";
    EXPECT_GT(right.first, left.first + 20) << "right-aligned: the short line moves right";
}

TEST_F(RenderTextTest, EmptyTextDrawsNothingAndHasNoSize) {
    Offscreen();
    MakeCamera("cam", 0);
    auto* t = MakeText("", TextAnchor::MiddleCenter, {3, 4, 0});
    Draw();
    EXPECT_FALSE(LitPixels().any());
    EXPECT_EQ(t->bounds().center, Vector3(3, 4, 0));
    EXPECT_EQ(t->bounds().size(), Vector3(0, 0, 0));
}

// Set a glyph at a time, a text covers what the font draws of it as one line.
TEST(TextGlyphs, GlyphByGlyphATextLiesWhereTheFontSetsItWhole) {
    if (!render::Fonts::Available()) GTEST_SKIP() << "no font";
    for (const char* text : {"Hello, AVj|g", "1,250", "Wy\nfix"}) {
        render::TextStyle style;
        style.pixelSize = 40;
        const auto whole = render::Fonts::Rasterize(text, style);
        const render::GlyphSet set = render::Fonts::SetGlyphs(text, style, true);
        ASSERT_TRUE(whole && set.atlas) << text;
        EXPECT_NEAR(set.width, whole->width(), 3) << text;
        EXPECT_EQ(set.height, whole->height()) << text;
        // Each glyph's picture put down at its pen: the ink of both, column by column.
        std::vector<float> glyphInk(whole->width() + 8, 0), wholeInk(whole->width() + 8, 0);
        float glyphTotal = 0, wholeTotal = 0;
        for (const auto& g : set.glyphs)
            for (int y = 0; y < g.atlasHeight; ++y)
                for (int x = 0; x < g.atlasWidth; ++x) {
                    const float a = set.atlas->GetPixel(g.atlasX + x, g.atlasY + y).a;
                    const int column = static_cast<int>(g.pen.x + g.p0.x) + x;
                    if (column >= 0 && column < static_cast<int>(glyphInk.size())) glyphInk[column] += a;
                    glyphTotal += a;
                }
        for (int y = 0; y < whole->height(); ++y)
            for (int x = 0; x < whole->width(); ++x) {
                wholeInk[x] += whole->GetPixel(x, y).a;
                wholeTotal += whole->GetPixel(x, y).a;
            }
        EXPECT_NEAR(glyphTotal, wholeTotal, wholeTotal * 0.03f) << text;
        // The ink's centre along the line, and its rows, agree within a pixel or two.
        auto centre = [](const std::vector<float>& ink) {
            float sum = 0, n = 0;
            for (std::size_t x = 0; x < ink.size(); ++x) sum += x * ink[x], n += ink[x];
            return sum / n;
        };
        EXPECT_NEAR(centre(glyphInk), centre(wholeInk), 2.0f) << text;
        for (const auto& g : set.glyphs) {
            EXPECT_GE(g.pen.y - g.p0.y, -1) << text << ": no glyph rises above the block";
            EXPECT_LE(g.pen.y - g.p1.y, set.height + 1) << text << ": nor sinks below it";
        }
    }
}

// A counting label set again and again keeps the atlas it has while its glyphs are in
// it, so what was prepared from it is drawn again; a new glyph brings a new atlas that
// keeps the old ones too. The glyphs look the same either way.
TEST(TextGlyphs, ATextSetAgainKeepsItsAtlasWhileItHoldsItsGlyphs) {
    if (!render::Fonts::Available()) GTEST_SKIP() << "no font";
    render::TextStyle style;
    style.pixelSize = 30;
    const render::GlyphSet first = render::Fonts::SetGlyphs("1,250", style, true);
    const render::GlyphSet same = render::Fonts::SetGlyphs("1,251", style, true, &first);
    EXPECT_EQ(same.atlas, first.atlas) << "every glyph of 1,251 is in the atlas of 1,250";
    const render::GlyphSet grown = render::Fonts::SetGlyphs("1,259", style, true, &same);
    EXPECT_NE(grown.atlas, first.atlas) << "a 9 needs a new atlas";
    const render::GlyphSet back = render::Fonts::SetGlyphs("1,250", style, true, &grown);
    EXPECT_EQ(back.atlas, grown.atlas) << "which kept the 0";
    style.pixelSize = 31;
    EXPECT_NE(render::Fonts::SetGlyphs("1,250", style, true, &back).atlas, back.atlas) << "another size, another atlas";

    // The same glyph pictures, wherever in their atlas they lie.
    style.pixelSize = 30;
    const render::GlyphSet fresh = render::Fonts::SetGlyphs("1,250", style, true);
    ASSERT_EQ(fresh.glyphs.size(), back.glyphs.size());
    for (std::size_t i = 0; i < fresh.glyphs.size(); ++i) {
        const auto &a = fresh.glyphs[i], &b = back.glyphs[i];
        EXPECT_EQ(a.pen, b.pen);
        ASSERT_EQ(a.atlasWidth, b.atlasWidth);
        for (int y = 0; y < a.atlasHeight; ++y)
            for (int x = 0; x < a.atlasWidth; ++x)
                ASSERT_EQ(fresh.atlas->GetPixel(a.atlasX + x, a.atlasY + y), back.atlas->GetPixel(b.atlasX + x, b.atlasY + y))
                    << "glyph " << i;
    }
}

}  // namespace
