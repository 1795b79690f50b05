// Covers, clouds, creators and the kinds that turn every shot, through the real
// controller on small fixture levels with special pieces placed on them.
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "board/BubbleScore.h"
#include "puzzle/CloudPump.h"
#include "puzzle/MatchPump.h"

namespace {

using puzzle_test::LevelFromText;
using puzzle_test::PuzzleTest;

// One shape serves bubbles, covers and creators, which are separate layers and can share a cell.
// The colour comes last so that pieces without a meaningful one can leave it at 0.
struct Placement {
    int x, y;
    BubbleType t;
    int c = 0;
};

// A text level (colours) with special bubbles, covers and creators placed on it.
std::shared_ptr<Data::Level> SpecialLevel(const std::string& text, std::vector<int> startColor,
                                          const std::vector<Placement>& bubbles, const std::vector<Placement>& covers = {},
                                          const std::vector<Placement>& creators = {}, int moves = 5) {
    auto level = LevelFromText(text, std::move(startColor), moves);
    // The level's own record takes the colour before the kind, the reverse of Placement, so the
    // two fields swap places here. Pieces are added after those read from the text.
    auto add = [](std::vector<Data::Bubble>& to, const std::vector<Placement>& from) {
        for (const auto& p : from) to.push_back({p.x, p.y, p.c, static_cast<int>(p.t)});
    };
    add(level->bubbles, bubbles);
    add(level->covers, covers);
    add(level->creators, creators);
    return level;
}

// An empty cell reads as Event, so a test can compare kinds without a null check and use Event to
// mean that no piece is there.
BubbleType KindAt(BubbleHandler* piece) { return piece ? static_cast<BubbleType>(piece->Kind()) : BubbleType::Event; }

class ControllerBoardChangesTest : public PuzzleTest {
protected:
    // One shot; the frames the cloud phase was current and the score it added.
    struct CloudPhase {
        // Frames on which the cloud pump was the current one, counted before each frame is
        // advanced.
        int frames = 0;
        int points = 0;
    };
    // Fires one shot and steps the game a frame at a time, up to 600 frames or ten seconds at 60 a
    // second. The score is noted when the cloud phase is first seen. Once another phase is
    // current, the gain is read again each frame until it is no longer zero, so points that arrive
    // slightly late are still caught.
    CloudPhase ShootAndWatchClouds(engine::Vector3 target) {
        Aim(target);
        CloudPhase seen;
        int before = 0;
        for (int i = 0; i < 600 && !IsTurnOver(); ++i) {
            if (pc->Pump() == pc->cloudPump.get()) {
                if (seen.frames == 0) before = pc->scoreInfo->score;
                ++seen.frames;
            } else if (seen.frames > 0 && seen.points == 0) {
                seen.points = pc->scoreInfo->score - before;
            }
            Frames(1);
        }
        // Running out of frames ends the loop too, so this tells a finished turn from one that
        // hung.
        EXPECT_TRUE(IsTurnOver());
        return seen;
    }
};

TEST_F(ControllerBoardChangesTest, HoneyTakesTheHitAndTheBubbleUnderItStays) {
    // The red shot lands at (3, 0) and joins the row of three reds. The honey lies on the red at
    // (2, 0), the one the shot touches, so the two further reds are reached through a covered
    // bubble.
    Load(SpecialLevel(R"(
R R R . . . . . G G .
)", {0, 1, 1}, {}, {{2, 0, BubbleType::Honey}}));
    ASSERT_TRUE(Shoot(CellPosition(3, 0)));
    EXPECT_EQ(BoardText(), ". . R . . . . . G G .\n");
    EXPECT_EQ(board->GetCover(2, 0), nullptr) << "the honey went";
    EXPECT_TRUE(pc->IsAllBubbleStable()) << "the bubble under it is not outstanding";
    EXPECT_EQ(pc->scoreInfo->score, 3 * 10 + BubbleScore::matchScore[static_cast<int>(BubbleType::Honey)])
        << "the two other reds and the shot";
}

// The frog covers the red at the far end of the group. When closed, it keeps that red on the board
// and then opens with the turn. When open, it pops along with the red, which leaves no cover, read
// here as Event.
TEST_F(ControllerBoardChangesTest, AClosedFrogShieldsItsBubbleAndAnOpenOneGoesWithIt) {
    struct Case {
        BubbleType frog;
        std::string board;
        BubbleType after;  // the cover on (0, 0) once the turn is over
    };
    const Case cases[] = {
        {BubbleType::FrogClose, "R . . . . . . . G G .\n", BubbleType::FrogOpen},
        {BubbleType::FrogOpen, ". . . . . . . . G G .\n", BubbleType::Event},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.frog));
        Load(SpecialLevel(R"(
R R R . . . . . G G .
)", {0, 1, 1}, {}, {{0, 0, c.frog}}));
        ASSERT_TRUE(Shoot(CellPosition(3, 0)));
        EXPECT_EQ(BoardText(), c.board);
        EXPECT_EQ(KindAt(board->GetCover(0, 0)), c.after) << "a frog left on the board turns after the shot";
        EXPECT_TRUE(pc->IsAllBubbleStable());
    }
}

TEST_F(ControllerBoardChangesTest, ACloudOrRopeNothingRestsBesidePopsInTheCloudPhaseWhichWaitsHalfASecond) {
    struct Case {
        const char* name;
        const char* board;
        std::vector<Placement> bubbles, covers;
        Point cell;  // of the cloud or rope
        bool pops;
        int points;
    };
    // The expected points are taken from the score table, so the cases follow a change of its
    // values.
    const int cloud = BubbleScore::matchScore[static_cast<int>(BubbleType::Cloud)];
    const int rope = BubbleScore::matchScore[static_cast<int>(BubbleType::Rope)];
    // In the first case the shot pops the two reds beside the cloud and leaves it alone, while in
    // the second a blue below keeps it. A rope releases its bubble, so its points come with 10
    // more for the blue. A rope over a cloud scores both pieces and no ordinary bubble.
    const Case cases[] = {
        {"a cloud whose neighbours popped", R"(
. R R . . . . . G G .
)", {{0, 0, BubbleType::Cloud}}, {}, {0, 0}, true, cloud},
        {"a cloud still touching a bubble", R"(
. R R . . . . . G G .
B . . . . . . . . . .
)", {{0, 0, BubbleType::Cloud}}, {}, {0, 0}, false, 0},
        {"a rope and the bubble it holds", R"(
R R . . . B . . G G .
)", {}, {{5, 0, BubbleType::Rope}}, {5, 0}, true, rope + 10},
        {"a rope over a cloud: both pop once", R"(
R R . . . . . . G G .
)", {{5, 0, BubbleType::Cloud}}, {{5, 0, BubbleType::Rope}}, {5, 0}, true, rope + cloud},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(SpecialLevel(c.board, {0, 1, 1}, c.bubbles, c.covers));
        const CloudPhase phase = ShootAndWatchClouds(CellPosition(3, 0));
        // A phase with something to pop waits 30 frames, with a few allowed for entering and
        // leaving it. Without work it must pass almost at once, or ordinary turns would be held
        // up.
        if (c.pops) {
            EXPECT_GE(phase.frames, 30) << "0.5 s at 60 frames a second";
            EXPECT_LE(phase.frames, 34);
        } else {
            EXPECT_LE(phase.frames, 3);
        }
        EXPECT_EQ(phase.points, c.points);
        EXPECT_EQ(board->Get(c.cell) == nullptr, c.pops);
        // This holds for the resting cloud as well, since that case places no cover.
        EXPECT_EQ(board->GetCover(c.cell), nullptr);
        Frames(60);
        EXPECT_TRUE(board->cloudBubbles.empty() || !c.pops) << "off the cloud list";
    }
}

// The shots are blue and pop nothing, so the changes come from the bee alone. It sits on the green
// at (8, 0), whose one neighbouring bubble is the green at (9, 0), which makes its move
// predictable.
TEST_F(ControllerBoardChangesTest, ABeeLaysHoneyOnItsCellAndMovesToAnUncoveredNeighbour) {
    Load(SpecialLevel(R"(
R . . . . . . . G G .
)", {2, 2, 2}, {}, {}, {{8, 0, BubbleType::Bee}}));
    ASSERT_TRUE(Shoot(CellPosition(4, 0)));
    EXPECT_EQ(KindAt(board->GetCover(8, 0)), BubbleType::Honey);
    EXPECT_EQ(board->GetCreator(8, 0), nullptr);
    BubbleHandler* bee = board->GetCreator(9, 0);
    ASSERT_NE(bee, nullptr);
    EXPECT_EQ(KindAt(bee), BubbleType::Bee);
    EXPECT_EQ(board->GetCover(9, 0), nullptr) << "it lays on the next turn";
    // The bee belongs to its new cell at once, but its transform needs time to travel there, so
    // the position is compared after half a second. Creators rest at z -2.
    Frames(30);
    engine::Vector3 target = Coordinate::PuzzleToWorld(9, 0);
    target.z = -2;
    EXPECT_EQ(bee->transform()->localPosition(), target);

    // On this turn the one neighbour of (9, 0) is the green at (8, 0), already under honey, so the
    // bee has no uncovered bubble to choose.
    ASSERT_TRUE(Shoot(CellPosition(2, 0)));
    EXPECT_EQ(KindAt(board->GetCover(9, 0)), BubbleType::Honey);
    EXPECT_NE(board->GetCreator(8, 0), nullptr) << "with only covered neighbours it moves onto one";
}

TEST_F(ControllerBoardChangesTest, CreatorsElevenRowsAboveTheLowestRowNeitherLayNorMove) {
    // These are the two sides of the limit: with the lowest bubble in row 10 the bee in row 0
    // still works, and with row 11 it rests.
    for (const int lowest : {10, 11}) {
        SCOPED_TRACE(lowest);
        // A red column from the top row down to the lowest row, the bee at its top.
        std::vector<Placement> column;
        // Row 0 comes from the level text, so the column starts at row 1. It also gives the bee a
        // single neighbour, (0, 1), to move to.
        for (int y = 1; y <= lowest; ++y) column.push_back({0, y, BubbleType::Normal, 0});
        Load(SpecialLevel(R"(
R . . . . . . . . . .
)", {1, 1, 1}, column, {}, {{0, 0, BubbleType::Bee}}));
        ASSERT_TRUE(Shoot(CellPosition(9, 3)));
        const bool rests = lowest == 11;
        EXPECT_EQ(board->GetCover(0, 0) == nullptr, rests);
        EXPECT_EQ(board->GetCreator(0, 0) != nullptr, rests);
        EXPECT_EQ(board->GetCreator(0, 1) != nullptr, !rests);
    }
}

TEST_F(ControllerBoardChangesTest, TheTurnKindsAlternateAfterEveryShotAndADiscardedShotTurnsOnlySome) {
    Load(SpecialLevel(R"(
. . . . . . . . G G .
)", {2, 2, 2, 2}, {{0, 0, BubbleType::PlusTurn}, {1, 0, BubbleType::GhostEnable, 1},
                   {2, 0, BubbleType::SpikeEnable}, {1, 1, BubbleType::Morph}},
                      {{9, 0, BubbleType::FrogOpen}}));
    struct Kinds {
        BubbleType plus, ghost, spike, frog;
    };
    // The kinds are read afresh on each call, because the shots in between change the pieces.
    auto kinds = [this] {
        return Kinds{KindAt(board->Get(0, 0)), KindAt(board->Get(1, 0)), KindAt(board->Get(2, 0)),
                     KindAt(board->GetCover(9, 0))};
    };
    const Kinds turned{BubbleType::MinusTurn, BubbleType::GhostDisable, BubbleType::SpikeDisable, BubbleType::FrogClose};
    const Kinds back{BubbleType::PlusTurn, BubbleType::GhostEnable, BubbleType::SpikeEnable, BubbleType::FrogOpen};
    // The two blue shots land side by side and stay, since a pair does not pop. The turn kinds are
    // therefore changed by the turn itself and not by a match.
    const Point targets[] = {{5, 0}, {6, 0}};
    const Kinds expected[] = {turned, back};
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(Shoot(CellPosition(targets[turn].x, targets[turn].y)));
        Frames(30);
        const Kinds now = kinds();
        EXPECT_EQ(now.plus, expected[turn].plus);
        EXPECT_EQ(now.ghost, expected[turn].ghost);
        EXPECT_EQ(now.spike, expected[turn].spike);
        EXPECT_EQ(now.frog, expected[turn].frog);
        // The new colour is drawn at random, so the test checks its range rather than one value.
        const int morph = board->Get(1, 1)->ColorCodeOf();
        EXPECT_TRUE(morph >= 0 && morph <= 2) << "a colour of the level's palette: " << morph;
    }
    // Five moves less the two shots leave three.
    EXPECT_EQ(pc->remainCount, 3) << "turn bubbles that rest change no moves";

