// Touch and text commands: pointer events on an element's object, the toolkit's
// simulated click, the long click on the game clock, and label and input-field texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/UIItem.h"

using namespace engine;
using namespace HCP::Requests;

namespace {

// Commands run against real objects, and heard collects the pointer events they cause in order of
// arrival, so a test can compare the whole sequence.
class TouchCommandsTest : public bridge_test::ElementTest {
protected:
    void TearDown() override {
        // The time scale is global: left at 0 by the test that stops game time, it would keep long
        // clicks in later tests from ending.
        Time::SetTimeScale(1);
        ElementTest::TearDown();
    }
    // An object whose event trigger writes every pointer event it hears, with its position.
    std::string Listening(const std::string& name) {
        GameObject* g = Panel(name, canvasObject, 0, 0, 50, 50);
        auto* trigger = g->AddComponent<events::EventTrigger>();
        for (auto [type, label] : {std::pair{events::EventTriggerType::PointerDown, "down"},
                                   std::pair{events::EventTriggerType::PointerUp, "up"},
                                   std::pair{events::EventTriggerType::PointerClick, "click"},
                                   std::pair{events::EventTriggerType::Move, "move"}}) {
            events::EventTrigger::Entry entry;
            entry.eventID = type;
            std::string what = label;
            // The label is copied into the callback, since the loop variable is gone by the time
            // an event arrives; the fixture is captured by pointer to reach heard.
            entry.callback.push_back([this, what](events::BaseEventData& e) {
                std::string at;
                // The event's real type decides what is noted: pointer events give position and
                // press x, as in "down 12,34 press 0", and axis events only their direction
                // number.
                if (auto* p = dynamic_cast<events::PointerEventData*>(&e))
                    at = " " + std::to_string(static_cast<int>(p->position.x)) + "," +
                         std::to_string(static_cast<int>(p->position.y)) + " press " +
                         std::to_string(static_cast<int>(p->pressPosition.x));
                if (auto* m = dynamic_cast<events::AxisEventData*>(&e))
                    at = " " + std::to_string(static_cast<int>(m->moveDir));
                heard.push_back(what + at);
            });
            trigger->triggers.push_back(entry);
        }
        // Gives back the element id, which is what the commands take, and not the object.
        return Find("name", name);
    }
    nlohmann::json At(const std::string& id, float x, float y) { return {{"elementId", id}, {"x", x}, {"y", y}}; }
    std::vector<std::string> heard;
};

TEST_F(TouchCommandsTest, PointerCommandsReachTheElementsObjectWithTheirPositions) {
    const std::string id = Listening("pad");
    EXPECT_EQ(Run<TouchDownElement>(At(id, 12, 34)).status, 0);
    EXPECT_EQ(Run<TouchUpElement>(At(id, 5, 6)).status, 0);
    EXPECT_EQ(Run<ClickElement>(At(id, 7, 8)).status, 0);
    EXPECT_EQ(Run<TouchMoveElement>(At(id, -3, 1)).status, 0);
    // Down and up leave the press position at 0 while the click copies its own x of 7 into it. The
    // move arrives with a direction instead of its -3,1.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 12,34 press 0", "up 5,6 press 0", "click 7,8 press 7", "move 0"}))
        << "the press position only where the click sets it; a move to the left";
}

TEST_F(TouchCommandsTest, ClickElementRunsAnEngineUIButtonOnceAndAToolkitButtonThroughItsSimulatedClick) {
    GameObject* ok = Panel("OK", canvasObject, 0, 0, 50, 50);
    int uiClicks = 0;
    // Counting, rather than noting that a click came, would show a button that is run twice by one
    // command.
    ok->AddComponent<ui::Button>()->onClick.AddListener([&] { ++uiClicks; });
    EXPECT_EQ(Run<ClickElement>(At(Find("name", "OK"), 10, 10)).text(), "");
    EXPECT_EQ(uiClicks, 1);

    auto* toolkit = new GameObject("pause");
    toolkit->AddComponent<BoxCollider>();
    auto* item = toolkit->AddComponent<UIItem>();
    std::vector<std::string> events;
    item->OnDown.Add([&] { events.push_back("down"); });
    item->OnClick.Add([&] { events.push_back("click"); });
    item->OnRelease.Add([&] { events.push_back("release"); });
    EXPECT_EQ(Run<ClickElement>(At(Find("name", "pause"), 0, 0)).status, 0);
    // One command produces all three toolkit events, and the click has to fall between down and
    // release.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "release"}));
}

TEST_F(TouchCommandsTest, ALongClickHoldsForItsDurationOfGameTime) {
    const std::string id = Listening("pad");
    // A fixed step of a tenth of a second makes the hold countable in frames: 2 seconds take 20 of
    // them.
    clock().SetDelta(0.1);
    int frames = 0;
    bridge_test::Answer a =
        Run<TouchLongClickElement>({{"elementId", id}, {"x", 1}, {"y", 2}, {"duration", 2}}, 100, &frames);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.text(), "");
    // Tenths do not add up exactly in floating point, so the sum may pass 2 only on the 21st
    // frame. The 100 given to Run leaves ample room above that.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 21) << "2 s of 0.1 s frames";
    // Unlike the separate down command, the long click sets the press position, to its x of 1 for
    // both events.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 1,2 press 1", "up 1,2 press 1"}));

