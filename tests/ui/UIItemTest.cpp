// The touch feel of toolkit items under a scripted pointer: the held-back press of
// nested items, the 9 mm grip of finger-tracking items, awaited "CoOn" handlers and
// the flag that drops other handlers meanwhile, the time-scale gate, the first-touch
// events and the simulated click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/TaskRunner.h"
#include "services/KELTAHelper.h"
#include "support/EngineFixture.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"
#include "ui/UIScrollableArea.h"

using namespace engine;

namespace {

// Plays scripted touches on toolkit items and compares two logs: the events an item raises itself,
// and the handlers it calls by name on a target object. Item builds an item wired to both, with
// handler names left for the test to set, and NestedButton puts one item inside another. Time
// moves 0.01 s a frame and lengths are converted between millimetres, pixels and units, so frame
// counts and distances in the tests follow from those constants. Both logs and several switches
// are static, so SetUp and TearDown reset them between tests.
std::vector<std::string> handled;

// Receives bound handlers: plain ones write "handler:item", the routine waits
// `holdFrames` frames first.
class HandlerTarget : public Behaviour {
public:
    // Static, so a test can set it before the routine starts without touching the component; SetUp
    // puts it back to 3 because the value outlives a test.
    static inline int holdFrames = 3;
    void OnClickPlain(const Value& item) { handled.push_back("plain:" + Name(item)); }
    // Runs up to the first yield at once, then goes on one loop step per resume. The two log
    // entries mark where the handler begins and ends, so a test can see which clicks fall in
    // between.
    Routine CoOnClickSlow(const Value& item) {
        handled.push_back("slow-start:" + Name(item));
        for (int i = 0; i < holdFrames; ++i) co_yield nullptr;
        handled.push_back("slow-end:" + Name(item));
    }
    // Items name their handlers by string, so a method must be listed here under the same text to
    // be found. A renamed method needs its string changed here and in the tests.
    static void Reflect(TypeBuilder<HandlerTarget>& t) {
        t.Message("OnClickPlain", &HandlerTarget::OnClickPlain).Message("CoOnClickSlow", &HandlerTarget::CoOnClickSlow);
    }

private:
    // The handler's argument is the item that sent it; "?" in a log entry means the argument was
    // no UIItem.
    static std::string Name(const Value& item) {
        auto* i = item.AsObjectOf<UIItem>();
        return i ? i->name() : "?";
    }
};
ENGINE_REGISTER(HandlerTarget, Behaviour, "UIItemTestHandlerTarget")

class AreaStandIn : public UIScrollableArea {
public:
    // Sets the scrolling flag directly, so the already-scrolling test needs no real drag.
    void SetMoving(bool value) { isMovingScroll = value; }
};

// A portrait screen of 720 x 1280 pixels at 160 dpi seen by a camera 10 units high:
// 128 pixels a unit, 1 mm is 6.3 pixels.
class UIItemTest : public testing_support::EngineTest {
protected:
    // An orthographic size of 5 shows 10 units of height, and 1280 / 10 = 128.
    static constexpr float kPixelsPerUnit = 128;
    static constexpr float kPixelsPerMm = 160 / 25.4f;

    void SetUp() override {
        EngineTest::SetUp();
        handled.clear();
        events.clear();
        HandlerTarget::holdFrames = 3;
        // Fixes the frame at 0.01 s; the hold-back test counts its 0.04 s and 0.05 s in these
        // frames.
        clock().SetDelta(0.01);
        auto* cam = new GameObject("cam");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;
        manager = (new GameObject("UIManager"))->AddComponent<UIManager>();
        target = (new GameObject("target"))->AddComponent<HandlerTarget>();
    }
    void TearDown() override {
        // The script, the time scale and the sender are set through static calls and would reach
        // into the next test. The sender also refers to a vector local to its test, which is gone
        // by now, so it has to be dropped before the base class tears down.
        ScriptedInput::ClearAll();
        Time::SetTimeScale(1);
        KELTAHelper::SetSender(nullptr);
        EngineTest::TearDown();
    }

