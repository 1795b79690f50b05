// The scene file tests/fixtures/scenes/ScreenshotFixture.json drawn off-screen at the
// portrait size, written as PNG and read back: what a player would see, pixel by pixel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneLoader.h"

using namespace engine;
using namespace render_test;

namespace {

namespace fs = std::filesystem;

// Both cameras of the fixture show 60 pixels per world unit (8 units of half-height
// over 960 pixels; 2 over the HUD camera's 240). Probes are placed from these numbers
// rather than through Camera, so a camera that maps points wrongly shows up.
constexpr float kPixelsPerUnit = 60;
constexpr Vector2 kWorldCameraAt{0, 0};
constexpr Vector2 kWorldCameraCentre{270, 480};
// The HUD camera stands 100 units to the side of the world camera. Its picture fills the bottom
// 240 pixels of the screen, hence a centre at height 120.
constexpr Vector2 kHudCameraAt{100, 0};
constexpr Vector2 kHudCameraCentre{270, 120};

// The fixture's colours.
constexpr Color kWorldBackground{0.1f, 0.15f, 0.3f, 1};
constexpr Color kDiscRed{0.9f, 0.2f, 0.2f, 1};
constexpr Color kFrontBlue{0.25f, 0.4f, 1, 1};
constexpr Color kBackGreen{0.2f, 0.8f, 0.3f, 1};
constexpr Color kPanelOrange{0.95f, 0.7f, 0.2f, 1};
constexpr Color kTitleYellow{1, 0.9f, 0.2f, 1};
constexpr Color kFloorGrey{0.55f, 0.55f, 0.6f, 1};
constexpr Color kBadgeCyan{0.2f, 0.9f, 0.9f, 1};

struct ScreenPoint {
    int x, y;  // pixels from the bottom-left
};

// Offset from the camera in units, times 60, added to the pixel the camera is centred on: world
// (-4, 7.5) gives (30, 930) and HUD (101, -0.5) gives (330, 90). The cast drops fractions, which
// rounds down as long as the point is on the screen.
ScreenPoint SeenBy(Vector2 cameraAt, Vector2 cameraCentre, Vector2 world) {
    return {static_cast<int>(cameraCentre.x + (world.x - cameraAt.x) * kPixelsPerUnit),
            static_cast<int>(cameraCentre.y + (world.y - cameraAt.y) * kPixelsPerUnit)};
}
ScreenPoint WorldPoint(float x, float y) { return SeenBy(kWorldCameraAt, kWorldCameraCentre, {x, y}); }
ScreenPoint HudPoint(float x, float y) { return SeenBy(kHudCameraAt, kHudCameraCentre, {x, y}); }

struct Probe {
    const char* label;
    ScreenPoint at;
    Color expected;
};

// The weights are not normalised and must add up to 1; alpha stays 1. The triangle probes use the
// same weights for place and colour: 0.8, 0.1, 0.1 of the vertices is the point (-3.05, -0.25),
// and of pure red, green and blue the colour (0.8, 0.1, 0.1).
Color Mix(std::initializer_list<std::pair<float, Color>> weighted) {
    Color c{0, 0, 0, 1};
    for (auto [weight, colour] : weighted) {
        c.r += weight * colour.r;
        c.g += weight * colour.g;
        c.b += weight * colour.b;
    }
    return c;
}

class RenderScreenshotFixtureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Climbs from this source file's folder to its parent and into fixtures there, so the
        // source tree must be present when the test runs.
        Resources::SetRoot((fs::path(__FILE__).parent_path().parent_path() / "fixtures").string());
        // The process id keeps test processes running at the same time from overwriting each
        // other's picture.
        shotPath = fs::temp_directory_path() / ("pelloquin-fixture-shot-" + std::to_string(::getpid()) + ".png");
    }
    void TearDown() override {
        RenderTest::TearDown();
        Resources::SetRoot("");
        std::error_code ec;
        // The error_code form does not throw, so a test that stopped before writing its picture
        // still ends normally.
        fs::remove(shotPath, ec);
    }

    // Loads the fixture, draws a few frames, writes the PNG and reads it back.
    void Shoot() {
        // Starts listening before the scene is built, so that errors logged while loading count as
        // well as those from drawing.
        LogCapture log;
        Offscreen(render::kScreenWidth, render::kScreenHeight);
        auto text = Resources::LoadText("scenes/ScreenshotFixture");
        // The text is dereferenced below, so a missing fixture has to stop here. ASSERT returns
        // only from Shoot, which is why the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(text) << "no fixture under " << Resources::Root();
        std::vector<std::string> errors;
        SceneLoader::BuildScene(nlohmann::json::parse(*text), &world(), "scenes/ScreenshotFixture.json", errors);
        // Non-fatal, so every problem in the scene is reported in one run.
        for (const auto& e : errors) ADD_FAILURE() << e;
        Frames(3);
        ASSERT_TRUE(render::Graphics::SaveScreenshot(shotPath.string()));
        for (const auto& e : log.Entries())
            EXPECT_NE(e.type, LogType::Error) << e.message;

        // Probing the file read back, not the frame in memory, brings PNG writing and reading into
        // the test.
        auto loaded = Image::LoadPng(shotPath.string());
        ASSERT_NE(loaded, nullptr);
        width = loaded->width();
        height = loaded->height();
        pixels.resize(static_cast<size_t>(width) * height);
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(row) * width + x] = loaded->GetPixel(x, row);
        // The probe positions are worked out for this size and At does not check its index, so a
        // picture of another size must stop the test before any probe is read.
        ASSERT_EQ(width, render::kScreenWidth);
        ASSERT_EQ(height, render::kScreenHeight);
    }

    // A pixel of the PNG, (x, y) from the bottom-left like screen points.
    Color At(ScreenPoint p) const { return pixels[static_cast<size_t>(height - 1 - p.y) * width + p.x]; }

    // Goes on after a miss, so one run lists every wrong probe with its position and colour.
    void ExpectProbes(std::initializer_list<Probe> probes, float tolerance) const {
        for (const auto& probe : probes)
            EXPECT_TRUE(Near(At(probe.at), probe.expected, tolerance))
                << probe.label << " at (" << probe.at.x << ", " << probe.at.y << "): " << Describe(At(probe.at))
                << ", expected " << Describe(probe.expected);
    }

    fs::path shotPath;
    int width = 0, height = 0;
    std::vector<Color> pixels;  // rows from the top
};

