// Items armed in front of the launcher: the queue hides and comes back, and a fired
// item sets off its area on the board.
#include "PuzzleFixture.h"
#include "puzzle/GuideArea.h"

namespace {

using puzzle_test::LevelFromText;
using puzzle_test::PuzzleTest;

class ControllerItemTest : public PuzzleTest {};

const char* kBoard = R"(
R G B R G B R G B R G
 B R G B R G B R G B
)";

TEST_F(ControllerItemTest, ArmingHidesTheQueueAndCancellingBringsItBackUnchanged) {
    Load(LevelFromText(kBoard, {0, 1}, 5));
    const int launcherColor = pc->shooter->ColorCodeOf();
    const int nextColor = pc->nextShooter->ColorCodeOf();
    pc->BallBomb(true);
    EXPECT_EQ(pc->CurrentItemType(), static_cast<int>(BubbleType::Bomb));
    EXPECT_FALSE(pc->shooter->gameObject()->activeSelf());
    EXPECT_FALSE(pc->nextShooter->gameObject()->activeSelf());
    EXPECT_EQ(pc->ballChangeState, BallChangeState::Change) << "the item grows into place";
    Frames(12);
    EXPECT_EQ(pc->ballChangeState, BallChangeState::None);
    pc->ItemCancel();
    EXPECT_EQ(pc->CurrentItemType(), 0);
    EXPECT_TRUE(pc->shooter->gameObject()->activeSelf());
    EXPECT_EQ(pc->shooter->ColorCodeOf(), launcherColor);
    EXPECT_EQ(pc->nextShooter->ColorCodeOf(), nextColor);
}

TEST_F(ControllerItemTest, AFiredBombClearsItsRingsAndTheQueueComesBackAfterTheTurn) {
    Load(LevelFromText(kBoard, {0, 1}, 5));
    const int launcherColor = pc->shooter->ColorCodeOf();
    std::vector<std::string> used;
    pc->onUseItem.Add([&](std::string name, bool fromQueue) { used.push_back(name + (fromQueue ? "+" : "")); });
    pc->BallBomb(true);
    Frames(12);
    ASSERT_TRUE(Shoot(CellPosition(5, 2)));
    EXPECT_EQ(used, std::vector<std::string>{"Bomb"});
    EXPECT_EQ(pc->CurrentItemType(), 0);
    EXPECT_EQ(pc->remainCount, 4) << "an item shot spends a move";
    ASSERT_TRUE(pc->shooter);
    EXPECT_TRUE(pc->shooter->gameObject()->activeSelf());
    EXPECT_EQ(pc->shooter->ColorCodeOf(), launcherColor) << "nothing was dealt: the hidden launcher is back";
    EXPECT_GT(pc->scoreInfo->score, 0);
    for (int x : {4, 5, 6}) EXPECT_EQ(board->Get(x, 1), nullptr) << "the bomb's rings reach row 1 at column " << x;
}

}  // namespace

namespace {

class ControllerBoosterTest : public puzzle_test::PuzzleTest {};

TEST_F(ControllerBoosterTest, SevenPoppingShotsInARowChargeAFreeRocketAndAMissBreaksTheStreak) {
    Load(puzzle_test::LevelFromText(R"(
R G B R G B R G B R G
)", {0, 1}, 20));
    pc->isUnlockRocket = true;
    int charged = 0;
    pc->onBoosterRocket.Add([&] { ++charged; });
    auto shot = [this](int popScore) {
        pc->moveShooter = pc->nextShooter;  // a plain bubble stands in for the landed shot
        pc->scoreInfo->popScore = popScore;
        pc->CheckBooster();
        Frames(20);  // the queue move
    };
    for (int i = 0; i < 3; ++i) shot(30);
    shot(0);
    EXPECT_EQ(pc->scoreInfo->boosterPopCombo, -1) << "a shot that pops nothing breaks the streak";
    for (int i = 0; i < 6; ++i) shot(30);
    EXPECT_FALSE(pc->hasRocketBubble);
    EXPECT_EQ(charged, 0);
    shot(30);
    EXPECT_TRUE(pc->hasRocketBubble);
    EXPECT_EQ(charged, 1);
    shot(0);
    EXPECT_TRUE(pc->hasRocketBubble) << "a held free rocket keeps the gauge full";
}

}  // namespace

namespace {

class ControllerGuideAreaTest : public puzzle_test::PuzzleTest {};

TEST_F(ControllerGuideAreaTest, AnAimedItemMarksTheCellsItWillHit) {
    struct Case {
        void (PuzzleCtrl::*arm)(bool);
        std::size_t marks;
        Point aimAt;  // a new aim for each case: an unchanged aim lays no new marks
        bool overBubbles;
    };
    // A bomb: its cell and two rings; lightning: one mark per column from -1 to 18.
    for (const Case& c : {Case{&PuzzleCtrl::BallBomb, 19, {5, 3}, true}, Case{&PuzzleCtrl::BallLightning, 20, {4, 3}, false}}) {
        Load(puzzle_test::LevelFromText(R"(
R G B R G B R G B R G
 B R G B R G B R G B
)", {0, 1}, 5));
        (pc->*c.arm)(false);
        Frames(12);
        const engine::Vector2 at = ScreenOf(CellPosition(c.aimAt.x, c.aimAt.y));
        engine::ScriptedInput script;
        script.Press(at).MoveTo(at);
        Frames(3);
        EXPECT_EQ(pc->guideAreas.size(), c.marks);
        int filled = 0;
        for (auto& mark : pc->guideAreas) {
            ASSERT_TRUE(mark);
            EXPECT_TRUE(mark->gameObject()->activeSelf());
            filled += mark->guideArea->activeSelf() ? 1 : 0;
        }
        // The lightning lands below the board, in a row of empty cells.
        EXPECT_EQ(filled > 0, c.overBubbles) << "cells holding a bubble show the filled mark";
        engine::ScriptedInput::ClearAll();
        engine::Input::Reset();
        pc->ItemCancel();
    }
}

}  // namespace

namespace {

class ControllerSwapTest : public puzzle_test::PuzzleTest {};

TEST_F(ControllerSwapTest, ASwapExchangesTheLauncherAndTheSecondBubbleInAThirdOfASecond) {
    Load(puzzle_test::LevelFromText(R"(
R G B R G B R G B R G
)", {0, 1}, 5));
    BubbleHandler* launcher = pc->shooter.get();
    BubbleHandler* second = pc->nextShooter.get();
    pc->BallChange();
    EXPECT_EQ(pc->shooter.get(), second);
    EXPECT_EQ(pc->nextShooter.get(), launcher);
    EXPECT_EQ(pc->ballChangeState, BallChangeState::Change);
    pc->BallChange();
    EXPECT_EQ(pc->shooter.get(), second) << "no second swap while the first still moves";
    Frames(19);
    EXPECT_EQ(pc->ballChangeState, BallChangeState::None);
    const engine::Vector3 at = pc->shooter->transform()->position();
    const engine::Vector3 slot = pc->currentPosition->transform()->position();
    EXPECT_FLOAT_EQ(at.x, slot.x);
    EXPECT_FLOAT_EQ(at.y, slot.y);
    pc->BallBomb(false);
    Frames(12);
    pc->BallChange();
    EXPECT_EQ(pc->shooter.get(), second) << "no swap while an item is armed";
}

}  // namespace
