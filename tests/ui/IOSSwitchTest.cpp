/*
 * Checks the sliding switch: which drags throw it, how a press, a slide and the front plate's
 * scaling overlap, and how taps and drags stay apart. Make builds a full switch from sprites, a
 * collider and a UIItem on the knob. The tests feed the pointer through Input but call Press and
 * Release on the item themselves, so the switch learns of the press from the item and of the
 * finger's movement from Input. Frames of 0.01 s turn animation times into frame counts.
 */
#include <gtest/gtest.h>

#include "PortraitScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "ui/IOSSwitch.h"
#include "ui/UIItem.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

// Switches of a 2 x 0.6 back plate and a 1 x 0.5 knob (so the knob rests 0.9 from
// the centre and slides to 0.2 past it), seen by a camera of 100 pixels a unit on the
// 540 x 960 screen; frames of 0.01 s.
class IOSSwitchTest : public ui_test::PortraitScreenTest {
protected:
    void SetUp() override {
        PortraitScreenTest::SetUp();
        clock().SetDelta(0.01);
        engine::SpriteCollection::UnloadAll();
        auto* c = engine::SpriteCollection::Create("switch-test");
        auto white = [](engine::Image& i) { i.Fill(engine::Color::white()); };
        c->Add("plate", 200, 60, white);
        c->Add("front", 180, 50, white);
        // At 100 pixels a unit the knob is 1 x 0.5. The border lets it be stretched as a sliced
        // sprite, which the pressed knob needs when it widens from 100 to 120.
        c->Add("knob", 100, 50, white)->border = {20, 20, 20, 20};
        auto* camObject = new GameObject("cam");
        camObject->transform()->SetPosition({0, 0, -10});
        camera = camObject->AddComponent<engine::Camera>();
        // Half the view's height: 9.6 units over 960 pixels give the 100 pixels a unit that
        // PointerAt counts on.
        camera->orthographicSize = 4.8f;
    }
    void TearDown() override {
        // The tests may leave the button held down, so the input state is cleared before the next
        // one.
        Input::Reset();
        engine::SpriteCollection::UnloadAll();
        PortraitScreenTest::TearDown();
    }

    // The name serves both for the object and for its sprite in the switch-test collection, so it
    // must be one of those added in SetUp.
    SpriteRenderer* Sprite(GameObject* parent, const char* name, Vector3 at) {
        auto* go = new GameObject(name);
        go->transform()->SetParent(parent->transform());
        go->transform()->SetLocalPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite("switch-test", name);
        return r;
    }
    IOSSwitch* Make(bool tapSwitches = false, float y = 0) {
        auto* go = new GameObject("switch");
        go->transform()->SetPosition({0, y, 0});
        // Inactive while the parts are built and wired up, so the switch has its plates, knob,
        // item and camera when it is activated.
        go->SetActive(false);
        SpriteRenderer* back = Sprite(go, "plate", {0, 0, 0.2f});
        SpriteRenderer* front = Sprite(go, "front", {0, 0, 0.1f});
        SpriteRenderer* knob = Sprite(go, "knob", {-0.9f, 0, 0});
        knob->drawMode = engine::SpriteDrawMode::Sliced;
        knob->size = {1, 0.5f};
        // Anchored by its left edge at -0.9, the knob covers -0.9 to 0.1 and keeps 0.1 clear of
        // the plate's edge at -1. When on, it hangs by its right edge at 0.9 instead.
        knob->SetAnchor(engine::SpriteAnchor::MiddleLeft);
        knob->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({1, 0.5f, 0.1f});
        auto* item = knob->gameObject()->AddComponent<UIItem>();
        // The item always gets its target, but without a method name a tap doesn't reach Switch,
        // so drags can be tested by themselves.
        item->sendMessageTarget = go;
        if (tapSwitches) item->sendMessageOnClickMethodName = "Switch";
        auto* s = go->AddComponent<IOSSwitch>();
        s->bgBack = back;
        s->bgFront = front;
        s->handler = knob;
        s->uiItem = item;
        s->cam = camera;
        go->SetActive(true);
        Frames(1);
        return s;
    }
    static UIItem* Knob(IOSSwitch* s) { return s->handler->GetComponent<UIItem>(); }
    static float KnobX(IOSSwitch* s) { return s->handler->transform()->localPosition().x; }
    // The centre of the switch is at pixel 270 across, so x = 0.5 is pixel 320.
    static void PointerAt(float x) { Input::FeedMouseMove(270 + 100 * x, 480); }
    // Presses the knob with the pointer at from, then moves it to to.
    void PressAndDrag(IOSSwitch* s, float from, float to) {
        // The pointer is at the start point before Press is called, and a frame passes before it
        // moves, so the drag's length is to - from.
        Input::FeedMouseButton(true, 270 + 100 * from, 480);
        Knob(s)->Press();
        Frames(1);
        PointerAt(to);
        Frames(1);
    }

