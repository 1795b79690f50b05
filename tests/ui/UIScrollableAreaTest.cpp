// The scrollable area on the manual clock: drag, rubber band, glide, spring-back,
// the speed cap, the hard clamp, the registry that lets one area scroll at a time,
// the auto scrollbar and the wheel, driven through the real UI manager.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PortraitScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/IHandlerBase.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"
#include "ui/UIScrollableArea.h"
#include "ui/UIScrollbarExt.h"

using namespace engine;

namespace {

// Stands in for a real scene. It implements the IGameScene hooks with empty bodies, so entering or
// leaving it changes nothing the tests measure.
class ScrollScene : public Behaviour, public IGameScene {
public:
    void DoDataExchange() override {}
    void OnEnterScene(const Value&) override {}
    void OnLeaveScene() override {}
};
ENGINE_REGISTER_PLAIN(ScrollScene, Behaviour, "UITestScrollScene")

// The view is 60 units tall (16 pixels a unit), so a drag can run far past an end.
constexpr float kOrthoSize = 30;

// Each test builds its areas under one root object, queues finger or wheel events through
// ScriptedInput, and then steps the manual clock with Frames. Queuing moves nothing by itself,
// because the events play back while frames run. The frame counts in the tests are therefore sized
// to the script: one for the press, one for each move or waited frame, and usually a spare.
class UIScrollableAreaTest : public ui_test::PortraitScreenTest {
protected:
    void SetUp() override {
        PortraitScreenTest::SetUp();
        // The script queue is static, so events left over from an earlier test would play into
        // this one. It is cleared here and again in TearDown.
        ScriptedInput::ClearAll();
        screen = new GameObject("Screen");
        screen->AddComponent<ScrollScene>();
        auto* cam = Child(screen, "cam", {0, 0, -10});
        cam->SetTag("MainCamera");
        // An orthographic size of 30 is half the view's height, so the camera at y 0 sees from y
        // -30 to y 30. The measuring test relies on that bottom edge.
        cam->AddComponent<Camera>()->orthographicSize = kOrthoSize;
        (new GameObject("UIManager"))->AddComponent<UIManager>();
    }
    void TearDown() override {
        ScriptedInput::ClearAll();
        PortraitScreenTest::TearDown();
    }

    // Attaches first and positions second, so that the given position is read relative to the
    // parent.
    static GameObject* Child(GameObject* parent, const std::string& name, Vector3 local) {
        auto* g = new GameObject(name);
        g->transform()->SetParent(parent->transform(), false);
        g->transform()->SetLocalPosition(local);
        return g;
    }

    // An area whose window runs 10 units down from y 20 at x, over content of the given length.
    UIScrollableArea* Area(float x, float content, bool autoBar = false, const std::string& name = "area") {
        GameObject* g = Child(screen, name, {x, 20, 0});
        // The object stays inactive until all the fields are set. The area then starts with its
        // final lengths, collider and content instead of defaults, and the single frame at the end
        // lets it settle before a test touches it.
        g->SetActive(false);
        g->AddComponent<BoxCollider>()->SetSize({8, 10, 1});
        // A box 10 tall centred 5 below the origin covers local y 0 to -10, which matches
        // visibleAreaLength. In world terms a press lands on the window between y 20 and y 10.
        g->GetComponent<BoxCollider>()->SetCenter({0, -5, 0});
        auto* item = g->AddComponent<UIItem>();
        // Presses that land on child items have to count for the area as well, otherwise a swipe
        // that begins on a button inside could not scroll it.
        item->registerPressFromChildren = true;
        item->isHoverEnabled = true;
        auto* area = g->AddComponent<UIScrollableArea>();
        area->backgroundUIItem = item;
        area->contentContainer = Child(g, "content", {0, 0, 0});
        area->createAutoScrollBar = autoBar;
        area->visibleAreaLength = 10;
        area->contentLength = content;
        g->SetActive(true);
        Frames(1);
        return area;
    }

