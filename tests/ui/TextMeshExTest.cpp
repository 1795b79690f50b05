/*
 * Checks the counting animation of number labels and the parsing and formatting it is built on. A
 * static call writes the first step at once, and a component on a separate director object writes
 * the rest frame by frame, so a count depends on the director and the label but not on the popup
 * that asked for it. The last tests use the number functions alone, without a running engine.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "support/EngineFixture.h"
#include "ui/TextMeshEx.h"

namespace {

using engine::GameObject;
using engine::TextMesh;

// The counter lives on a director object of its own; labels sit on popup objects.
class TextMeshExTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director = new GameObject("Director");
        director->AddComponent<TextMeshEx>();
        Frames(1);  // a frame of 1/60 s has run before anyone counts
    }
    TextMesh* Label(const std::string& text) {
        auto* popup = new GameObject("StorePopup");
        auto* label = (new GameObject("coin"))->AddComponent<TextMesh>();
        label->transform()->SetParent(popup->transform());
        label->text = text;
        return label;
    }
    // The label's text after each of n frames.
    std::vector<std::string> Sample(TextMesh* label, int n) {
        std::vector<std::string> texts;
        for (int i = 0; i < n; ++i) {
            Frames(1);
            texts.push_back(label->text);
        }
        return texts;
    }

    GameObject* director = nullptr;
    engine::LogCapture log;
};

struct CountCase {
    const char* from;
    int goal;
    const char* atOnce;
    const char* beforeLast;  // after frame 29 (0.483 s)
    const char* last;        // after frame 30 (0.5 s), the first at or after 0.49 s
};

// Fifty units in 0.5 s make a step every 0.01 s. The first falls at time 0, so the fiftieth falls
// at 0.49 s; frame 29 at 0.483 s has reached only the forty-ninth.
TEST_F(TextMeshExTest, CountsOneUnitPerStepFromTheFirstAtOnceToTheGoalAt49Hundredths) {
    const CountCase cases[] = {
        {"1,250", 1300, "1,251", "1,299", "1,300"},
        {"1,300", 1250, "1,299", "1,251", "1,250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        TextMesh* label = Label(c.from);
        TextMeshEx::IncreaseNumberWithAnimation(label, c.goal, 0.5f);
        EXPECT_EQ(label->text, c.atOnce);

        const std::vector<std::string> texts = Sample(label, 40);
        EXPECT_EQ(texts[28], c.beforeLast);
        EXPECT_EQ(texts[29], c.last);
        // Ten more frames show that the count stops at the goal and does not run past it.
        EXPECT_EQ(texts[39], c.last);
    }
}

// The text keeps its missing comma, which shows that nothing is written when there is no distance
// to count.
TEST_F(TextMeshExTest, ALabelThatAlreadyShowsTheGoalIsLeftAsItIs) {
    TextMesh* label = Label("1250");
    TextMeshEx::IncreaseNumberWithAnimation(label, 1250, 0.5f);
    Sample(label, 5);
    EXPECT_EQ(label->text, "1250");
}

// The failed parse yields 0, so the first step shows 1. The steps are 0.1 s apart and 30 frames
// last 0.5 s, enough to reach 3.
TEST_F(TextMeshExTest, ALabelWithoutDigitsCountsFromZeroAfterTheErrorLine) {
    TextMesh* label = Label("abc");
    TextMeshEx::IncreaseNumberWithAnimation(label, 3, 0.3f);
    EXPECT_TRUE(log.Contains("Error : TrimToNumber"));
    EXPECT_EQ(label->text, "1");
    Sample(label, 30);
    EXPECT_EQ(label->text, "3");
}

// Sixty units in 0.5 s are two steps per frame, so several steps have to be caught up within one
// frame. The last is due at 59 / 120 s, about 0.492 s, before frame 31.
TEST_F(TextMeshExTest, TheCountGoesOnAfterTheAskingPopupIsClosed) {
    TextMesh* label = Label("100");
    TextMeshEx::IncreaseNumberWithAnimation(label, 160, 0.5f);
    label->transform()->parent()->gameObject()->SetActive(false);
    Sample(label, 31);
    EXPECT_EQ(label->text, "160");
}

// The second count runs downwards while the first was running upwards, so a single late write by
// the first would raise the number and fail the comparison.
TEST_F(TextMeshExTest, ANewerCountOnTheSameLabelTakesOverFromTheRunningOne) {
    TextMesh* label = Label("1,250");
    TextMeshEx::IncreaseNumberWithAnimation(label, 1300, 0.5f);
    Sample(label, 10);
    TextMeshEx::IncreaseNumberWithAnimation(label, 1200, 0.5f);

    int previous = TextMeshEx::TrimToNumber(label);
    for (const std::string& text : Sample(label, 60)) {
        const int now = TextMeshEx::TrimToNumber(text);
        EXPECT_LE(now, previous) << "the older count wrote " << text;
        previous = now;
    }
    EXPECT_EQ(label->text, "1,200");
}

TEST_F(TextMeshExTest, ACountStopsQuietlyWhenItsLabelIsDestroyed) {
    TextMesh* label = Label("0");
    TextMeshEx::IncreaseNumberWithAnimation(label, 1000, 0.5f);
    // The label goes away while nearly all steps are still due, so the counter has to notice this
    // before it writes again.
    engine::DestroyImmediate(label->gameObject());
    Frames(40);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// With nobody left to run the steps, the goal is written directly, and still with its comma.
TEST_F(TextMeshExTest, WithoutALiveCounterTheLabelShowsTheGoalAtOnce) {
    engine::DestroyImmediate(director);
    TextMesh* label = Label("10");
    TextMeshEx::IncreaseNumberWithAnimation(label, 2500, 0.5f);
    EXPECT_EQ(label->text, "2,500");
}

TEST(TextMeshExNumbers, TrimToNumberKeepsTheDigitsOfTheTextOutsideMarkup) {
    // Digits are joined across other characters and a minus sign is dropped. The size tag proves
    // that markup is skipped, as its 40 would otherwise turn 1,250 into 401250; the zeros of the
    // colour tag would not change the number.
    const std::pair<const char*, int> cases[] = {
        {"1,250", 1250},
        {"-5", 5},
        {"x 12 y 3", 123},
        {"<color=#ff0000>12</color>", 12},
        {"<size=40>1,250", 1250},
        {"2147483647", INT_MAX},
        {"0042", 42},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(TextMeshEx::TrimToNumber(text), number) << text;
}

TEST(TextMeshExNumbers, TrimToNumberGivesZeroWithTheErrorLineWhenNoNumberFits) {
    // 2147483648 is one more than an int can hold, so it is refused and not wrapped or cut to the
    // maximum.
    for (const char* text : {"", "abc", "2147483648", "99,999,999,999"}) {
        // A new capture for each text keeps an earlier error line from satisfying this check.
        engine::LogCapture log;
        EXPECT_EQ(TextMeshEx::TrimToNumber(text), 0) << text;
        EXPECT_TRUE(log.Contains("Error : TrimToNumber")) << text;
    }
}

// The sign is kept here but lost in TrimToNumber, so a negative number does not survive being
// written to a label and read back.
TEST(TextMeshExNumbers, FormatN0SeparatesThousandsWithCommas) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1250, "-1,250"}, {INT_MAX, "2,147,483,647"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(TextMeshEx::FormatN0(value), text);
}

}  // namespace