    engine::Camera* camera = nullptr;
};

struct DragCase {
    float from, to;
    bool on;
};

TEST_F(IOSSwitchTest, ADragOfMoreThanThreeTenthsThrowsTheSwitchToTheFingersSide) {
    // Two things decide: the drag must be longer than 0.3, and the finger's side of the centre
    // then gives the state. In the last case the finger moves right by 0.31 but ends at -0.19, so
    // the switch is thrown to off, where it already was.
    const DragCase cases[] = {
        {0.1f, 0.3999f, false},  // 0.30: nothing
        {0.1f, 0.41f, true},     // 0.31 and right of the centre
        {-0.5f, -0.19f, false},  // 0.31 but left of it
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.to);
        IOSSwitch* s = Make();
        PressAndDrag(s, c.from, c.to);
        EXPECT_EQ(s->IsOn(), c.on);
        Knob(s)->Release();
        Input::FeedMouseButton(false, 0, 0);
        // 0.6 s, long enough for the slide and the knob's shrinking to end before the resting
        // place is checked.
        Frames(60);
        EXPECT_EQ(s->IsOn(), c.on);
        EXPECT_NEAR(KnobX(s), c.on ? 0.9f : -0.9f, 1e-5f);
        EXPECT_EQ(s->handler->anchor(), c.on ? engine::SpriteAnchor::MiddleRight : engine::SpriteAnchor::MiddleLeft);
        // The next case puts its switch in the same place under the same pointer, so this one has
        // to be gone first.
        engine::DestroyImmediate(s->gameObject());
    }
}

TEST_F(IOSSwitchTest, AThrowBackDuringTheSlideWaitsUntilTheSlideHasEnded) {
    IOSSwitch* s = Make();
    PressAndDrag(s, 0.1f, 0.5f);
    ASSERT_TRUE(s->IsOn());
    // From 0.5 to -0.4 is long enough and left of the centre, so only the running slide holds the
    // throw back.
    PointerAt(-0.4f);
    Frames(5);
    EXPECT_TRUE(s->IsOn()) << "the slide is still under way";
    EXPECT_NEAR(s->handler->dimensions().x, 120, 1e-3f) << "the held knob is wide";
    Frames(20);
    EXPECT_FALSE(s->IsOn()) << "the finger, still left, throws it back once the slide is over";
}

TEST_F(IOSSwitchTest, APressAndReleaseWithoutAMoveKeepsTheStateWhileTheFrontPlateShrinksAndGrowsBack) {
    IOSSwitch* s = Make();
    Input::FeedMouseButton(true, 270, 480);
    Knob(s)->Press();
    // One frame more than the 0.3 s the plate takes to shrink, so that it has reached zero
    // exactly.
    Frames(31);
    EXPECT_EQ(s->bgFront->transform()->localScale(), Vector3::zero());
    Knob(s)->Release();
    Input::FeedMouseButton(false, 270, 480);
    Frames(31);
    EXPECT_FALSE(s->IsOn());
    // 0.31 s after the release the knob is still narrowing, since that takes 0.4 s; the ten frames
    // that follow carry it past the end.
    EXPECT_GT(s->handler->dimensions().x, 100);
    Frames(10);
    EXPECT_EQ(s->bgFront->transform()->localScale(), Vector3::one());
    EXPECT_NEAR(s->handler->dimensions().x, 100, 1e-3f) << "the knob shrinks back over 0.4 s";
}

