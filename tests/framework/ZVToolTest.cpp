/*
 * Checks the ZVTool helpers against results worked out by hand: seeded random numbers, screen unit
 * conversions, image operations, line meshes and byte grids. The fixture gives each test the same
 * portrait screen and captures the log, because a rejected argument shows up as a logged assert
 * plus a fallback result, and the tests check for both. Screen settings and the random seed are
 * global state, so the fixture puts them back after each test. Two vertical directions are in use:
 * grid and mesh y grows upwards, while image row 0 is the top row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "framework/ZVTool.h"
#include "services/Profile.h"
#include "support/EngineFixture.h"

using namespace engine;
using ZVCommon::ByteGrid;
using ZVCommon::Color32;
using ZVCommon::LineOffset;
using ZVCommon::ZVTool;

namespace {

// Holds the shared starting state: 720 x 1280 pixels at 160 dpi. Expected values such as 10 / 1280
// world units a pixel or a texture 320 pixels high are derived from this size, so changing it here
// means recalculating them.
class ZVToolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(720, 1280);
        Screen::SetDpi(160);
    }
    void TearDown() override {
        // Setting a seed also turns seeded mode on, and that switch is static. Without this reset,
        // tests that run later in the same process would go on drawing from the seeded sequence.
        ZVTool::UseSeed(false);
        Screen::SetSize(720, 1280);
        Screen::SetDpi(Screen::kDefaultDpi);
        EngineTest::TearDown();
    }
    // The size is half of the visible height, so the default of 5 shows 10 world units from bottom
    // to top. The camera is left orthographic, which the conversions expect.
    Camera* MakeCamera(float size = 5) {
        auto* camera = (new GameObject("cam"))->AddComponent<Camera>();
        camera->orthographicSize = size;
        return camera;
    }
    // gtest constructs a new fixture object for each test, so every test has a capture of its own
    // and exact counts of asserts can be compared.
    LogCapture log;
};

// Compares each component within 1e-4. A failure is reported at these lines and not at the
// caller's, so the label is what tells one checked vertex from another.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Assertion lines carry their text with blanks turned into underscores.
std::string Asserted(std::string message) {
    // Turns "Camera is null" into "[ASSERT]_Camera_is_null". Messages that are logged without an
    // assert keep their blanks and are searched for as they stand.
    std::replace(message.begin(), message.end(), ' ', '_');
    return "[ASSERT]_" + message;
}

// Lets a grid be written as it looks on paper. Needs at least one row, and no row may be shorter
// than the first, which sets the width.
ByteGrid GridOf(const std::vector<std::string>& rowsFromTop) {
    const int height = static_cast<int>(rowsFromTop.size());
    const int width = static_cast<int>(rowsFromTop.front().size());
    ByteGrid grid(width, height);
    // Text row r lands on y = height - 1 - r. With two rows, a '#' at the start of the first
    // string is stored at (0, 1), and one at the start of the second at (0, 0).
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) grid.Set(x, height - 1 - r, rowsFromTop[r][x] == '#' ? 1 : 0);
    return grid;
}

// ---- Unique index and random numbers ----

TEST_F(ZVToolTest, UniqueIndexIsTheIdentifiersByteSumModuloMax) {
    Zorvane::Profile::ADID("abc");  // 97 + 98 + 99 = 294
    // 294 % 5 is 4, and a divisor of -5 gives 4 as well, because the C++ remainder takes the sign
    // of the dividend. A max of 0 can't be used as a divisor, so it yields the whole sum.
    const struct {
        int max;
        int expected;
    } cases[] = {{1, 0}, {5, 4}, {0, 294}, {-1, 0}, {1000, 294}, {-5, 4}};
    for (const auto& c : cases) EXPECT_EQ(ZVTool::GetUniqueIndex(c.max), c.expected) << "max " << c.max;

    // The two UTF-8 bytes count as one '?' (63), giving 160. Adding the raw bytes would give 97 +
    // 195 + 169 = 461.
    Zorvane::Profile::ADID("a\xC3\xA9");  // 'a' and one character outside ASCII, read as '?'
    EXPECT_EQ(ZVTool::GetUniqueIndex(0), 97 + 63);
}

TEST_F(ZVToolTest, SeededRandFollowsTheCRuntimeSequence) {
    ZVTool::Seed(0);
    EXPECT_TRUE(ZVTool::UseSeed());
    // One step computes seed * 214013 + 2531011 and returns bits 16 to 30. From seed 0 the state
    // becomes 2531011, whose upper part is 38, and 38 % 10 is 8.
    EXPECT_EQ(ZVTool::Rand(0, 10), 8);  // first value 38
    EXPECT_EQ(ZVTool::Seed(), 2531011);

    EXPECT_EQ(ZVTool::Rand(5, 5), 5);
    EXPECT_EQ(ZVTool::Seed(), 2531011) << "an empty range does not advance the sequence";

    ZVTool::Seed(1);
    std::vector<int> values;
    // A range of 32768 is as wide as the generator's 15-bit output, so the modulo changes nothing
    // and the raw values of the sequence become visible.
    for (int i = 0; i < 5; ++i) values.push_back(ZVTool::Rand(0, 32768));
    EXPECT_EQ(values, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST_F(ZVToolTest, SeededStepWrapsAt32BitsAndWideRangesStayInside) {
    // The product overflows an int, so the step has to wrap modulo 2^32. INT_MAX ends at 2^31 +
    // 2316998, read as -2145166650; masking off the top bit leaves 35, the same value that seed -1
    // gives.
    int seed = INT_MAX;
    EXPECT_EQ(ZVTool::MS_Rand(seed), 35);
    EXPECT_EQ(seed, -2145166650);
    seed = -1;
    EXPECT_EQ(ZVTool::MS_Rand(seed), 35);
    EXPECT_EQ(seed, 2316998);

    ZVTool::Seed(7);
    for (int i = 0; i < 50; ++i) {
        // The width of this range is 2^32 - 1, which doesn't fit in an int. The upper limit is
        // exclusive, so INT_MAX itself must not come out.
        const int v = ZVTool::Rand(INT_MIN, INT_MAX);
        EXPECT_GE(v, INT_MIN);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST_F(ZVToolTest, SeededRandOfAnInvertedRangeAssertsAndGivesMinWithoutAdvancing) {
    ZVTool::Seed(0);
    EXPECT_EQ(ZVTool::Rand(10, 3), 10);
    // The seed still being 0 shows that the range is rejected before the generator steps, so a bad
    // call doesn't shift the values that follow.
    EXPECT_EQ(ZVTool::Seed(), 0);
    EXPECT_TRUE(log.Contains(Asserted("ZVTool.Rand - Min can not be larger than the Max.")));
}

TEST_F(ZVToolTest, RandomVisitCoversEveryIndexOnceAndStopsAtTheFirstFalse) {
    std::vector<int> visited;
    // Both ends are included here, unlike the exclusive upper limit of Rand. The order is random,
    // so the visits are sorted first; equality with 3 to 9 then rules out both gaps and repeats.
    ZVTool::ExecuteForEachRandomIndex(3, 9, [&](int i) {
        visited.push_back(i);
        return true;
    });
    std::vector<int> sorted = visited;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));

    visited.clear();
    ZVTool::ExecuteForEachRandomIndex(3, 5, [&](int i) {
        visited.push_back(i);
        // The index is stored before the test: the first visit gives 1 < 2 and goes on, the second
        // gives 2 < 2 and stops, leaving the third index unvisited.
        return visited.size() < 2;
    });
    ASSERT_EQ(visited.size(), 2u);
    EXPECT_NE(visited[0], visited[1]);

    visited.clear();
    ZVTool::ExecuteForEachRandomIndex(5, 3, [&](int i) {
        visited.push_back(i);
        return true;
    });
    EXPECT_TRUE(visited.empty());
    EXPECT_TRUE(log.Contains(Asserted("ExecuteOfEachRandomIndex - Index bigger than zero. Begin index bigger than end index.")));
}

// ---- Screen units ----

TEST_F(ZVToolTest, ScreenDpiFallsBackTo160WhenTheDeviceReportsNone) {
    // Zero is how a device without a known density appears. The fallback is logged as a plain
    // message, not as an assert.
    Screen::SetDpi(0);
    EXPECT_EQ(ZVTool::GetScreenDPI(), 160);
    EXPECT_TRUE(log.Contains("This device is not supported. Default DPI Return."));
    Screen::SetDpi(320);
    EXPECT_EQ(ZVTool::GetScreenDPI(), 320);
}

TEST_F(ZVToolTest, PixelMillimeterAndWorldConversions) {
    Camera* camera = MakeCamera(5);  // 10 world units over 1280 pixels
    Screen::SetDpi(254);            // 10 pixels a millimetre
    // 50 pixels at 10 a millimetre are 5 mm, and 128 pixels of 1280 are a tenth of the 10 visible
    // units, so 1. Going from millimetres combines both: 12.8 mm are 128 pixels. Without a length,
    // the conversion is for a single pixel.
    EXPECT_NEAR(ZVTool::ConvertPixelToMillimeter(camera, 50), 5.0f, 1e-5f);
    EXPECT_NEAR(ZVTool::ConvertPixelToWorldLength(camera, 128), 1.0f, 1e-5f);
    EXPECT_NEAR(ZVTool::ConvertPixelToWorldLength(camera), 10.0f / 1280, 1e-7f);
    EXPECT_NEAR(ZVTool::ConvertMillimeterToWorldLength(camera, 12.8f), 1.0f, 1e-5f);
    EXPECT_EQ(log.CountContaining("[ASSERT]"), 0);
}

TEST_F(ZVToolTest, ConversionsWithoutACameraReturnMinusOneAndAPerspectiveOneOnlyAsserts) {
    EXPECT_EQ(ZVTool::ConvertPixelToMillimeter(nullptr, 10), -1);
    EXPECT_EQ(ZVTool::ConvertPixelToWorldLength(nullptr, 10), -1);
    EXPECT_EQ(ZVTool::ConvertMillimeterToWorldLength(nullptr, 10), -1);
    EXPECT_EQ(log.CountContaining(Asserted("Camera is null")), 3);

    Camera* camera = MakeCamera(5);
    // A perspective camera is reported but doesn't end the calculation: the result still comes
    // from orthographicSize and equals the orthographic one. A null camera, in contrast, returns
    // -1.
    camera->orthographic = false;
    EXPECT_NEAR(ZVTool::ConvertPixelToWorldLength(camera, 128), 1.0f, 1e-5f);
    EXPECT_EQ(log.CountContaining(Asserted("Camera is not orthographic")), 1);
}

TEST_F(ZVToolTest, CanvasPixelRateFollowsTheScreensLongerSide) {
    // The longer screen side selects the axis, and the rate is taken along that axis against the
    // reference size: height over 640 in portrait, width over 360 in landscape.
    ZVCommon::CanvasScaler scaler{{360, 640}, 1};
    EXPECT_FLOAT_EQ(ZVTool::GetRateCanvasPixel(&scaler), 2.0f);  // portrait: 1280 / 640
    Screen::SetSize(1080, 720);
    EXPECT_FLOAT_EQ(ZVTool::GetRateCanvasPixel(&scaler), 3.0f);  // landscape: 1080 / 360
    EXPECT_FALSE(log.Contains("[ASSERT]"));

    scaler.matchWidthOrHeight = 0;
    ZVTool::GetRateCanvasPixel(&scaler);
    EXPECT_TRUE(log.Contains(Asserted("ZVTool::GetRateCanvasPixel : canvas.matchWidthOrHeight is not 1f.")));
    EXPECT_EQ(ZVTool::GetRateCanvasPixel(nullptr), -1);
    EXPECT_TRUE(log.Contains(Asserted("ZVTool::GetRateCanvasPixel : canvas scaler value is null")));
    EXPECT_EQ(ZVTool::GetScreenPixelSize(), (Vector2{1080, 720}));
}

// ---- Textures and colours ----

TEST_F(ZVToolTest, ColourPackingIsAlphaRedGreenBlueFromTheTopByte) {
    const Color32 c = ZVTool::UIntToColor(0x80FF0000u);
    EXPECT_EQ(c, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(ZVTool::ColorToUInt(c), 0x80FF0000u);
    for (std::uint32_t packed : {0u, 0xFFFFFFFFu, 0x12345678u, 0x00ABCDEFu})
        EXPECT_EQ(ZVTool::ColorToUInt(ZVTool::UIntToColor(packed)), packed) << std::hex << packed;
    // A round trip would also succeed if both directions swapped the same two channels. Four
    // different bytes compared with named channels fix the order: 0x12 is alpha, then red, green
    // and blue.
    EXPECT_EQ(ZVTool::UIntToColor(0x12345678u), (Color32{0x34, 0x56, 0x78, 0x12}));
}

TEST_F(ZVToolTest, DummyTextureIsFilledWithItsColour) {
    const Color red{1, 0, 0, 1};
    auto texture = ZVTool::CreateDummyTexture(3, 2, red);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(texture->GetPixel(x, y), red);
}

TEST_F(ZVToolTest, MergedTexturesTileFromTheTopLeftAndLeaveUncoveredCellsClear) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    Image redTex(1, 1, red), greenTex(2, 2, green), blueTex(1, 1, blue);
    // Starts white so that the clear fourth cell proves the merge wiped it, and not that it was
    // empty beforehand.
    Image target(4, 4, Color::white());
    // Two columns and two rows divide the 4 x 4 target into cells of 2 x 2 pixels, filled from
    // left to right and then downwards. The 1 x 1 sources are stretched to fill their cell; blue,
    // the third, starts the second row.
    ZVTool::MergeTexture2D(&target, {&redTex, &greenTex, &blueTex}, 2, 2);
    // Image rows run from the top: the first texture sits in rows 0-1, columns 0-1.
    const struct {
        int x, y;
        Color expected;
    } probes[] = {{0, 0, red},   {1, 1, red},   {2, 0, green}, {3, 1, green},
                  {0, 2, blue},  {1, 3, blue},  {2, 2, Color::clear()}, {3, 3, Color::clear()}};
    for (const auto& p : probes) EXPECT_EQ(target.GetPixel(p.x, p.y), p.expected) << p.x << "," << p.y;

    // Nearest-neighbour sampling keeps the source's quadrants, the top row of the
    // source landing on the top row of the cell.
    Image quad(2, 2);
    quad.SetPixel(0, 0, red);
    quad.SetPixel(1, 0, green);
    quad.SetPixel(0, 1, blue);
    quad.SetPixel(1, 1, Color::white());
    Image big(4, 4);
    // With a single cell the source covers the whole target, so each source pixel becomes a 2 x 2
    // block and the four corners show the four colours.
    ZVTool::MergeTexture2D(&big, {&quad}, 1, 1);
    EXPECT_EQ(big.GetPixel(0, 0), red);
    EXPECT_EQ(big.GetPixel(3, 0), green);
    EXPECT_EQ(big.GetPixel(0, 3), blue);
    EXPECT_EQ(big.GetPixel(3, 3), Color::white());
}

TEST_F(ZVToolTest, MergeWithNoCellsAssertsAndLeavesTheTextureAlone) {
    Image tex(1, 1, Color::white());
    Image target(2, 2, Color::black());
    // Zero columns leave no cell size to compute. The pixel staying black shows that the target
    // isn't cleared before the arguments are rejected.
    ZVTool::MergeTexture2D(&target, {&tex}, 0, 2);
    EXPECT_EQ(target.GetPixel(0, 0), Color::black());
    EXPECT_TRUE(log.Contains("[ASSERT]"));
}

TEST_F(ZVToolTest, NonTransparentKeepsColoursAndSetsFullAlpha) {
    Image image(2, 1, Color{0.2f, 0.4f, 0.6f, 0});
    ZVTool::ConvertToNonTransparent(&image);
    const Color c = image.GetPixel(1, 0);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_NEAR(c.g, 0.4f, 0.01f);
}

TEST_F(ZVToolTest, ScreenTextureSitsInTheLowerLeftCornerInViewportUnits) {
    auto tex = ZVTool::CreateDummyTexture(200, 100, Color::white());
    ZVCommon::ScreenSpaceTexture* element = ZVTool::MakeScreenTexture(tex, 0.25f);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->gameObject()->name(), "ZVCommon.ScreenSpaceTexture");
    EXPECT_TRUE(world().IsKeptAcrossLoads(element->gameObject()));
    // The height is a share of the screen height, and the width is converted so that the picture
    // keeps its 2:1 shape in pixels: 0.25 * 1280 = 320 high, and 0.8889 * 720 = 640 wide. The
    // position is the centre, hence the halves below.
    const float width = 1280.0f / 720.0f * 2.0f * 0.25f;
    ExpectNear(element->transform()->localScale(), {width, 0.25f, 1}, "scale");
    ExpectNear(element->transform()->localPosition(), {width / 2, 0.125f, 0.5f}, "position");
    const Rect pixels = element->PixelRect(720, 1280);
    EXPECT_NEAR(pixels.x, 0, 1e-3f);
    EXPECT_NEAR(pixels.y, 0, 1e-3f);
    EXPECT_NEAR(pixels.height, 320, 1e-3f);
    EXPECT_EQ(element->texture, tex);
}

// ---- Line meshes ----

TEST_F(ZVToolTest, TwoPointLineIsOneQuadAroundThePath) {
    // Each path point yields two vertices, first the one on the right of travel, then the one on
    // the left. A path of n points thus has 2n vertices and 6(n - 1) indices. The texture's x is
    // the distance travelled times the scale.
    auto mesh = ZVTool::CreateLineMesh({{0, 0, 0}, {2, 0, 0}}, 1, 0.5f, false, false, LineOffset::Centered);
    ASSERT_EQ(mesh->vertices.size(), 4u);
    ExpectNear(mesh->vertices[0], {0, -0.5f, 0}, "v0");
    ExpectNear(mesh->vertices[1], {0, 0.5f, 0}, "v1");
    ExpectNear(mesh->vertices[2], {2, -0.5f, 0}, "v2");
    ExpectNear(mesh->vertices[3], {2, 0.5f, 0}, "v3");
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 3, 2, 0, 1, 3}));
    ASSERT_EQ(mesh->uv.size(), 4u);
    EXPECT_EQ(mesh->uv[0], (Vector2{0, 0}));
    EXPECT_EQ(mesh->uv[1], (Vector2{0, 1}));
    EXPECT_EQ(mesh->uv[2], (Vector2{1, 0}));  // 2 x uvScale
    EXPECT_EQ(mesh->uv[3], (Vector2{1, 1}));
    EXPECT_TRUE(mesh->IsValid());
}

TEST_F(ZVToolTest, LineOffsetsAndFlipPlaceTheWidthAndTheTexture) {
    const struct {
        LineOffset offset;
        float lowY, highY;
    } cases[] = {{LineOffset::Centered, -0.5f, 0.5f}, {LineOffset::Inner, -1, 0}, {LineOffset::Outer, 0, 1}};
    // The path runs along +x, so its left is +y. Inner puts the whole width on the right of travel
    // and Outer on the left. The flip swaps only the texture's y and leaves the vertices where
    // they are.
    for (const auto& c : cases) {
        auto mesh = ZVTool::CreateLineMesh({{0, 0, 0}, {2, 0, 0}}, 1, 1, true, false, c.offset);
        ASSERT_EQ(mesh->vertices.size(), 4u);
        EXPECT_NEAR(mesh->vertices[0].y, c.lowY, 1e-5f) << static_cast<int>(c.offset);
        EXPECT_NEAR(mesh->vertices[1].y, c.highY, 1e-5f) << static_cast<int>(c.offset);
        EXPECT_EQ(mesh->uv[0].y, 1);
        EXPECT_EQ(mesh->uv[1].y, 0);
    }
}

TEST_F(ZVToolTest, ClosedSquarePathMitresItsCornersByTheAveragedNormals) {
    const std::vector<Vector3> square{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    auto mesh = ZVTool::CreateLineMesh(square, 0.2f, 1, false, true, LineOffset::Centered);
    ASSERT_EQ(mesh->vertices.size(), 10u);
    EXPECT_EQ(mesh->triangles.size(), 24u);
    // At corner 0 the closed path averages the left normals of the last and first segments, (0,
    // -1) and (-1, 0). The unit average times the half width 0.1 moves the vertex about 0.0707
    // along each axis; the offset isn't lengthened to keep the edges parallel.
    const float d = 0.1f / std::sqrt(2.0f);
    // Clockwise, so the left of travel (the second vertex) is outside.
    ExpectNear(mesh->vertices[0], {d, d, 0}, "corner 0 inside");
    ExpectNear(mesh->vertices[1], {-d, -d, 0}, "corner 0 outside");
    ExpectNear(mesh->vertices[3], {-d, 1 + d, 0}, "corner 1 outside");
    ExpectNear(mesh->vertices[5], {1 + d, 1 + d, 0}, "corner 2 outside");
    // The last point takes the last segment's normal alone.
    ExpectNear(mesh->vertices[8], {0, 0.1f, 0}, "end inside");
    ExpectNear(mesh->vertices[9], {0, -0.1f, 0}, "end outside");
    EXPECT_FLOAT_EQ(mesh->uv[4].x, 2.0f);  // halfway round a path of length 4
    EXPECT_FLOAT_EQ(mesh->uv[8].x, 4.0f);
}

TEST_F(ZVToolTest, DegenerateLinesGiveAnEmptyMeshOrFiniteValues) {
    auto single = ZVTool::CreateLineMesh({{1, 1, 0}}, 1, 1, false, false);
    EXPECT_TRUE(single->vertices.empty());
    EXPECT_TRUE(single->triangles.empty());
    EXPECT_TRUE(log.Contains(Asserted("ZVTool.CreateLineMesh pos lenth fail : 1")));

    // Two equal points have no direction, and dividing by their zero length would put NaN into the
    // vertices. The mesh keeps its four vertices, with finite values.
    auto still = ZVTool::CreateLineMesh({{1, 1, 0}, {1, 1, 0}}, 1, 1, false, false);
    ASSERT_EQ(still->vertices.size(), 4u);
    for (const Vector3& v : still->vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    for (const Vector2& uv : still->uv) EXPECT_TRUE(std::isfinite(uv.x));
}

TEST_F(ZVToolTest, RoundingReplacesRightAngledCornersAndKeepsStraightPoints) {
    const std::vector<Vector3> path{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {0, 0, 0}};
    const auto round = ZVTool::MakeRound(path, 0.25f);
    // Each right angle becomes three points, the straight point (0, 1) stays single, and the
    // repeated closing corner is rounded too, which makes 16.
    ASSERT_EQ(round.size(), 3u + 1u + 3u + 3u + 3u + 3u);
    // The predecessor of the first point is (2, 0), found by skipping the duplicate that closes
    // the path. The bend lies 0.3 * 0.25 = 0.075 in from the corner on both axes, close to the
    // 0.0732 of a true quarter circle.
    ExpectNear(round[0], {0.25f, 0, 0}, "towards the predecessor");
    ExpectNear(round[1], {0.075f, 0.075f, 0}, "the bend");
    ExpectNear(round[2], {0, 0.25f, 0}, "towards the successor");
    ExpectNear(round[3], {0, 1, 0}, "a straight point stays");
    ExpectNear(round[round.size() - 3], round[0], "the closing corner repeats the first");
}

TEST_F(ZVToolTest, RectangleFrameWithOuterOffsetLiesOutsideItsRoundedPath) {
    auto mesh = ZVTool::CreateBoundMeshFromRect(Rect{0, 0, 4, 2}, 0.2f, 0.5f, 1, LineOffset::Outer);
    ASSERT_EQ(mesh->vertices.size(), 2u * 15u);  // 4 rounded corners and the closing one
    const Vector3 centre{2, 1, 0};
    for (std::size_t i = 0; i < mesh->vertices.size(); i += 2) {
        // With the Outer offset the even vertices carry no displacement and lie on the path
        // itself, while the odd ones lie the full width of 0.2 away, at the bends as well.
        const Vector3 onPath = mesh->vertices[i];
        const Vector3 out = mesh->vertices[i + 1];
        EXPECT_TRUE(onPath.x >= -1e-4f && onPath.x <= 4 + 1e-4f && onPath.y >= -1e-4f && onPath.y <= 2 + 1e-4f) << i;
        EXPECT_NEAR(Vector3::Distance(onPath, out), 0.2f, 1e-4f) << i;
        EXPECT_GT(Vector3::Distance(out, centre), Vector3::Distance(onPath, centre)) << "vertex " << i + 1;
    }
}

// ---- Grids of blocks ----

TEST_F(ZVToolTest, BitMapMarksBlocksAndDropsThoseOutsideTheGrid) {
    // Blocks are stored as 7 and free cells as 2; (5, 5) and (-1, 0) fall outside the 3 x 2 grid
    // and are ignored. Reading outside gives 0, not the value for free cells.
    const ByteGrid grid = ZVTool::CreateBitMapFromBlocks({{0, 0}, {2, 1}, {5, 5}, {-1, 0}}, 7, 2, 3, 2);
    EXPECT_EQ(grid.width(), 3);
    EXPECT_EQ(grid.height(), 2);
    EXPECT_EQ(ZVTool::Grid(grid, 0, 0), 7);
    EXPECT_EQ(ZVTool::Grid(grid, Point{2, 1}), 7);
    EXPECT_EQ(ZVTool::Grid(grid, 1, 0), 2);
    EXPECT_EQ(ZVTool::Grid(grid, -1, 0), 0) << "outside reads as 0";
    EXPECT_EQ(ZVTool::Grid(grid, 3, 1), 0);
}

TEST_F(ZVToolTest, NeighbourSetsReadTheCellsScannedBefore) {
    ByteGrid grid(3, 3);
    grid.Set(0, 1, 1);  // left
    grid.Set(0, 2, 2);  // up-left
    grid.Set(1, 2, 3);  // up
    grid.Set(2, 2, 4);  // up-right
    grid.Set(1, 0, 9);  // below: scanned later, never a neighbour
    EXPECT_EQ(ZVTool::Get5Neighbors(grid, {1, 1}), (std::set<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(ZVTool::Get3Neighbors(grid, {1, 1}), (std::set<std::uint8_t>{1, 3}));
    // The top left cell has nothing scanned before it. Its own value 2 and the 3 to its right must
    // not appear, and positions outside the grid add no 0.
    EXPECT_TRUE(ZVTool::Get5Neighbors(grid, {0, 2}).empty());
}

TEST_F(ZVToolTest, MarchingSquareValueAndFirstOccurrence) {
    const ByteGrid grid = GridOf({"#.",
                                  ".#"});  // (0,1) and (1,0)
    // The square at (x, y) spans the cells up to (x + 1, y + 1). Here its upper left and lower
    // right cells are set, which contribute 2 and 8 between them. Moved down to (0, -1), only the
    // upper right cell is set, with weight 4.
    EXPECT_EQ(ZVTool::MarchingSquareVal(grid, 0, 0, 1), 2 + 8);
    EXPECT_EQ(ZVTool::MarchingSquareVal(grid, -1, -1, 1), 0);
    EXPECT_EQ(ZVTool::MarchingSquareVal(grid, 0, -1, 1), 4);
    // Both (1, 0) and (0, 1) hold the value; the lower one is returned, so the search begins at
    // the bottom row. A value that doesn't occur gives (-1, -1).
    EXPECT_EQ(ZVTool::FindFirstOccurance(grid, 1), (Point{1, 0}));
    EXPECT_EQ(ZVTool::FindFirstOccurance(grid, 5), (Point{-1, -1}));
}

TEST_F(ZVToolTest, LabellingJoinsGroupsByTheirConnectivity) {
    const struct {
        std::vector<std::string> rows;
        bool use8Way;
        int groups;
    } cases[] = {
        {{"#.", ".#"}, true, 1},
        {{"#.", ".#"}, false, 2},
        {{"#.#", "#.#", "###"}, false, 1},            // a U: two arms merged at the bottom
        {{"#.#.#.#.#", "#########"}, false, 1},       // a comb: many provisional labels, one group
        {{"...", "...", "..."}, true, 0},
    };
    for (const auto& c : cases) {
        const ByteGrid data = GridOf(c.rows);
        ByteGrid labels;
        // The labels grid is passed in empty and is sized by the call. In the comb, the five teeth
        // have no connection until the bottom row is reached, so their provisional labels must all
        // be merged into one.
        const int largest = ZVTool::ConnectedComponentLabeling(data, labels, data.width(), data.height(), c.use8Way);
        std::set<int> distinct;
        for (int y = 0; y < data.height(); ++y)
            for (int x = 0; x < data.width(); ++x) {
                EXPECT_EQ(labels.Get(x, y) != 0, data.Get(x, y) != 0);
                if (labels.Get(x, y)) distinct.insert(labels.Get(x, y));
            }
        EXPECT_EQ(static_cast<int>(distinct.size()), c.groups) << c.rows.front();
        // The result is compared with the highest label in use, not with the number of groups, so
        // callers shouldn't take it for a count.
        EXPECT_EQ(largest, distinct.empty() ? 0 : *distinct.rbegin());
    }
}

TEST_F(ZVToolTest, LabellingMoreGroupsThanAByteHoldsAssertsAndLabelsNothing) {
    // Shifting odd rows by one makes a chequerboard whose cells touch only diagonally. That is 16
    // * 16 = 256 separate groups, one more than the 255 non-zero labels a byte can hold.
    ByteGrid data(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; x += 2) data.Set(x + (y % 2), y, 1);  // 256 cells, none touching 4-way
    ByteGrid labels;
    EXPECT_EQ(ZVTool::ConnectedComponentLabeling(data, labels, 32, 16, false), 0);
    EXPECT_TRUE(log.Contains("[ASSERT]"));
    EXPECT_EQ(ZVTool::FindFirstOccurance(labels, 1), (Point{-1, -1}));
}

TEST_F(ZVToolTest, CornerPathRunsAnticlockwiseAroundASingleBlock) {
    ByteGrid labels(1, 1, 1);
    const auto path = ZVTool::CreateEdgePointsForLabel(labels, 1);
    ASSERT_TRUE(path);
    // Points name cell corners, with (x, y) being the upper right corner of cell (x, y). The block
    // at (0, 0) therefore runs from -1 to 0 on both axes, and the path repeats its first point to
    // close.
    EXPECT_EQ(*path, (std::vector<Point>{{-1, -1}, {0, -1}, {0, 0}, {-1, 0}, {-1, -1}}));
    EXPECT_FALSE(ZVTool::CreateEdgePointsForLabel(labels, 2)) << "no such label";
}

TEST_F(ZVToolTest, SingleBlockGivesOneRoundedOutlineAndNoHole) {
    auto mesh = ZVTool::CreateBoundMeshFromBlocks({{0, 0}}, 1, 0, 0.1f, 0.05f, 1, LineOffset::Centered,
                                                  LineOffset::Centered);
    ASSERT_EQ(mesh->vertices.size(), 2u * 15u);  // 4 rounded corners and the closing one
    EXPECT_EQ(mesh->triangles.size(), 6u * 14u);
    const Bounds b = mesh->bounds();
    ExpectNear(b.center, {0, 0, 0}, "centred on the block");
    // Half a block plus half of the 0.05 line width is 0.525. The averaged normals beside the
    // rounded corners lean slightly outwards along the edge and fall about 0.0005 short, which the
    // tolerance allows for.
    EXPECT_NEAR(b.extents.x, 0.525f, 2e-3f);
    EXPECT_TRUE(mesh->IsValid());
}

TEST_F(ZVToolTest, RingOfEightBlocksGivesAnOuterOutlineAndAHole) {
    std::vector<Point> ring;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (x != 1 || y != 1) ring.push_back({x, y});
    auto mesh = ZVTool::CreateBoundMeshFromBlocks(ring, 1, 0, 0.1f, 0.05f, 1, LineOffset::Outer, LineOffset::Inner);
    // Outer: 12 corners of which 4 are rounded, plus the closing corner (23 points);
    // hole: 4 rounded corners plus the closing one (15 points).
    ASSERT_EQ(mesh->vertices.size(), 2u * (23u + 15u));
    EXPECT_TRUE(mesh->IsValid());
    // The hole's outline lies around the empty middle cell and is textured flipped.
    for (std::size_t i = 2 * 23; i < mesh->vertices.size(); ++i) {
        EXPECT_NEAR(std::max(std::fabs(mesh->vertices[i].x - 1), std::fabs(mesh->vertices[i].y - 1)), 0.5f, 0.06f) << i;
    }
    EXPECT_EQ(mesh->uv[2 * 23].y, 1);
    EXPECT_EQ(mesh->uv[0].y, 0);
}

TEST_F(ZVToolTest, NoBlocksGiveAnEmptyMesh) {
    // An empty list has no extent to build a grid from; the result is still a mesh object that can
    // be read, just without vertices.
    auto mesh = ZVTool::CreateBoundMeshFromBlocks({}, 1, 0, 0.1f, 0.05f, 1, LineOffset::Outer, LineOffset::Inner);
    EXPECT_TRUE(mesh->vertices.empty());
}

TEST_F(ZVToolTest, PrintWritesTheTopRowFirst) {
    const ByteGrid grid = GridOf({"#.", "##"});
    ZVTool::Print(grid);
    // Cells are written as digits without separators and each row ends with a newline, so the text
    // has the same layout as the strings given to GridOf.
    EXPECT_TRUE(log.Contains("10\n11\n"));
}

}  // namespace
