// What a shot or a special bubble hits: the colour test, the group test, the wave
// search and its delays, the special areas, the rainbow's two colours, the rocket's
// line and the order the cascade takes its pending pieces in.
#include "puzzle/MatchSearch.h"

#include <algorithm>

#include "board/BoardFixture.h"
#include "engine/core/Transform.h"

namespace {

// Builds small boards, runs one MatchSearch query on them and compares the cells it returns. Most
// boards are drawn as text, and Place, Cover or a changed kind adds the special pieces. The
// queries return pointers to the board's own pieces and may write delay, state, matched colour or
// colour into them, so the tests read results from the returned waves and from the board. A test
// that needs untouched pieces for a second query calls Init and builds the board again.
class MatchSearchTest : public board_test::BoardTest {
protected:
    BubbleHandler* Place(Point p, BubbleType t, int c = 0) {
        return board->Create({p.x, p.y, c, static_cast<int>(t)}, {0, 1, 2, 3, 4, 5}, false, 0);
    }
    // Used on a cell that already holds a drawn bubble. It differs from Place in the last
    // argument, -1 in place of 0.
    BubbleHandler* Cover(Point p, BubbleType t) {
        return board->Create({p.x, p.y, 0, static_cast<int>(t)}, {0}, false, -1);
    }
    // Keeps the order and the duplicates of the search result, so a comparison with a literal list
    // also checks the order of hits and pieces listed twice.
    static std::vector<Point> Cells(const MatchSearch::Pieces& pieces) {
        std::vector<Point> cells;
        for (const auto* p : pieces) cells.push_back({p->bubbleInfo->x, p->bubbleInfo->y});
        return cells;
    }
    static std::vector<std::vector<Point>> Cells(const MatchSearch::Waves& waves) {
        std::vector<std::vector<Point>> cells;
        for (const auto& w : waves) cells.push_back(Cells(w));
        return cells;
    }
    // Orders by row, then by column, for results whose order is not part of the check: (1,1),
    // (1,0), (2,0) becomes (1,0), (2,0), (1,1).
    static std::vector<Point> Sorted(std::vector<Point> cells) {
        std::sort(cells.begin(), cells.end(), [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        return cells;
    }
    // Drops the borders between waves but keeps the order, for tests that care which cells are
    // reached and not in which ring.
    static std::vector<Point> Flat(const MatchSearch::Waves& waves) {
        std::vector<Point> cells;
        for (const auto& w : waves)
            for (const auto& c : Cells(w)) cells.push_back(c);
        return cells;
    }
    MatchSearch search() { return MatchSearch(*board); }
};

TEST_F(MatchSearchTest, ColourTestMatchesOneColourOrEitherHalfOfATwoColourNormal) {
    struct Case {
        BubbleType t;
        int c;
        int color;
        bool matches;
    };
    // A Normal with colour 42 holds 4 and 2 as decimal digits: it matches either, but neither 3
    // nor the whole 42. A Plus is not split, so its 42 matches 42 and not 4. Colour 10 shows that
    // a zero digit counts as colour 0.
    const Case cases[] = {
        {BubbleType::Normal, 3, 3, true},   {BubbleType::Normal, 3, 4, false}, {BubbleType::Normal, 42, 4, true},
        {BubbleType::Normal, 42, 2, true},  {BubbleType::Normal, 42, 3, false}, {BubbleType::Normal, 42, 42, false},
        {BubbleType::Plus, 42, 4, false},   {BubbleType::Plus, 42, 42, true},  {BubbleType::Normal, 10, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.t << " " << c.c << " against " << c.color);
        board->Init();
        BubbleHandler* piece = Place({0, 0}, BubbleType::Normal, c.c);
        // The kind is overwritten after creation, so the result depends on the piece's data and
        // not on how Create treats each kind.
        piece->bubbleInfo->t = static_cast<int>(c.t);
        EXPECT_EQ(MatchSearch::IsMatchTarget(*piece, c.color), c.matches);
    }
}

TEST_F(MatchSearchTest, AShotMatchesWhenItTouchesTwoMoreOfItsColourDirectlyOrThroughItsColour) {
    struct Case {
        const char* name;
        const char* bubbles;
        Point shot;
        bool matchable;
    };
    // Three pieces are needed, the shot included. They may lie in a chain or on both sides of the
    // shot. In the ghost cases the middle cell is the one link to the far red, so a ghost that
    // does not count also cuts the chain.
    const Case cases[] = {
        {"one red beside the shot is not enough", R"(
            R R . G
        )", {1, 0}, false},
        {"a second red beside the first makes three", R"(
            R R R G
        )", {2, 0}, true},
        {"a second red beside the shot makes three", R"(
            R R R
        )", {1, 0}, true},
        {"other colours break the chain", R"(
            R G R R
        )", {0, 0}, false},
        {"a disabled ghost of the colour never counts", R"(
            R x R
        )", {0, 0}, false},
        {"an enabled ghost of the colour counts", R"(
            R h R
        )", {0, 0}, true},
        {"a two-colour piece counts by either half", R"(
            B 2 B
        )", {0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->Init();
        Build(c.bubbles);
        EXPECT_EQ(search().IsMatchable(*board->Get(c.shot)), c.matchable);
    }
}

TEST_F(MatchSearchTest, AClosedFrogShieldsItsBubbleFromTheGroupAnOpenFrogDoesNot) {
    for (BubbleType frog : {BubbleType::FrogClose, BubbleType::FrogOpen}) {
        SCOPED_TRACE(ToString(frog));
        board->Init();
        Build("R R R");
        Cover({1, 0}, frog);
        const bool expected = frog == BubbleType::FrogOpen;
        EXPECT_EQ(search().IsMatchable(*board->Get(0, 0)), expected);
        // Colour 0 is the red of the row. The covered cell is the one way to (2,0), so a closed
        // frog leaves just the start, while an open one lets all three through.
        const auto waves = search().GetStepMatchBubble(board->Get(0, 0), 0, true);
        EXPECT_EQ(Flat(waves).size(), expected ? 3u : 1u) << "the search does not pass a closed frog";
    }
}

TEST_F(MatchSearchTest, WaveSearchListsRingsWithDelaysATenthOfASecondApart) {
    Build(R"(
        B B B B G
         G G G G
    )");
    const auto waves = search().GetStepMatchBubble(board->Get(0, 0), 2, false);
    // The first wave holds the start together with its direct neighbours, so both have delay 0.
    // Each later ring adds 0.1: (2,0) gets 0.1 and (3,0) gets 0.2. The greens touch the blues but
    // end the search.
    EXPECT_EQ(Cells(waves), (std::vector<std::vector<Point>>{{{0, 0}, {1, 0}}, {{2, 0}}, {{3, 0}}}));
    for (const auto& [cell, delay] : std::vector<std::pair<Point, float>>{{{0, 0}, 0}, {{1, 0}, 0}, {{2, 0}, 0.1f},
                                                                          {{3, 0}, 0.2f}})
        EXPECT_FLOAT_EQ(board->Get(cell)->effectTime, delay) << cell;
}

TEST_F(MatchSearchTest, ACopyTakesTheStartsColourButTheSearchDoesNotGoThroughIt) {
    Build(R"(
        G G T G
    )");
    // The last argument lets copies join. The copy is two steps from the start, hence its delay of
    // 0.1.
    const auto waves = search().GetStepMatchBubble(board->Get(0, 0), 1, true);
    EXPECT_EQ(Flat(waves), (std::vector<Point>{{0, 0}, {1, 0}, {2, 0}})) << "the green beyond the copy is left out";
    EXPECT_EQ(board->Get(2, 0)->ColorCodeOf(), 1);
    EXPECT_FLOAT_EQ(board->Get(2, 0)->effectTime, 0.1f);

    // The first search has recoloured the copy, so the board must be rebuilt before the second one
    // can show that the colour stays 0.
    board->Init();
    Build("G G T G");
    const auto without = search().GetStepMatchBubble(board->Get(0, 0), 1, false);
    EXPECT_EQ(Flat(without), (std::vector<Point>{{0, 0}, {1, 0}}));
    EXPECT_EQ(board->Get(2, 0)->ColorCodeOf(), 0) << "without copies the copy keeps its colour";
}

TEST_F(MatchSearchTest, SearchFromAPieceWithoutColourReturnsOnlyThatPiece) {
    Build("L R R");
    // Both the colour passed, 0, and the neighbours are red, so a search that relied on the
    // argument alone would run on along the row.
    EXPECT_EQ(Flat(search().GetStepMatchBubble(board->Get(0, 0), 0, true)), (std::vector<Point>{{0, 0}}));
}

TEST_F(MatchSearchTest, LightningHitsItsWholeRowAndItselfAgain) {
    Build(R"(
        . . . . . . . . . . .
         . . . . . . . . . .
        R G . B . . . . . . Y
    )");
    BubbleHandler* lightning = Place({4, 2}, BubbleType::Lightning);
    const auto area = search().GetMatchArea(lightning, -1, 0.3f, true, {});
    ASSERT_EQ(area.size(), 1u);
    // The start comes first, then the row from left to right with the lightning in it again: six
    // entries for five pieces. Code that counts entries must allow for the repeat. Empty cells add
    // nothing.
    EXPECT_EQ(Cells(area[0]), (std::vector<Point>{{4, 2}, {0, 2}, {1, 2}, {3, 2}, {4, 2}, {10, 2}}));
    for (auto* p : area[0]) {
        EXPECT_FLOAT_EQ(p->effectTime, 0.3f);
    }
    EXPECT_EQ(lightning->state, BubbleState::LightningMatch) << "its own cell is in its row";
    EXPECT_EQ(board->Get(0, 2)->state, BubbleState::LightningMatch);
}

TEST_F(MatchSearchTest, BombHitsTwoRingsWhateverTheKindsAndCovers) {
    Build(R"(
        R R R R R R R
         G G G G G G
        B B B B B B B
         Y Y Y Y Y Y
        P P P P P P P
         O O O O O O
    )");
    Cover({3, 3}, BubbleType::FrogClose);
    BubbleHandler* bomb = board->Get(3, 2);
    // Turning a drawn bubble into the bomb keeps the board full around it.
    bomb->bubbleInfo->t = static_cast<int>(BubbleType::Bomb);
    const auto area = search().GetMatchArea(bomb, -1, 0, true, {});
    // The order is the bomb, the occupied cells in the order GetNeighbor2Points gives them, and
    // the bomb again.
    std::vector<Point> expected{{3, 2}};
    for (const Point& p : Coordinate::GetNeighbor2Points({3, 2}, 2))
        if (board->Get(p)) expected.push_back(p);
    expected.push_back({3, 2});
    // The expected list comes from a helper, so this guard keeps a nearly empty list from passing.
    // Two full rings hold 6 + 12 = 18 cells.
    ASSERT_GT(expected.size(), 15u);
    EXPECT_EQ(Cells(area[0]), expected);
    EXPECT_EQ(bomb->state, BubbleState::BombMatch);
    EXPECT_EQ(board->Get(3, 3)->state, BubbleState::BombMatch) << "a closed frog does not shield from a bomb";
}

TEST_F(MatchSearchTest, WaterBombKeepsTheDelayOfANeighbourAlreadyPending) {
    Build("R W R");
    BubbleHandler* waterBomb = board->Get(1, 0);
    waterBomb->bubbleInfo->t = static_cast<int>(BubbleType::WaterBomb);
    BubbleHandler* pending = board->Get(0, 0);
    pending->effectTime = 0.7f;
    // The last argument lists the pieces already pending. The left red is in it and keeps 0.7,
    // while the right red takes the 0.2 passed in. Both still get the new state. The water bomb is
    // listed once, unlike the lightning and the bomb.
    const auto area = search().GetMatchArea(waterBomb, -1, 0.2f, true, {pending});
    EXPECT_EQ(Cells(area[0]), (std::vector<Point>{{1, 0}, {0, 0}, {2, 0}}));
    EXPECT_FLOAT_EQ(pending->effectTime, 0.7f);
    EXPECT_FLOAT_EQ(board->Get(2, 0)->effectTime, 0.2f);
    EXPECT_EQ(pending->state, BubbleState::WaterBombMatch);
}

TEST_F(MatchSearchTest, RainbowPopsATwoColourNeighbourWholeAndOneHalfOfColourNeighbours) {
    Build(R"(
        Y 3 R G
    )");
    BubbleHandler* rainbow = Place({1, 1}, BubbleType::Rainbow);
    // (1,1) on an odd row touches (1,0) and (2,0) above it.
    const auto area = search().GetMatchArea(rainbow, -1, 0, true, {});
    BubbleHandler* two = board->Get(1, 0);
    EXPECT_EQ(two->state, BubbleState::Match) << "reached with 3 and again with 1";
    // The later of the two colours stays in matchedColor. The yellow below is reached with 3
    // alone, so it keeps the state Stay and just records the 3.
    EXPECT_EQ(two->matchedColor, 1);
    BubbleHandler* yellow = board->Get(0, 0);
    EXPECT_EQ(yellow->state, BubbleState::Stay);
    EXPECT_EQ(yellow->matchedColor, 3);
    EXPECT_EQ(rainbow->state, BubbleState::Rainbow);
    const auto cells = Sorted(Flat(area));
    // The two-colour piece is listed once although it is reached twice, and the green at (3,0) is
    // not reached.
    EXPECT_EQ(cells, Sorted({{1, 1}, {1, 0}, {0, 0}, {2, 0}}))
        << "the red touches the rainbow too and is searched on its own";
}

TEST_F(MatchSearchTest, AimingMarksOfTheRainbowChangeNoStateColourOrCopy) {
    Build("G 1 T");
    BubbleHandler* two = board->Get(1, 0);
    // With false as first argument the search only marks. It still writes delays, so effectTime
    // alone does not tell that a piece has been hit.
    const auto waves = search().GetColorTypeStepMatchBubbles(false, two, 0.5f);
    EXPECT_EQ(two->state, BubbleState::Stay);
    EXPECT_EQ(two->matchedColor, -1);
    EXPECT_EQ(board->Get(2, 0)->ColorCodeOf(), 0) << "a copy keeps its colour while aiming";
    EXPECT_FLOAT_EQ(board->Get(0, 0)->effectTime, 0.5f) << "delays are still written";
    EXPECT_EQ(Sorted(Flat(waves)), Sorted({{1, 0}, {0, 0}}));
}

TEST_F(MatchSearchTest, RocketLineTakesEveryPieceWithinReachOfTheAimLine) {
    Build(R"(
        . . . . R R G . . . .
         . . . . B Y . . . .
        . . . . . P . . . . .
    )");
    // Column 5 of an even row lies at x 0; the odd row's 4 and 5 at -0.5 and 0.5.
    const auto cells = search().GetRocketArea({0, -10, 0}, {0, 1, 0});
    // The line runs straight up at x 0. Both pieces of the odd row are half a cell away and count;
    // the red and green beside (5,0) are a whole cell away and do not. Cells come row by row, left
    // to right.
    EXPECT_EQ(cells, (std::vector<Point>{{5, 0}, {4, 1}, {5, 1}, {5, 2}}));
}

TEST_F(MatchSearchTest, RocketLineIgnoresWhereALandingNudgeHasMovedAPiece) {
    Build(". . . . . R");
    // The piece is drawn at x 3, far from the line, but its cell is still (5,0). The cell decides.
    board->Get(5, 0)->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(search().GetRocketArea({0, -10, 0}, {0, 1, 0}), (std::vector<Point>{{5, 0}}));
}

TEST_F(MatchSearchTest, SortingIsStableByDelayAndEmptiesItsInput) {
    Build("R G B Y");
    // The two pieces with delay 0, columns 1 and 3, come first, then columns 0 and 2 with 0.1.
    // Equal delays keep their input order.
    const float delays[] = {0.1f, 0, 0.1f, 0};
    MatchSearch::Pieces input;
    for (int x = 0; x < 4; ++x) {
        board->Get(x, 0)->effectTime = delays[x];
        input.push_back(board->Get(x, 0));
    }
    const auto sorted = MatchSearch::SortingByEffectTime(input);
    EXPECT_EQ(Cells(sorted), (std::vector<Point>{{1, 0}, {3, 0}, {0, 0}, {2, 0}}));
    // The input is passed by reference and emptied, so a caller that still needs the list must
    // copy it first.
    EXPECT_TRUE(input.empty());
}

TEST_F(MatchSearchTest, WholeGroupIgnoresCoversAndDestroyClass) {
    Build("R R x R G R");
    Cover({1, 0}, BubbleType::FrogClose);
    // Unlike the shot's test and the wave search, this one goes through the closed frog at (1,0)
    // and the disabled ghost at (2,0). The green at (4,0) still cuts off the last red.
    EXPECT_EQ(Cells(search().GetMatchBubble(board->Get(0, 0), 0)), (std::vector<Point>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

}  // namespace
