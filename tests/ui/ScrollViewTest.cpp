/*
 * Drives a ScrollView with mouse events and checks how its list follows, changes item and comes to
 * rest. View builds the list, then Press, MoveTo and Release each feed one event in screen pixels
 * and run one frame, so the view handles the events one at a time. Results are read from the x of
 * the item root, the scroll index and the number of rests reported through onScrollEnd.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PortraitScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "ui/ScrollView.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Value;
using engine::Vector2;
using engine::Vector3;

// Counts the view's messages by name.
class ScrollListener : public engine::Behaviour {
public:
    // Message names in order of arrival, which lets a case check the sequence as well as the
    // number.
    std::vector<std::string> heard;
    void Begin(const Value&) { heard.push_back("begin"); }
    void Scroll(const Value&) { heard.push_back("scroll"); }
    void End(const Value&) { heard.push_back("end"); }
    static void Reflect(engine::TypeBuilder<ScrollListener>& t) {
        t.Message("OnScrollBegin", &ScrollListener::Begin)
            .Message("OnScroll", &ScrollListener::Scroll)
            .Message("OnScrollEnd", &ScrollListener::End);
    }
};
ENGINE_REGISTER(ScrollListener, engine::Behaviour, "UITestScrollListener")

// A view filling a camera of 10 units' height on the 540 x 960 screen (96 pixels a
// unit), its items along x; frames of 0.01 s.
class ScrollViewTest : public ui_test::PortraitScreenTest {
protected:
    void SetUp() override {
        PortraitScreenTest::SetUp();
        clock().SetDelta(0.01);
        auto* camObject = new GameObject("cam");
        camObject->transform()->SetPosition({0, 0, -10});
        camObject->SetTag("MainCamera");
        camObject->AddComponent<engine::Camera>()->orthographicSize = 5;
    }
    void TearDown() override {
        // Several cases end with the button still down; the reset keeps that press from reaching
        // the next case.
        Input::Reset();
        PortraitScreenTest::TearDown();
    }

    ScrollView* View(const std::vector<float>& xs) {
        auto* go = new GameObject("view");
        // Inactive until the root, the items and the callback are in place, so the view starts
        // with its complete list.
        go->SetActive(false);
        go->AddComponent<engine::BoxCollider>()->SetSize({10, 10, 1});
        auto* root = new GameObject("root");
        root->transform()->SetParent(go->transform());
        view = go->AddComponent<ScrollView>();
        view->itemRoot = root;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            auto* item = new GameObject("item" + std::to_string(i));
            item->transform()->SetParent(root->transform());
            item->transform()->SetLocalPosition({xs[i], 0, 0});
            view->items.emplace_back(item);
        }
        view->onScrollEnd = [this](ScrollView*) { ++rests; };
        go->SetActive(true);
        Frames(1);
        // Rests reported while the view starts up are not counted.
        rests = 0;
        return view;
    }
    // World units to pixels for this camera: the origin is at (270, 480), and x = -0.5 gives 270 -
    // 48 = 222.
    static Vector2 Screen(Vector2 world) { return {270 + 96 * world.x, 480 + 96 * world.y}; }
    void Press(Vector2 world) {
        const Vector2 p = Screen(world);
        Input::FeedMouseButton(true, p.x, p.y);
        Frames(1);
    }
    void MoveTo(Vector2 world) {
        const Vector2 p = Screen(world);
        Input::FeedMouseMove(p.x, p.y);
        Frames(1);
    }
    void Release(Vector2 world) {
        const Vector2 p = Screen(world);
        Input::FeedMouseButton(false, p.x, p.y);
        Frames(1);
    }
    // The release is at the point of the last move, so it adds no distance of its own. Three
    // frames pass in all.
    void Drag(Vector2 to) {
        Press({0, 0});
        MoveTo(to);
        Release(to);
    }
    // The root moves against the scroll: an item placed at x is at rest when this is -x.
    float RootX() const { return view->itemRoot->transform()->localPosition().x; }

    ScrollView* view = nullptr;
    int rests = 0;
};

struct ReleaseCase {
    float drag;
    int index;
};

TEST_F(ScrollViewTest, AReleasePastAQuarterOfTheSpacingSettlesOnTheNeighbourElseOnTheItemItLeft) {
    // With a spacing of 1 the threshold is 0.25, so 0.3 goes on to item 1 and 0.2 falls back to
    // item 0.
    for (const ReleaseCase c : {ReleaseCase{-0.3f, 1}, ReleaseCase{-0.2f, 0}}) {
        SCOPED_TRACE(c.drag);
        View({0, 1});
        Drag({c.drag, 0});
        EXPECT_NEAR(RootX(), c.drag, 1e-4f) << "the list follows the finger";
        EXPECT_EQ(rests, 0);
        // 1.2 s is enough for either glide: 0.7 units take about 0.84 s and 0.2 units about 0.45
        // s.
        Frames(120);
        EXPECT_EQ(view->GetScrollIndex(), c.index);
        EXPECT_NEAR(RootX(), -c.index, 1e-5f);
        EXPECT_EQ(rests, 1);
        // The view is removed at once, so that the next row's drag does not meet two views at the
        // same place.
        engine::DestroyImmediate(view->gameObject());
    }
}

TEST_F(ScrollViewTest, TheGlideTakesTheSquareRootOfItsDistanceInSeconds) {
    View({0, 5.5f});
    // A quarter of 5.5 is 1.375, so a drag of 1.5 is enough to move on to the second item. The
    // root of 4 is 2 s, or 200 frames, which the two checks below enclose.
    Drag({-1.5f, 0});  // 4 units left to go
    Frames(197);       // the release frame plus 1.97 s
    EXPECT_EQ(rests, 0);
    Frames(4);
    EXPECT_EQ(rests, 1);
    EXPECT_NEAR(RootX(), -5.5f, 1e-5f);
}

TEST_F(ScrollViewTest, DraggingPastANeighbourStepsTheIndexAndRestsThereMidDrag) {
    View({0, 1, 2});
    auto* listener = (new GameObject("listener"))->AddComponent<ScrollListener>();
    view->targetObject = listener->gameObject();
    view->messageScrollBegin = "OnScrollBegin";
    view->messageScroll = "OnScroll";
    view->messageScrollEnd = "OnScrollEnd";
    Press({0, 0});
    MoveTo({-0.5f, 0});
    // The finger passes item 1 by 0.2, but that excess is dropped and the root is set to -1. The
    // next move is measured from the finger's last position, so 0.2 more leads to -1.2.
    MoveTo({-1.2f, 0});
    EXPECT_EQ(view->GetScrollIndex(), 1);
    EXPECT_EQ(rests, 1);
    EXPECT_NEAR(RootX(), -1, 1e-5f) << "the list rests exactly on the new item";
    MoveTo({-1.4f, 0});
    EXPECT_NEAR(RootX(), -1.2f, 1e-4f) << "and the drag goes on from there";
    // One begin and one end even after the further move: going on with the same press does not
    // announce a second scroll.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin", "scroll", "scroll", "end"}));
}

TEST_F(ScrollViewTest, BeforeTheFirstItemTheListMovesAtHalfTheFingersSpeed) {
    View({0, 1});
    Press({0, 0});
    MoveTo({0.4f, 0});
    EXPECT_NEAR(RootX(), 0.2f, 1e-4f);
}

TEST_F(ScrollViewTest, ADragSeventyDegreesOffTheAxisMovesNothing) {
    View({0, 1});
    const float a = 70 * 3.14159265f / 180;
    Press({0, 0});
    // The move still has about 0.17 units along the axis. A view that merely projected it would
    // shift the list, so the angle itself must rule the drag out.
    MoveTo({-0.5f * std::cos(a), 0.5f * std::sin(a)});
    EXPECT_EQ(RootX(), 0);
}

TEST_F(ScrollViewTest, ASingleItemRubberBandsAlongTheDefaultDirectionAndSettlesBack) {
    View({0});
    Press({0, 0});
    MoveTo({0.4f, 0});
    EXPECT_NEAR(RootX(), 0.2f, 1e-4f);
    // One item has no neighbour to give a spacing or a direction. Both sides count as beyond the
    // end: the finger goes 0.8 back and the root 0.4.
    MoveTo({-0.4f, 0});
    EXPECT_NEAR(RootX(), -0.2f, 1e-4f);
    Release({-0.4f, 0});
    Frames(100);
    EXPECT_EQ(view->GetScrollIndex(), 0);
    EXPECT_NEAR(RootX(), 0, 1e-5f);
    EXPECT_EQ(rests, 1);
}

TEST_F(ScrollViewTest, SetScrollIndexClampsToTheListAndAGlideEndsAtRest) {
    View({0, 1, 2});
    // A duration of 0 moves the list within the call, with no frame needed, and index 9 becomes
    // the last one, 2.
    view->SetScrollIndex(9, 0);
    EXPECT_EQ(view->GetScrollIndex(), 2);
    EXPECT_NEAR(RootX(), -2, 1e-5f);
    view->SetScrollIndex(-3, 0.5f);
    EXPECT_EQ(view->GetScrollIndex(), 0);
    // 0.5 s is 50 frames, and one more lets the glide finish. The immediate jump counts as a rest
    // too, hence two in all.
    Frames(51);
    EXPECT_NEAR(RootX(), 0, 1e-5f);
    EXPECT_EQ(rests, 2);
}

}  // namespace
