/*
 * Checks how OrientationObserver tells portrait from landscape and when it announces a change.
 * Device orientation and window size are set separately: Turn writes only the orientation, and
 * Screen::SetSize only the window. An observer takes up a new orientation first and raises
 * onChange once the window has the matching shape, so the tests move the two apart and count
 * frames. The fixture listens to onChange and records what it hears in changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "PortraitScreenFixture.h"
#include "ui/OrientationObserver.h"

namespace {

using engine::Vector2;

// The portrait window, a main camera, and an observer recording every change.
class OrientationObserverTest : public ui_test::PortraitScreenTest {
protected:
    void SetUp() override {
        PortraitScreenTest::SetUp();
        auto* cam = new engine::GameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        // The callback holds this fixture, so its id is kept for TearDown to remove it before the
        // fixture is gone.
        subscription = OrientationObserver::onChange.Add([this](ScreenOrientation o) { changes.push_back(o); });
    }
    void TearDown() override {
        OrientationObserver::onChange.Remove(subscription);
        // The observer's state is static and would carry over into the next test.
        OrientationObserver::Reset();
        PortraitScreenTest::TearDown();
    }
    void Observe() { (new engine::GameObject("Observer"))->AddComponent<OrientationObserver>(); }
    static void Turn(ScreenOrientation o) { OrientationObserver::screen().orientation = o; }

    std::vector<ScreenOrientation> changes;
    int subscription = 0;
};

TEST_F(OrientationObserverTest, TheDesktopWindowStaysPortraitAtThePortraitDesignSize) {
    Observe();
    // Nothing turns in these thirty frames, so no change may be announced, not even the starting
    // orientation.
    Frames(30);
    EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(OrientationObserver::IsPortrate());
    EXPECT_EQ(OrientationObserver::NativeResolution(), (Vector2{640, 960}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(OrientationObserverTest, ATurnSwitchesTheDesignSizeAtOnceAndIsAnnouncedTheFrameAfterTheScreenTurned) {
    Observe();
    Turn(ScreenOrientation::LandscapeLeft);
    // One frame is enough for the new orientation and the swapped design size, though the window
    // is still 540 x 960 and nothing is announced.
    Frames(1);
    EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(OrientationObserver::NativeResolution(), (Vector2{960, 640}));
    Frames(10);
    EXPECT_TRUE(changes.empty()) << "the screen is still portrait";

    // With the window turned, the first frame finds it and the second announces it. The ten frames
    // after that show that it is announced once and not repeated.
    engine::Screen::SetSize(960, 540);
    Frames(1);
    EXPECT_TRUE(changes.empty()) << "the frame whose check first finds it turned";
    Frames(1);
    EXPECT_EQ(changes, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
    Frames(10);
    EXPECT_EQ(changes.size(), 1u);
}

struct PortraitCase {
    const char* name;
    ScreenState screen;
    bool androidLock;
    bool portrait;
};

TEST_F(OrientationObserverTest, WhatCountsAsPortrait) {
    using enum ScreenOrientation;
    // Under AutoRotation the flags decide: the last two allow landscape left and right, and either
    // one is enough to count as landscape. With both off, or with an unknown orientation, it
    // counts as portrait. The lock outweighs even a plain landscape orientation.
    const PortraitCase cases[] = {
        {"portrait", {Portrait}, false, true},
        {"upside down", {PortraitUpsideDown}, false, true},
        {"landscape left", {LandscapeLeft}, false, false},
        {"landscape right", {LandscapeRight}, false, false},
        {"rotating with both landscapes allowed", {AutoRotation}, false, false},
        {"rotating with landscape right only", {AutoRotation, true, true, false, true}, false, false},
        {"rotating with no landscape allowed", {AutoRotation, true, true, false, false}, false, true},
        {"unknown", {Unknown}, false, true},
        {"landscape under the lock", {LandscapeLeft}, true, true},
    };
    for (const auto& c : cases) {
        // Replaces the whole state, so flags set for one case don't reach the next.
        OrientationObserver::screen() = c.screen;
        OrientationObserver::androidLock = c.androidLock;
        EXPECT_EQ(OrientationObserver::IsPortrate(), c.portrait) << c.name;
    }
}

TEST_F(OrientationObserverTest, TurningUpsideDownRaisesNoChange) {
    Observe();
    Turn(ScreenOrientation::PortraitUpsideDown);
    Frames(10);
    // Upside down is taken as Portrait, the orientation already held, so there is nothing to
    // announce.
    EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(changes.empty());
}

TEST_F(OrientationObserverTest, StartingInAnotherUprightOrientationSettlesOnPortrait) {
    Turn(ScreenOrientation::AutoRotation);
    // Locking takes away the landscape turns but leaves the orientation at AutoRotation, which the
    // observer then starts from.
    OrientationObserver::OrientationLock(true);
    EXPECT_TRUE(OrientationObserver::IsPortrate()) << "locked: no landscape turn allowed";
    Observe();
    EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::AutoRotation);
    // The window is upright already, so the move from AutoRotation to Portrait has nothing to wait
    // for and is announced within these frames.
    Frames(3);
    EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(changes, std::vector<ScreenOrientation>{ScreenOrientation::Portrait});
}

TEST_F(OrientationObserverTest, OnlyTheNewestTurnWaitsForTheScreen) {
    Observe();
    Turn(ScreenOrientation::LandscapeLeft);
    Frames(3);
    // The landscape turn is still waiting for the window. Turning back replaces it, and since the
    // window is portrait the new turn is announced straight away.
    Turn(ScreenOrientation::Portrait);
    Frames(3);
    EXPECT_EQ(changes, std::vector<ScreenOrientation>{ScreenOrientation::Portrait});
    // The window now has the shape the first turn was waiting for, which would bring it out if it
    // were still pending.
    engine::Screen::SetSize(960, 540);
    Frames(5);
    EXPECT_EQ(changes, std::vector<ScreenOrientation>{ScreenOrientation::Portrait})
        << "the abandoned landscape turn is not announced later";
}

TEST_F(OrientationObserverTest, UnlockingAllowsEveryTurnAndRotatesByItself) {
    // Unlocking does two things: it sets AutoRotation and allows the turns again. Locking takes
    // the permissions back, the one for portrait included.
    OrientationObserver::OrientationLock(false);
    EXPECT_EQ(OrientationObserver::screen().orientation, ScreenOrientation::AutoRotation);
    EXPECT_TRUE(OrientationObserver::screen().autorotateToLandscapeLeft);
    OrientationObserver::OrientationLock(true);
    EXPECT_FALSE(OrientationObserver::screen().autorotateToPortrait);

    // With this flag set, a request to unlock leaves the turns forbidden, so the portrait flag
    // stays off from the call before.
    OrientationObserver::androidLock = true;
    OrientationObserver::OrientationLock(false);
    EXPECT_FALSE(OrientationObserver::screen().autorotateToPortrait) << "the lock keeps it locked";
}

}  // namespace