// World (-4, -7.5) is pixel (30, 30), inside the HUD camera's strip, yet keeps the world's colour
// because that camera clears only depth. The cleared depth is also what lets the farther badge
// cover the floor: its probe at (330, 90) is in the same pixel row as the floor probe at (90, 90).
TEST_F(RenderScreenshotFixtureTest, TheWorldCameraClearsToItsColourAndTheDepthOnlyHudCameraDrawsOverIt) {
    ASSERT_NO_FATAL_FAILURE(Shoot());
    ExpectProbes(
        {
            {"world background, top left", WorldPoint(-4, 7.5f), kWorldBackground},
            {"world background, between the objects", WorldPoint(3.5f, 1), kWorldBackground},
            {"inside the HUD camera's rectangle nothing is cleared", WorldPoint(-4, -7.5f), kWorldBackground},
            {"the world's floor shows beside the badge", WorldPoint(-3, -6.5f), kFloorGrey},
            {"the HUD badge lies over the floor although it is farther away", HudPoint(101, -0.5f), kBadgeCyan},
            {"the HUD camera leaves out the layer it does not cull", HudPoint(100, 0.5f), kWorldBackground},
        },
        0.02f);
}

TEST_F(RenderScreenshotFixtureTest, SpritesSlicedSpritesAndMeshesShowTheirColoursWhereTheyLie) {
    ASSERT_NO_FATAL_FAILURE(Shoot());
    // The panel spans x -0.2..3.8 and y 3.3..5.7; its corners are rounded 0.24 units
    // and its border keeps 0.28 units at any size, so just inside a corner it is filled.
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // The lower-left corner (-0.2, 3.3) is rounded about (0.04, 3.54) with radius 0.24. The probe
    // at (-0.15, 3.35) is 0.27 from there and so outside; the one at (-0.06, 3.44) is 0.14 away
    // and filled.
    ExpectProbes(
        {
            {"disc centre", WorldPoint(-2.5f, 5.5f), kDiscRed},
            {"just outside the disc", WorldPoint(-2.5f + 0.7f, 5.5f), kWorldBackground},
            {"nearer square in front of the later one", WorldPoint(-2.1f, 3), kFrontBlue},
            {"farther square where nothing covers it", WorldPoint(-2.9f, 3), kBackGreen},
            {"panel centre", WorldPoint(1.8f, 4.5f), kPanelOrange},
            {"panel lower-left corner is rounded off", WorldPoint(-0.15f, 3.35f), kWorldBackground},
            {"panel upper-right corner is rounded off", WorldPoint(3.75f, 5.65f), kWorldBackground},
            {"panel just inside the lower-left corner", WorldPoint(-0.06f, 3.44f), kPanelOrange},
            {"panel just inside the upper-right corner", WorldPoint(3.66f, 5.56f), kPanelOrange},
            {"panel edge midway stays straight", WorldPoint(-0.15f, 4.5f), kPanelOrange},
        },
        0.03f);
    // Triangle (-3.5, -0.5) red, (-0.5, -0.5) green, (-2, 2) blue: colours blend by
    // distance to the vertices.
    ExpectProbes(
        {
            {"near the red vertex", WorldPoint(0.8f * -3.5f + 0.1f * -0.5f + 0.1f * -2, 0.8f * -0.5f + 0.1f * -0.5f + 0.1f * 2),
             Mix({{0.8f, red}, {0.1f, green}, {0.1f, blue}})},
            {"near the green vertex", WorldPoint(0.1f * -3.5f + 0.8f * -0.5f + 0.1f * -2, 0.1f * -0.5f + 0.8f * -0.5f + 0.1f * 2),
             Mix({{0.1f, red}, {0.8f, green}, {0.1f, blue}})},
            {"near the blue vertex", WorldPoint(0.1f * -3.5f + 0.1f * -0.5f + 0.8f * -2, 0.1f * -0.5f + 0.1f * -0.5f + 0.8f * 2),
             Mix({{0.1f, red}, {0.1f, green}, {0.8f, blue}})},
            {"centre of the triangle", WorldPoint(-2, 1.0f / 3), Mix({{1 / 3.0f, red}, {1 / 3.0f, green}, {1 / 3.0f, blue}})},
            {"outside the triangle", WorldPoint(-3.3f, 1.5f), kWorldBackground},
        },
        0.06f);
}

