// Items armed in front of the launcher: the queue hides and comes back, and a fired
// item sets off its area on the board.
#include "PuzzleFixture.h"
#include "framework/ZVPool.h"
#include "puzzle/GuideArea.h"

namespace {

using puzzle_test::LevelFromText;
using puzzle_test::PuzzleTest;

class ControllerItemTest : public PuzzleTest {};

// All three colours stay on the board, so a queued red or green has no reason to be recoloured
// unless a test removes that colour.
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
    EXPECT_EQ(pc->ballChangeState, BallChangeState::Change) << "the item grows into place";
    // A cancel is ignored while ballChangeState is Change. The item therefore stays armed, and the
    // frames below let the growth finish before the next call.
    pc->ItemCancel();
    EXPECT_EQ(pc->CurrentItemType(), static_cast<int>(BubbleType::Bomb)) << "no cancel while the item grows";
    Frames(20);
    EXPECT_EQ(pc->ballChangeState, BallChangeState::None);
    // The queue bubbles are switched off but stay in their slots, which is why their handles can
    // still be followed here.
    EXPECT_FALSE(pc->shooter->gameObject()->activeSelf()) << "the queue shrinks away";
    EXPECT_FALSE(pc->nextShooter->gameObject()->activeSelf());
    pc->BallRainbow(true);  // a second item over the first keeps the hidden queue's records
    Frames(20);
    pc->ItemCancel();
    EXPECT_EQ(pc->CurrentItemType(), 0);
    EXPECT_TRUE(pc->shooter->gameObject()->activeSelf());
    EXPECT_TRUE(pc->nextShooter->gameObject()->activeSelf());
    EXPECT_EQ(pc->shooter->ColorCodeOf(), launcherColor);
    EXPECT_EQ(pc->nextShooter->ColorCodeOf(), nextColor);
    Frames(20);
    EXPECT_EQ(pc->ballChangeState, BallChangeState::None) << "the launcher has grown back";
    EXPECT_FLOAT_EQ(pc->shooter->transform()->localScale().x, Coordinate::sizeX);
    // The second slot shows its bubble smaller than the launcher does, so the restored size is
    // nextScale times the full size.
    EXPECT_FLOAT_EQ(pc->nextShooter->transform()->localScale().x, pc->nextScale * Coordinate::sizeX);
}

TEST_F(ControllerItemTest, TheQueueComesBackAfterAnItemShotEvenWhenAQueueMoveStillRuns) {
    Load(LevelFromText(kBoard, {0, 1}, 5));
    pc->BallBomb(true);
    Frames(20);
    ASSERT_FALSE(pc->shooter->gameObject()->activeSelf());
    // The item has been fired while some other queue move holds the lock.
    pc->ballChangeState = BallChangeState::Change;
    // The call is made directly, without a shot, so the bomb is still armed and the only thing
    // under test is whether the queue's return waits for the lock.
    pc->GenerateShooter(false, true);
    Frames(5);
    EXPECT_FALSE(pc->shooter->gameObject()->activeSelf()) << "nothing comes back under a running move";
    pc->ballChangeState = BallChangeState::None;
    Frames(20);
    EXPECT_EQ(pc->CurrentItemType(), 0);
    EXPECT_TRUE(pc->shooter->gameObject()->activeSelf()) << "the cancel waited for the move and then ran";
    EXPECT_EQ(pc->ballChangeState, BallChangeState::None);
}

TEST_F(ControllerItemTest, WithOneMoveLeftArmingDropsTheHiddenSecondBubbleAndCancelBringsBackOnlyTheLauncher) {
    Load(LevelFromText(kBoard, {0, 1}, 1));
    ASSERT_TRUE(pc->nextShooter);
    ASSERT_FALSE(pc->nextShooter->gameObject()->activeSelf()) << "one move: the second bubble is dealt hidden";
    const int launcherColor = pc->shooter->ColorCodeOf();
    pc->BallLightning(true);
    Frames(20);
    // After the single move there would be no shot for a second bubble, so arming empties the slot
    // for good and the cancel leaves it empty.
    EXPECT_FALSE(pc->nextShooter);
    pc->ItemCancel();
    Frames(20);
    ASSERT_TRUE(pc->shooter);
    EXPECT_TRUE(pc->shooter->gameObject()->activeSelf());
    EXPECT_EQ(pc->shooter->ColorCodeOf(), launcherColor);
    EXPECT_FALSE(pc->nextShooter);
    EXPECT_EQ(pc->ballChangeState, BallChangeState::None);
}