    // An item of size (w, h) units at (x, y), its events recorded as "name:event".
    UIItem* Item(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr, float z = 0) {
        auto* g = new GameObject(name);
        // Kept inactive until the collider, target and flags are set, so the item first becomes
        // active fully configured.
        g->SetActive(false);
        if (parent) g->transform()->SetParent(parent->transform(), false);
        // Set after the parent and as a world position, so the given point means the same for
        // nested and free items.
        g->transform()->SetPosition({at.x, at.y, z});
        g->AddComponent<BoxCollider>()->SetSize({size.x, size.y, 0.1f});
        auto* item = g->AddComponent<UIItem>();
        item->sendMessageTarget = target->gameObject();
        item->sendMessageTargetComponent = target;
        item->isChildOfAnotherUIItem = parent != nullptr;
        // The name is captured by copy: the parameter is a reference, often to a temporary, while
        // the item keeps the callback long after this method returns.
        item->OnDown.Add([name] { events.push_back(name + ":down"); });
        item->OnUp.Add([name] { events.push_back(name + ":up"); });
        item->OnClick.Add([name] { events.push_back(name + ":click"); });
        item->OnRelease.Add([name] { events.push_back(name + ":release"); });
        g->SetActive(true);
        return item;
    }
    // A scroll area's background item with a button nested in it.
    UIItem* NestedButton() {
        UIItem* background = Item("area", {0, 0}, {6, 8});
        // Lets the background take part in presses that land on its child, which is why the nested
        // tests see events from "area" as well.
        background->registerPressFromChildren = true;
        // At z -0.5 the button lies nearer the camera at z -10 than its background does, so a ray
        // through the middle meets the button first.
        return Item("button", {0, 0}, {2, 1}, background->gameObject(), -0.5f);
    }
    // Screen pixels of a world point.
    static Vector2 Px(float x, float y) { return {360 + x * kPixelsPerUnit, 640 + y * kPixelsPerUnit}; }
    // Keeps the entries that start with the prefix, in their order. It allows one item to be
    // checked without fixing how its events interleave with those of another.
    static std::vector<std::string> Only(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    // Static because the recording callbacks capture just a name and Only is itself static.
    static inline std::vector<std::string> events;
    UIManager* manager = nullptr;
    HandlerTarget* target = nullptr;
};

TEST_F(UIItemTest, AQuickTapOnANestedButtonFiresUpClickAndReleaseButNoDown) {
    NestedButton();
    ScriptedInput().Tap(Px(0, 0));
    // Three frames are 0.03 s, less than the hold-back time, so the finger is up again before the
    // button's down was due.
    Frames(3);
    EXPECT_EQ(Only("button"), (std::vector<std::string>{"button:up", "button:click", "button:release"}));
    EXPECT_EQ(Only("area"), (std::vector<std::string>{"area:down", "area:up", "area:release"}))
        << "the background takes the forwarded press at once, and no click";
}

TEST_F(UIItemTest, ANestedButtonPressesOnlyOnceTheFingerRestsWithinAMillimetreForAFiftiethOfASecond) {
    UIItem* button = NestedButton();
    ScriptedInput().Press(Px(0, 0));
    Frames(1);
    EXPECT_TRUE(button->IsPressed()) << "held back: pressed without its down yet";
    EXPECT_TRUE(Only("button").empty());
    // Five frames have run since the press was scripted. The press frame starts the count, so four
    // frames of rest, 0.04 s, have passed, and the sixth frame brings the 0.05 s.
    Frames(4);
    EXPECT_TRUE(Only("button").empty()) << "0.04 s still";
    Frames(1);
    EXPECT_EQ(Only("button"), (std::vector<std::string>{"button:down"})) << "0.05 s within 1 mm";

    // Clearing the log leaves just what the release adds.
    events.clear();
    ScriptedInput().Release();
    Frames(1);
    EXPECT_EQ(Only("button"), (std::vector<std::string>{"button:up", "button:click", "button:release"}));
}

TEST_F(UIItemTest, AFingerOneMillimetreAwayRestartsTheTimerEveryFrameSoASwipeNeverShowsTheButtonPressed) {
    UIItem* button = NestedButton();
    const Vector2 from = Px(0, 0);
    ScriptedInput script;
    script.Press(from);
    // Creeping off and then resting 1.2 mm from the press point: never still enough.
    for (int i = 1; i <= 20; ++i) script.MoveTo({from.x, from.y + std::min(i, 3) * 0.4f * kPixelsPerMm});
    // One frame for the press and one for each of the 20 moves. The finger goes 0.4, 0.8 and 1.2
    // mm off and stays there, so even though 0.2 s pass, far more than the hold-back time, the
    // timer stands at 0.
    Frames(21);
    EXPECT_TRUE(Only("button").empty());
    EXPECT_FLOAT_EQ(button->StationarySec(), 0);

    // The area takes the touch over: the button gives up its press, no click at the end.
    manager->OverrideClearAllChildrenPresses(button->ParentUIItem());
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(manager->PressedItem(), button->ParentUIItem()) << "the touch goes up to the background";
    // The area's down and the button's up from the override are already logged; without this they
    // would mix with what the release causes.
    events.clear();
    ScriptedInput().Release();
    Frames(1);
    EXPECT_EQ(Only("button"), std::vector<std::string>{}) << "its up came with the override, so nothing now";
    EXPECT_EQ(Only("area"), (std::vector<std::string>{"area:up", "area:click", "area:release"}))
        << "the background ends the touch it took";
}

TEST_F(UIItemTest, ATrackingButtonKeepsItsPressNineMillimetresBeyondItsEdgesAndPressesAgainWhenTheFingerReturns) {
    UIItem* button = Item("button", {0, 0}, {2, 1});
    // Turns on finger tracking, which brings both the grown collider and the second down on
    // return.
    button->isHoverEnabled = true;
    auto* box = button->gameObject()->GetComponent<BoxCollider>();
    // 9 mm are about 56.7 pixels, or 0.443 units, so the 2 x 1 box grows to about 2.886 x 1.886.
    const float nineMm = 9 * kPixelsPerMm / kPixelsPerUnit;
    const float edge = 1 * kPixelsPerUnit;  // half the width, in pixels

    ScriptedInput().Press(Px(0, 0));
    Frames(1);
    testing_support::ExpectVector(box->size(), {2 + 2 * nineMm, 1 + 2 * nineMm, 0.1f}, "grown 9 mm on every side", 1e-3f);
    // Minus z points at the camera, so the grown box also comes before neighbours at the same
    // depth.
    testing_support::ExpectVector(box->center(), {0, 0, -0.1f}, "nearer the camera");
    EXPECT_EQ(button->downColliderSize(), box->size());

    // The grown edge lies at 360 + 128 + 56.7 = 544.7 pixels. This point is at about 538.4 and
    // still on it; the one 10 mm out is at about 551 and off it.
    ScriptedInput().MoveTo({360 + edge + 8 * kPixelsPerMm, 640});
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"button:down"})) << "8 mm beyond the edge: still held";

    ScriptedInput().MoveTo({360 + edge + 10 * kPixelsPerMm, 640});
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"button:down", "button:up"})) << "10 mm beyond: up";
    EXPECT_EQ(manager->PressedItem(), button) << "it keeps the touch";
    // The size must stay grown while the touch is kept, or the finger would have to come back
    // further than it left to press again.
    EXPECT_EQ(box->size(), button->downColliderSize()) << "and its grown collider";

    ScriptedInput().MoveTo(Px(0.5f, 0));
    Frames(1);
    EXPECT_EQ(events.back(), "button:down") << "back on it";
    // The move and the release take a frame each, so the up for leaving comes first and the
    // release finds the item already unpressed.
    ScriptedInput().MoveTo({360 + edge + 10 * kPixelsPerMm, 640}).Release();
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"button:down", "button:up", "button:down", "button:up",
                                                "button:release"}))
        << "released outside: no click";
    testing_support::ExpectVector(box->size(), {2, 1, 0.1f}, "restored at the end");
    testing_support::ExpectVector(box->center(), {0, 0, 0}, "restored at the end");
}

