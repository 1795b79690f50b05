// The mission counter's goal, target, count and text for the three kinds of goal, and
// the icons that fly from freed ducks to the counter.
#include "puzzle/Mission.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "data/Level.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"
#include "ui/Widget.h"

namespace {

// Checks the mission first as plain numbers and then with a counter in a running scene. Init takes
// the goal and target from the level, and SetMission sends an icon from a bubble to the counter
// once the bubble's delay has passed. The count rises when the icon lands, not when it leaves, and
// reaching the target shows the check. The flight tests step the engine at 60 frames a second and
// read the mission between steps. Init must come before SetMission, and a second Init drops what
// is still in flight.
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
    // The remaining bubble count matters for the pop-all goal alone: with three ducks and 57
    // bubbles the target is 3. Pop-all shows the bare number left, while the other goals show
    // count/target.
    const Case cases[] = {
        {"rotating board", true, 0, -1, Mission::Goal::MotherDuck, "icon_mission_momduck", 1, "0/1"},
        {"ducks", false, 3, 57, Mission::Goal::RubberDucks, "icon_mission_duck", 3, "0/3"},
        {"rotating board with ducks waits for every duck", true, 2, -1, Mission::Goal::RubberDucks,
         "icon_mission_duck", 2, "0/2"},
        {"pop all", false, 0, 57, Mission::Goal::PopAll, "icon_mission_bbl", 57, "57"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No counter, text or sprite is assigned, so Init and Text have to work on the numbers
        // alone.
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
    // The target comes first here, the reverse of Text: after two of three ducks this gives 3_2
    // and Text gives 2/3.
    EXPECT_EQ(mission.RemainMissionInfo(), "3_0");
    EXPECT_FALSE(mission.Arrive());
    EXPECT_FALSE(mission.Arrive());
    EXPECT_EQ(mission.Text(), "2/3");
    EXPECT_EQ(mission.RemainMissionInfo(), "3_2");
    // Arrive returns true on the arrival that fills the target, here the third of three.
    EXPECT_TRUE(mission.Arrive());
    EXPECT_TRUE(mission.IsChecked());
}

TEST(MissionTest, PopAllTextFollowsTheClearTestAndANewLevelStartsAgain) {
    Mission mission;
    mission.Init(LevelOf(false, 0), 57);
    mission.SetAllBurstMission(12);
    EXPECT_EQ(mission.Text(), "12");
    mission.SetAllBurstMission(0);
    // The check is expected after MissionClear; the text reaching 0 is a separate call.
    mission.MissionClear();
    EXPECT_TRUE(mission.IsChecked());
    // The same object is used again, so Init has to clear the check and the count as well as
    // change the goal.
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
    // Colours 5 and -1 have no duck sprite of their own and fall back to the goal's icon, so a
    // colour out of range still gives a picture. The scales are factors that the flight multiplies
    // by the cell size.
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

// A counter in the top right with its goal sprite, text and check mark, on a fresh engine.
class MissionFlightTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::Seed(3);
        // A cell size other than 1 shows that icon scales follow it: a duck's icon starts at 0.5 *
        // 0.8 = 0.4.
        Coordinate::sizeX = 0.8f;
        auto* counter = new engine::GameObject("mission");
        counter->transform()->SetPosition({3, 5, 0});
        counter->SetLayer(8);  // the top bar's own camera draws it
        // The counter starts hidden, so a test can see that Init shows it.
        counter->SetActive(false);
        mission.counter = counter;
        auto* goal = new engine::GameObject("icon");
        goal->transform()->SetParent(counter->transform(), false);
        // With the counter at (3,5) this puts the goal sprite at (2.5,5), the point where the
        // icons land.
        goal->transform()->SetLocalPosition({-0.5f, 0, 0});
        mission.missionSprite = goal->AddComponent<engine::SpriteRenderer>();
        auto* text = new engine::GameObject("text");
        text->transform()->SetParent(counter->transform(), false);
        mission.missionText = text->AddComponent<engine::TextMesh>();
        // The check is not hidden here, so finding it hidden after Init is Init's work.
        auto* check = new engine::GameObject("check");
        check->transform()->SetParent(counter->transform(), false);
        mission.checkIcon = check;
        auto* stars = new engine::GameObject("stars");
        stars->transform()->SetParent(counter->transform(), false);
        mission.starParticle = stars->AddComponent<engine::ParticleSystem>();
    }
    void TearDown() override {
        // The cell size is static and outlives the test; left at 0.8 it would change the sizes in
        // later tests.
        Coordinate::sizeX = 1.0f;
        EngineTest::TearDown();
    }

    // A freed duck without a board: it has just the position, colour, kind and delay that the
    // flight uses. The delay goes into effectTime.
    BubbleHandler* Duck(int color, float delay, engine::Vector3 at, BubbleType kind = BubbleType::RubberDuck) {
        auto* go = new engine::GameObject("duck");
        go->transform()->SetPosition(at);
        auto* piece = go->AddComponent<BubbleHandler>();
        piece->bubbleInfo = std::make_shared<Data::Bubble>(Data::Bubble{0, 0, color, static_cast<int>(kind)});
        piece->effectTime = delay;
        return piece;
    }

    Mission mission;
};

TEST_F(MissionFlightTest, DucksFlyAtTheirOwnDelaysAndCountOnArrivalUntilTheCheckShows) {
    mission.Init(LevelOf(false, 2), 40);
    EXPECT_TRUE(mission.counter->activeSelf()) << "a duck level shows the counter";
    EXPECT_EQ(mission.missionSprite->sprite, "icon_mission_duck");
    EXPECT_EQ(mission.missionText->text, "0/2");
    EXPECT_FALSE(mission.checkIcon->activeSelf());

    int callbacks = 0;
    const engine::Vector3 firstAt{-2, 1, 0}, secondAt{1, -3, 0};
    mission.SetMission(Duck(2, 0, firstAt), [&] { ++callbacks; });
    mission.SetMission(Duck(0, 0.5f, secondAt), [&] { ++callbacks; });
    EXPECT_TRUE(mission.missionIcons.empty()) << "an icon leaves only after its bubble's delay";

    // Even an icon with no delay appears only once a frame has run.
    Frames(1);
    ASSERT_EQ(mission.missionIcons.size(), 1u);
    MissionIconHandler* first = mission.missionIcons[0].get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "missionIcon");
    EXPECT_EQ(first->transform()->parent(), mission.counter->transform());
    EXPECT_EQ(first->gameObject()->layer(), 8) << "drawn with the counter, over the board";
    EXPECT_EQ(first->sprite->gameObject()->layer(), 8);
    EXPECT_EQ(first->sprite->sprite, "duck_blue");
    const engine::Vector3 start = first->transform()->position();
    // The tolerance leaves room for the movement of the first frame.
    EXPECT_NEAR(start.x, firstAt.x, 0.05f);
    EXPECT_NEAR(start.y, firstAt.y, 0.05f);
    EXPECT_GT(first->transform()->localScale().x, 0.5f * Coordinate::sizeX - 1e-4f);

