/*
 * Drives InputManager with scripted touches and keys and checks which of its static events are
 * raised, in what order and at what position. The fixture subscribes one recorder to each of five
 * events and writes the calls as short texts into a single list, so order across events can be
 * compared directly. Time advances 0.1 s per frame, which turns the frame numbers in the escape
 * tests into tenths of a second. The last test covers InputEvent by itself, without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/Time.h"
#include "framework/InputManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Coordinates are cut to whole numbers, so the recorded texts can be compared exactly without
// float digits.
std::string Text(const char* kind, Vector3 p) {
    return std::string(kind) + "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
}

class InputManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        clock().SetDelta(0.1);
        manager = (new GameObject("input"))->AddComponent<InputManager>();
        // The ids are stored in the order of subscription, and TearDown removes them by the same
        // index; a new handler has to be added in both places. The events are static and the
        // lambdas hold the fixture, so none may stay subscribed after the test.
        ids = {InputManager::onMouseDown.Add([this](Vector3 p) { events.push_back(Text("down", p)); }),
               InputManager::onMouseUp.Add([this](Vector3 p) { events.push_back(Text("up", p)); }),
               InputManager::onMousePress.Add([this](Vector3 p) { events.push_back(Text("press", p)); }),
               InputManager::onMouseDrag.Add([this](Vector3 p) { events.push_back(Text("drag", p)); }),
               InputManager::onEscape.Add([this] { events.push_back("escape"); })};
    }
    void TearDown() override {
        InputManager::onMouseDown.Remove(ids[0]);
        InputManager::onMouseUp.Remove(ids[1]);
        InputManager::onMousePress.Remove(ids[2]);
        InputManager::onMouseDrag.Remove(ids[3]);
        InputManager::onEscape.Remove(ids[4]);
        Time::SetTimeScale(1);
        ScriptedInput::ClearAll();
        EngineTest::TearDown();
    }
    int Escapes() const { return static_cast<int>(std::count(events.begin(), events.end(), "escape")); }

    InputManager* manager = nullptr;
    std::vector<int> ids;
    std::vector<std::string> events;
};

TEST_F(InputManagerTest, TouchBecomesDownPressDragAndUp) {
    ScriptedInput script;
    script.AtFrame(2).Press(10, 20).MoveTo(15, 20).Wait(1).Release(15, 20);
    Frames(script.lastFrame() + 1);
    // Within a frame the press comes before the drag, and a drag is raised only when the pointer
    // has moved. The frame of the release raises "up" without another press.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "down(10,20)", "press(10,20)", "drag(10,20)",  // the pointer came from elsewhere
                          "press(10,20)", "drag(15,20)",                 // moved
                          "press(15,20)",                                // held still
                          "up(15,20)",
                      }));
    EXPECT_FALSE(manager->buttonDown);
    EXPECT_EQ(manager->mousePosition, (Vector3{15, 20, 0}));
}

TEST_F(InputManagerTest, TapWithinOneFrameGivesDownThenUp) {
    // The script object is a temporary and is gone after this statement, yet its steps still play.
    // That is why TearDown has to clear scripted input separately.
    ScriptedInput().AtFrame(2).Tap(5, 5);
    Frames(4);
    // The ends of the list are checked, which leaves room for press or drag events between them.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), "down(5,5)");
    EXPECT_EQ(events.back(), "up(5,5)");
}

TEST_F(InputManagerTest, EscapeIsAcceptedAtMostOncePer0Point6SecondsOfGameTime) {
    const struct {
        int secondReleaseFrame;
        int escapes;
    } cases[] = {{15, 1}, {17, 2}};  // 0.5 s and 0.7 s after the first at 1.0 s
    for (const auto& c : cases) {
        events.clear();
        // The second case runs in the same world, so the time of the escape accepted in the first
        // is cleared before it can interfere.
        manager->timeEscape = 0;
        // Script frames are absolute, so the steps are offset by the frames already run. A key
        // pressed at base + 9 is released at base + 10, which is 1.0 s after the start.
        const int base = engine->framesRun();
        ScriptedInput().AtFrame(base + 9).PressKey(KeyCode::Escape);
        ScriptedInput().AtFrame(base + c.secondReleaseFrame - 1).PressKey(KeyCode::Escape);
        const float start = Time::time();
        Frames(20);
        EXPECT_EQ(Escapes(), c.escapes) << "second release at frame " << c.secondReleaseFrame;
        // An accepted escape moves timeEscape and a refused one leaves it alone: 1.7 s when the
        // second passes, 1.0 s when it is dropped.
        EXPECT_NEAR(manager->timeEscape - start, c.escapes == 2 ? 1.7f : 1.0f, 1e-3f);
    }
}

TEST_F(InputManagerTest, AnEscapeRightAfterAResetIsDropped) {
    // One second goes by first, so it is the reset and not the start of the game that blocks the
    // key. The three frames after it cover 0.3 s, inside the 0.6 s limit.
    Frames(10);
    manager->ResetAndroidEscapeKeyState();
    EXPECT_NEAR(manager->timeEscape, Time::time(), 1e-6f);
    ScriptedInput().PressKey(KeyCode::Escape);
    Frames(3);
    EXPECT_EQ(Escapes(), 0);
}

TEST_F(InputManagerTest, NothingIsRaisedWhilePaused) {
    // Game time moves past the escape limit before the pause, so the limit cannot be the reason
    // the key is ignored.
    Frames(10);
    Time::SetTimeScale(0);
    ScriptedInput script;
    script.Press(1, 1).MoveTo(5, 5).Release(5, 5).PressKey(KeyCode::Escape);
    Frames(6);
    EXPECT_TRUE(events.empty());
}

TEST(InputEventTest, HandlersAreRemovedByTheirIdAndMayRemoveThemselvesWhileRaised) {
    InputEvent<int> event;
    std::vector<std::string> calls;
    // Add returns the id after the lambda has been built, so the lambda takes the variable by
    // reference and finds the final value when it runs.
    int selfId = 0;
    selfId = event.Add([&](int v) {
        calls.push_back("self" + std::to_string(v));
        event.Remove(selfId);
    });
    const int other = event.Add([&](int v) { calls.push_back("other" + std::to_string(v)); });
    event.Invoke(1);
    event.Invoke(2);
    event.Remove(other);
    event.Invoke(3);
    // "other1" shows that a handler removing itself during the first call does not make the event
    // skip the one after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "other1", "other2"}));
    EXPECT_TRUE(event.empty());
    EXPECT_EQ(event.Add({}), 0) << "an empty handler is not added";
}

}  // namespace
