// The launcher as the player sees it when moves come back after running out: through
// the real controller on small fixture levels.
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

}  // namespace
