// Scripted shots through the real controller on small fixture levels: the board, the
// score, the mission count and the moves left after each turn.
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "framework/ZVPool.h"
#include "puzzle/MatchPump.h"

namespace {

using puzzle_test::LevelFromText;
using puzzle_test::PuzzleTest;

// The finger gives a direction and not a landing cell: both aims of TwoTurnsClearTwoGroups point
// at cells that touch none of the group, yet the shot flies on and joins it. The score is the
// running total of the level, not the turn's own.
struct Turn {
    Point aimAt;  // cell whose centre the finger rests on
    std::string board;
    int score;
    int missionCount;
    int movesLeft;
};

struct ShotCase {
    const char* name;
    const char* board;
    // Colour codes in firing order: {0, 1, 1} fires red first, then green.
    std::vector<int> startColor;
    int moves;
    std::vector<Turn> turns;
};

class ControllerShotTest : public PuzzleTest, public ::testing::WithParamInterface<ShotCase> {};

// Each turn is checked once control is back with the player and the turn has ended.
TEST_P(ControllerShotTest, EachTurnLeavesTheExpectedBoardScoreMissionAndMoves) {
    const ShotCase& c = GetParam();
    Load(LevelFromText(c.board, c.startColor, c.moves));
    for (std::size_t i = 0; i < c.turns.size(); ++i) {
        const Turn& turn = c.turns[i];
        // Fatal, because later turns of the case build on the board, score and moves this one
        // leaves.
        ASSERT_TRUE(Shoot(CellPosition(turn.aimAt.x, turn.aimAt.y))) << "turn " << i << " hands control back";
        // The raw string opens with a line break that BoardText does not print, and substr(1)
        // drops it. Empty rows at the bottom are not printed either, which is why a cleared board
        // is one row of dots.
        EXPECT_EQ(BoardText(), std::string(turn.board).substr(1)) << "turn " << i;
        EXPECT_EQ(pc->scoreInfo->score, turn.score) << "turn " << i;
        EXPECT_EQ(pc->missionCtrl.count, turn.missionCount) << "turn " << i;
        EXPECT_EQ(pc->remainCount, turn.movesLeft) << "turn " << i;
    }
}

// Scores build on 10 a pop. With the falling B, 30 for pops, 20 for the fall and 20 for the drop
// combo make 70. With two groups, four pops give 40, then four more and a combo bonus of the same
// 40 bring 120. The unmatched shot leaves a gap at (2, 0), so it touches no red and just costs a
// move.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ControllerShotTest,
    ::testing::Values(
        ShotCase{"NoMatchParksTheShotAndSpendsAMove",
                 R"(
R R . . . . . . . . .
 . B . . . . . . . .
)",
                 {0, 0, 0},
                 5,
                 {{{3, 0}, R"(
R R . R . . . . . . .
 . B . . . . . . . .
)",
                   0, 0, 4}}},
        ShotCase{"ThreeOfAColourPopAndWhatHungOnThemFalls",
                 R"(
R R . . . . . . . . .
 . B . . . . . . . .
)",
                 {0, 0, 0},
                 5,
                 {{{2, 0}, R"(
. . . . . . . . . . .
)",
                   // three pops of 10, a fall of 20 and its drop combo
                   70, 0, 4}}},
        ShotCase{"TwoTurnsClearTwoGroups",
                 R"(
R R . . . . . . . G G
 R . . . . . . . . G
)",
                 {0, 1, 1},
                 5,
                 {{{2, 1}, R"(
. . . . . . . . . G G
 . . . . . . . . . G
)",
                   40, 0, 4},
                  {{7, 1}, R"(
. . . . . . . . . . .
)",
                   120, 0, 3}}}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

class ControllerTurnTest : public PuzzleTest {
protected:
    // Bubble pieces under the board that the board does not hold: lost to the pool.
    int OrphanedPieces() const {
        int orphans = 0;
        for (auto* piece : board->gameObject()->GetComponentsInChildren<BubbleHandler>(false)) {
            if (!piece->bubbleInfo) continue;
            const auto* info = piece->bubbleInfo.get();
            // One cell can hold a bubble, a cover and a creator, so a piece counts as lost when
            // none of the three lookups for its own cell returns it.
            if (board->Get(info->x, info->y) != piece && board->GetCover(info->x, info->y) != piece &&
                board->GetCreator(info->x, info->y) != piece)
                ++orphans;
        }
        return orphans;
    }
};

// A red snake held at its right end; the shot at (1, 4) pops it from the far end, so
// its last pops come about two seconds later. The blue bubble hangs on the snake alone.
const char* kChain = R"(
G G G G G G G G G G G
 R R R R R R R R R R
. . . . . . . . . . R
 R R R R R R R R R R
B . . . . . . . . . .
)";

TEST_F(ControllerTurnTest, ControlReturnsDuringTheMatchWhilePopsStillRun) {
    Load(LevelFromText(kChain, {0, 1, 1}, 5));
    Aim(CellPosition(1, 4), 1);
    // The match pump sets isWait while it is still the current pump, so this stops in the middle
    // of the match, before cloud and create have run.
    ASSERT_TRUE(RunUntil([this] { return pc->Pump() == pc->matchPump.get() && pc->matchPump->isWait; }, 120));
    EXPECT_EQ(pc->shooterState, ShooterState::Stay) << "the loose bubbles were announced and the player may aim";
    EXPECT_FALSE(pc->IsAllBubbleStable()) << "the long group is still popping";
}