    Frames(30);  // 0.5 s: the second duck's icon is up, the first has not landed
    ASSERT_EQ(mission.missionIcons.size(), 2u);
    EXPECT_NE(mission.missionIcons[1].get(), first) << "every icon is an object of its own";
    EXPECT_EQ(mission.missionIcons[1]->sprite->sprite, "duck_red");
    EXPECT_EQ(mission.count, 0);
    // This is 1.2, between the start at 0.4 and the peak at 2.0 * 0.8 = 1.6.
    EXPECT_GT(first->transform()->localScale().x, 1.5f * Coordinate::sizeX) << "the icon grows towards its peak";

    Frames(40);  // 1.18 s: the first icon (at most 1.1 s) has landed
    EXPECT_EQ(mission.count, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(mission.missionText->text, "1/2");
    EXPECT_EQ(mission.missionIcons.size(), 1u) << "a landed icon is destroyed";
    EXPECT_TRUE(mission.starParticle->isPlaying());

    // 111 frames, or 1.85 s, have now run. The second icon left at 0.5 s and flies for at most 1.1
    // s, so it has landed by 1.6 s.
    Frames(40);
    EXPECT_EQ(mission.count, 2);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(mission.RemainMissionInfo(), "2_2");
    EXPECT_TRUE(mission.IsChecked());
    EXPECT_TRUE(mission.checkIcon->activeSelf());
    EXPECT_FALSE(mission.missionText->gameObject()->activeSelf()) << "the check mark replaces the text";
    EXPECT_TRUE(mission.missionIcons.empty());
}

TEST_F(MissionFlightTest, TheMotherDucksIconStartsLargerAndLandsOnTheGoalSprite) {
    mission.Init(LevelOf(true, 0), -1);
    // The callback may be null; the icon still has to land and count.
    mission.SetMission(Duck(0, 0, {0, -4, 0}, BubbleType::Spinner), nullptr);
    Frames(1);
    ASSERT_EQ(mission.missionIcons.size(), 1u);
    MissionIconHandler* icon = mission.missionIcons[0].get();
    EXPECT_EQ(icon->sprite->sprite, "img_momduck");
    EXPECT_GT(icon->transform()->localScale().x, 1.5f * Coordinate::sizeX - 1e-4f);
    const engine::Vector3 goal = mission.missionSprite->transform()->position();
    // Measures in x and y only, because the icon flies at a different depth from the goal. It
    // reads the list on each call, so it needs an icon still in flight.
    auto toGoal = [&] {
        const engine::Vector3 p = mission.missionIcons[0]->transform()->position();
        return std::hypot(p.x - goal.x, p.y - goal.y);
    };
    // About 9.3 units, from near (0,-4) to (2.5,5), so the icon must come within about 4.7.
    const float startDistance = toGoal();
    Frames(45);
    ASSERT_FALSE(mission.missionIcons.empty()) << "still flying after 0.75 s";
    EXPECT_LT(toGoal(), 0.5f * startDistance) << "the icon heads for the goal sprite";
    const float z = mission.missionIcons[0]->transform()->position().z;
    EXPECT_TRUE(z <= -10 && z >= -20) << z << ": in front of the board and the counter";
    EXPECT_EQ(mission.count, 0);
    // 76 frames, about 1.27 s, is past the longest flight of 1.1 s.
    Frames(30);
    EXPECT_EQ(mission.count, 1);
    EXPECT_TRUE(mission.IsChecked()) << "one mother duck is the whole goal";
}

TEST_F(MissionFlightTest, ANewLevelDestroysTheIconsLeftAndTheirFlightsNeverCount) {
    mission.Init(LevelOf(false, 3), 40);
    mission.SetMission(Duck(1, 0, {0, 0, 0}), nullptr);
    mission.SetMission(Duck(3, 0.8f, {1, 0, 0}), nullptr);  // still waiting when the level changes
    Frames(10);
    ASSERT_EQ(mission.missionIcons.size(), 1u);
    // A Ref turns false when its object is destroyed, where a raw pointer would dangle and could
    // not be tested.
    engine::Ref<MissionIconHandler> flying = mission.missionIcons[0];

    mission.Init(LevelOf(false, 2), 40);
    EXPECT_TRUE(mission.missionIcons.empty());
    // Init empties the list at once, but the object itself is checked after a frame has run.
    Frames(1);
    EXPECT_FALSE(flying) << "the icon left from the last level is destroyed";
    // 131 frames since both ducks were set is about 2.2 s. The waiting one would have landed by
    // 0.8 + 1.1 = 1.9 s, so a flight that survived Init would show in the count.
    Frames(120);
    EXPECT_EQ(mission.count, 0);
    EXPECT_TRUE(mission.missionIcons.empty()) << "a flight that had not left yet stays on the ground";
    EXPECT_EQ(mission.missionText->text, "0/2");
}

TEST_F(MissionFlightTest, EachWidgetCreateMakesAFreshIconFromItsTemplate) {
    MissionIconHandler* a = Widget::Create<MissionIconHandler>();
    MissionIconHandler* b = Widget::Create<MissionIconHandler>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->gameObject(), b->gameObject());
    ASSERT_TRUE(a->sprite);
    // If the copy still pointed at the template's renderer, setting the picture of one icon would
    // change the template and not the icon.
    EXPECT_EQ(a->sprite->gameObject(), a->gameObject()) << "the copy's sprite is its own, not the template's";
    EXPECT_EQ(b->sprite->gameObject(), b->gameObject());
    EXPECT_TRUE(Widget::IsCached("MissionIcon"));
}

}  // namespace