TEST_F(UIItemTest, WhileACoOnHandlerRunsOtherHandlersAreDroppedButTheirEventsStillFireAndTheBackKeyPollIsMute) {
    HandlerTarget::holdFrames = 2;  // to the frame of the second tap's release
    UIItem* slow = Item("slow", {-2, 0}, {1, 1});
    slow->sendMessageOnClickMethodName = "CoOnClickSlow";
    UIItem* plain = Item("plain", {2, 0}, {1, 1});
    plain->sendMessageOnClickMethodName = "OnClickPlain";
    int inputUpdates = 0;
    // The event is static and the callback refers to a local counter, so the token must be handed
    // back before the test ends.
    const int token = UIManager::OnInputUpdate.Add([&] { ++inputUpdates; });

    ScriptedInput().Tap(Px(-2, 0));
    // A tap is a press frame and a release frame; the click, and with it the routine's start,
    // falls in the second.
    Frames(2);
    EXPECT_EQ(handled, (std::vector<std::string>{"slow-start:slow"}));
    EXPECT_TRUE(UIItem::IsExcuteButton());
    // Counts from here, so the check below covers exactly the two frames of the second tap.
    inputUpdates = 0;
    ScriptedInput().Tap(Px(2, 0));
    Frames(2);
    EXPECT_EQ(handled, (std::vector<std::string>{"slow-start:slow", "slow-end:slow"})) << "the plain handler was dropped";
    // Events raised by the item itself do not depend on the flag; just the handler called by name
    // is dropped.
    EXPECT_EQ(Only("plain"), (std::vector<std::string>{"plain:down", "plain:up", "plain:click", "plain:release"}));
    EXPECT_LT(inputUpdates, 2) << "no input update while the handler ran";

    // The routine ended in the frame of the second tap's release; one more frame passes before the
    // flag is expected down.
    Frames(1);
    EXPECT_FALSE(UIItem::IsExcuteButton());
    ScriptedInput().Tap(Px(2, 0));
    Frames(2);
    EXPECT_EQ(handled.back(), "plain:plain") << "taken again once it ended";
    EXPECT_GT(inputUpdates, 0);
    UIManager::OnInputUpdate.Remove(token);
}

