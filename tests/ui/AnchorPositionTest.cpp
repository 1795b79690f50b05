/*
 * Checks where an anchored object is put when the camera's view is taller than a standard height.
 * A table drives the static calculation directly with view sizes, without an engine. A second test
 * activates a real object with a camera and reads its transform, so it also covers when the
 * calculation is applied.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "PortraitScreenFixture.h"
#include "ui/AnchorPosition.h"

namespace {

using engine::Vector3;

// A view 40/3 units wide (640 design pixels at 48 a unit), as high as the screen's shape makes it.
float HeightFor(float screenWidth, float screenHeight) { return 40.0f / 3 * screenHeight / screenWidth; }

struct AnchorCase {
    const char* name;
    float width, height;
    float standardY;
    AnchorPoint point;
    // Empty means no position is returned at all, which differs from 0, a position with no shift.
    std::optional<float> y;
};

TEST(AnchorPositionOffsets, PullTopAndBottomAnchorsInByHalfTheExtraHeightOnTallScreensOnly) {
    const float w = 40.0f / 3;
    const float phone = HeightFor(1080, 1920);  // 0.5625: moves
    // With a view 13.33 wide, 1080 x 1920 gives a height of 23.70, so d is (23.70 - 20) / 2 =
    // 1.85.
    const float d = (phone - 20) / 2;
    const AnchorCase cases[] = {
        {"1080 x 1920, upper", w, phone, 20, AnchorPoint::UpperCenter, -d},
        {"1080 x 1920, upper left", w, phone, 20, AnchorPoint::UpperLeft, -d},
        {"1080 x 1920, lower right", w, phone, 20, AnchorPoint::LowerRight, d},
        {"1080 x 1920, middle", w, phone, 20, AnchorPoint::MiddleLeft, std::nullopt},
        {"640 x 1136 is just wide enough to stay", w, HeightFor(640, 1136), 20, AnchorPoint::UpperCenter,
         std::nullopt},
        {"640 x 960 stays", w, HeightFor(640, 960), 20, AnchorPoint::LowerCenter, std::nullopt},
        {"a standard above the view drops back to 20", w, phone, 30, AnchorPoint::UpperCenter, -d},
        {"the window with a 20-unit camera has no extra height", 11.25f, 20, 20, AnchorPoint::UpperCenter, 0.0f},
        {"the window with a 24-unit camera", 13.5f, 24, 20, AnchorPoint::LowerLeft, 2.0f},
        {"no view", 0, 0, 20, AnchorPoint::UpperCenter, std::nullopt},
    };
    for (const auto& c : cases) {
        float standard = c.standardY;
        const auto local = AnchorPosition::LocalPosition(c.width, c.height, standard, c.point);
        // Stops the test on a mismatch, so c.y is only dereferenced below when it holds a value.
        ASSERT_EQ(local.has_value(), c.y.has_value()) << c.name;
        if (local) {
            EXPECT_NEAR(local->y, *c.y, 1e-4f) << c.name;
            EXPECT_EQ(local->x, 0) << c.name;
        }
    }
}

class AnchorPositionTest : public ui_test::PortraitScreenTest {
protected:
    void SetUp() override {
        PortraitScreenTest::SetUp();
        camera = (new engine::GameObject("cam"))->AddComponent<engine::Camera>();
        // Half the view's height: 24 units against the standard 20 leaves 4 extra, hence the shift
        // of 2 expected below.
        camera->orthographicSize = 12;
    }
    void TearDown() override {
        PortraitScreenTest::TearDown();
    }
    engine::Camera* camera = nullptr;
};

TEST_F(AnchorPositionTest, OnTheWindowTheTopBarMovesDownEachTimeItIsActivated) {
    auto* go = new engine::GameObject("TopBar");
    // Inactive while it is set up, so the camera and anchor point are in place before the first
    // activation.
    go->SetActive(false);
    go->transform()->SetLocalPosition({4, 5, 6});
    auto* anchor = go->AddComponent<AnchorPosition>();
    anchor->toolkitCam = camera;
    anchor->anchor = AnchorPoint::UpperCenter;
    go->SetActive(true);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{0, -2, 0}));

    // Displaced again, so the second check passes only if reactivation recomputes the position, x
    // and z included.
    go->transform()->SetLocalPosition({4, 5, 6});
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{0, -2, 0}));
}

}  // namespace