TEST_F(ControllerTurnTest, AShotLandingDuringThePreviousPopsFirstDropsThatTurnsLooseBubbles) {
    Load(LevelFromText(kChain, {0, 1, 1}, 5));
    Aim(CellPosition(1, 4), 1);
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 120));
    ASSERT_FALSE(pc->IsAllBubbleStable());
    const int frameOfSecondShot = engine->framesRun();
    Aim(CellPosition(3, 1), 1);
    // The move count goes up when a shot parks, so 2 means the second shot has landed. Within 60
    // frames, that is sooner than the snake's two seconds of pops.
    ASSERT_TRUE(RunUntil([this] { return pc->MoveCount() == 2; }, 120));
    EXPECT_LT(engine->framesRun() - frameOfSecondShot, 60) << "the second shot parked while the first still popped";
    ASSERT_TRUE(RunUntil([this] { return IsTurnOver() || pc->State() != GAMESTATE::PLAY; }, 600));
    Frames(120);
    EXPECT_EQ(OrphanedPieces(), 0) << "the first turn's loose bubbles fell and went back to the pool";
    EXPECT_EQ(board->Get(0, 4), nullptr);
    EXPECT_GT(pc->scoreInfo->dropScore + pc->scoreInfo->score, 110) << "both turns' pops and the drop were credited";
}