TEST_F(UIItemTest, ACoOnHandlerCutShortStillLetsTheOtherButtonsGo) {
    // Far more frames than the test runs, so the routine cannot end by itself and clear the flag.
    HandlerTarget::holdFrames = 1000;
    UIItem* slow = Item("slow", {0, 0}, {1, 1});
    slow->sendMessageOnClickMethodName = "CoOnClickSlow";

    slow->SimulateClick();
    // Needed as a precondition: if the flag had never gone up, finding it down later would prove
    // nothing.
    ASSERT_TRUE(UIItem::IsExcuteButton());
    Destroy(target->gameObject());
    // Destroy is deferred, so frames must run before the target is gone and the wait on it can
    // end.
    Frames(2);
    EXPECT_FALSE(UIItem::IsExcuteButton()) << "its target destroyed";

    // The fixture's target was destroyed above, so both the object and the component on the item
    // have to be replaced before the second round.
    target = (new GameObject("target2"))->AddComponent<HandlerTarget>();
    slow->sendMessageTarget = target->gameObject();
    slow->sendMessageTargetComponent = target;
    slow->SimulateClick();
    ASSERT_TRUE(UIItem::IsExcuteButton());
    // No frame runs between Stop and the check: stopping has to clear the flag itself, not wait
    // for a later update.
    TaskRunner::Instance()->Stop();
    EXPECT_FALSE(UIItem::IsExcuteButton()) << "the waiting dispatch stopped";
}

TEST_F(UIItemTest, ACoOnNameWithoutItsRoutineIsLoggedAndDropped) {
    LogCapture log;
    UIItem* button = Item("button", {0, 0}, {1, 1});
    button->sendMessageOnClickMethodName = "CoOnClickMissing";
    button->SimulateClick();
    EXPECT_TRUE(log.Contains("UIItem 'button' : no routine CoOnClickMissing"));
    // A flag left up by the failed lookup would drop the handlers of other items from then on.
    EXPECT_FALSE(UIItem::IsExcuteButton());
}

TEST_F(UIItemTest, AtTimeScaleZeroNoItemHearsAnything) {
    Item("button", {0, 0}, {1, 1})->sendMessageOnClickMethodName = "OnClickPlain";
    Time::SetTimeScale(0);
    // The tap's frames are still played at time scale 0, so the silence comes from the gate and
    // not from a missing touch.
    ScriptedInput().Tap(Px(0, 0));
    Frames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(handled.empty());
}

