/*
 * Checks the camera's conversions between screen, viewport and world space, and how cameras are
 * selected and ordered. Each test installs an offscreen surface first, because pixel sizes and
 * aspect derive from the screen size together with the camera's rect. Expected points are worked
 * out by hand or by converting there and back.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"

using namespace engine;
using render_test::RenderTest;

namespace {

::testing::AssertionResult Close(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    // The tolerance absorbs float rounding and applies to world units and pixels alike. Returning
    // an AssertionResult lets a failure print both points.
    if (Vector3::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ToString(a) << " is not " << ToString(b);
}

class RenderCameraTest : public RenderTest {};

// rotationZ is in degrees. size is half the height of the view in world units, and viewport gives
// x, y, width and height as fractions of the screen.
struct ViewCase {
    const char* label;
    Vector3 position;
    float rotationZ;
    float size;
    Rect viewport;
};

TEST_F(RenderCameraTest, ScreenAndWorldPointsRoundTripThroughTheViewport) {
    Offscreen(200, 100);
    const ViewCase cases[] = {
        {"whole screen", {0, 0, -10}, 0, 5, {0, 0, 1, 1}},
        {"right half, moved", {2, 3, -10}, 0, 5, {0.5f, 0, 0.5f, 1}},
        {"inset, small", {-4, 1, -20}, 0, 1.5f, {0.1f, 0.2f, 0.3f, 0.5f}},
        {"rotated", {1, -2, -10}, 30, 4, {0, 0.5f, 1, 0.5f}},
    };
    // z is the distance ahead of the camera. Some points lie outside some viewports, and the
    // mapping must hold there too: for the right half, x = 37 gives a viewport x of (37 - 100) /
    // 100 = -0.63.
    const Vector3 screenPoints[] = {{0, 0, 10}, {37, 81, 10}, {150, 50, 0.5f}, {199, 99, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* cam = MakeCamera("cam", 0);
        cam->transform()->SetPosition(c.position);
        cam->transform()->SetEulerAngles({0, 0, c.rotationZ});
        cam->orthographicSize = c.size;
        cam->rect = c.viewport;
        for (Vector3 s : screenPoints) {
            Vector3 world = cam->ScreenToWorldPoint(s);
            EXPECT_TRUE(Close(cam->WorldToScreenPoint(world), s));
            Vector3 v = cam->WorldToViewportPoint(world);
            EXPECT_TRUE(Close(cam->ViewportToWorldPoint(v), world));
        }
        // Destroyed at once so that the next case does not start with this camera still present.
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(RenderCameraTest, ViewportCornersAndCentreLandOnTheViewEdges) {
    Offscreen(200, 100);
    auto* cam = MakeCamera("cam", 0);
    cam->transform()->SetPosition({2, 3, -10});
    cam->orthographicSize = 5;
    cam->rect = {0.5f, 0, 0.5f, 1};  // a 100 x 100 square on the right: aspect 1

    EXPECT_EQ(cam->pixelWidth(), 100);
    EXPECT_EQ(cam->pixelHeight(), 100);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    // Size 5 shows 10 units over 100 pixels, or 0.1 per pixel. (150, 50) is the viewport's centre
    // and lands on the camera's x and y, with z = -10 + 10 = 0. The corners are 50 pixels away, so
    // 5 units: 2 - 5 = -3 and 3 - 5 = -2, then 2 + 5 = 7 and 3 + 5 = 8.
    EXPECT_TRUE(Close(cam->ScreenToWorldPoint({150, 50, 10}), {2, 3, 0}));
    EXPECT_TRUE(Close(cam->ScreenToWorldPoint({100, 0, 10}), {-3, -2, 0}));
    EXPECT_TRUE(Close(cam->ScreenToWorldPoint({200, 100, 10}), {7, 8, 0}));
    EXPECT_TRUE(Close(cam->ViewportToWorldPoint({1, 1, cam->nearClipPlane}), {7, 8, -10 + cam->nearClipPlane}));
    // z of a screen point is its distance ahead of the camera.
    EXPECT_FLOAT_EQ(cam->WorldToScreenPoint({0, 0, 5}).z, 15);
}

TEST_F(RenderCameraTest, AScreenPointRayStartsOnTheNearPlaneAndLooksAhead) {
    Offscreen(100, 100);
    auto* cam = MakeCamera("cam", 0);
    cam->orthographicSize = 5;
    cam->nearClipPlane = 0.5f;
    Ray ray = cam->ScreenPointToRay({75, 25, 0});
    // Pixel 75 is 25 right of the centre and pixel 25 is 25 below it, at 0.1 units each: 2.5 and
    // -2.5. With the camera at z -10, the near plane is at -10 + 0.5 = -9.5.
    EXPECT_TRUE(Close(ray.origin, {2.5f, -2.5f, -9.5f}));
    EXPECT_TRUE(Close(ray.direction, {0, 0, 1}));
}

TEST_F(RenderCameraTest, MainIsTheEnabledCameraTaggedMainCameraAndAllAreInDepthOrder) {
    Offscreen();
    auto* popup = MakeCamera("popup", 3);
    auto* scene = MakeCamera("scene", 1);
    auto* hidden = MakeCamera("hidden", 2);
    auto* off = MakeCamera("off", 0);
    scene->gameObject()->SetTag("MainCamera");
    hidden->gameObject()->SetTag("MainCamera");
    hidden->gameObject()->SetActive(false);
    off->SetEnabled(false);

    EXPECT_EQ(Camera::main(), scene);
    // popup was created first but has depth 3, so scene at depth 1 precedes it. The inactive and
    // the disabled camera are left out.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{scene, popup}));
    scene->SetEnabled(false);
    // The other tagged camera is inactive, and the untagged popup is no fallback, so there is no
    // main camera.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderCameraTest, PixelSizesFollowTheInstalledScreen) {
    Offscreen(120, 80);
    auto* cam = MakeCamera("cam", 0);
    cam->rect = {0.25f, 0, 0.5f, 0.5f};
    // Half of 120 and half of 80; the rect's offset of 0.25 does not affect the size.
    EXPECT_EQ(cam->pixelWidth(), 60);
    EXPECT_EQ(cam->pixelHeight(), 40);
    EXPECT_EQ(Screen::width(), 120);
    EXPECT_EQ(Screen::height(), 80);
}

}  // namespace
