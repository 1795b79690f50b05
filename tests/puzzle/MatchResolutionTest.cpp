// One turn's match on a text board: which pieces go, which stay changed, the steps
// left to animate in order, the pop score and the outstanding pops.
#include "puzzle/MatchResolution.h"

#include <algorithm>

#include "board/BoardFixture.h"
#include "puzzle/ScoreInfo.h"

namespace {

using Effect = MatchResolution::Effect;

// Runs one shot's match on small text boards and checks what it leaves behind: the board, already
// changed; the list of steps, each with its cell, effect, delay and hitter; and ScoreInfo, with
// the pop score and the pops still to report. The shot is a piece resting on its cell before Match
// is called, and special kinds are often made by retyping a bubble of the text. Falling is no part
// of this stage, so pieces left without support stay where they are.
class MatchResolutionTest : public board_test::BoardTest {
protected:
    BubbleHandler* Place(Point p, BubbleType t, int c = 0) {
        return board->Create({p.x, p.y, c, static_cast<int>(t)}, {0, 1, 2, 3, 4, 5}, false, 0);
    }
    BubbleHandler* Cover(Point p, BubbleType t) {
        return board->Create({p.x, p.y, 0, static_cast<int>(t)}, {0}, false, -1);
    }
    MatchResolution::Outcome Match(Point shot) {
        MatchResolution resolution(*board, scoreInfo);
        // The shot is looked up by its cell, so the board must be built, and any piece retyped,
        // before this call.
        return resolution.Match(board->Get(shot));
    }
    static std::vector<Point> CellsOf(const MatchResolution::Outcome& out, Effect effect) {
        // Cells keep the order of the steps; tests that do not care about the order within an
        // effect pass the result through Sorted.
        std::vector<Point> cells;
        for (const auto& s : out.steps)
            if (s.effect == effect) cells.push_back(s.cell);
        return cells;
    }
    static std::vector<Point> Sorted(std::vector<Point> cells) {
        // Row first, then column, is a total order on cells, so two lists of the same cells always
        // compare equal once sorted.
        std::sort(cells.begin(), cells.end(), [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        return cells;
    }
    std::vector<Point> Occupied() const {
        std::vector<Point> cells;
        for (const auto& p : board->GetRemainBubbles()) cells.push_back({p->bubbleInfo->x, p->bubbleInfo->y});
        return cells;
    }

    ScoreInfo scoreInfo;
};

TEST_F(MatchResolutionTest, AGroupOfThreePopsInWavesAndFillsThePerShotScore) {
    // The shot at (1,1) touches (1,0) and (2,0); the red at (0,0) is reached only through (1,0),
    // which puts it one wave of 0.1 later. Four pops at 10 each make the pop score of 40.
    Build(R"(
        R R R G
         . R .
    )");
    const auto out = Match({1, 1});
    EXPECT_TRUE(out.matched);
    EXPECT_EQ(Sorted(CellsOf(out, Effect::Pop)), Sorted({{0, 0}, {1, 0}, {2, 0}, {1, 1}}));
    EXPECT_EQ(Occupied(), (std::vector<Point>{{3, 0}}));
    EXPECT_EQ(out.matchCount, 4);
    EXPECT_EQ(scoreInfo.popScore, 40);
    EXPECT_EQ(scoreInfo.popComboPositions.size(), 4u);
    EXPECT_EQ(scoreInfo.matchBubbles.size(), 4u) << "every pop is outstanding until it reports";
    EXPECT_EQ(scoreInfo.score, 0) << "pops reach the score when their animations report";
    // The shot and the two it touches go first; the far one a wave later.
    for (const auto& s : out.steps) {
        const bool far = s.cell == Point{0, 0};
        EXPECT_FLOAT_EQ(s.delay, far ? 0.1f : 0.0f) << s.cell;
        EXPECT_EQ(s.hitterKind, BubbleType::Normal);
        EXPECT_EQ(s.color, 0);
    }
}

TEST_F(MatchResolutionTest, AShotThatMatchesNothingChangesNothing) {
    // The shot at (0,1) touches one green, at (1,0). That is a group of two, one short of a match,
    // so even the shot stays on the board.
    Build(R"(
        R G B
         G .
    )");
    const auto out = Match({0, 1});
    EXPECT_FALSE(out.matched);
    EXPECT_TRUE(out.steps.empty());
    EXPECT_EQ(out.matchCount, 0);
    EXPECT_EQ(scoreInfo.popScore, 0);
    EXPECT_EQ(Occupied().size(), 4u);
}

TEST_F(MatchResolutionTest, ADiscardedShotResolvesNothing) {
    // Three reds lie side by side, so a match would be there to find; without a shot nothing looks
    // for it.
    Build("R R R");
    MatchResolution resolution(*board, scoreInfo);
    const auto out = resolution.Match(nullptr);
    EXPECT_TRUE(out.steps.empty());
    EXPECT_EQ(out.matchCount, 0) << "a discarded shot counts no pops for the cheer";
    EXPECT_EQ(Occupied().size(), 3u);
}

TEST_F(MatchResolutionTest, AWoodWithHitsLeftLosesOneAndScoresAtOnceWhileTheShotPops) {
    Build(R"(
        W G
         R
    )");
    BubbleHandler* wood = board->Get(0, 0);
    // A wood keeps its remaining hits in the colour code, so this hit takes it from 2 to 1 and it
    // stays. A wood at 0 goes when it is hit, as the table of kinds further down shows.
    ASSERT_EQ(wood->ColorCodeOf(), 2);
    const auto out = Match({0, 1});
    EXPECT_EQ(wood->ColorCodeOf(), 1);
    EXPECT_EQ(board->Get(0, 0), wood) << "the wood stays";
    EXPECT_EQ(scoreInfo.score, wood->GetPopScore());
    // A piece that stays has no pop to report later, so its score is added at once and it must not
    // be listed as outstanding.
    EXPECT_FALSE(scoreInfo.HasMatchBubble(wood));
    ASSERT_EQ(CellsOf(out, Effect::Hit), (std::vector<Point>{{0, 0}}));
    EXPECT_EQ(CellsOf(out, Effect::ShotPop), (std::vector<Point>{{0, 1}}));
    EXPECT_EQ(board->Get(0, 1), nullptr) << "the shot bursts against the wood";
    for (const auto& s : out.steps)
        if (s.effect == Effect::ShotPop) EXPECT_FALSE(s.isScored);
}

TEST_F(MatchResolutionTest, LeavesAroundTheShotFallWithoutAMatchAndAClosedFrogShieldsASpecial) {
    Build(R"(
        G B Y
         R .
    )");
    Cover({0, 0}, BubbleType::Leaves);
    BubbleHandler* bomb = board->Get(1, 0);
    // Only the kind is changed; the piece keeps its cell and colour. The bomb touches the shot and
    // would be set off if the cover did not take its place.
    bomb->bubbleInfo->t = static_cast<int>(BubbleType::Bomb);
    Cover({1, 0}, BubbleType::FrogClose);
    const auto out = Match({0, 1});
    EXPECT_EQ(CellsOf(out, Effect::Leaves), (std::vector<Point>{{0, 0}}));
    EXPECT_EQ(board->GetCover(0, 0), nullptr);
    EXPECT_TRUE(CellsOf(out, Effect::SpecialPop).empty()) << "the bomb under the closed frog is not set off";
    EXPECT_EQ(board->Get(1, 0), bomb);
}

TEST_F(MatchResolutionTest, AWaterBombBesideTheShotGoesOffAtOnceWithItsRing) {
    Build(R"(
        G B Y
         R .
    )");
    BubbleHandler* waterBomb = board->Get(1, 0);
    waterBomb->bubbleInfo->t = static_cast<int>(BubbleType::WaterBomb);
    const auto out = Match({0, 1});
    ASSERT_EQ(CellsOf(out, Effect::SpecialPop), (std::vector<Point>{{1, 0}}));
    // The bomb's delay of -0.1 makes up for the wave of 0.1 that its ring comes after it: -0.1 +
    // 0.1 = 0, so the ring pops without waiting.
    EXPECT_FLOAT_EQ(out.steps.front().delay, -0.1f);
    // Its ring, the shot included, pops with no delay.
    EXPECT_EQ(Sorted(CellsOf(out, Effect::Pop)), Sorted({{0, 0}, {2, 0}, {0, 1}}));
    for (const auto& s : out.steps)
        if (s.effect == Effect::Pop) {
            EXPECT_FLOAT_EQ(s.delay, 0.0f);
            EXPECT_EQ(s.hitterKind, BubbleType::WaterBomb);
        }
    EXPECT_TRUE(Occupied().empty());
}

TEST_F(MatchResolutionTest, PlusAndMinusBubblesChangeTheMovesByTheirSum) {
    Build(R"(
        R G R
         B .
    )");
    // The shot is itself a bomb at (0,1). The plus bubble at (2,0) is two cells away, so the empty
    // board at the end also shows that the blast reaches the second ring.
    board->Get(0, 0)->bubbleInfo->t = static_cast<int>(BubbleType::Minus);
    board->Get(2, 0)->bubbleInfo->t = static_cast<int>(BubbleType::PlusTurn);
    BubbleHandler* bomb = board->Get(0, 1);
    bomb->bubbleInfo->t = static_cast<int>(BubbleType::Bomb);
    const auto out = Match({0, 1});
    EXPECT_EQ(out.remainDelta, -1);
    EXPECT_TRUE(Occupied().empty());
}

TEST_F(MatchResolutionTest, ACopyInTheGroupBecomesAPlainBubbleAndOneInABombsAreaPops) {
    // The copy at (2,0) touches the green at (1,0) and joins the group through it. It stays as a
    // plain green, colour 1, so three pieces are counted and not four.
    Build(R"(
        G G T
         G .
    )");
    BubbleHandler* copy = board->Get(2, 0);
    auto out = Match({0, 1});
    EXPECT_EQ(CellsOf(out, Effect::CopyToPlain), (std::vector<Point>{{2, 0}}));
    EXPECT_EQ(board->Get(2, 0), copy);
    EXPECT_EQ(copy->Kind(), static_cast<int>(BubbleType::Normal));
    EXPECT_EQ(copy->ColorCodeOf(), 1);
    EXPECT_FALSE(scoreInfo.HasMatchBubble(copy));
    EXPECT_EQ(out.matchCount, 3) << "the copy does not count as handled";

    // Init clears the board for the second half. ScoreInfo keeps the first half's pops, which does
    // no harm because only the steps are checked from here on.
    board->Init();
    Build(R"(
        G T
         B
    )");
    board->Get(0, 1)->bubbleInfo->t = static_cast<int>(BubbleType::Bomb);
    out = Match({0, 1});
    EXPECT_EQ(Sorted(CellsOf(out, Effect::Pop)), Sorted({{0, 0}, {1, 0}}));
}

TEST_F(MatchResolutionTest, ATwoColourBubbleInTheGroupLosesTheShotsHalfAndStays) {
    Build(R"(
        B 2 B
         B .
    )");
    // The two-colour bubble joins the blue group but loses only its blue half, colour 2, which is
    // then recorded in matchedColor. It keeps its cell.
    BubbleHandler* two = board->Get(1, 0);
    const auto out = Match({0, 1});
    ASSERT_EQ(CellsOf(out, Effect::HalfPop), (std::vector<Point>{{1, 0}}));
    EXPECT_EQ(board->Get(1, 0), two);
    EXPECT_EQ(two->matchedColor, 2);
    for (const auto& s : out.steps)
        if (s.effect == Effect::HalfPop) EXPECT_EQ(s.color, 2);
}

TEST_F(MatchResolutionTest, APieceInTwoSpecialAreasIsHandledOnceWithTheFirstHitter) {
    Build(R"(
        R G R G R
         B . . .
    )");
    // The shot touches only the bomb at (1,0). The red at (2,0) lies between the two bombs and
    // inside both areas, so it must keep the hitter that reached it first.
    BubbleHandler* first = board->Get(1, 0);
    BubbleHandler* second = board->Get(3, 0);
    first->bubbleInfo->t = static_cast<int>(BubbleType::Bomb);
    second->bubbleInfo->t = static_cast<int>(BubbleType::Bomb);
    BubbleHandler* shared = board->Get(2, 0);
    const auto out = Match({0, 1});
    int handled = 0;
    for (const auto& s : out.steps)
        if (s.piece == shared) ++handled;
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(shared->hitBubble.get(), first);
}

TEST_F(MatchResolutionTest, ALightningRowLeavesPiecesOutsideTheDestroyClassStanding) {
    Build(R"(
        . . . . .
         . . . .
        R . G . Y
    )");
    // The spike lies in the lightning's row between pieces that are destroyed, so it is spared for
    // its kind and not for its distance. The lightning leaves the board too, though not as a Pop
    // step.
    BubbleHandler* spike = Place({1, 2}, BubbleType::Spike);
    BubbleHandler* shot = Place({3, 2}, BubbleType::Lightning);
    (void)shot;
    const auto out = Match({3, 2});
    EXPECT_EQ(Occupied(), (std::vector<Point>{{1, 2}}));
    EXPECT_EQ(board->Get(1, 2), spike);
    EXPECT_FALSE(scoreInfo.HasMatchBubble(spike));
    EXPECT_EQ(Sorted(CellsOf(out, Effect::Pop)), Sorted({{0, 2}, {2, 2}, {4, 2}}));
}

TEST_F(MatchResolutionTest, APoppedRubberDuckSendsAMissionIconUnlessHoneyTakesTheHit) {
    for (bool honey : {false, true}) {
        SCOPED_TRACE(honey ? "under honey" : "bare");
        // Board and score are both reset for each round, or pops left from the bare duck would
        // carry over into the honey one.
        board->Init();
        scoreInfo = ScoreInfo();
        Build(R"(
            R R .
             R .
        )");
        // Colour 0 is red, so the duck joins the group through the red at (1,0). Under honey it is
        // still reached, but the honey uses up the hit.
        BubbleHandler* duck = Place({2, 0}, BubbleType::RubberDuck, 0);
        if (honey) Cover({2, 0}, BubbleType::Honey);
        const auto out = Match({0, 1});
        const bool sent = std::any_of(out.steps.begin(), out.steps.end(),
                                      [duck](const auto& s) { return s.piece == duck && s.isMission; });
        EXPECT_EQ(sent, !honey);
        EXPECT_EQ(board->Get(2, 0) == duck, honey) << "honey keeps the duck on the board";
        EXPECT_EQ(CellsOf(out, Effect::Honey).size(), honey ? 1u : 0u);
    }
}

TEST_F(MatchResolutionTest, ACreatorOnAHandledCellIsTakenOffWithItsOwnPop) {
    Build(R"(
        R R R
         . .
    )");
    // The bee shares its cell with the red at (2,0). It has a layer of its own, so it needs a
    // separate step and has to be taken off separately.
    board->Create({2, 0, 0, static_cast<int>(BubbleType::Bee)}, {0}, false, -2);
    const auto out = Match({0, 0});
    EXPECT_EQ(CellsOf(out, Effect::Creator), (std::vector<Point>{{2, 0}}));
    EXPECT_EQ(board->GetCreator(2, 0), nullptr);
}

TEST_F(MatchResolutionTest, AWingStaysOnATwoColourBubbleButGoesWithAPoppedOne) {
    Build(R"(
        B 2 B
         B .
    )");
    // The blue at (2,0) does not touch the shot; it is reached through the two-colour bubble. Both
    // winged bubbles are thus in the group, and the wings differ only in whether the bubble
    // beneath is popped.
    BubbleHandler* wingOnTwo = Cover({1, 0}, BubbleType::Wing);
    BubbleHandler* wingOnBlue = Cover({2, 0}, BubbleType::Wing);
    const auto out = Match({0, 1});
    EXPECT_EQ(board->GetCover(1, 0), wingOnTwo);
    EXPECT_EQ(board->GetCover(2, 0), nullptr);
    EXPECT_EQ(CellsOf(out, Effect::CoverPop), (std::vector<Point>{{2, 0}}));
    (void)wingOnBlue;
}

TEST_F(MatchResolutionTest, ANeighbourSetOffWithoutColourIsHandledByItsKind) {
    struct Case {
        BubbleType kind;
        int c;
        Effect effect;
        bool stays;
    };
    // For wood and pinata the second value is the hits left: at 0 the piece goes with its own
    // effect, above 0 it only takes a Hit and stays. Water balloon and rainbow have no effect of
    // their own here and go as a plain Pop.
    const Case cases[] = {
        {BubbleType::Cloud, 0, Effect::Cloud, false},      {BubbleType::Beachball, 0, Effect::BeachBall, false},
        {BubbleType::Pinata, 0, Effect::Pinata, false},    {BubbleType::Pinata, 1, Effect::Hit, true},
        {BubbleType::Wood, 0, Effect::Wood, false},        {BubbleType::Wood, 2, Effect::Hit, true},
        {BubbleType::Waterballoon, 0, Effect::Pop, false}, {BubbleType::Rainbow, 0, Effect::Pop, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.c);
        board->Init();
        scoreInfo = ScoreInfo();
        Build(R"(
            G B Y
             R .
        )");
        BubbleHandler* set = board->Get(1, 0);
        set->bubbleInfo->t = static_cast<int>(c.kind);
        set->bubbleInfo->c = c.c;
        const auto out = Match({0, 1});
        // The step is looked up by piece and not by position in the list, since the same match may
        // add steps for other cells.
        const auto it = std::find_if(out.steps.begin(), out.steps.end(), [set](const auto& s) { return s.piece == set; });
        ASSERT_NE(it, out.steps.end());
        EXPECT_EQ(it->effect, c.effect);
        EXPECT_EQ(it->hitterKind, BubbleType::Normal) << "the shot set it off";
        EXPECT_EQ(board->Get(1, 0) == set, c.stays);
        EXPECT_EQ(scoreInfo.HasMatchBubble(set), !c.stays) << "a hit reports at once, a pop later";
    }
}

TEST_F(MatchResolutionTest, AWaterBalloonRecoloursRestingBubblesAroundItToOneColourLeftOnTheBoard) {
    // From the balloon at (1,0) the pieces at (0,0), (2,0) and (0,1) are one step away and (3,0)
    // is two. The piece at (3,2) is three steps away and keeps its colour.
    Build(R"(
        G B Y P
         R . .
        . . . O
    )");
    BubbleHandler* balloon = board->Get(1, 0);
    balloon->bubbleInfo->t = static_cast<int>(BubbleType::Waterballoon);
    const auto out = Match({0, 1});
    std::vector<Point> recoloured;
    // Colours count from 0, so -1 marks that no recolour step has been seen yet; the first one
    // sets the colour that the others must share.
    int color = -1;
    for (const auto& s : out.steps)
        if (s.effect == Effect::Recolor) {
            recoloured.push_back(s.cell);
            if (color == -1) color = s.color;
            EXPECT_EQ(s.color, color) << "every piece gets the same colour";
        }
    EXPECT_EQ(Sorted(recoloured), Sorted({{0, 0}, {2, 0}, {3, 0}, {0, 1}})) << "within two rings, the resting shot too";
    const auto left = board->GetRemainColor(10);
    EXPECT_NE(std::find(left.begin(), left.end(), color), left.end());
}

TEST_F(MatchResolutionTest, APaintInTheGroupRepaintsItsRestingNeighbours) {
    Build(R"(
        R R G
         R .
    )");
    // Retyping keeps the red colour, so the paint still completes the group of three with (0,0)
    // and the shot. The green at (2,0) is outside the group and touches the paint, so it is
    // repainted instead of popped.
    board->Get(1, 0)->bubbleInfo->t = static_cast<int>(BubbleType::Paint);
    const auto out = Match({0, 1});
    std::vector<Point> repainted;
    for (const auto& s : out.steps)
        if (s.effect == Effect::Repaint) {
            repainted.push_back(s.cell);
            EXPECT_FALSE(s.colors.empty());
        }
    EXPECT_NE(std::find(repainted.begin(), repainted.end(), Point{2, 0}), repainted.end());
}

}  // namespace
