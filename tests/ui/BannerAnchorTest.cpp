/*
 * Covers two ways of laying out a screen above a banner: anchors that sit some millimetres above
 * the bottom of their camera's view, and static helpers that measure the view once and keep the
 * result. The fixture builds a screen root with a camera below it; an anchor parented to that root
 * has a camera, one without a parent has none. The banner flag and the kept measurement are
 * static, so they are reset around the tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "framework/IHandlerBase.h"
#include "PortraitScreenFixture.h"
#include "ui/BannerAnchor.h"
#include "ui/OrientationObserver.h"
#include "ui/QuorrelBannerAnchor.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class ScreenRoot : public engine::Behaviour, public IHandlerBase {
public:
    void DoDataExchange() override {}
};

// A screen with its camera on the 540 x 960 window at 160 dpi; the camera's view is
// 10 units high and sits 1 unit up, so its bottom edge is at y -4.
class BannerAnchorTest : public ui_test::PortraitScreenTest {
protected:
    void SetUp() override {
        PortraitScreenTest::SetUp();
        engine::Screen::SetDpi(160);
        // A measurement kept from an earlier test would otherwise be returned here, although its
        // camera is another one.
        QuorrelBannerAnchor::Reset();
        screen = new GameObject("LevelScene");
        screen->AddComponent<ScreenRoot>();
        auto* cam = new GameObject("cam");
        cam->SetTag("MainCamera");
        cam->transform()->SetParent(screen->transform());
        cam->transform()->SetPosition({0, 1, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
    }
    void TearDown() override {
        // One test switches the banner off, so it is switched on again for the next.
        BannerAnchor::BannerActive(true);
        QuorrelBannerAnchor::Reset();
        PortraitScreenTest::TearDown();
    }
    // The starting height of 7 lies far from every placed height, so reading 7 means that the
    // anchor has not been placed. A null parent leaves it outside the screen.
    BannerAnchor* Anchor(float millimetres, GameObject* parent) {
        auto* go = new GameObject("PlayButton");
        // Activation leads to the placement, so the object stays inactive until its parent,
        // position and offset are set.
        go->SetActive(false);
        if (parent) go->transform()->SetParent(parent->transform());
        go->transform()->SetPosition({2, 7, 3});
        auto* anchor = go->AddComponent<BannerAnchor>();
        anchor->offsetMilli = millimetres;
        go->SetActive(true);
        return anchor;
    }
    // World units per screen pixel: 10 units over 960 pixels.
    static constexpr float kUnitsPerPixel = 10.0f / 960;

    GameObject* screen = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(BannerAnchorTest, SitsItsMillimetresAboveTheBottomOfTheViewOneFrameAfterActivation) {
    BannerAnchor* anchor = Anchor(5, screen);
    EXPECT_EQ(anchor->transform()->position().y, 7) << "placed a frame later";
    Frames(1);
    // Dividing by 25.4 gives inches, and 160 dpi turns those into pixels. At 10/960 units each
    // they add about 0.328, which puts y at about -3.672.
    const float pixels = 5 / 25.4f * 160;  // about 31.5
    EXPECT_NEAR(anchor->transform()->position().y, -4 + pixels * kUnitsPerPixel, 1e-4f);
    EXPECT_EQ(anchor->transform()->position().x, 2);
    EXPECT_EQ(anchor->transform()->position().z, 3);
}

TEST_F(BannerAnchorTest, IsPlacedAgainAfterAConfirmedTurnAndWhenTheBannerIsSwitched) {
    BannerAnchor* anchor = Anchor(0, screen);
    Frames(1);
    EXPECT_NEAR(anchor->transform()->position().y, -4, 1e-4f);

    // Moved away by hand, so that the right y afterwards can only come from a new placement.
    anchor->transform()->SetPosition({2, 7, 3});
    // The event is raised directly and the window keeps its size, so the same bottom edge is
    // expected.
    OrientationObserver::onChange.Invoke(ScreenOrientation::LandscapeLeft);
    Frames(1);
    EXPECT_NEAR(anchor->transform()->position().y, -4, 1e-4f);

    anchor->transform()->SetPosition({2, 7, 3});
    BannerAnchor::BannerActive(false);
    EXPECT_NEAR(anchor->transform()->position().y, -4, 1e-4f) << "at once, for every active anchor";
    EXPECT_FALSE(BannerAnchor::BannerActive());
}

TEST_F(BannerAnchorTest, OnlyActiveAnchorsAreListedAndFollowTurns) {
    BannerAnchor* anchor = Anchor(0, screen);
    ASSERT_EQ(BannerAnchor::Anchors().size(), 1u);
    anchor->gameObject()->SetActive(false);
    EXPECT_TRUE(BannerAnchor::Anchors().empty());
    // This holds only if the anchor's subscription ends with its deactivation.
    EXPECT_TRUE(OrientationObserver::onChange.empty());
}

TEST_F(BannerAnchorTest, WithoutACameraForItsObjectItAssertsAndStaysPut) {
    engine::LogCapture log;
    BannerAnchor* anchor = Anchor(5, nullptr);
    Frames(1);
    EXPECT_TRUE(log.Contains("BannerAnchor.UpdatePosition()_Camera_is_null_:_Go[PlayButton]"));
    EXPECT_EQ(anchor->transform()->position().y, 7);
}

TEST_F(BannerAnchorTest, TheViewAboveTheBannerIsTakenOnceAndKept) {
    EXPECT_FLOAT_EQ(QuorrelBannerAnchor::GetBannerPositionY(), -5);
    EXPECT_TRUE(QuorrelBannerAnchor::isSet);
    const Vector2 size = QuorrelBannerAnchor::GetScreenSize();
    EXPECT_FLOAT_EQ(size.x, 10 * 540.0f / 960);
    EXPECT_FLOAT_EQ(size.y, 6 + 5) << "the top at y 6 down to a bottom edge at -5";
    EXPECT_EQ(QuorrelBannerAnchor::GetScreenSize2(), (Vector2{5.625f, 10}));

    // Both the camera and the window change, so a value that stays at -5 comes from the first
    // measurement.
    camera->orthographicSize = 8;
    engine::Screen::SetSize(960, 540);
    EXPECT_FLOAT_EQ(QuorrelBannerAnchor::GetBannerPositionY(), -5);
}

TEST_F(BannerAnchorTest, WidgetIntervalSpreadsTheSpanEvenly) {
    auto* top = new GameObject("topMask");
    auto* bottom = new GameObject("bottomMask");
    // The columns are the top's y, the bottom's y, the wanted interval and the expected one. A
    // span of 10 holds three whole intervals of 3, and one gap more gives 10 / 4 = 2.5. An
    // interval of 20 does not fit even once, which leaves a single gap of 10.
    const std::tuple<float, float, float, float> cases[] = {
        {2, -10, 3, 2.5f},   // span 10: four gaps of 2.5
        {12, 0, 3, 2.5f},    // the top's distance from 2 counts
        {2, -10, 20, 10},    // wider than the span: one gap
        {2, -10, 0, 10},     // no interval: one gap, no division by zero
    };
    for (const auto& [topY, bottomY, interval, expected] : cases) {
        top->transform()->SetLocalPosition({0, topY, 0});
        bottom->transform()->SetLocalPosition({0, bottomY, 0});
        EXPECT_FLOAT_EQ(QuorrelBannerAnchor::GetWidgetInterval(top, bottom, interval), expected);
    }
}

TEST_F(BannerAnchorTest, TheTopPositionPullsDownByHalfTheHeightAboveTheStandard) {
    auto* top = new GameObject("top");
    // x and z are not zero, so the check also shows that they are kept while y goes from 9 to -2.
    top->transform()->SetLocalPosition({1, 9, 2});
    camera->orthographicSize = 12;
    QuorrelBannerAnchor::SetTopPosition(top);
    EXPECT_EQ(top->transform()->localPosition(), (engine::Vector3{1, -2, 2}));
}

}  // namespace
