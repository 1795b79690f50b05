// The searches over the board: what is held, which colours are left, which colours
// can match at the surface, where flying bubbles may settle and what the aiming line touches.
#include <algorithm>

#include "BoardFixture.h"

namespace {

// Runs the board searches on small drawn boards: a text becomes pieces through Build and Covers, a
// search runs, and the cells or colours it returns are compared with an expected list. The board
// object lives for a whole test, so the table tests call Init before building each case. Lists are
// compared in order, and the order differs by search: scan order for unheld and edge bubbles,
// lowest row first for settling cells, discovery order for colours. Rotating-board tests set the
// controller's isSpinner flag before creating pieces, because the flag decides where Create puts a
// record.
class BoardSearchTest : public board_test::BoardTest {};

// Moves expected cells from the coordinates of the text to those of the board, as Create does on a
// rotating board: the y drawn at (9, 8) is expected at (13, 12). Adding the same amount everywhere
// keeps the scan order.
std::vector<Point> Shifted(std::vector<Point> cells, int by) {
    for (auto& p : cells) p = {p.x + by, p.y + by};
    return cells;
}

// Lowercase and uppercase colours build the same resting bubble. The letter's case matters only to
// Falling, which reads the text a second time for the expected cells, so one drawing is both input
// and answer.
TEST_F(BoardSearchTest, HoldingSearchReturnsExactlyTheBubblesNoAnchorHolds) {
    struct Case {
        const char* name;
        bool spinner;
        const char* bubbles;  // lowercase colours are the ones expected to fall
        const char* covers;
    };
    const Case cases[] = {
        {"a bubble on the top row is held, one below nothing falls", false, R"(
            R . . . .
             . . g .
        )", ""},
        {"a chain from the top row holds its whole cluster", false, R"(
            . . R . .
             . G G .
            . . B . .
             . Y . .
            . . . . .
             . . o o
        )", ""},
        {"popping bubbles hold nothing", false, R"(
            R . M M . R
             . . r . .
            . . . b . .
        )", ""},
        {"a rope holds its cluster away from the top row", false, R"(
            . . . . .
             . . . .
            . . . . .
             . . . .
            . . G G .
             . B B .
            o . Y . .
        )", R"(
            . . . . .
             . . . .
            . . . . .
             . . . .
            . . . . .
             . r . .
        )"},
        {"a cloud holds what hangs from it", false, R"(
            . . . . .
             . . . .
            . . C . .
             . B . .
            . . R . . y
        )", ""},
        {"a flying bubble on the top row holds, one being popped there does not", false, R"(
            F . . M . .
             R . . b .
        )", ""},
        {"a rotating board hangs from its centre, not from the top row", true, R"(
            r . . . . . . . . . .
             . . . . . . . . . .
            . . . . . . . . . . .
             . . . . . . . . . .
            . . . . . . . . . . .
             . . . . B B . . . .
            . . . . . S . . . . .
             . . . . . . . . . .
            . . . . . . . . . y .
        )", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag must be right before Build, as Create adds four to both coordinates while it is
        // set. The r drawn at (0, 0) therefore lands on (4, 4), not on the board's real top row.
        pc->isSpinner = c.spinner;
        board->Init();
        Build(c.bubbles);
        Covers(c.covers);
        const auto expected = Shifted(Falling(c.bubbles), c.spinner ? 4 : 0);
        EXPECT_EQ(CellsOf(board->GetUnLinkBubble(0)), expected);
    }
}

TEST_F(BoardSearchTest, HoldingSearchLeavesEveryBubbleButThePoppedOnesResting) {
    Build(R"(
        C R M
         . . .
        . . . r
    )");
    BubbleHandler* cloud = board->Get(0, 0);
    // Set by hand so that the overwrite below shows. GetCloudBubbles lists clouds by this state,
    // so a caller that needs them has to ask before running the holding search.
    cloud->state = BubbleState::Cloud;
    const auto falling = board->GetUnLinkBubble(0);
    ASSERT_EQ(CellsOf(falling), (std::vector<Point>{{3, 2}}));
    EXPECT_EQ(cloud->state, BubbleState::Stay) << "the search overwrites the cloud state";
    EXPECT_EQ(board->Get(1, 0)->state, BubbleState::Stay);
    // The reset to Stay must skip a bubble being popped; otherwise it would count as resting and
    // could hold its neighbours.
    EXPECT_EQ(board->Get(2, 0)->state, BubbleState::Match);
    EXPECT_EQ(falling[0]->state, BubbleState::Stay) << "the caller sets the falling state";
}

TEST_F(BoardSearchTest, ACloudOrRopeWithNothingRestingBesideItIsLonely) {
    Build(R"(
        C . . C . C M . . R
         R . . . . . . . .
    )");
    Covers(R"(
        . . . . . . . . . r
    )");
    auto lonely = CellsOf(board->GetUnLinkCloud());
    std::sort(lonely.begin(), lonely.end(), [](Point a, Point b) { return a.x < b.x; });
    // (0,0) has a resting bubble below it; (5,0) only one being popped; the rope's bubble has no neighbour.
    EXPECT_EQ(lonely, (std::vector<Point>{{3, 0}, {5, 0}, {9, 0}}));
}

TEST_F(BoardSearchTest, RemainingColoursComeInOrderOfDiscoveryBothDigitsOfATwoColourCode) {
    struct Case {
        const char* name;
        const char* bubbles;
        // Compared in order: for R B R over G B the scan meets 0, 2, 0, 1, 2 and keeps the first
        // sight of each, giving 0, 2, 1. Wood is built with colour value 2 and still adds nothing,
        // so the kind counts and not just the colour field.
        std::vector<int> colors;
    };
    const Case cases[] = {
        {"a two-colour 31 gives its lower colour first", "3", {1, 3}},
        {"colours are listed once, left to right, row by row", R"(
            R B R
             G B
        )", {0, 2, 1}},
        {"bubbles without colour add nothing", "L C W T", {}},
        {"a bubble being popped is not counted", "M . R", {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->Init();
        Build(c.bubbles);
        EXPECT_EQ(board->GetRemainColor(9), c.colors);
    }
}

TEST_F(BoardSearchTest, RemainingColoursCountAWingedBubbleEvenInFlightAndFallBackToTheRowsAbove) {
    Build(R"(
        R . B
    )");
    Covers("w");
    board->Get(0, 0)->state = BubbleState::Drop;
    board->Get(2, 0)->state = BubbleState::Drop;
    EXPECT_EQ(board->GetRemainColor(9), std::vector<int>{0}) << "the winged red counts, the falling blue does not";

    board->Init();
    Build(R"(
        Y . G
         P
    )");
    // Lowest row 20: the scan of rows 11-20 finds no colour, so rows 0-10 are searched.
    board->Create({0, 20, 0, static_cast<int>(BubbleType::Lego)}, {0}, false, 0);
    // The argument is the number of rows above the lowest one to include: 20 - 9 = 11, where the
    // colourless lego block is all there is. The fallback then meets 3 and 1 on row 0 and 4 on row
    // 1.
    EXPECT_EQ(board->GetRemainColor(9), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(board->GetRemainColor(25), (std::vector<int>{3, 1, 4})) << "a scan reaching row 0 finds them directly";
}

TEST_F(BoardSearchTest, ColourBubblesLeftAreTheRestingAndFlyingOnes) {
    Build("R M F L C h x G");
    // Ghosts carry colours too; the popped red, the lego block and the cloud do not count.
    EXPECT_EQ(board->GetRemainColorBubbleCount(), 5);
}

TEST_F(BoardSearchTest, EdgeColoursPreferColoursThatCanPairAtTheSurface) {
    struct Case {
        const char* name;
        const char* bubbles;
        std::vector<int> colors;
        // The case that passes 0 searches row 1 alone. Its partner, the yellow at (0, 0), lies
        // outside that range and is still found as a neighbour.
        int rows = 9;
    };
    const Case cases[] = {
        {"two touching reds beat lone blues", "B . R R . B", {0}},
        {"a red pair wins over a blue touching it", "B R R", {0}},
        {"colours seen beside other colours, in order of discovery from below, when nothing pairs", "R B", {2, 0}},
        {"nothing when no surface bubble touches another colour bubble", "R . B . G", {}},
        {"a two-colour bubble pairs through either half", "3 G", {1}},
        {"its higher half is tried first, even with a partner above the rows searched", R"(
            Y
             3
        )", {3}, 0},
        {"bubbles without colour neither pair nor count", "R L R", {}},
        {"a pair sealed off from below is out of reach", R"(
            G R R G G P G P G P G
             B Y B Y B Y B Y B Y
        )", {3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->Init();
        Build(c.bubbles);
        // In the sealed case ten bubbles fill row 1, so nothing from below reaches the reds at (1,
        // 0) and (2, 0) or the greens at (3, 0) and (4, 0). Row 1 alternates 2 and 3 without a
        // pair, which leaves those two colours as the fallback.
        EXPECT_EQ(board->GetEdgeColors(c.rows), c.colors);
    }
}

TEST_F(BoardSearchTest, FlyingBubblesSettleOnFreeCellsThatTouchTheBoard) {
    struct Case {
        const char* name;
        const char* bubbles;
        // For R R M, the cells (0, 1) and (1, 1) touch a resting red. (2, 1) touches only the
        // popping bubble and empty cells, so it is left out, while (2, 0) is offered as if already
        // empty.
        const char* cells;  // '*': the cells offered
    };
    const Case cases[] = {
        {"an empty board offers its top row", "", R"(
            * * * * * * * * * * *
        )"},
        {"the row below only under resting bubbles; a popping bubble's cell is free", "R R M", R"(
            . . * * * * * * * * *
             * * . . . . . . . .
        )"},
        {"a flying bubble counts as part of the board", ". . . . F", R"(
            * * * * . * * * * * *
             . . . * * . . . . .
        )"},
        {"cells around a hanging chain, lowest row first", R"(
            . . R . .
             . . G .
        )", R"(
            * * . * * * * * * * *
             . * . * . . . . . .
            . . * * . . . . . . .
        )"},
        {"no more than twelve rows up from below the lowest bubble", R"(
            R
             R
            R
             R
            R
             R
            R
             R
            R
             R
            R
             R
            R
             R
        )", R"(
            . .
             . .
            . .
             . *
            . *
             . *
            . *
             . *
            . *
             . *
            . *
             . *
            . *
             . *
            * *
        )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->Init();
        // The tall column ends at row 13, so the offered rows run from 14 up to 3, twelve in all.
        // Free cells on row 0 fall outside that range.
        Build(c.bubbles);
        std::vector<Point> offered;
        if (auto marks = grid_text::Read(c.cells); marks.cells.count('*')) offered = marks.cells.at('*');
        std::sort(offered.begin(), offered.end(), [](Point a, Point b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
        EXPECT_EQ(board->GetEdgeBubblePointsInScreen(false), offered);
    }
}

TEST_F(BoardSearchTest, FlyingBubblesStayNearTheCentreOfARotatingBoardUnlessDistanceIsIgnored) {
    pc->isSpinner = true;
    board->Init();
    // The record (5, 6) lands on (9, 10). Row 10 is even, so its diagonal neighbours are in
    // columns 8 and 9 of rows 9 and 11.
    board->Create({5, 6, 0, static_cast<int>(BubbleType::Spinner)}, {0}, false, 0);
    const std::vector<Point> around{{8, 11}, {9, 11}, {8, 10}, {10, 10}, {8, 9}, {9, 9}};
    EXPECT_EQ(board->GetEdgeBubblePointsInScreen(false), around);

    std::vector<Point> all = around;
    for (int x = 0; x < 19; ++x) all.push_back({x, 0});
    EXPECT_EQ(board->GetEdgeBubblePointsInScreen(true), all) << "the far top row comes back";
}

TEST_F(BoardSearchTest, TheAimingSegmentCollidesWithinReachOfARestingBubble) {
    struct Case {
        const char* name;
        const char* bubbles;
        engine::Vector3 boardAt;
        // Scene coordinates, not local to the board: with the board at (2, 3), a segment at height
        // 3.2 passes 0.2 from the bubble's centre and hits.
        engine::Vector3 start, end;
        bool collides;
    };
    // Cell (5, 0) lies at the board's origin.
    const Case cases[] = {
        {"exactly at reach", ". . . . . R", {}, {-0.3f, -0.59f, 0}, {0.3f, -0.59f, 0}, true},
        {"a little beyond reach", ". . . . . R", {}, {-0.3f, -0.6f, 0}, {0.3f, -0.6f, 0}, false},
        {"the centre lies beyond the segment's end", ". . . . . R", {}, {0.6f, 0, 0}, {1.0f, 0, 0}, false},
        {"a disabled ghost never blocks", ". . . . . x", {}, {-0.3f, 0, 0}, {0.3f, 0, 0}, false},
        {"an enabled ghost blocks", ". . . . . h", {}, {-0.3f, 0, 0}, {0.3f, 0, 0}, true},
        {"a bubble being popped does not block", ". . . . . M", {}, {-0.3f, 0, 0}, {0.3f, 0, 0}, false},
        {"a flying bubble blocks", ". . . . . F", {}, {-0.3f, 0, 0}, {0.3f, 0, 0}, true},
        {"the board's scene position counts", ". . . . . R", {2, 3, 0}, {1.7f, 3.2f, 0}, {2.3f, 3.2f, 0}, true},
        {"far off the board nothing is near", ". . . . . R", {}, {1e9f, 1e9f, 0}, {1e9f, 1e9f, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->Init();
        board->transform()->SetPosition(c.boardAt);
        Build(c.bubbles);
        EXPECT_EQ(board->IsCollidingBubble(c.start, c.end), c.collides);
    }
}

TEST_F(BoardSearchTest, EdgeBubblesAreTheOnesBesideAnEmptyCellAndOnlyTheyKeepColliders) {
    Build(R"(
        R R R
         R R R
        R R R
    )");
    // The board's side is no empty cell: the left column and the inner cell are enclosed.
    const std::vector<Point> edge{{2, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    // On odd row 1, the cell (0, 1) touches (0, 0), (1, 0), (1, 1), (0, 2) and (1, 2), which are
    // filled, and its sixth neighbour is off the board. The space above row 0 is no empty cell
    // either, or the whole top row would be edge.
    const std::vector<Point> enclosed{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    EXPECT_EQ(CellsOf(board->GetEdgeBubbles()), edge);
    board->SetCollider();
    for (const Point& p : edge) EXPECT_TRUE(board->Get(p)->collider->enabled()) << p;
    for (const Point& p : enclosed) EXPECT_FALSE(board->Get(p)->collider->enabled()) << p;
}

TEST_F(BoardSearchTest, OnARotatingBoardTheTopRowAnchorsNothing) {
    pc->isSpinner = true;
    board->Init();
    auto* top = board->Create({5, 6, 0, static_cast<int>(BubbleType::Normal)}, {0}, false, 0);
    // Create adds four to the row, so a record cannot reach row 0 without a negative y. The piece
    // is made at (9, 10) instead, its cell is emptied, which leaves the piece usable, and Set
    // moves it up.
    board->Destroy(9, 10);
    board->Set({9, 0}, top);
    EXPECT_EQ(CellsOf(board->GetUnLinkBubble(0)), (std::vector<Point>{{9, 0}}));
}

}  // namespace
