// The launcher as the player sees it when moves come back after running out, and which
// touches may aim it: through the real controller on small fixture levels.
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "support/BubbleLooks.h"

namespace {

using puzzle_test::LevelFromText;
using puzzle_test::PuzzleTest;
using testing_support::ShowsItsColour;

class ControllerLauncherTest : public PuzzleTest {
protected:
    // Runs until the fail has been reported, with every move spent.
    void RunOutOfMoves(engine::Vector3 target) {
        Aim(target);
        ASSERT_TRUE(RunUntil([this] { return fails == 1; }, 600)) << "the level fails";
        ASSERT_EQ(pc->remainCount, 0);
    }
};

TEST_F(ControllerLauncherTest, AContinueAfterTheLastMoveShowsTheLauncherWithTheBubbleItFires) {
    // Colours the board holds, so that no re-colouring sets a queued bubble up again.
    Load(LevelFromText(R"(
R R . . . . . . . . .
)", {0, 0, 0}, 1));
    ASSERT_TRUE(pc->nextShooter);
    EXPECT_FALSE(pc->nextShooter->gameObject()->activeSelf()) << "with one move left the second bubble waits hidden";
    ASSERT_NO_FATAL_FAILURE(RunOutOfMoves(CellPosition(6, 0)));
    ASSERT_TRUE(pc->shooter);
    EXPECT_FALSE(pc->shooter->gameObject()->activeSelf()) << "with no move left the launcher is hidden too";

    pc->ContinueGame();
    pc->AddMove(5);
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 60));
    BubbleHandler* launcher = pc->shooter.get();
    EXPECT_TRUE(ShowsItsColour(launcher)) << "the bubble hidden through the fail comes back whole";
    EXPECT_TRUE(ShowsItsColour(pc->nextShooter.get()));

    const int colour = launcher->ColorCodeOf();
    Aim(CellPosition(8, 0), 6);
    ASSERT_TRUE(RunUntil([this] { return pc->moveShooter && pc->shooterState == ShooterState::None; }, 30));
    EXPECT_EQ(pc->moveShooter.get(), launcher);
    EXPECT_TRUE(ShowsItsColour(pc->moveShooter.get())) << "the shot flies as the bubble the launcher showed";
    ASSERT_TRUE(RunUntil([this] { return IsTurnOver(); }, 600));
    BubbleHandler* landed = board->Get(pc->parkingStateInfo.destPoint);
    ASSERT_EQ(landed, launcher);
    EXPECT_EQ(landed->ColorCodeOf(), colour);
    EXPECT_TRUE(ShowsItsColour(landed)) << "and rests on the board with that look";
    EXPECT_EQ(pc->remainCount, 4);
}

TEST_F(ControllerLauncherTest, MovesWonOnTheLastShotBringTheHiddenBubbleIntoTheLauncherWithItsLook) {
    // A red plus bubble ends a red pair: the red shot beside it pops all four and wins two moves.
    auto level = LevelFromText(R"(
R R . . . . . . . G .
)", {0, 1, 1}, 1);
    level->bubbles.push_back({2, 0, 0, static_cast<int>(BubbleType::Plus)});
    Load(level);
    engine::Ref<BubbleHandler> waiting = pc->nextShooter;
    ASSERT_TRUE(waiting);
    ASSERT_FALSE(waiting->gameObject()->activeSelf());
    ASSERT_TRUE(Shoot(CellPosition(3, 0)));
    EXPECT_EQ(pc->remainCount, 2);
    EXPECT_EQ(board->Get(2, 0), nullptr) << "the plus bubble popped";
    EXPECT_EQ(pc->shooter.get(), waiting.get()) << "the waiting bubble moved into the launcher";
    EXPECT_TRUE(ShowsItsColour(pc->shooter.get()));
    EXPECT_TRUE(ShowsItsColour(pc->nextShooter.get()));
}

struct TouchCase {
    const char* name;
    engine::Vector3 pressAt, releaseAt;
    bool curtainAtPress;
    bool fires;
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class ControllerTouchTest : public ControllerLauncherTest, public ::testing::WithParamInterface<TouchCase> {};

// The fixture's play area runs from y 1 down to y -15; the board hangs from y 0.
TEST_P(ControllerTouchTest, ATouchAimsAndFiresOnlyWhenItBeganOnThePlayArea) {
    const TouchCase& c = GetParam();
    auto* curtain = new engine::GameObject("curtain");
    curtain->SetActive(false);
    pc->playCurtain = curtain;
    Load(LevelFromText(R"(
R R . . . . . . . . .
)", {1, 1}, 5));
    const engine::Vector2 press = ScreenOf(c.pressAt), release = ScreenOf(c.releaseAt);
    curtain->SetActive(c.curtainAtPress);
    engine::ScriptedInput script;
    script.Press(press);
    Frames(1);
    curtain->SetActive(false);
    // The finger slides to where it lets go and rests there, as an aiming player's does.
    for (int i = 1; i <= 10; ++i) script.MoveTo(press + (release - press) * (static_cast<float>(i) / 10));
    for (int i = 0; i < 12; ++i) script.MoveTo(release);
    script.Release(release);
    Frames(25);
    if (c.fires) {
        EXPECT_NE(pc->shooterState, ShooterState::Stay) << "the shot is under way";
        ASSERT_TRUE(RunUntil([this] { return IsTurnOver(); }, 600));
        EXPECT_EQ(pc->remainCount, 4);
    } else {
        EXPECT_EQ(pc->shooterState, ShooterState::Stay);
        EXPECT_FALSE(pc->directions.front()->activeSelf()) << "no guide is left showing";
        Frames(60);
        EXPECT_EQ(pc->remainCount, 5);
        EXPECT_EQ(pc->MoveCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touches, ControllerTouchTest,
    ::testing::Values(TouchCase{"PressAndReleaseOnTheArea", {-1, -9, 0}, {2, -6, 0}, false, true},
                      TouchCase{"PressAboveTheAreaSlidOntoIt", {-1, 2, 0}, {2, -6, 0}, false, false},
                      TouchCase{"PressOnTheAreaSlidOffIt", {-1, -9, 0}, {2, 2, 0}, false, false},
                      TouchCase{"PressUnderTheRaisedCurtainSlidOnAfterItDropped", {-1, -9, 0}, {2, -6, 0}, true, false}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

}  // namespace
