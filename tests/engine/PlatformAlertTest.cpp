/*
 * Checks that alerts are answered on a following frame, in order and once each, whether the answer
 * is scripted or given by a presenter. Tests show alerts through Alert's static functions, run
 * frames to have the answers delivered, and compare the "title:button" strings that the callbacks
 * collect in the fixture. Alert's state is shared by the whole process, so the fixture resets it
 * on both sides of each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Alert.h"
#include "engine/platform/FrameCallbacks.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PlatformAlertTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Alert::Reset();
    }
    void TearDown() override {
        // Callbacks made by Ask hold a pointer to this fixture, so alerts still waiting are
        // dropped before it goes away.
        Alert::Reset();
        EngineTest::TearDown();
    }
    // Shows an alert whose answer lands in answers.
    void Ask(const std::string& title, std::vector<std::string> buttons) {
        Alert::Show(title, "message", std::move(buttons), [this, title](int b) { answers.push_back(title + ":" + std::to_string(b)); });
    }
    std::vector<std::string> answers;
};

TEST_F(PlatformAlertTest, TheAnswerComesOnTheNextFrameNeverInsideShow) {
    Ask("quit", {"yes", "no"});
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Alert::Pending(), 1);
    Frames(1);
    EXPECT_EQ(answers, std::vector<std::string>{"quit:0"}) << "the first button unless scripted";
    EXPECT_EQ(Alert::Pending(), 0);
    Frames(3);
    EXPECT_EQ(answers.size(), 1u) << "answered once";
}

// The scripted index is clamped to the buttons present: with two buttons 5 becomes 1 and -3
// becomes 0. An empty list is replaced by a single "OK", so a scripted 2 becomes 0.
TEST_F(PlatformAlertTest, TheScriptedButtonIsChosenWithinTheButtonsThereAre) {
    struct Case {
        int scripted;
        std::vector<std::string> buttons;
        int chosen;
    } cases[] = {
        {1, {"ok", "cancel"}, 1},
        {5, {"ok", "cancel"}, 1},
        {-3, {"ok", "cancel"}, 0},
        {2, {}, 0},  // no buttons: one "OK"
    };
    for (const auto& c : cases) {
        Alert::SetScriptedAnswer(c.scripted);
        answers.clear();
        Ask("a", c.buttons);
        Frames(1);
        EXPECT_EQ(answers, std::vector<std::string>{"a:" + std::to_string(c.chosen)}) << "scripted " << c.scripted;
    }
    // Shown still lists alerts that have been answered, so its last entry is the case without
    // buttons.
    EXPECT_EQ(Alert::Shown().back().buttons, std::vector<std::string>{"OK"});
}

TEST_F(PlatformAlertTest, AlertsAreAnsweredInOrderAndOneShownFromAnAnswerWaitsAFrame) {
    Ask("first", {"a"});
    Alert::Show("second", "m", {"b"}, [this](int) {
        answers.push_back("second");
        // Runs while the frame is delivering answers; the new alert must wait for the next frame
        // instead of joining the current delivery.
        Ask("third", {"c"});
    });
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"first:0", "second"}));
    Frames(1);
    EXPECT_EQ(answers.back(), "third:0");
    ASSERT_EQ(Alert::Shown().size(), 3u);
    EXPECT_EQ(Alert::Shown()[1].title, "second");
}

// Answers from within Present, before Show has returned, which is the earliest moment a presenter
// can do so.
class InstantPresenter : public Alert::Presenter {
public:
    int button = 0;
    int presented = 0;
    void Present(const Alert::Request&, std::function<void(int)> answer) override {
        ++presented;
        answer(button);
        answer(button + 1);  // a second answer is ignored
    }
};

TEST_F(PlatformAlertTest, APresentersAnswerIsDeliveredOnceOnTheNextFrame) {
    auto presenter = std::make_shared<InstantPresenter>();
    presenter->button = 1;
    Alert::SetPresenter(presenter);
    // Three buttons make the second answer, 2, a valid index, so it is ignored for coming second
    // and not for being out of range.
    Ask("drawn", {"ok", "cancel", "later"});
    EXPECT_EQ(presenter->presented, 1);
    EXPECT_TRUE(answers.empty());
    Frames(2);
    EXPECT_EQ(answers, std::vector<std::string>{"drawn:1"});
}

TEST_F(PlatformAlertTest, AnAlertWithoutACallbackIsStillAnswered) {
    Alert::Show("notice", "just so you know", {"확인"}, nullptr);
    Frames(1);
    EXPECT_EQ(Alert::Pending(), 0);
}

TEST_F(PlatformAlertTest, AnswersOfAFinishedRunAreNotDeliveredToTheNextOne) {
    // The callback shares ownership of the flag, so the pointer stays valid however long the alert
    // keeps the callback.
    auto flag = std::make_shared<bool>(false);
    Alert::Show("old", "m", {"x"}, [flag](int) { *flag = true; });
    // Destroys the old engine before the new one is constructed; assigning directly would have
    // both alive for a moment. Alert::Reset is not called here, so the old answer has to be
    // dropped by the change of engine itself.
    engine.reset();
    engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
    Ask("new", {"y"});
    Frames(2);
    EXPECT_FALSE(*flag);
    EXPECT_EQ(answers, std::vector<std::string>{"new:0"});
}

}  // namespace