    // A shot discarded in flight: only morph, ghost and frog turn.
    pc->moveShooter = nullptr;
    // With no moving bubble set, Match takes the path of a discarded shot. The second turn had
    // brought the kinds back to where they began, so ghost and frog now differ from that state
    // while plus and spike still match it.
    pc->Match();
    Frames(30);
    const Kinds now = kinds();
    EXPECT_EQ(now.plus, BubbleType::PlusTurn);
    EXPECT_EQ(now.ghost, BubbleType::GhostDisable);
    EXPECT_EQ(now.spike, BubbleType::SpikeEnable);
    EXPECT_EQ(now.frog, BubbleType::FrogClose);
    EXPECT_EQ(pc->shooterState, ShooterState::Stay);
}

TEST_F(ControllerBoardChangesTest, OnARotatingBoardTheHoneyAndTheMovedBeeLandOnTheStoreCellsOfTheBee) {
    Load(LevelFromText(R"(
R . . . . . . . . . .
)", {1, 1, 1}, 5));
    // The store holds a rotating board's level cells shifted by 4 and 4.
    pc->isSpinner = true;
    // Level cell (2, 2) is stored at (6, 6) and (3, 2) at (7, 6). The two bubbles give the bee one
    // to lay on and one beside it to move to.
    board->Create({2, 2, 0, 0}, {0}, false, 0);
    board->Create({3, 2, 1, 0}, {0}, false, 0);
    board->Create({2, 2, 0, static_cast<int>(BubbleType::Bee)}, {0}, false, -2);
    std::vector<float> reported;
    pc->CreateBubble(BubbleType::Bee, BubbleType::Honey, [&](float t) { reported.push_back(t); });
    pc->isSpinner = false;
    EXPECT_EQ(KindAt(board->GetCover(6, 6)), BubbleType::Honey);
    EXPECT_EQ(board->GetCreator(6, 6), nullptr);
    EXPECT_EQ(KindAt(board->GetCreator(7, 6)), BubbleType::Bee);
    // No frame has run since the call, so the cover, the move to the new cell and the report of
    // the time all happen before CreateBubble returns.
    EXPECT_EQ(reported, std::vector<float>{0.3f});
}

TEST_F(ControllerBoardChangesTest, WithNothingToChangeEachTurnChangeReportsNoTimeAndThenItsTime) {
    Load(LevelFromText(R"(
R . . . . . . . . . .
)", {1, 1, 1}, 5));
    using Operation = void (PuzzleCtrl::*)(PuzzleCtrl::FloatCallback);
    const Operation changes[] = {&PuzzleCtrl::ChangeMorphBubble, &PuzzleCtrl::ChangeGhostBubble,
                                 &PuzzleCtrl::ChangeFrogBubble, &PuzzleCtrl::ChangePlusMinusBubble,
                                 &PuzzleCtrl::ChangeSpikeBubble};
    PuzzleCtrl* ctrl = pc;  // a local: see the note on pointer-to-member calls in ControllerItemTest
    for (Operation change : changes) {
        std::vector<float> reported;
        (ctrl->*change)([&](float t) { reported.push_back(t); });
        // One call reports twice, first 0 and then 0.3, without a frame in between. A caller must
        // therefore expect more than one report and must not take the first as the final time.
        EXPECT_EQ(reported, (std::vector<float>{0, 0.3f}));
    }
    std::vector<float> reported;
    pc->CloudBubble([&](float t) { reported.push_back(t); });
    pc->CreateBubble(BubbleType::Ladybird, BubbleType::Leaves, [&](float t) { reported.push_back(t); });
    // Unlike the changes above, these two report once when there is nothing to do. The vector
    // holds one zero from each call.
    EXPECT_EQ(reported, (std::vector<float>{0, 0})) << "no cloud popped and no creator";
    pc->ChangeGhostBubble(nullptr);  // without a callback nothing is reported
}

}  // namespace
