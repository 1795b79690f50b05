#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using namespace render_test;

namespace {

// Two lines of 20 raster pixels, one pixel a local unit, one font unit a pixel.
TextBlockLayout TwoLines() {
    TextBlockLayout layout;
    layout.block = {-30, -22, 60, 44};
    layout.lineCount = 2;
    layout.lineHeight = 20;
    layout.lineStep = 24;
    layout.rasterHeight = 44;
    layout.unitsPerPixel = 1;
    layout.fontUnitsPerPixel = 1;
    return layout;
}

TEST(TextSlantGeometry, UprightTextIsOneQuadOverTheWholeBlock) {
    const TextMeshGeometry g = TextMesh::SetTextMeshGeom(TwoLines(), 0);
    const std::vector<Vector3> corners{{-30, 22, 0}, {30, 22, 0}, {30, -22, 0}, {-30, -22, 0}};
    const std::vector<Vector2> uvs{{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    EXPECT_EQ(g.positions, corners);
    EXPECT_EQ(g.uvs, uvs);
    EXPECT_EQ(g.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

TEST(TextSlantGeometry, EachLineLeansAboutItsOwnMiddleByHalfItsHeightTimesTheSlant) {
    const TextMeshGeometry g = TextMesh::SetTextMeshGeom(TwoLines(), 0.5f);
    ASSERT_EQ(g.positions.size(), 8u);
    // Line 1's cell spans y 22..2 (middle 12), its strip 22..-2; 20 x 0.5 x 0.5 = 5 at the cell's top.
    EXPECT_FLOAT_EQ(g.positions[0].x, -30 + 5);
    EXPECT_FLOAT_EQ(g.positions[1].x, 30 + 5);
    EXPECT_FLOAT_EQ(g.positions[2].y, -2);
    EXPECT_FLOAT_EQ(g.positions[2].x, 30 - 7) << "the strip runs on below the cell along the same lean";
    // Line 2's cell starts 24 rows down: y -2..-22, middle -12; its strip ends at the block's foot.
    EXPECT_FLOAT_EQ(g.positions[4].y, -2);
    EXPECT_FLOAT_EQ(g.positions[4].x, -30 + 5);
    EXPECT_FLOAT_EQ(g.positions[7].y, -22);
    EXPECT_FLOAT_EQ(g.positions[7].x, -30 - 5);
    // The strips part the raster between them.
    EXPECT_FLOAT_EQ(g.uvs[3].y, 1 - 24.0f / 44);
    EXPECT_FLOAT_EQ(g.uvs[4].y, 1 - 24.0f / 44);
    EXPECT_FLOAT_EQ(g.uvs[7].y, 0);
}

TEST(TextSlantGeometry, TheLeanIsInFontUnitsNotScaledByTheCharacterSize) {
    TextBlockLayout layout = TwoLines();
    layout.lineCount = 1;
    layout.rasterHeight = layout.lineHeight;
    layout.block = {0, 0, 60, 20};
    const float upright = TextMesh::SetTextMeshGeom(layout, 1).positions[0].x;
    layout.unitsPerPixel = 2;  // twice the character size: glyphs twice as big, font units unchanged
    layout.block = {0, 0, 120, 40};
    const TextMeshGeometry doubled = TextMesh::SetTextMeshGeom(layout, 1);
    EXPECT_FLOAT_EQ(upright, 10);
    EXPECT_FLOAT_EQ(doubled.positions[0].x, 10);
    EXPECT_FLOAT_EQ(doubled.positions[3].x, -10);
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

}  // namespace
