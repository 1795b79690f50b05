/*
 * Checks the two score tables, matchScore for popped bubbles and dropScore for falling ones, over
 * known kinds and over numbers that are no kind. Indexing a table yields points and logs an error
 * for an unknown number, while Find reports a missing entry through an empty optional and logs
 * nothing. The fixture's log capture is what makes that difference visible.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "board/BubbleScore.h"
#include "engine/log/Log.h"

namespace {

using T = BubbleType;

class BubbleScoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }
    void TearDown() override { engine::Log::SetStderr(true); }
    // Belongs to the fixture, which googletest builds anew for each test, so counts start fresh.
    engine::LogCapture log;
};

TEST_F(BubbleScoreTest, EveryKindHasAPopAndAFallValue) {
    for (BubbleType type : allBubbleTypes) {
        EXPECT_TRUE(BubbleScore::matchScore.Find(static_cast<int>(type)).has_value()) << type;
        EXPECT_TRUE(BubbleScore::dropScore.Find(static_cast<int>(type)).has_value()) << type;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(BubbleScoreTest, KindsPopAndFallForTheirOwnPoints) {
    struct Case {
        BubbleType type;
        int pop, fall;
    };
    // The two tables are independent: Cloud earns more popped (50) than fallen (10), RubberDuck
    // the reverse.
    const Case cases[] = {
        {T::Normal, 10, 20},     {T::Fusion, 10, 20},       {T::Cloud, 50, 10},   {T::RubberDuck, 50, 100},
        {T::Lego, 0, 50},        {T::Spike, 0, 50},         {T::Copy, 10, 50},    {T::Paint, 10, 50},
        {T::Carrot, 510, 50},    {T::Spinner, 500, 500},    {T::Wolf, 500, 500},  {T::SpikeEnable, 50, 50},
        {T::GhostDisable, 50, 50},
        // Covers and creators are worth nothing either way.
        {T::Honey, 0, 0}, {T::Rope, 0, 0}, {T::FrogOpen, 0, 0}, {T::FrogClose, 0, 0}, {T::Leaves, 0, 0},
        {T::Wing, 0, 0},  {T::Bee, 0, 0},  {T::Ladybird, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BubbleScore::matchScore[c.type], c.pop) << c.type;
        EXPECT_EQ(BubbleScore::dropScore[c.type], c.fall) << c.type;
    }
}

TEST_F(BubbleScoreTest, OneStarScoreIsTheSumOfThePopValuesOfTheBubbles) {
    std::vector<BubbleType> bubbles(12, T::Normal);
    bubbles.push_back(T::Carrot);
    bubbles.push_back(T::Lego);
    bubbles.push_back(T::Lego);
    int star1 = 0;
    for (BubbleType t : bubbles) star1 += BubbleScore::matchScore[t];
    // Twelve Normal at 10 make 120, Carrot adds 510 and the two Lego add 0.
    EXPECT_EQ(star1, 630);
}

TEST_F(BubbleScoreTest, ANumberThatIsNoKindScoresNothingAndIsReported) {
    for (int value : {6, 28, -1, 99, 1301, INT_MAX}) {
        log.Clear();
        EXPECT_EQ(BubbleScore::matchScore[value], 0) << value;
        EXPECT_EQ(BubbleScore::dropScore[value], 0) << value;
        EXPECT_FALSE(BubbleScore::matchScore.Find(value).has_value());
        // Two errors come from the two indexed reads; the Find in between adds none.
        EXPECT_EQ(log.Count(engine::LogType::Error), 2) << value;
        EXPECT_TRUE(log.Contains(std::to_string(value))) << value;
    }
}

}  // namespace