TEST_F(ControllerTurnTest, ATurnWithoutCloudsPassesCloudInThreeFramesAndCreateInOne) {
    Load(LevelFromText(R"(
R R . . . . . . . . .
)", {1, 1, 1}, 5));
    Aim(CellPosition(6, 0));
    ASSERT_TRUE(RunUntil([this] { return pc->Pump() == pc->matchPump.get(); }, 120));
    // One digit is added per frame. The number of match frames at the front is not fixed by this
    // test, so the check starts at the first 5: three frames of cloud, one of create, three of
    // end. The length limit ends the loop if the pump never goes idle.
    std::string trace;
    while (pc->Pump() != pc->idlePump.get() && trace.size() < 200) {
        trace += std::to_string(static_cast<int>(pc->Pump()->State()));
        Frames(1);
    }
    // match 4, cloud 5, create 6, end 7
    EXPECT_EQ(trace.substr(trace.find('5')), "5556777") << trace << ": the board stands, so its reposition reports on the next frame";
}

TEST_F(ControllerTurnTest, RunningOutOfMovesFailsAndAContinueHandsTheLauncherBack) {
    Load(LevelFromText(R"(
R R . . . . . . . . .
)", {1, 1, 1}, 1));
    Aim(CellPosition(6, 0));
    ASSERT_TRUE(RunUntil([this] { return pc->State() == GAMESTATE::OVER; }, 300));
    const int overAt = engine->framesRun();
    // OVER comes first and the report later, so no fail may be counted yet; 30 frames at 60 a
    // second are the 0.5 s between them.
    EXPECT_EQ(fails, 0);
    ASSERT_TRUE(RunUntil([this] { return fails == 1; }, 60));
    EXPECT_EQ(engine->framesRun() - overAt, 30) << "the fail is reported 0.5 s after the state became OVER";

    // Continuing takes three steps here: the state, a launcher set to Stay by hand, then the
    // moves. The one move was spent, so 0 + 5 gives 5 and the next shot leaves 4.
    pc->ContinueGame();
    pc->shooterState = ShooterState::Stay;
    pc->AddMove(5);
    EXPECT_EQ(pc->State(), GAMESTATE::PLAY);
    EXPECT_EQ(pc->Pump(), pc->idlePump.get());
    EXPECT_EQ(pc->remainCount, 5);
    ASSERT_TRUE(pc->shooter);
    EXPECT_TRUE(pc->shooter->gameObject()->activeSelf());
    Frames(2);
    EXPECT_TRUE(Shoot(CellPosition(8, 0))) << "play goes on after the continue";
    EXPECT_EQ(pc->remainCount, 4);
}

TEST_F(ControllerTurnTest, ClearingTheBoardRunsTheBonusAndReportsTheClearOnce) {
    Load(LevelFromText(R"(
R R . . . . . . . . .
)", {0, 0, 0}, 4));
    ASSERT_TRUE(Shoot(CellPosition(2, 0)));
    ASSERT_TRUE(RunUntil([this] { return clears > 0; }, 600));
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(pc->State(), GAMESTATE::FINAL);
    // The method keeps the count from the start of the bonus, while the field of nearly the same
    // name runs down to 0: 4 moves less the one shot is 3, and those 3 earn 500 each on top of 30.
    EXPECT_EQ(pc->RemainCount(), 3) << "the moves left when the bonus began";
    EXPECT_EQ(pc->remainCount, 0) << "each move left became a bonus bubble";
    EXPECT_EQ(pc->scoreInfo->score, 30 + 3 * 500);
    Frames(120);
    EXPECT_EQ(clears, 1);
}

TEST_F(ControllerTurnTest, AReloadDuringPopsLeavesTheNewBoardWhole) {
    auto level = LevelFromText(kChain, {0, 1, 1}, 5);
    Load(level);
    Aim(CellPosition(1, 4), 1);
    ASSERT_TRUE(RunUntil([this] { return !pc->IsAllBubbleStable(); }, 120));
    pc->LoadLevel(level, false);
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 300));
    // Three seconds outlast the two that the old snake's pops would have taken, so a leftover
    // callback would have struck the new board by now.
    Frames(180);
    EXPECT_EQ(BoardText(), std::string(kChain).substr(1)) << "no pop or fall of the old level touched the new board";
    EXPECT_EQ(pc->scoreInfo->score, 0);
    EXPECT_EQ(OrphanedPieces(), 0);
}

TEST_F(ControllerTurnTest, TheStartSlideOfAShortBoardReportsReadyAfterFifteenRowsAtFifteenUnitsASecond) {
    int readyFrame = -1;
    pc->onPuzzleReady.Add([&] { readyFrame = engine->framesRun(); });
    const int loadFrame = engine->framesRun();
    pc->LoadLevel(LevelFromText(R"(
R R . . . . . . . . .
)", {1}, 5), false);
    EXPECT_EQ(pc->shooterState, ShooterState::Stay) << "the board is generated over two frames first";
    Frames(2);
    EXPECT_EQ(pc->shooterState, ShooterState::None) << "no aiming while the board slides in";
    ASSERT_TRUE(RunUntil([&] { return readyFrame >= 0; }, 120));
    // One frame of generation, then 15 rows of 0.866 at 15 units a second: 0.866 s, which
    // the 52nd frame of 1/60 s passes.
    EXPECT_EQ(readyFrame - loadFrame, 1 + 52);
    EXPECT_FLOAT_EQ(board->transform()->localPosition().y, 0) << "a board of one row needs no scroll";
}

TEST_F(ControllerTurnTest, TheShotFliesItsPathInPointsOverSixtyAndParksOnTheNextFrame) {
    Load(LevelFromText(R"(
R R . . . . . . . . .
)", {1, 1}, 5));
    const engine::Vector2 at = ScreenOf(CellPosition(6, 0));
    engine::ScriptedInput script;
    script.Press(at).MoveTo(at).MoveTo(at).Release(at);
    ASSERT_TRUE(RunUntil([this] { return pc->shooterState == ShooterState::Move; }, 20));
    // Read before the next frame fires the shot. With 40 points, for example, the flight takes 39
    // frames to reach Park.
    const int points = static_cast<int>(pc->movePaths.size());
    ASSERT_GT(points, 10);
    Frames(1);
    ASSERT_EQ(pc->shooterState, ShooterState::None) << "fired";
    const int fired = engine->framesRun();
    ASSERT_TRUE(RunUntil([this] { return pc->shooterState == ShooterState::Park; }, 120));
    // The flight lasts points / 60 s split into one interval per point: one frame per
    // point, the last one reached after points - 1 frames.
    EXPECT_EQ(engine->framesRun() - fired, points - 1);
    // Parking takes two frames: the state changes to Park first, and in the next one the move is
    // spent, the bubble enters the board and the match pump takes over.
    EXPECT_EQ(pc->remainCount, 5) << "the move is spent when the shot parks";
    Frames(1);
    EXPECT_EQ(pc->remainCount, 4);
    EXPECT_EQ(pc->MoveCount(), 1);
    EXPECT_EQ(pc->Pump(), pc->matchPump.get());
    EXPECT_EQ(board->Get(6, 0), pc->moveShooter.get()) << "the shot sits in its landing cell";
}

// Two touches with opposite results: a release above the touch area is ignored and spends nothing,
// while one below the launcher cannot turn the aim but still fires along the existing one, (0, 1).
TEST_F(ControllerTurnTest, AReleaseOffTheTouchAreaFiresNothingAndADownwardTouchKeepsTheAim) {
    Load(LevelFromText(R"(
R R . . . . . . . . .
)", {1, 1}, 5));
    const engine::Vector2 off = ScreenOf({0, 2, 0});  // above the touch area
    engine::ScriptedInput script;
    script.Press(off).MoveTo(off).Release(off);
    Frames(5);
    EXPECT_EQ(pc->shooterState, ShooterState::Stay);
    EXPECT_EQ(pc->remainCount, 5);
    const auto downward = ScreenOf({1, -14, 0});  // below the launcher
    engine::ScriptedInput hold;
    hold.Press(downward).MoveTo(downward).Release(downward);
    Frames(4);
    EXPECT_NEAR(pc->shooterDirection.x, 0, 1e-6) << "a downward touch keeps the aim, straight up after the load";
    EXPECT_FLOAT_EQ(pc->shooterDirection.y, 1);
    EXPECT_NE(pc->shooterState, ShooterState::Stay) << "that aim differs from the zero of a new turn, so it is fired";
}

}  // namespace
