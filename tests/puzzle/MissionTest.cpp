// The mission counter's goal, target, count and text for the three kinds of goal.
#include "puzzle/Mission.h"

#include <gtest/gtest.h>

#include "data/Level.h"

namespace {

Data::Level LevelOf(bool isSpinner, int ducks) {
    Data::Level level;
    level.isSpinner = isSpinner;
    level.rubberDuckCount = ducks;
    return level;
}

TEST(MissionTest, TheGoalFollowsTheLevelWithDucksBeforeTheRotatingBoard) {
    struct Case {
        const char* name;
        bool isSpinner;
        int ducks;
        int remainCount;
        Mission::Goal goal;
        const char* sprite;
        int target;
        const char* text;
    };
    const Case cases[] = {
        {"rotating board", true, 0, -1, Mission::Goal::MotherDuck, "icon_mission_momduck", 1, "0/1"},
        {"ducks", false, 3, 57, Mission::Goal::RubberDucks, "icon_mission_duck", 3, "0/3"},
        {"rotating board with ducks waits for every duck", true, 2, -1, Mission::Goal::RubberDucks,
         "icon_mission_duck", 2, "0/2"},
        {"pop all", false, 0, 57, Mission::Goal::PopAll, "icon_mission_bbl", 57, "57"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mission mission;
        mission.Init(LevelOf(c.isSpinner, c.ducks), c.remainCount);
        EXPECT_EQ(mission.GetGoal(), c.goal);
        EXPECT_EQ(mission.GoalSprite(), c.sprite);
        EXPECT_EQ(mission.targetCount, c.target);
        EXPECT_EQ(mission.Text(), c.text);
        EXPECT_FALSE(mission.IsChecked());
    }
}

TEST(MissionTest, DucksCountOnArrivalUntilTheCheckReplacesTheText) {
    Mission mission;
    mission.Init(LevelOf(false, 3), 0);
    EXPECT_EQ(mission.RemainMissionInfo(), "3_0");
    EXPECT_FALSE(mission.Arrive());
    EXPECT_FALSE(mission.Arrive());
    EXPECT_EQ(mission.Text(), "2/3");
    EXPECT_EQ(mission.RemainMissionInfo(), "3_2");
    EXPECT_TRUE(mission.Arrive());
    EXPECT_TRUE(mission.IsChecked());
}

TEST(MissionTest, PopAllTextFollowsTheClearTestAndANewLevelStartsAgain) {
    Mission mission;
    mission.Init(LevelOf(false, 0), 57);
    mission.SetAllBurstMission(12);
    EXPECT_EQ(mission.Text(), "12");
    mission.SetAllBurstMission(0);
    mission.MissionClear();
    EXPECT_TRUE(mission.IsChecked());
    mission.Init(LevelOf(false, 2), 0);
    EXPECT_FALSE(mission.IsChecked());
    EXPECT_EQ(mission.count, 0);
}

TEST(MissionTest, FlyingIconsLookAndGrowByTheBubbleTheyLeave) {
    struct Case {
        BubbleType kind;
        int c;
        const char* sprite;
        float start;
        float peak;
    };
    const Case cases[] = {
        {BubbleType::RubberDuck, 0, "duck_red", 0.5f, 2.0f},
        {BubbleType::RubberDuck, 4, "duck_purple", 0.5f, 2.0f},
        {BubbleType::RubberDuck, 5, "icon_mission_duck", 0.5f, 2.0f},
        {BubbleType::RubberDuck, -1, "icon_mission_duck", 0.5f, 2.0f},
        {BubbleType::Spinner, 0, "img_momduck", 1.5f, 2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.c);
        EXPECT_EQ(Mission::IconSprite(c.kind, c.c), c.sprite);
        EXPECT_FLOAT_EQ(Mission::IconStartScale(c.kind), c.start);
        EXPECT_FLOAT_EQ(Mission::IconPeakScale(c.kind), c.peak);
    }
}

}  // namespace
