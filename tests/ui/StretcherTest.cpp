/*
 * Checks how sprites and backgrounds are fitted to a portrait window. The table tests feed the
 * static size and scale calculations with made-up cameras and bounds, so each rule can be traced
 * by hand. The fixture tests then let the components do the same on their first frame, reading the
 * view from a real camera: a sliced sprite gets a new size, other sprites a new scale. Objects are
 * built inactive and switched on only after their components are set up.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"
#include "PortraitScreenFixture.h"
#include "ui/BGStretch.h"
#include "ui/OrientationObserver.h"
#include "ui/Stretcher.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Fills only the mode and the two resolutions, which are all that the size calculation is given to
// work from in these cases.
ToolkitCameraView View(AutoScale mode, Vector2 native, Vector2 target) {
    ToolkitCameraView view;
    view.autoScale = mode;
    view.nativeResolution = native;
    view.targetResolution = target;
    return view;
}

// The native resolution is 640 x 960 in each case, so only the target decides how far the free
// axis reaches. The dimensions are what the sprite has before stretching.
struct DimensionCase {
    const char* name;
    AutoScale mode;
    Vector2 target;
    STRETCH_SIDE side;
    bool rateMaintain;
    Vector2 dimensions;
    Vector2 expected;
};

// The fitted axis takes the native length and the other follows the target's shape: fit width on
// 720 x 1440 gives 640 and 640 * 1440 / 720 = 1280, fit height on 1080 x 1920 gives 960 and 960 *
// 1080 / 1920 = 540.
TEST(StretcherDimensions, FollowTheAutoScaleModeAndTheSideToStretch) {
    using enum STRETCH_SIDE;
    const Vector2 tall{720, 1440}, phone{1080, 1920}, window{540, 960};
    // Keeping the ratio only matters for a horizontal stretch, where the height follows the width:
    // 50 * 640 / 100 = 320. A vertical stretch leaves the width at 100 either way, and under fit
    // width it changes the height only with the flag set. A zero width or target would be a
    // divisor, so those inputs come back unchanged.
    const DimensionCase cases[] = {
        {"fit width, both", AutoScale::FitWidth, tall, BOTH, true, {100, 50}, {640, 1280}},
        {"fit width, horizontal, kept ratio", AutoScale::FitWidth, tall, HORIZONTAL, true, {100, 50}, {640, 320}},
        {"fit width, horizontal", AutoScale::FitWidth, tall, HORIZONTAL, false, {100, 50}, {640, 50}},
        {"fit width, vertical, kept ratio", AutoScale::FitWidth, tall, VIRTICAL, true, {100, 50}, {100, 1280}},
        {"fit width, vertical", AutoScale::FitWidth, tall, VIRTICAL, false, {100, 50}, {100, 50}},
        {"fit height, both", AutoScale::FitHeight, phone, BOTH, true, {100, 50}, {540, 960}},
        {"fit height, horizontal, kept ratio", AutoScale::FitHeight, phone, HORIZONTAL, true, {100, 50}, {540, 270}},
        {"fit height, horizontal", AutoScale::FitHeight, phone, HORIZONTAL, false, {100, 50}, {540, 50}},
        {"fit height, vertical", AutoScale::FitHeight, phone, VIRTICAL, true, {100, 50}, {100, 960}},
        {"the portrait window, both", AutoScale::FitHeight, window, BOTH, true, {100, 50}, {540, 960}},
        {"a 4:3 tablet, both", AutoScale::FitHeight, {1536, 2048}, BOTH, true, {100, 50}, {720, 960}},
        {"another mode", AutoScale::Other, phone, BOTH, true, {100, 50}, {100, 50}},
        {"no width to keep a ratio of", AutoScale::FitHeight, phone, HORIZONTAL, true, {0, 50}, {0, 50}},
        {"no target size", AutoScale::FitWidth, {0, 0}, BOTH, true, {100, 50}, {100, 50}},
    };
    for (const auto& c : cases) {
        const Vector2 got = Stretcher::StretchDimensions(c.dimensions, View(c.mode, {640, 960}, c.target), c.side,
                                                         c.rateMaintain);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.name;
    }
}

struct CoverCase {
    Vector2 extents;
    Vector2 bounds;
    bool rateMaintain;
    Vector3 expected;
};

// Each axis needs view / bounds. Keeping proportions takes the larger factor for both, so 11.25 /
// 5 = 2.25 and 20 / 4 = 5 give 5 twice and the width overshoots; otherwise each axis uses its own.
TEST(BGStretchScale, CoversTheViewKeepingProportionsOrFillsEachSide) {
    const CoverCase cases[] = {
        {{10, 20}, {10, 10}, true, {2, 2, 1}},
        {{10, 20}, {10, 10}, false, {1, 2, 1}},
        {{11.25f, 20}, {5, 4}, true, {5, 5, 1}},
        {{11.25f, 20}, {5, 4}, false, {2.25f, 5, 1}},
    };
    for (const auto& c : cases) {
        Vector3 scale;
        ASSERT_TRUE(BGStretch::CoverScale(c.extents, c.bounds, c.rateMaintain, scale));
        EXPECT_EQ(scale, c.expected);
    }
    // The output starts with a recognisable value to show that a refused call does not write to
    // it.
    Vector3 untouched{7, 7, 7};
    EXPECT_FALSE(BGStretch::CoverScale({10, 20}, {0, 10}, true, untouched)) << "empty bounds give no scale";
    EXPECT_EQ(untouched, (Vector3{7, 7, 7}));
}

// The 540 x 960 portrait window with a camera 20 units high: 11.25 x 20 visible.
class ScreenFittingTest : public ui_test::PortraitScreenTest {
protected:
    void SetUp() override {
        PortraitScreenTest::SetUp();
        camera = (new engine::GameObject("cam"))->AddComponent<engine::Camera>();
        // This is half the visible height, so the view is 20 units high and 20 * 540 / 960 = 11.25
        // wide.
        camera->orthographicSize = 10;
        engine::SpriteCollection::Create("fitting")->Add("panel", 50, 40, [](engine::Image&) {});
    }
    void TearDown() override {
        PortraitScreenTest::TearDown();
    }
    // A sprite of 50 x 40 pixels, 0.5 x 0.4 units at scale 1.
    engine::SpriteRenderer* Sprite(engine::SpriteDrawMode mode) {
        auto* go = new engine::GameObject("bg");
        // Kept inactive so that a test can add components and set their fields before the first
        // frame reads them.
        go->SetActive(false);
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite("fitting", "panel");
        sprite->drawMode = mode;
        // The size and the scale of 3 are starting values that no expected result equals, so an
        // untouched sprite is told apart from a stretched one.
        sprite->size = {1, 0.5f};
        go->transform()->SetLocalScale({3, 3, 1});
        return sprite;
    }

    engine::Camera* camera = nullptr;
};

// The view rectangle is centred on the camera, so it starts at minus half its size: -11.25 / 2 =
// -5.625 and -10.
TEST_F(ScreenFittingTest, TheWindowCameraReadsAsFitHeightWithTheViewAndBothResolutions) {
    const ToolkitCameraView view = ToolkitCameraView::Of(camera);
    EXPECT_EQ(view.autoScale, AutoScale::FitHeight);
    EXPECT_FALSE(view.originBottomLeft);
    EXPECT_EQ(view.extents, (engine::Rect{-5.625f, -10, 11.25f, 20}));
    EXPECT_EQ(view.nativeResolution, (Vector2{640, 960}));
    EXPECT_EQ(view.targetResolution, (Vector2{540, 960}));
}

// The pixel result of the fit height rule, 960 * 540 / 960 = 540 by 960, is turned into units and
// written to the size, while the scale of 3 stays.
TEST_F(ScreenFittingTest, ASlicedSpriteGetsTheWindowsDimensionsOnItsFirstFrame) {
    engine::SpriteRenderer* sprite = Sprite(engine::SpriteDrawMode::Sliced);
    auto* stretcher = sprite->gameObject()->AddComponent<Stretcher>();
    stretcher->cam = camera;
    sprite->gameObject()->SetActive(true);
    EXPECT_EQ(sprite->size, (Vector2{1, 0.5f})) << "not before its first frame";
    Frames(1);
    EXPECT_EQ(sprite->size, (Vector2{5.4f, 9.6f})) << "540 x 960 pixels at 100 pixels a unit";
    EXPECT_EQ(sprite->transform()->localScale(), (Vector3{3, 3, 1}));
}

// The new scale replaces the old one and is worked out from the unscaled bounds: 11.25 / 0.5 =
// 22.5. Bounds measured at scale 3 would give 7.5 instead.
TEST_F(ScreenFittingTest, AnyOtherRendererIsScaledToTheView) {
    engine::SpriteRenderer* sprite = Sprite(engine::SpriteDrawMode::Simple);
    auto* stretcher = sprite->gameObject()->AddComponent<Stretcher>();
    stretcher->cam = camera;
    // With only the horizontal side asked for, the height is still stretched, since the side is
    // read for sliced sprites alone.
    stretcher->side = STRETCH_SIDE::HORIZONTAL;  // plays no part here
    sprite->gameObject()->SetActive(true);
    Frames(1);
    const Vector3 s = sprite->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, 11.25f / 0.5f);
    EXPECT_FLOAT_EQ(s.y, 20 / 0.4f);
    EXPECT_EQ(s.z, 1);
}

TEST_F(ScreenFittingTest, ABackgroundCoversTheWindowKeepingItsProportions) {
    for (bool keep : {true, false}) {
        engine::SpriteRenderer* sprite = Sprite(engine::SpriteDrawMode::Simple);
        auto* bg = sprite->gameObject()->AddComponent<BGStretch>();
        bg->cam = camera;
        bg->rateMaintain = keep;
        sprite->gameObject()->SetActive(true);
        Frames(1);
        const Vector3 s = sprite->transform()->localScale();
        // The factors are 22.5 across and 50 up; keeping proportions uses 50 for both.
        EXPECT_FLOAT_EQ(s.x, keep ? 50 : 22.5f) << keep;
        EXPECT_FLOAT_EQ(s.y, 50) << keep;
    }
}

// A camera does exist in the scene, but neither component has been given one, and they do not pick
// it up by themselves.
TEST_F(ScreenFittingTest, WithoutACameraNothingIsStretched) {
    engine::SpriteRenderer* sprite = Sprite(engine::SpriteDrawMode::Simple);
    sprite->gameObject()->AddComponent<Stretcher>();
    sprite->gameObject()->AddComponent<BGStretch>();
    sprite->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(sprite->transform()->localScale(), (Vector3{3, 3, 1}));
}

}  // namespace
