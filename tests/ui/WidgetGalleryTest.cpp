// The widget gallery scene drawn off-screen at the portrait size, looked at where each
// widget shows what it does.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SpriteCollection.h"
#include "engine/res/SceneFiles.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;

// The gallery's camera shows 60 pixels a world unit, centred on the screen.
constexpr float kPixelsPerUnit = 60;

// Every test loads the scene afresh, runs it to the same moment and examines one captured frame by
// colour at chosen points. The sample positions are world units in the gallery's layout, so moving
// a widget there means moving its points here.
class WidgetGalleryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteCollection::UnloadAll();
        engine::render::Graphics::Install(*engine, std::make_unique<engine::render::OffscreenBackend>(540, 960));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use frame
        // without checking it for null.
        ASSERT_TRUE(engine::SceneFiles::Load("WidgetGallery"));
        // 1 1/3 s: the chain pop started at 1 s and is a third of a second in, and the
        // pager is on its way to its second page. Headless frames are drawn only when
        // asked for: the capture draws this one.
        Frames(80);
        frame = engine::render::Graphics::CaptureFrame();
        ASSERT_NE(frame, nullptr);
    }
    // Takes things down in the reverse order of SetUp: the graphics go before the engine they were
    // installed on.
    void TearDown() override {
        engine::render::Graphics::Shutdown();
        engine::SpriteCollection::UnloadAll();
        EngineTest::TearDown();
    }
    // Turns world units into a pixel of the 540 x 960 image, whose centre is (270, 480). Rows
    // count downwards, hence the minus for y. At(2.2, 0.66) reads column 402 and row 440, the
    // fraction being cut off.
    Color At(float x, float y) const {
        return frame->GetPixel(static_cast<int>(270 + x * kPixelsPerUnit), static_cast<int>(480 - y * kPixelsPerUnit));
    }
    // Compares red, green and blue separately and ignores alpha. The default tolerance of 0.06 is
    // about 15 steps of 255, which leaves room for blending and filtering.
    static bool Near(Color a, Color b, float tolerance = 0.06f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static std::string Describe(Color c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }

    std::shared_ptr<engine::Image> frame;
};

constexpr Color kBackground{0.12f, 0.15f, 0.24f, 1};
constexpr Color kTileDot{0.878f, 0.439f, 0.29f, 1};
constexpr Color kTileCream{0.945f, 0.925f, 0.882f, 1};
constexpr Color kSwitchGreen{0.298f, 0.843f, 0.392f, 1};
constexpr Color kSnapshotBackground{0.05f, 0.07f, 0.12f, 1};

TEST_F(WidgetGalleryTest, TheNineSlicesStretchTileAndFit) {
    EXPECT_TRUE(Near(At(-3.0f, 4.9f), kTileDot)) << "the plain middle is one stretched dot";
    // The three samples are 0.3 units, or 18 pixels, apart and go dot, rim, dot. A stretched
    // middle would show a single colour at all three.
    EXPECT_TRUE(Near(At(-0.75f, 4.75f), kTileDot)) << "the tiled middle repeats the dot...";
    EXPECT_TRUE(Near(At(-0.45f, 4.75f), kTileCream)) << "...with the tile's rim between dots";
    EXPECT_TRUE(Near(At(-0.15f, 4.75f), kTileDot)) << Describe(At(-0.15f, 4.75f));
    EXPECT_FALSE(Near(At(4.3f, 4.9f), kBackground)) << "the fitted panel grew to whole tiles past its 2.5 units";
}

TEST_F(WidgetGalleryTest, TheScaleSafePanelKeepsItsRimWhileTheScaledOneStretchesIt) {
    EXPECT_TRUE(Near(At(-0.6f, 2.45f), Color::white(), 0.1f)) << "three times as wide, the rim is three times as thick";
    // The point lies inside the panel just past a thin rim. A rim that had been scaled with the
    // panel would still be white here, with a high red value.
    const Color inside = At(3.8f, 2.45f);
    EXPECT_GT(inside.b, 0.5f) << Describe(inside);
    EXPECT_LT(inside.r, 0.4f) << "the scale-safe rim stays thin: blue already";
}

TEST_F(WidgetGalleryTest, TheSwitchesShowBothStates) {
    EXPECT_TRUE(Near(At(-1.7f, 0.6f), kSwitchGreen)) << Describe(At(-1.7f, 0.6f));
    EXPECT_TRUE(Near(At(-2.65f, 0.6f), Color::white())) << "off: the front plate covers the back";
}

TEST_F(WidgetGalleryTest, TheChainPopIsHalfWayAndTheSnapshotShowsTheMeshes) {
    // The pieces pop one after another, so at this moment the top row must be drawn while the
    // bottom row still shows plain background. The result depends on the 80 frames run in SetUp.
    EXPECT_FALSE(Near(At(-3.35f, -5.4f), kBackground)) << "the top row has popped";
    EXPECT_TRUE(Near(At(-2.3f, -6.6f), kBackground)) << "the bottom row is still to come";

    // The hole has to show the snapshot's own darker background, not the gallery's. That tells the
    // snapshot's picture apart from a ring drawn straight into the scene.
    EXPECT_TRUE(Near(At(2.2f, 0.66f), kSnapshotBackground)) << "the ring's hole, in the snapshot";
    const Color band = At(2.5f, 0.66f);
    EXPECT_GT(band.r, 0.8f) << "the ring's band, in the snapshot: " << Describe(band);
    EXPECT_LT(band.b, 0.4f);
}

TEST_F(WidgetGalleryTest, ThePagerMarksItsSecondPageAndOnePanelShowsUnderBothThemes) {
    // The icons stand 0.28 units apart, so the sixth is four steps to the right of the second:
    // 1.37 + 4 * 0.28 = 2.49.
    const Color current = At(1.37f, -6.05f), other = At(2.49f, -6.05f);
    EXPECT_GT(current.r, 0.9f) << "the second of ten icons is the current page's: " << Describe(current);
    EXPECT_LT(other.r, 0.6f) << "the sixth is another page's: " << Describe(other);
    const Color level = At(2.35f, -5.55f);
    EXPECT_TRUE(level.r > 0.7f && level.b < 0.45f) << "a level of the second page's grid slides in: " << Describe(level);

    // The two cards are the same panel 1.95 units apart, so each pair of points hits the same spot
    // on both. The rims are likewise sampled at 0.5 and 2.45.
    const Color sun = At(0.85f, -7.15f), moon = At(2.8f, -7.15f);
    EXPECT_TRUE(sun.r > 0.9f && sun.b < 0.4f) << "the day theme shows the sun: " << Describe(sun);
    EXPECT_TRUE(moon.b > 0.9f && moon.r < 0.9f) << "the night snapshot shows the moon: " << Describe(moon);
    EXPECT_TRUE(Near(At(0.5f, -7.15f), Color::white())) << "the day card's white rim";
    EXPECT_TRUE(Near(At(2.45f, -7.15f), Color{0.71f, 0.75f, 1, 1}, 0.1f)) << "the night card's blue rim";
}

}  // namespace