    // Without x and y the position is 0,0, which gives these runs the text that is counted at the
    // end.
    Run<TouchLongClickElement>({{"elementId", id}, {"duration", 0}}, 100, &frames);
    EXPECT_EQ(frames, 1) << "a duration of 0 answers on the second frame";
    Run<TouchLongClickElement>({{"elementId", id}, {"duration", -5}}, 100, &frames);
    EXPECT_EQ(frames, 1) << "a negative duration too, and the down is not repeated";
    // Two runs, two downs: a command is processed more than once before it answers, but may send
    // the down only the first time.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "down 0,0 press 0"), 2);
}

TEST_F(TouchCommandsTest, ALongClickWaitsWhileGameTimeStands) {
    const std::string id = Listening("pad");
    Time::SetTimeScale(0);
    // The hold is half a second and the run lasts 60 frames, so a command that measured anything
    // but game time could finish here. The status of -1 stands for no answer.
    bridge_test::Answer held = Run<TouchLongClickElement>({{"elementId", id}, {"duration", 0.5}}, 60);
    EXPECT_EQ(held.status, -1) << "no answer after a second at time scale 0";
}

TEST_F(TouchCommandsTest, ALongClickOnAnElementDestroyedWhileHeldFailsAtTheUp) {
    const std::string id = Listening("pad");
    HCP::ActionRequest request = HCP::ParseActionRequest(
        nlohmann::json{{"cmd", "action"}, {"action", "x"}, {"params", {{"elementId", id}, {"duration", 0.1}}}}.dump());
    // The job is built and stepped by hand, because Run would carry the command through to its
    // answer and leave no moment to destroy the object in between.
    HCP::Job job(std::make_unique<TouchLongClickElement>(request.data));
    // The first step sends the down and leaves the job waiting for its duration.
    job.Process();
    Destroy(GameObject::Find("pad"));
    // Bounded, so that a job that never completes fails the checks below instead of looping for
    // ever.
    for (int i = 0; i < 20 && !job.IsComplete(); ++i) {
        Frames(1);
        job.Process();
    }
    bridge_test::Answer a = bridge_test::Decode(job.ReplyText());
    EXPECT_EQ(a.status, 13);
    EXPECT_EQ(a.text(), "The element " + id + " has been destroyed");
}

TEST_F(TouchCommandsTest, SetElementTextReplacesOrAppendsAndClearEmptiesOnlyLabels) {
    auto* label = Rect("Label", canvasObject, 0, 0, 10, 10)->gameObject()->AddComponent<ui::Text>();
    label->text = "ab";
    auto* field = Panel("Field", canvasObject, 0, 0, 10, 10)->AddComponent<ui::InputField>();
    field->SetText("x");
    const std::string labelId = Find("name", "Label"), fieldId = Find("name", "Field");

    // With replace false the text is added at the end, so "ab" and "c" give "abc".
    Run<SetElementText>({{"elementId", labelId}, {"text", "c"}, {"replace", false}});
    EXPECT_EQ(label->text, "abc");
    // The flag may also come as the text "true", which counts like the JSON value.
    Run<SetElementText>({{"elementId", labelId}, {"text", "c"}, {"replace", "true"}});
    EXPECT_EQ(label->text, "c");
    Run<SetElementText>(
        {{"elementId", fieldId}, {"text", "<&\"\u00e9"}, {"replace", false}, {"unicodeKeyboard", true}});
    // Markup characters and the accented letter must arrive unchanged, with no escaping left in
    // the field.
    EXPECT_EQ(field->text(), "x<&\"\u00e9");
    Run<SetElementText>({{"elementId", labelId}, {"replace", true}});
    EXPECT_EQ(label->text, "") << "no text sets the empty text";

    bridge_test::Answer cleared = Run<ClearElementText>({{"elementId", fieldId}});
    // Clearing works on labels only: the field can be set by the command above, yet clearing it
    // fails with status 13.
    EXPECT_EQ(cleared.status, 13);
    EXPECT_EQ(field->text(), "x<&\"\u00e9") << "an input field without a label stays as it was";
    // The canvas object has neither a label nor an input field, so there is nothing to set and the
    // command fails.
    EXPECT_EQ(Run<SetElementText>({{"elementId", Find("name", "Canvas")}, {"text", "t"}}).status, 13);
    label->text = "gone";
    EXPECT_EQ(Run<ClearElementText>({{"elementId", labelId}}).status, 0);
    EXPECT_EQ(label->text, "");
}

}  // namespace
