/*
 * Feeds mouse, key and quit events into the static Input class and checks what game code sees of
 * them frame by frame. Fed button, move and key events wait until a frame latches them; a probe
 * behaviour then reads Input inside Update and appends what it saw to vectors that the tests
 * compare with a full expected history. ScriptedInput drives the same path from a timeline of
 * frame numbers. Because Input is static, its state would pass from one test to the next, so the
 * fixture resets it before each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// What touch 0 looked like in one frame; "none" when no touch was down.
struct Seen {
    // The phase is kept as text so that "none" can stand beside the real phase names.
    std::string phase;
    Vector2 position;
    Vector2 delta;
    bool operator==(const Seen&) const = default;
};

// Lets gtest print a readable touch on failure. It has to stay in the namespace of Seen to be
// found there.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << s.phase << " at (" << s.position.x << "," << s.position.y << ") delta (" << s.delta.x << ","
              << s.delta.y << ")";
}

Seen TouchNow() {
    // Asking for a touch that is not there logs an error, so the count is checked first.
    if (Input::touchCount() == 0) return {"none", {}, {}};
    Touch t = Input::GetTouch(0);
    return {TouchPhaseName(t.phase), t.position, t.deltaPosition};
}

// Mouse button and key edges of one frame, as "down held up" flags.
std::string ButtonNow() {
    // A press frame reads "DH-" and a release frame "--U": the button no longer counts as held in
    // the frame that reports its release. The first flag is made a std::string because + cannot
    // join two literals.
    return std::string(Input::GetMouseButtonDown(0) ? "D" : "-") + (Input::GetMouseButton(0) ? "H" : "-") +
           (Input::GetMouseButtonUp(0) ? "U" : "-");
}

std::string KeyNow(KeyCode key) {
    return std::string(Input::GetKeyDown(key) ? "D" : "-") + (Input::GetKey(key) ? "H" : "-") +
           (Input::GetKeyUp(key) ? "U" : "-");
}

// Reads the input from inside Update, as game code does.
class InputProbe : public Behaviour {
public:
    // Tests replace this to record something else; the fixture's own recording of touches and
    // buttons then stops.
    std::function<void()> onUpdate;
    void Update() override {
        // Calling an empty std::function throws, so a probe without a callback does nothing.
        if (onUpdate) onUpdate();
    }
};

class InputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base class goes first, since the probe's GameObject needs a running engine to live
        // in.
        EngineTest::SetUp();
        Input::Reset();
        probe = (new GameObject("probe"))->AddComponent<InputProbe>();
        probe->onUpdate = [this] {
            touches.push_back(TouchNow());
            buttons.push_back(ButtonNow());
        };
    }

    // Belongs to its GameObject, not to the fixture, so it must not be used once a test has
    // replaced the engine.
    InputProbe* probe = nullptr;
    std::vector<Seen> touches;
    std::vector<std::string> buttons;
};

TEST_F(InputTest, MousePressMoveHoldReleaseGivesEveryPhaseAndTheReleaseFrame) {
    struct Step {
        std::function<void()> feed;
        Seen touch;
        std::string button;
    };
    // One row is one frame: the feed runs, then the frame latches it. Deltas are taken from the
    // frame before, so the release at (18,22) after (15,26) gives (3,-4). The touch is still
    // reported in its Ended frame and is gone in the next.
    const std::vector<Step> steps = {
        {[] { Input::FeedMouseButton(true, 10, 20); }, {"Began", {10, 20}, {0, 0}}, "DH-"},
        {[] { Input::FeedMouseMove(15, 20); }, {"Moved", {15, 20}, {5, 0}}, "-H-"},
        {[] { Input::FeedMouseMove(15, 26); }, {"Moved", {15, 26}, {0, 6}}, "-H-"},
        {[] {}, {"Stationary", {15, 26}, {0, 0}}, "-H-"},
        {[] { Input::FeedMouseButton(false, 18, 22); }, {"Ended", {18, 22}, {3, -4}}, "--U"},
        {[] {}, {"none", {}, {}}, "---"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].feed();
        Frames(1);
        EXPECT_EQ(touches.back(), steps[i].touch) << "frame " << i + 1;
        EXPECT_EQ(buttons.back(), steps[i].button) << "frame " << i + 1;
    }
    // The pointer stays where the release left it, although no touch is down any more.
    EXPECT_EQ(Input::mousePosition(), (Vector3{18, 22, 0}));
}

TEST_F(InputTest, EdgesThatArriveWithinOneFrameAreSpreadOverFrames) {
    // A quick click: pressed and released between two frames.
    Input::FeedMouseButton(true, 5, 5);
    // Press and release are both waiting when the first frame runs. Latching both at once would
    // hide the click from Update, so the release is held over to the second frame with its own
    // position, which gives a delta of (2,4).
    Input::FeedMouseButton(false, 7, 9);
    Frames(3);
    EXPECT_EQ(touches, (std::vector<Seen>{{"Began", {5, 5}, {0, 0}}, {"Ended", {7, 9}, {2, 4}}, {"none", {}, {}}}));
    EXPECT_EQ(buttons, (std::vector<std::string>{"DH-", "--U", "---"}));

    // A quick re-press: the held touch still ends before the new one begins.
    touches.clear();
    Input::FeedMouseButton(true, 1, 1);
    Frames(1);
    // Release and new press wait together: the second frame ends the old touch and the third
    // begins the new one, whose delta starts at zero and not at the jump from (1,1) to (40,40).
    Input::FeedMouseButton(false, 1, 1);
    Input::FeedMouseButton(true, 40, 40);
    Frames(2);
    EXPECT_EQ(touches,
              (std::vector<Seen>{{"Began", {1, 1}, {0, 0}}, {"Ended", {1, 1}, {0, 0}}, {"Began", {40, 40}, {0, 0}}}));
}

TEST_F(InputTest, MovesAfterAReleaseInTheSameFrameMoveThePointerButNotTheEndedTouch) {
    Input::FeedMouseButton(true, 0, 0);
    Frames(1);
    // The touch is closed at (4,4), while the later move still goes into the same frame and takes
    // the pointer to (50,60).
    Input::FeedMouseButton(false, 4, 4);
    Input::FeedMouseMove(50, 60);
    Frames(1);
    EXPECT_EQ(touches.back(), (Seen{"Ended", {4, 4}, {4, 4}}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{50, 60, 0}));
}

TEST_F(InputTest, KeyEdgesLastOneFrameEach) {
    std::vector<std::string> escape;
    // The vector is a local captured by reference, so this callback is good only for frames run
    // within the test.
    probe->onUpdate = [&] { escape.push_back(KeyNow(KeyCode::Escape)); };
    Input::FeedKey(KeyCode::Escape, true);
    Frames(2);
    Input::FeedKey(KeyCode::Escape, false);
    Frames(2);
    // Down and up between two frames.
    Input::FeedKey(KeyCode::Escape, true);
    Input::FeedKey(KeyCode::Escape, false);
    Frames(3);
    // Seven frames in all: two for the press, two for the release, and three for the quick tap,
    // whose edges fall into separate frames.
    EXPECT_EQ(escape, (std::vector<std::string>{"DH-", "-H-", "--U", "---", "DH-", "--U", "---"}));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return)) << "other keys are untouched";
}

TEST_F(InputTest, ARepeatedPressOfAHeldKeyIsNoNewEdge) {
    Input::FeedKey(KeyCode::Space, true);
    Frames(1);
    // Key repeat delivers further downs while a key is held; the second one must not read as a
    // fresh press.
    Input::FeedKey(KeyCode::Space, true);
    Frames(1);
    EXPECT_EQ(KeyNow(KeyCode::Space), "-H-");
}

TEST_F(InputTest, ANewEngineStartsWithNoInput) {
    Input::FeedMouseButton(true, 3, 3);
    Input::FeedKey(KeyCode::Escape, true);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    Input::FeedMouseButton(false, 3, 3);  // queued, never latched by this engine

    // The old engine is destroyed before the new one is built. Assigning straight away would
    // construct the new engine while the old one still exists.
    engine.reset();
    engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
    // Held state is gone before the new engine has run a frame. The check after Frames(1) then
    // shows that the queued release was dropped too, as it would otherwise appear as an up edge.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // And the new engine latches input of its own.
    Input::FeedMouseButton(true, 8, 8);
    Frames(1);
    EXPECT_EQ(TouchNow(), (Seen{"Began", {8, 8}, {0, 0}}));
}

TEST_F(InputTest, ScriptedDragRunsFrameByFrame) {
    ScriptedInput script;
    // The wait takes frame 1. The drag presses in frame 2 and goes on in three steps of (10,20),
    // the last of which is the release itself, in frame 5.
    script.Wait(1).Drag({0, 0}, {30, 60}, 3);
    EXPECT_FALSE(script.IsDone());
    Frames(6);
    EXPECT_EQ(touches, (std::vector<Seen>{{"none", {}, {}},
                                          {"Began", {0, 0}, {0, 0}},
                                          {"Moved", {10, 20}, {10, 20}},
                                          {"Moved", {20, 40}, {10, 20}},
                                          {"Ended", {30, 60}, {10, 20}},
                                          {"none", {}, {}}}));
    EXPECT_TRUE(script.IsDone());
}

TEST_F(InputTest, ScriptedTapPressAndKeyActionsFollowTheCursor) {
    std::vector<std::string> escape;
    probe->onUpdate = [&] {
        touches.push_back(TouchNow());
        escape.push_back(KeyNow(KeyCode::Escape));
    };
    ScriptedInput script;
    // Tap takes frames 1 and 2, the press 3, the wait 4, the move 5, the release 6 and the key 7
    // and 8. Release without a position uses the last one, (3,2). One frame more than lastFrame()
    // is run to see everything let go.
    script.Tap(5, 6).Press(1, 2).Wait(1).MoveTo(3, 2).Release().PressKey(KeyCode::Escape);
    EXPECT_EQ(script.lastFrame(), 8);
    Frames(9);
    EXPECT_EQ(touches, (std::vector<Seen>{{"Began", {5, 6}, {0, 0}},
                                          {"Ended", {5, 6}, {0, 0}},
                                          {"Began", {1, 2}, {0, 0}},
                                          {"Stationary", {1, 2}, {0, 0}},
                                          {"Moved", {3, 2}, {2, 0}},
                                          {"Ended", {3, 2}, {0, 0}},
                                          {"none", {}, {}},
                                          {"none", {}, {}},
                                          {"none", {}, {}}}));
    EXPECT_EQ(escape, (std::vector<std::string>{"---", "---", "---", "---", "---", "---", "DH-", "--U", "---"}));
}

TEST_F(InputTest, ScriptsMadeMidRunStartAtTheNextFrame) {
    Frames(4);
    touches.clear();
    ScriptedInput script;
    EXPECT_EQ(script.cursor(), 5);
    script.Press(2, 2);
    // The temporary is gone at the end of this statement, yet its release still happens in frame
    // 7: the actions outlive the object that queued them. Its delta of (7,7) runs from the other
    // script's press at (2,2).
    ScriptedInput().AtFrame(7).Release(9, 9);
    Frames(3);
    EXPECT_EQ(touches, (std::vector<Seen>{{"Began", {2, 2}, {0, 0}},
                                          {"Stationary", {2, 2}, {0, 0}},
                                          {"Ended", {9, 9}, {7, 7}}}));
}

TEST_F(InputTest, ClearedScriptsApplyNothing) {
    ScriptedInput().Wait(2).Tap(1, 1);
    ScriptedInput::ClearAll();
    // The tap would have fallen into frames 3 and 4, so five frames go past it.
    Frames(5);
    for (const auto& t : touches) EXPECT_EQ(t.phase, "none");
}

TEST_F(InputTest, QuickSecondTapNearTheFirstCountsAsADoubleTap) {
    std::vector<int> taps;
    probe->onUpdate = [&] {
        // Looks at Began frames alone, so a tap adds one entry however long it is held.
        if (Input::touchCount() && Input::GetTouch(0).phase == TouchPhase::Began) taps.push_back(Input::GetTouch(0).tapCount);
    };
    ScriptedInput script;
    script.Tap(100, 100).Tap(102, 101);  // one frame after the release, two pixels off
    // Same spot as the tap before, so it is the time alone that sets the count back to 1. The last
    // tap follows at once, so there it is the distance.
    script.Wait(60).Tap(102, 101);       // a second later
    script.Tap(400, 400);                // at once, but far away
    Frames(script.lastFrame());
    EXPECT_EQ(taps, (std::vector<int>{1, 2, 1, 1}));
}

TEST_F(InputTest, GettingATouchThatIsNotThereLogsAndGivesAnEmptyTouch) {
    LogCapture log;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(InputTest, QuitAndMultiTouchFlagsAreKeptUntilTheEngineChanges) {
    EXPECT_FALSE(Input::multiTouchEnabled());
    Input::SetMultiTouchEnabled(true);
    Input::FeedQuit();
    // The quit request is visible at once, without a frame to latch it, and frames do not clear
    // it.
    EXPECT_TRUE(Input::quitRequested());
    Frames(2);
    EXPECT_TRUE(Input::quitRequested());
    EXPECT_TRUE(Input::multiTouchEnabled());
    engine.reset();
    engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
    EXPECT_FALSE(Input::quitRequested());
    EXPECT_FALSE(Input::multiTouchEnabled());
}

}  // namespace

namespace {

// The secondary button: its own edges and hold, the pointer where it goes down and
// up, and no touch, so nothing that reads touches sees it.
TEST_F(InputTest, TheSecondaryButtonHasItsOwnEdgesAndMakesNoTouch) {
    std::vector<std::string> secondary;
    std::vector<Vector3> pointer;
    probe->onUpdate = [&] {
        touches.push_back(TouchNow());
        secondary.push_back(std::string(Input::GetMouseButtonDown(1) ? "D" : "-") + (Input::GetMouseButton(1) ? "H" : "-") +
                            (Input::GetMouseButtonUp(1) ? "U" : "-"));
        buttons.push_back(ButtonNow());
        pointer.push_back(Input::mousePosition());
    };
    ScriptedInput script;
    script.PressSecondary({30, 40}).Wait(1).MoveTo({50, 60}).ReleaseSecondary();
    // Script frames count from the start of the engine, so the frames already run are taken off.
    // The script ends in frame 4, and the extra frame shows the button at rest.
    Frames(script.lastFrame() - engine->framesRun() + 1);
    EXPECT_EQ(secondary, (std::vector<std::string>{"DH-", "-H-", "-H-", "--U", "---"}));
    EXPECT_EQ(buttons, (std::vector<std::string>(5, "---")));
    for (const Seen& t : touches) EXPECT_EQ(t.phase, "none");
    // Index 0 is frame 1, the press, and index 3 is frame 4, where the release finds the pointer
    // at the place of the earlier move.
    EXPECT_EQ(pointer[0], (Vector3{30, 40, 0}));
    EXPECT_EQ(pointer[3], (Vector3{50, 60, 0}));
    EXPECT_FALSE(Input::GetMouseButton(2));
}

}  // namespace