TEST_F(IOSSwitchTest, ATapOnTheKnobSwitchesButTheReleaseOfADragDoesNotAlso) {
    IOSSwitch* s = Make(true);
    Knob(s)->Press();
    Knob(s)->Release();
    EXPECT_TRUE(s->IsOn());
    // Lets the slide begun by the tap finish, because a throw waits for a running slide.
    Frames(30);

    // 0.4 to the left, ending left of the centre, throws the switch off. A tap sent by the release
    // as well would call Switch and turn it on again.
    PressAndDrag(s, -0.1f, -0.5f);
    EXPECT_FALSE(s->IsOn());
    Knob(s)->Release();
    EXPECT_FALSE(s->IsOn()) << "the drag's release sends no tap";
    EXPECT_EQ(Knob(s)->sendMessageTarget.get(), s->gameObject()) << "later taps reach the switch again";
}

TEST_F(IOSSwitchTest, APressWhoseReleaseNeverComesEndsWhenTheFingerIsUp) {
    IOSSwitch* s = Make();
    PressAndDrag(s, 0.1f, 0.2f);
    // The finger lifts somewhere the knob's item no longer hears.
    Input::FeedMouseButton(false, 270 + 100 * 0.2f, 480);
    Frames(1);
    // Release was never called on the item; the button being up is enough to end the press by the
    // next frame.
    EXPECT_FALSE(s->IsPressed());
    // 0.8 from where the press began and right of the centre, which would throw the switch if the
    // press still counted.
    PointerAt(0.9f);
    Frames(2);
    EXPECT_FALSE(s->IsOn()) << "a pointer moving with no button held throws nothing";
}

TEST_F(IOSSwitchTest, InitWithOnStateShowsTheKnobAtItsEndAtOnceAndTheFrontPlateShrinksOverThreeTenths) {
    IOSSwitch* s = Make();
    s->InitWithOnState(true);
    EXPECT_TRUE(s->IsOn());
    EXPECT_NEAR(KnobX(s), 0.9f, 1e-5f);
    EXPECT_EQ(s->handler->anchor(), engine::SpriteAnchor::MiddleRight);
    // 0.15 s is halfway through the plate's 0.3 s, so its scale is between 1 and 0; the 16 frames
    // after that end it.
    Frames(15);
    const float half = s->bgFront->transform()->localScale().x;
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1);
    Frames(16);
    EXPECT_EQ(s->bgFront->transform()->localScale().x, 0);
}

TEST_F(IOSSwitchTest, SettingOneSwitchLeavesAnothersSlideRunning) {
    // The two stand at different heights, each with a tween id of its own; setting one must not
    // complete the tweens of the other.
    IOSSwitch* sliding = Make(false, 2);
    IOSSwitch* other = Make(false, -2);
    sliding->IsOn(true);
    Frames(5);
    other->InitWithOnState(true);
    EXPECT_LT(KnobX(sliding), 0.9f) << "its slide was not completed";
    EXPECT_TRUE(engine::Tween::IsTweening(engine::TweenId(sliding->TweenId())));
    Frames(20);
    EXPECT_NEAR(KnobX(sliding), 0.9f, 1e-5f);
}

TEST_F(IOSSwitchTest, AnOverlaySwitchWithoutAnOverlayCameraSaysSoAndStaysStill) {
    engine::LogCapture log;
    IOSSwitch* s = Make();
    // Taken away after Make has activated the switch, so the drag is the first to need the overlay
    // camera. 0.1 to 0.6 would otherwise throw the switch on.
    s->cam = nullptr;
    s->useOnOverlay = true;
    PressAndDrag(s, 0.1f, 0.6f);
    EXPECT_TRUE(log.Contains("You_don't_have_Overlay_Camera."));
    EXPECT_FALSE(s->IsOn()) << "without a camera the finger can't throw it";
}

}  // namespace
