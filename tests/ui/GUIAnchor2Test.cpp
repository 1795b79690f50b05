/*
 * Checks how GUIAnchor2 moves and scales an object when the camera's aspect differs from the one
 * the screen was designed for. The first tests call the static Layout with made-up views and
 * compare its result with hand-worked positions and scales, with no scene at all. The fixture
 * tests then put the component on a real object under a main camera and see that it picks the
 * design aspect from the orientation and applies the result when the object is activated.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "PortraitScreenFixture.h"
#include "ui/GUIAnchor2.h"
#include "ui/OrientationObserver.h"

namespace {

using engine::Vector3;
using Anchor = GUIAnchor2::Anchor;
using Scale = GUIAnchor2::eScaleType;

// Equals 640 / 960, about 0.6667, as the first layout case shows by expecting no change at that
// aspect.
constexpr float A = GUIAnchor2::kPortraitAspect;
constexpr float kWindow = 540.0f / 960.0f;  // the desktop window, 0.5625

struct LayoutCase {
    const char* name;
    Anchor anchor;
    Scale scale;
    float aspect;  // the camera's
    float design;
    bool changed;
    Vector3 position;
    Vector3 localScale;
};

TEST(GUIAnchor2Layout, MovesAndScalesTowardTheEdgesByTheAspectDifference) {
    const Vector3 p{3, 4, -1}, s{2, 2, 1};
    const GUIAnchor2::View view{{0, 0, -10}, 0, 5};
    // Half the view's width is 5 * aspect: 3.3333 by design and 2.8125 on the window. The edge has
    // come in by the difference, so a left-anchored object moves right by it and a right-anchored
    // one left.
    const float dx = 5 * (A - kWindow);        // 0.5208
    // Showing the design's full width on the narrower window takes a half height of 5 * A /
    // kWindow = 5.9259 instead of 5; top and bottom anchors move out by the 0.9259 gained.
    const float dy = (A / kWindow - 1) * 5;     // 0.9259
    // The anchor flags are left, right, top, bottom. Opposite sides together scale the coordinate
    // instead of shifting it: x = 3 becomes 3 * 0.5625 / 0.6667 = 2.53. A view wider than the
    // design turns the shift round: on the 3:4 tablet x goes to 3 + 5 * (0.6667 - 0.75) = 2.58,
    // and on 16:9 against 1.5 to 1.61.
    const LayoutCase cases[] = {
        {"the design aspect itself", {true}, Scale::NONE, 640.0f / 960.0f, A, false, p, s},
        {"left on the window", {true}, Scale::NONE, kWindow, A, true, {3 + dx, 4, -1}, s},
        {"right on the window", {false, true}, Scale::NONE, kWindow, A, true, {3 - dx, 4, -1}, s},
        {"left and right", {true, true}, Scale::NONE, kWindow, A, true, {3 * kWindow / A, 4, -1}, s},
        {"top on the window", {false, false, true}, Scale::NONE, kWindow, A, true, {3, 4 + dy, -1}, s},
        {"bottom on the window", {false, false, false, true}, Scale::NONE, kWindow, A, true, {3, 4 - dy, -1}, s},
        {"top and bottom", {false, false, true, true}, Scale::NONE, kWindow, A, true, {3, 4 * A / kWindow, -1}, s},
        {"left and top: the vertical move keeps the captured x", {true, false, true}, Scale::NONE, kWindow, A, true,
         {3, 4 + dy, -1}, s},
        {"scale all", {}, Scale::ALL, kWindow, A, true, p, s * (kWindow / A)},
        {"scale across", {}, Scale::HORIZON, kWindow, A, true, p, {2 * kWindow / A, 2, 1}},
        {"scale all for the height", {}, Scale::ORTH_ALL, kWindow, A, true, p, s * (A / kWindow)},
        {"scale the height", {}, Scale::ORTH_HORIZON, kWindow, A, true, p, {2, 2 * A / kWindow, 1}},
        {"a 3:4 tablet is wider than the design: no vertical step", {true, false, true}, Scale::ORTH_ALL, 0.75f, A,
         true, {3 + 5 * (A - 0.75f), 4, -1}, s},
        {"a landscape camera on a portrait design counts inverted", {true}, Scale::NONE, 1 / kWindow, A, true,
         {3 + dx, 4, -1}, s},
        {"16:9 landscape on the landscape design", {true}, Scale::NONE, 16.0f / 9, 1.5f, true,
         {3 + 5 * (1.5f - 16.0f / 9), 4, -1}, s},
        {"21:9 landscape is past the range", {true}, Scale::NONE, 21.0f / 9, 1.5f, false, p, s},
    };
    for (const auto& c : cases) {
        GUIAnchor2::View v = view;
        v.aspect = c.aspect;
        // Rate 1 and the default range of 0 to 2 apply to the whole table, which is why 21:9
        // (2.33) is left unchanged.
        const auto placed = GUIAnchor2::Layout(c.anchor, c.scale, 1, {}, c.design, v, p, s, s);
        EXPECT_EQ(placed.changed, c.changed) << c.name;
        EXPECT_NEAR((placed.position - c.position).Magnitude(), 0, 1e-4f) << c.name;
        EXPECT_NEAR((placed.localScale - c.localScale).Magnitude(), 0, 1e-4f) << c.name;
    }
}

TEST(GUIAnchor2Layout, RateScalesTheCorrectionAndTheRangeBoundsTheAspects) {
    const GUIAnchor2::View view{{0, 0, 0}, kWindow, 5};
    const Vector3 p{0, 0, 0}, s{1, 1, 1};
    const auto half = GUIAnchor2::Layout({true}, Scale::NONE, 0.5f, {}, A, view, p, s, s);
    // Half of the full 0.5208 shift, so about 0.2604.
    EXPECT_NEAR(half.position.x, 0.5f * 5 * (A - kWindow), 1e-5f);
    // The window's 0.5625 lies below the minimum of 0.6, so nothing is laid out.
    EXPECT_FALSE(GUIAnchor2::Layout({true}, Scale::NONE, 1, {0.6f, 2}, A, view, p, s, s).changed);
    // The maximum itself is outside the range: an aspect equal to it is left unchanged.
    EXPECT_FALSE(GUIAnchor2::Layout({true}, Scale::NONE, 1, {0, kWindow}, A, view, p, s, s).changed);
    EXPECT_EQ((GUIAnchor2::Range{}).ToString(), "min(0), max(2)");
    EXPECT_EQ((GUIAnchor2::Range{0.5f, 1.75f}).ToString(), "min(0.5), max(1.75)");
}

class GUIAnchor2Test : public ui_test::PortraitScreenTest {
protected:
    void SetUp() override {
        PortraitScreenTest::SetUp();
        // The camera has to exist before an anchored object is made, because the layout is worked
        // out as soon as that object is activated. Size 5 matches the views used above, so the
        // same numbers hold.
        auto* camObject = new engine::GameObject("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->AddComponent<engine::Camera>()->orthographicSize = 5;
    }
    void TearDown() override {
        PortraitScreenTest::TearDown();
    }
    GUIAnchor2* Anchored(Anchor anchor) {
        auto* go = new engine::GameObject("Coin");
        // Inactive until the position and anchor are set: activation captures the position, and
        // the shift starts from that.
        go->SetActive(false);
        go->transform()->SetPosition({1, 2, 0});
        auto* a = go->AddComponent<GUIAnchor2>();
        a->anchor = anchor;
        go->SetActive(true);
        return a;
    }
};

TEST_F(GUIAnchor2Test, OnTheWindowALeftAnchoredObjectMovesRightOnceWhenCreated) {
    GUIAnchor2* a = Anchored({true});
    EXPECT_FLOAT_EQ(a->aspect(), A);
    // The captured design position stays as it was; only the transform carries the shift, to x =
    // 1.5208.
    EXPECT_EQ(a->position, (Vector3{1, 2, 0}));
    EXPECT_NEAR(a->transform()->position().x, 1 + 5 * (A - kWindow), 1e-5f);
    EXPECT_EQ(a->transform()->position().y, 2);
}

TEST_F(GUIAnchor2Test, BothSidesWithoutAViewCameraWarnAndUseTheMainCamera) {
    engine::LogCapture log;
    GUIAnchor2* a = Anchored({true, true});
    EXPECT_TRUE(log.Contains("Invalid Camera !!!"));
    // The warning doesn't stop the layout: x = 1 is scaled by 0.5625 / 0.6667 to 0.84375.
    EXPECT_NEAR(a->transform()->position().x, kWindow / A, 1e-5f);
}

TEST_F(GUIAnchor2Test, ALandscapeScreenLaysOutAgainstTheLandscapeDesign) {
    // Orientation and window size are separate settings, and both must be landscape before the
    // object is made. The design aspect is then 1.5 against a screen of 1.7778, which moves x from
    // 1 to about -0.389.
    OrientationObserver::screen().orientation = ScreenOrientation::LandscapeLeft;
    engine::Screen::SetSize(960, 540);
    GUIAnchor2* a = Anchored({true});
    EXPECT_FLOAT_EQ(a->aspect(), 1.5f);
    EXPECT_NEAR(a->transform()->position().x, 1 + 5 * (1.5f - 960.0f / 540), 1e-5f);
}

}  // namespace