    Vector2 Screen(Vector3 world) const {
        const Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Zero is the start of the content, and a positive offset is further towards its end. Moving
    // the finger up therefore increases it, and a negative value means the content is pulled past
    // the start.
    static float Offset(const UIScrollableArea* area) { return area->ContentContainerOffset().y; }

    // Presses at the window's middle and moves the finger by dy world units in even steps.
    ScriptedInput DragBy(UIScrollableArea* area, float dy, int steps) {
        // Both ends are worked out now, from where the area stands when the script is written. The
        // finger is left down, and the script is returned so that the caller can add a wait,
        // another move or the release.
        const Vector2 from = Screen(area->transform()->position() + Vector3{0, -5, 0});
        const Vector2 to = Screen(area->transform()->position() + Vector3{0, -5 + dy, 0});
        ScriptedInput script;
        script.Press(from);
        // The cast keeps the fraction from being an integer division, which would give 0 for every
        // step but the last. With dy -30 and 20 steps the finger moves 1.5 units a step.
        for (int i = 1; i <= steps; ++i) script.MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        return script;
    }

    GameObject* screen = nullptr;
};

TEST_F(UIScrollableAreaTest, RubberBandApproachesFourTenthsOfTheWindowAndSpringsBack) {
    UIScrollableArea* area = Area(0, 40);
    DragBy(area, -30, 20).Wait(5);
    // One press, 20 moves and 5 waits make 26 scripted frames, so after 27 the finger is at rest
    // but still down.
    Frames(27);
    ASSERT_TRUE(area->IsMovingScroll());
    EXPECT_NEAR(Offset(area), -3.5077f, 0.01f) << "dragged 30 past the start, shown about 3.51 past";
    // Percent may leave the range 0 to 1 while the band is stretched, but Value stays clamped to
    // it.
    EXPECT_LT(area->Percent(), 0);
    EXPECT_EQ(area->Value(), 0);

    ScriptedInput().Release();
    Frames(1);
    EXPECT_FALSE(area->IsMovingScroll());
    // The finger rested before the release, so nothing flings it further out.
    EXPECT_GT(area->SwipeCurrVelocity(), 0);
    EXPECT_GT(Offset(area), -3.5077f);
    Frames(30);
    EXPECT_GT(Offset(area), -0.25f) << "nearly back after half a second";
    // The exact comparisons with 0 that follow need the spring to finish on the end itself, not
    // merely close to it.
    EXPECT_TRUE(RunUntil([&] { return !area->IsSwipeScrollingInProgress(); }, 60)) << "and at rest soon after";
    EXPECT_EQ(Offset(area), 0);
    EXPECT_EQ(area->Percent(), 0);
    // The argument names the area to leave out of the question. With nullptr none is left out, so
    // false means that no area at all is scrolling.
    EXPECT_FALSE(UIManager::IsalreadyScrolling(nullptr)) << "the area left the registry";
}

TEST_F(UIScrollableAreaTest, PastTheEndTheBandStretchesFromTheEnd) {
    UIScrollableArea* area = Area(0, 40);
    DragBy(area, 60, 30).Wait(3);
    Frames(35);
    // 60 up from 0 is 30 past the end of 30: the same stretch as past the start.
    EXPECT_NEAR(Offset(area), 30 + 3.5077f, 0.01f);
    EXPECT_LT(Offset(area), 30 + 4);
}

// The range is 40 - 10 = 30 units. With limitScrollRange on, both the drag and the glide have to
// stay within 0 to 30, and reaching the end clears the velocity instead of starting a spring-back.
TEST_F(UIScrollableAreaTest, LimitScrollRangeClampsTheDragAndStopsTheGlideDeadAtTheEnd) {
    UIScrollableArea* area = Area(0, 40);
    area->limitScrollRange = true;
    DragBy(area, -10, 10).Wait(2);
    Frames(13);
    EXPECT_EQ(Offset(area), 0) << "no band past the start";
    ScriptedInput().Release();
    Frames(2);

    // A fast flick towards the end: the glide would run on past it.
    DragBy(area, 25, 5).Release();
    // The drag is only queued at this point, so this is the offset before the flick. The loop then
    // covers the drag, the release and the glide, for at most 300 frames.
    float previous = Offset(area);
    bool stoppedDead = false;
    for (int i = 0; i < 300 && !stoppedDead; ++i) {
        Frames(1);
        ASSERT_LE(Offset(area), 30) << "never past the end";
        ASSERT_GE(Offset(area), 0);
        // Being at 30 is not enough: the glide must also have ended in that same frame. A spring
        // that merely passed through the end would fail here or at the upper bound.
        stoppedDead = Offset(area) == 30 && !area->IsSwipeScrollingInProgress();
        ASSERT_TRUE(stoppedDead || Offset(area) >= previous);
        previous = Offset(area);
    }
    EXPECT_TRUE(stoppedDead);
    EXPECT_EQ(area->SwipeCurrVelocity(), 0);
}

TEST_F(UIScrollableAreaTest, FlingGlidesAtTheCappedSpeedAndSlowsByDamping) {
    // Content of 1000 leaves a range of 990, so neither end can disturb the glide being measured.
    UIScrollableArea* area = Area(0, 1000);
    // 10 units in one frame is 600 units a second; the cap is 7 windows, 70.
    DragBy(area, 2, 1).MoveTo(Screen(area->transform()->position() + Vector3{0, 7, 0})).Release();
    Frames(3);
    ASSERT_TRUE(RunUntil([&] { return !area->IsBackgroundButtonDown(); }, 10));
    ASSERT_TRUE(area->IsSwipeScrollingInProgress());
    // The release frame glided once already from the capped 70.
    const float damp = 1 - 2.0f / 60;
    EXPECT_NEAR(area->SwipeCurrVelocity(), 70 * damp, 1e-3f);
    const float atRelease = Offset(area);
    Frames(1);
    EXPECT_NEAR(area->SwipeCurrVelocity(), 70 * damp * damp, 1e-3f);
    // The distance uses the speed after damping: 65.41 / 60 is about 1.09 units. Moving first and
    // damping afterwards would give about 1.13 and fail.
    EXPECT_NEAR(Offset(area) - atRelease, 70 * damp * damp / 60, 1e-3f);
}

TEST_F(UIScrollableAreaTest, GlideEndsBelowTheStopSpeedLeavesTheRegistryAndHidesTheBar) {
    UIScrollableArea* area = Area(0, 200, true);
    ASSERT_NE(area->scrollBar, nullptr);
    UIScrollbarExt* bar = area->scrollBar.get();
    EXPECT_EQ(bar->gameObject()->name(), "AutoScrollBar");
    EXPECT_NEAR(bar->thumbLength, 0.5f, 1e-5f) << "10 / 200 of a bar 10 long";
    EXPECT_EQ(bar->matColor.a, 0);

    DragBy(area, 6, 6);
    // The press and six moves take seven frames, and the rest leave time for the bar to finish
    // fading in to its full alpha of 0.5. The finger is still down, so the area stays in the
    // registry.
    Frames(20);
    EXPECT_TRUE(UIManager::IsalreadyScrolling(nullptr));
    EXPECT_NEAR(bar->matColor.a, 0.5f, 1e-4f) << "shown over 0.2 s once the swipe began";
    ScriptedInput().Release();
    ASSERT_TRUE(RunUntil([&] { return !area->IsSwipeScrollingInProgress(); }, 1200));
    EXPECT_EQ(area->SwipeCurrVelocity(), 0);
    EXPECT_FALSE(UIManager::IsalreadyScrolling(nullptr));
    // 20 frames are 0.33 s, just inside the 0.35 s delay. The next 30 bring the total to 0.83 s,
    // past the 0.65 s that delay and fade take together.
    Frames(20);
    EXPECT_GT(bar->matColor.a, 0.4f) << "the hide waits 0.35 s";
    Frames(30);
    EXPECT_EQ(bar->matColor.a, 0) << "and fades in 0.3 s";
}

TEST_F(UIScrollableAreaTest, ASecondAreaWaitsWhileTheFirstIsDragged) {
    UIScrollableArea* left = Area(-12, 40, false, "left");
    // The windows are 8 wide and centred at -12 and 12, so they cover x -16 to -8 and 8 to 16. A
    // press can land on one of them only.
    UIScrollableArea* right = Area(12, 40, false, "right");
    DragBy(left, 5, 5);
    Frames(7);
    ASSERT_TRUE(left->IsMovingScroll());
    // The right area's own press (a second finger would give it) finds the left one dragged.
    EXPECT_TRUE(UIManager::IsalreadyScrolling(right));
    // The area being dragged does not count against itself, otherwise it would block its own
    // scrolling.
    EXPECT_FALSE(UIManager::IsalreadyScrolling(left));
    ScriptedInput().Release();
    Frames(1);
    DragBy(right, 5, 5).Release();
    Frames(8);
    EXPECT_GT(Offset(right), 4) << "once the first is released the second scrolls";
}

TEST_F(UIScrollableAreaTest, AButtonInsideKeepsATapButLosesTheClickOnceTheFingerMoves) {
    UIScrollableArea* area = Area(0, 40);
    // The button sits at z -1, nearer to the camera at z -10 than the area's collider, and exactly
    // where DragBy presses. Both the tap and the swipe below therefore begin on the button.
    GameObject* button = Child(area->contentContainer.get(), "button", {0, -5, -1});
    button->AddComponent<BoxCollider>()->SetSize({4, 2, 1});
    auto* item = button->AddComponent<UIItem>();
    // Marks the button as nested, which pairs with registerPressFromChildren on the area's item:
    // one press can serve the button and the scroll together.
    item->isChildOfAnotherUIItem = true;
    int clicks = 0, downs = 0;
    item->OnClick.Add([&] { ++clicks; });
    item->OnDown.Add([&] { ++downs; });
    Frames(1);
    const Vector2 at = Screen(button->transform()->position());

    ScriptedInput().Press(at).Wait(6).Release(at);
    Frames(9);
    EXPECT_EQ(clicks, 1) << "a tap";
    EXPECT_EQ(downs, 1) << "held still for 0.1 s, the press showed";

    DragBy(area, 3, 6).Release();
    Frames(9);
    EXPECT_EQ(clicks, 1) << "a swipe that began on the button is no tap";
    EXPECT_GT(Offset(area), 2.5f);
}

// The position is kept in units and Value is derived from it. The 15 units are 0.5 of a range of
// 30, and 0.25 once content of 70 makes the range 60. When content and window are both 40 the
// range is 0, and offset and Value both fall to 0 instead of dividing by it.
TEST_F(UIScrollableAreaTest, LengthChangesKeepTheAbsoluteOffsetAndNoRangeGivesValueZero) {
    UIScrollableArea* area = Area(0, 40);
    area->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Offset(area), 15);
    area->SetContentLength(70);
    EXPECT_FLOAT_EQ(Offset(area), 15);
    EXPECT_FLOAT_EQ(area->Value(), 0.25f);
    area->SetVisibleAreaLength(40);
    EXPECT_FLOAT_EQ(Offset(area), 15);
    area->SetContentLength(40);
    EXPECT_EQ(area->Value(), 0);
    EXPECT_EQ(Offset(area), 0);
}

TEST_F(UIScrollableAreaTest, MeasuredLengthsRunFromTheContentsRenderersAndFromTheOriginToTheScreensEdge) {
    GameObject* g = Child(screen, "measured", {0, 20, 0});
    g->SetActive(false);
    auto* area = g->AddComponent<UIScrollableArea>();
    area->contentContainer = Child(g, "content", {0, 0, 0});
    // A sprite 30 tall centred at -15 reaches from the content's origin down to -30, so the
    // measured extent is 30 before the margin.
    GameObject* tall = Child(area->contentContainer.get(), "tall", {0, -15, 0});
    auto* sprite = tall->AddComponent<SpriteRenderer>();
    sprite->sprite = "white";
    sprite->drawMode = SpriteDrawMode::Sliced;
    sprite->size = {2, 30};
    area->autoContentAndVisibleLength = true;
    area->createAutoScrollBar = true;
    g->SetActive(true);
    Frames(1);
    EXPECT_NEAR(area->ContentLength(), 30 * 1.01f, 1e-3f) << "the renderers' extent with a margin of 1 %";
    EXPECT_NEAR(area->VisibleAreaLength(), 50, 1e-3f) << "from y 20 down to the screen's bottom at -30";
    EXPECT_FALSE(area->scrollBar->gameObject()->activeSelf()) << "nothing to scroll: no bar";
    // The arguments are added to the measured lengths: 30.3 + 40 = 70.3 of content and 50 - 20 =
    // 30 of window. The content is now the longer one, so the bar appears, with a thumb of 30 /
    // 70.3 * 30, about 12.8.
    area->CalculateContentAndVisibleLength(40, -20);
    EXPECT_TRUE(area->scrollBar->gameObject()->activeSelf());
    EXPECT_NEAR(area->scrollBar->thumbLength, 30.0f / 70.3f * 30, 1e-2f);
}

TEST_F(UIScrollableAreaTest, NoTimeNoRangeAndNoThumbDivideByNothing) {
    UIScrollableArea* area = Area(0, 100, true);
    // A frame of no time in the middle of a drag.
    DragBy(area, 4, 4);
    Frames(3);
    // Speed is distance over time, so a frame of zero length must not leave an infinity or NaN in
    // the velocity that later frames build on.
    clock().SetDelta(0);
    Frames(2);
    clock().SetDelta(1.0 / 60);
    EXPECT_TRUE(std::isfinite(area->SwipeCurrVelocity()));
    ScriptedInput().Release();
    Frames(2);
    ASSERT_TRUE(area->IsSwipeScrollingInProgress());
    // The range goes while it glides.
    area->contentLength = area->visibleAreaLength;
    Frames(5);
    EXPECT_TRUE(std::isfinite(area->Percent()));
    EXPECT_EQ(area->Percent(), 0);

    UIScrollbarExt* bar = area->scrollBar.get();
    bar->SetBarData(10, 0);
    EXPECT_EQ(bar->thumbLength, 0);
    // A negative length on top of an empty thumb is the worst case for the middle piece, whose
    // scale must still come out finite.
    bar->ResizeThumb(-0.5f);
    EXPECT_TRUE(std::isfinite(bar->center->transform()->localScale().y));
}

TEST_F(UIScrollableAreaTest, TheWheelScrollsOnlyWhileThePointerIsOverTheArea) {
    UIScrollableArea* area = Area(0, 40);
    const Vector2 inside = Screen(area->transform()->position() + Vector3{0, -5, 0});
    // No press is queued: the pointer only hovers, and hovering is what lets the wheel reach the
    // area. Each notch is 0.15 * 10 = 1.5 units, so -2 gives 3, and the later +1 brings it back to
    // 1.5.
    ScriptedInput().MoveTo(inside).Wheel(0, -2);
    Frames(3);
    EXPECT_NEAR(Offset(area), 3, 1e-4f) << "two notches towards the player move the view down: 0.15 of the window each";
    ScriptedInput().Wheel(0, 1);
    Frames(2);
    EXPECT_NEAR(Offset(area), 1.5f, 1e-4f);
    // World y -25 is far below the window, which ends at y 10.
    ScriptedInput().MoveTo(Screen({0, -25, 0})).Wheel(0, -2);
    Frames(3);
    EXPECT_NEAR(Offset(area), 1.5f, 1e-4f) << "not over it: nothing";
}

}  // namespace