// Measures the box around all inked pixels instead of comparing glyph shapes, so the limits are
// given in em and leave room for the font's own proportions.
TEST_F(RenderScreenshotFixtureTest, TextInksSolidPixelsInItsColourCentredOnItsAnchor) {
    ASSERT_NO_FATAL_FAILURE(Shoot());
    // The title "Pelloquin" is anchored MiddleCenter at (0, -2.5), one em a world unit;
    // nothing else lies within 1.2 em above or below it.
    const ScreenPoint anchor = WorldPoint(0, -2.5f);
    const int em = static_cast<int>(kPixelsPerUnit);
    // The bounds start inside out, so the first inked pixel sets all four, and right stays -1 if
    // there is none.
    int left = width, right = -1, bottom = height, top = -1;
    bool solid = false;
    // With an em of 60 pixels and the anchor at (270, 330) this scans rows 258 to 402 over the
    // full width.
    for (int y = anchor.y - 6 * em / 5; y <= anchor.y + 6 * em / 5; ++y)
        for (int x = 0; x < width; ++x) {
            Color c = At({x, y});
            // Skips pixels close to the background, so the faintest edges of the glyphs do not
            // widen the box.
            if (Near(c, kWorldBackground, 0.1f)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
            solid = solid || Near(c, kTitleYellow, 0.03f);
        }
    // Must come before the centring checks: with no ink, left 540 and right -1 average 269.5,
    // which would pass as centred on 270.
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_TRUE(solid) << "glyph strokes are filled in the text's colour";
    // Allows 6 pixels sideways and, in the next check, 12 up or down.
    EXPECT_NEAR((left + right) / 2.0f, anchor.x, 0.1f * em) << "centred on the anchor";
    EXPECT_NEAR((bottom + top) / 2.0f, anchor.y, 0.2f * em) << "the block's middle at the anchor";
    // The width must lie between 240 and 420 pixels and the height between 30 and 90, which
    // catches text drawn at the wrong scale or broken over lines.
    EXPECT_GT(right - left, 4 * em) << "nine bold letters";
    EXPECT_LT(right - left, 7 * em);
    EXPECT_GT(top - bottom, em / 2) << "letters from the ascender to the descender";
    EXPECT_LT(top - bottom, 3 * em / 2);
}

}  // namespace