TEST_F(ControllerItemTest, CancellingRecoloursAQueuedColourThatLeftTheBoardWhileTheItemWasArmed) {
    Load(LevelFromText(kBoard, {0, 1}, 5));
    // The rest depends on red waiting in the launcher and green behind it, since only red is taken
    // off the board.
    ASSERT_EQ(pc->shooter->ColorCodeOf(), 0);
    ASSERT_EQ(pc->nextShooter->ColorCodeOf(), 1);
    pc->BallBomb(true);
    Frames(20);
    // Every red bubble leaves the board while the bomb is armed.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < Coordinate::width; ++x)
            if (BubbleHandler* b = board->Get(x, y); b && b->ColorCodeOf() == 0) {
                // Both steps are needed: Destroy takes the bubble out of its cell, so red no
                // longer counts as present, and Abandon gives the object back to the pool.
                board->Destroy(x, y);
                ZVPool::Abandon(b->gameObject());
            }
    pc->ItemCancel();
    EXPECT_NE(pc->shooter->ColorCodeOf(), 0) << "red has gone: the launcher takes a colour still on the board";
    EXPECT_EQ(pc->shooter->Kind(), static_cast<int>(BubbleType::Normal));
    EXPECT_EQ(pc->nextShooter->ColorCodeOf(), 1) << "green is still there";
}

TEST_F(ControllerItemTest, AFiredBombClearsItsRingsAndTheQueueComesBackAfterTheTurn) {
    Load(LevelFromText(kBoard, {0, 1}, 5));
    const int launcherColor = pc->shooter->ColorCodeOf();
    std::vector<std::string> used;
    // A plus sign is added when the event's flag is true, so one string checks both the item's
    // name and the flag. The expected "Bomb" means exactly one event with the flag false.
    pc->onUseItem.Add([&](std::string name, bool fromQueue) { used.push_back(name + (fromQueue ? "+" : "")); });
    pc->BallBomb(true);
    Frames(20);
    ASSERT_TRUE(Shoot(CellPosition(5, 2)));
    EXPECT_EQ(used, std::vector<std::string>{"Bomb"});
    EXPECT_EQ(pc->CurrentItemType(), 0);
    EXPECT_EQ(pc->remainCount, 4) << "an item shot spends a move";
    ASSERT_TRUE(pc->shooter);
    EXPECT_TRUE(pc->shooter->gameObject()->activeSelf());
    // The fired item took the place of a queue bubble for this turn, so the launcher's colour has
    // to be the one noted before arming.
    EXPECT_EQ(pc->shooter->ColorCodeOf(), launcherColor) << "nothing was dealt: the hidden launcher is back";
    EXPECT_GT(pc->scoreInfo->score, 0);
    // The bomb lands in row 2 at column 5. Row 1 is shifted by half a cell, so columns 4 and 5
    // touch the bomb and column 6 belongs to the second ring.
    for (int x : {4, 5, 6}) EXPECT_EQ(board->Get(x, 1), nullptr) << "the bomb's rings reach row 1 at column " << x;
}

}  // namespace

namespace {

class ControllerGuideAreaTest : public puzzle_test::PuzzleTest {};

TEST_F(ControllerGuideAreaTest, AnAimedItemMarksTheCellsItWillHit) {
    struct Case {
        // Picks the arming method, so both items go through the same steps.
        void (PuzzleCtrl::*arm)(bool);
        // For the bomb the count is 1 + 6 + 12 = 19: its cell, the first ring and the second. For
        // the lightning, columns -1 to 18 make 20.
        std::size_t marks;
        Point aimAt;  // a new aim for each case: an unchanged aim lays no new marks
        // Aimed at row 3, the bomb's second ring reaches up to the bubbles in row 1, while the
        // lightning marks only its own empty row.
        bool overBubbles;
    };
    // A bomb: its cell and two rings; lightning: one mark per column from -1 to 18.
    for (const Case& c : {Case{&PuzzleCtrl::BallBomb, 19, {5, 3}, true}, Case{&PuzzleCtrl::BallLightning, 20, {4, 3}, false}}) {
        Load(puzzle_test::LevelFromText(R"(
R G B R G B R G B R G
 B R G B R G B R G B
)", {0, 1}, 5));
        // Through a local: GCC 12 with -fsanitize=vptr checks a wrong address when the object
        // of a pointer-to-member call is a data member of a base class (here the fixture's pc).
        PuzzleCtrl* ctrl = pc;
        (ctrl->*c.arm)(false);
        Frames(20);
        const engine::Vector2 at = ScreenOf(CellPosition(c.aimAt.x, c.aimAt.y));
        engine::ScriptedInput script;
        // The touch is pressed and held but never let go, so the item is aimed without being fired
        // and the marks stay up to be counted.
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
        // The touch is still held here. Script and input state are both cleared before the next
        // case, which would otherwise start with a finger already down.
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
    // The raw pointers note which bubble was where, because the swap exchanges the handles and
    // colours alone would not prove that the same objects moved.
    BubbleHandler* launcher = pc->shooter.get();
    BubbleHandler* second = pc->nextShooter.get();
    pc->BallChange();
    // The handles change places inside the call, before a frame has run. Only the movement on
    // screen takes time, and the Change state guards it until it ends.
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
    // The swap is over by now, so the refusal below can only come from the armed bomb and not from
    // a move still running.
    pc->BallBomb(false);
    Frames(20);
    pc->BallChange();
    EXPECT_EQ(pc->shooter.get(), second) << "no swap while an item is armed";
}

}  // namespace