TEST_F(UIItemTest, FirstTouchAndFirstPressOnAnItemAreLoggedOnceEach) {
    std::vector<std::string> sent;
    KELTAHelper::SetSender([&](const std::string& q) { sent.push_back(q); });
    Item("button", {0, 0}, {1, 1});
    // The name is matched together with the "&" behind it, so an event whose name merely begins
    // the same way is not counted.
    auto count = [&](const std::string& name) {
        return std::count_if(sent.begin(), sent.end(),
                             [&](const std::string& q) { return q.find("&e=" + name + "&") != std::string::npos; });
    };
    // The item reaches half a unit from the origin, so a tap at (3, 3) misses it: a touch, but no
    // press on an item.
    ScriptedInput().Tap(Px(3, 3));
    Frames(3);
    EXPECT_EQ(count("firstTouchTime"), 1);
    EXPECT_EQ(count("firstPressingUIItemTime"), 0) << "nothing was under the finger";
    // Two taps of two frames with a two-frame wait take six frames, and eight are run. The second
    // tap on the item must not add to either count.
    ScriptedInput().Tap(Px(0, 0)).Wait(2).Tap(Px(0, 0));
    Frames(8);
    EXPECT_EQ(count("firstTouchTime"), 1);
    EXPECT_EQ(count("firstPressingUIItemTime"), 1);
}

TEST_F(UIItemTest, ASimulatedClickGivesEveryEventAndHandlerInOrderAndLeavesTheItemUnpressed) {
    UIItem* button = Item("button", {0, 0}, {2, 1});
    button->isHoverEnabled = true;
    button->sendMessageOnClickMethodName = "OnClickPlain";
    // No frames are run afterwards, so the events, the handler and the collider's return to its
    // size must all happen within this call.
    button->SimulateClick();
    EXPECT_EQ(events, (std::vector<std::string>{"button:down", "button:up", "button:click", "button:release"}));
    EXPECT_EQ(handled, (std::vector<std::string>{"plain:button"}));
    EXPECT_FALSE(button->IsPressed());
    testing_support::ExpectVector(button->gameObject()->GetComponent<BoxCollider>()->size(), {2, 1, 0.1f},
                                  "the collider is back to its size");
}

TEST_F(UIItemTest, OnlyAnotherDraggedAreaCountsAsAlreadyScrolling) {
    auto* a = (new GameObject("a"))->AddComponent<AreaStandIn>();
    auto* b = (new GameObject("b"))->AddComponent<AreaStandIn>();
    UIManager::RegisterScrollableArea(a);
    // The same area is registered twice on purpose. A single UnRegisterScrollableArea must still
    // remove it, or b would go on seeing a's drag below.
    UIManager::RegisterScrollableArea(a);
    UIManager::RegisterScrollableArea(b);
    a->SetMoving(true);
    EXPECT_FALSE(UIManager::IsalreadyScrolling(a)) << "its own drag does not count";
    EXPECT_TRUE(UIManager::IsalreadyScrolling(b));
    UIManager::UnRegisterScrollableArea(a);
    // The flag on a is still set; the answer changes because a is no longer registered.
    EXPECT_FALSE(UIManager::IsalreadyScrolling(b));
    UIManager::UnRegisterScrollableArea(b);
}

TEST_F(UIItemTest, WithoutAMainCameraButtonsDoNotGrowAndTheManagerSaysWhy) {
    Destroy(GameObject::Find("UIManager"));
    // Removed at once, so that no main camera can be found when the second manager is made; the
    // first manager goes during the frame that follows.
    DestroyImmediate(GameObject::Find("cam"));
    Frames(1);
    // Has to exist before the new manager, since no frame runs between making it and looking for
    // its message.
    LogCapture log;
    (new GameObject("UIManager2"))->AddComponent<UIManager>();
    EXPECT_TRUE(log.Contains("buttonExpandThreshold is 0"));
    EXPECT_EQ(UIManager::buttonExpandThreshold, 0);

    UIItem* button = Item("button", {0, 0}, {2, 1});
    button->isHoverEnabled = true;
    // Called directly because there is no camera left to cast a touch through.
    button->DownUIItem(true);
    testing_support::ExpectVector(button->gameObject()->GetComponent<BoxCollider>()->size(), {2, 1, 0.1f},
                                  "no growth, never a shrink");
}

}  // namespace
