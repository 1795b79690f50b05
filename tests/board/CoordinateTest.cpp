/*
 * Checks the conversion between board cells and world positions, the neighbour and ring lists
 * built on the cells, and two helpers for line segments. Cells form a hexagonal grid whose odd
 * rows are shifted half a cell to the right and whose row numbers grow downwards, against world y.
 * Results depend on the static cell size and, for the board's width, on the controller in
 * Coordinate::PC, so the fixture restores these statics after each test. Neighbour lists are
 * checked against drawn boards for their order and against HexDistance, a separate calculation,
 * for their contents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>

#include "GridText.h"
#include "board/Coordinate.h"
#include "puzzle/PuzzleCtrl.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class CoordinateTest : public ::testing::Test {
protected:
    // The statics outlive a test, so a size or controller left behind would change the results of
    // the tests that follow.
    void TearDown() override {
        Coordinate::PC = nullptr;
        Coordinate::sizeX = 1.0f;
        Coordinate::sizeY = 0.866f;
    }
    // The row distance stays 0.866 of the column distance, close to half the square root of 3,
    // which puts the six surrounding centres at about one sizeX from a cell.
    void SetSize(float sizeX) {
        Coordinate::sizeX = sizeX;
        Coordinate::sizeY = sizeX * 0.866f;
    }
};

// Steps between two cells of a grid whose odd rows are shifted right.
int HexDistance(Point a, Point b) {
    // Turns a shifted-row cell into skewed axes in which a step has the same form on even and odd
    // rows. Cell (5, 7) gives q = 5 - (7 - 1) / 2 = 2. Taking off the parity bit first makes the
    // division exact, for negative rows as well: row -1 gives -2 / 2 = -1.
    auto cube = [](Point p) {
        const int q = p.x - (p.y - (p.y & 1)) / 2;
        return std::pair{q, p.y};
    };
    auto [aq, ar] = cube(a);
    auto [bq, br] = cube(b);
    const int dq = aq - bq, dr = ar - br;
    // The third axis changes by -(dq + dr), and a step alters two of the three axes by one, hence
    // the half. From (5, 6) to (5, 7), dq is 0 and dr is -1, so (0 + 1 + 1) / 2 = 1.
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

TEST_F(CoordinateTest, CellsLieCentredWithOddRowsShiftedHalfACell) {
    struct Case {
        Point cell;
        Vector3 position;
    };
    // At size 1 the x is column - 5, plus 0.5 on odd rows, and the y is -0.866 times the row. Row
    // -1 counts as odd, so (0, -1) lies at x = -4.5. Cells off the board get positions by the same
    // rule.
    const Case cases[] = {
        {{0, 0}, {-5, 0, 0}},          {{10, 0}, {5, 0, 0}},        {{0, 1}, {-4.5f, -0.866f, 0}},
        {{5, 2}, {0, -1.732f, 0}},     {{0, -1}, {-4.5f, 0.866f, 0}}, {{-2, -2}, {-7, 1.732f, 0}},
        {{15, 10}, {10, -8.66f, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 p = Coordinate::PuzzleToWorld(c.cell);
        EXPECT_NEAR(p.x, c.position.x, 1e-5) << c.cell;
        EXPECT_NEAR(p.y, c.position.y, 1e-5) << c.cell;
        EXPECT_EQ(p.z, 0.0f);
    }
    SetSize(0.5f);
    EXPECT_NEAR(Coordinate::PuzzleToWorld(0, 1).x, -2.25f, 1e-6);
}

TEST_F(CoordinateTest, EveryCellComesBackFromItsPositionAtAnyCellSize) {
    for (float size : {1.0f, 0.866f, 0.73f, 1.37f, 0.41f}) {
        SetSize(size);
        for (int y = -25; y <= 60; ++y)
            for (int x = -30; x <= 45; ++x) {
                const Point cell(x, y);
                // Stops at the first mismatch instead of reporting thousands of cells for one
                // wrong formula.
                ASSERT_EQ(Coordinate::WorldToPuzzle(Coordinate::PuzzleToWorld(cell)), cell) << "size " << size;
            }
    }
}

TEST_F(CoordinateTest, PositionsNearACellCentreBelongToThatCell) {
    SetSize(0.9f);
    // The offsets are fractions of a cell, kept below the 0.5 at which the next column or row
    // would begin. The last one also moves z by 7, which must have no influence on the cell.
    const Vector3 nudges[] = {{0.44f, 0, 0}, {-0.44f, 0, 0}, {0, 0.44f, 0}, {0, -0.44f, 0}, {0.3f, -0.3f, 7}};
    for (int y = -3; y <= 18; ++y)
        for (int x = -2; x <= 20; ++x) {
            const Point cell(x, y);
            for (const Vector3& n : nudges) {
                const Vector3 p = Coordinate::PuzzleToWorld(cell) +
                                  Vector3{n.x * Coordinate::sizeX, n.y * Coordinate::sizeY, n.z};
                ASSERT_EQ(Coordinate::WorldToPuzzle(p), cell) << "nudge " << n.x << "," << n.y;
            }
        }
}

TEST_F(CoordinateTest, ExactHalvesRoundToTheEvenColumnOrRow) {
    struct Case {
        // The row ties use 0.5 because it is exact in binary: -1.25 / 0.5 is exactly -2.5, whereas
        // multiples of 0.866 could land slightly beside the half.
        float sizeY;
        Vector3 position;
        Point cell;
    };
    // Ties go to the even neighbour: 5.5 becomes column 6, and so does 6.5. For rows the quotient
    // is rounded and then negated, so -2.5 gives -2 and row 2, while 2.5 gives row -2.
    const Case cases[] = {
        // Between two columns of row 0: u - 0.5 is 5.5, 4.5, 6.5, 7.5.
        {0.866f, {0.5f, 0, 0}, {6, 0}},
        {0.866f, {-0.5f, 0, 0}, {4, 0}},
        {0.866f, {1.5f, 0, 0}, {6, 0}},
        {0.866f, {2.5f, 0, 0}, {8, 0}},
        {0.866f, {-0.25f, -0.866f, 0}, {4, 1}},
        // Between two columns of an odd row.
        {0.866f, {1.0f, -0.866f, 0}, {6, 1}},
        // Between two rows: Y / sizeY is -2.5, -3.5, 2.5, -0.5.
        {0.5f, {0, -1.25f, 0}, {5, 2}},
        {0.5f, {0, -1.75f, 0}, {5, 4}},
        {0.5f, {0, 1.25f, 0}, {5, -2}},
        {0.5f, {0, -0.25f, 0}, {5, 0}},
    };
    for (const auto& c : cases) {
        Coordinate::sizeX = 1.0f;
        Coordinate::sizeY = c.sizeY;
        EXPECT_EQ(Coordinate::WorldToPuzzle(c.position), c.cell) << c.position.x << "," << c.position.y;
    }
}

TEST_F(CoordinateTest, RoundingToEvenSaturatesInsteadOfOverflowing) {
    struct Case {
        float value;
        int expected;
    };
    // The lower limit expected is -top rather than the smallest int, so a saturated result can
    // change sign without overflowing. NaN is expected to give top, and 2.4999998 shows that a
    // value just under a half is no tie.
    const int top = std::numeric_limits<int>::max();
    const Case cases[] = {
        {2.5f, 2},    {3.5f, 4},    {-2.5f, -2}, {-3.5f, -4},  {0.5f, 0}, {-0.5f, 0},
        {2.4999998f, 2}, {1e30f, top}, {-1e30f, -top}, {std::numeric_limits<float>::quiet_NaN(), top},
    };
    for (const auto& c : cases) EXPECT_EQ(Coordinate::RoundToEven(c.value), c.expected) << c.value;
}

TEST_F(CoordinateTest, PositionsWithoutANumberOrFarAwayGiveCellsOffTheBoard) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 positions[] = {{nan, nan, 0}, {1e30f, -1e30f, 0}, {-1e30f, 1e30f, 0}};
    for (const Vector3& p : positions) {
        const Point cell = Coordinate::WorldToPuzzle(p);
        // One coordinate outside the limits is enough. Rows have no fixed lower end, so a row
        // counts as far off once it passes 1000.
        EXPECT_TRUE(cell.x < 0 || cell.x >= Coordinate::gridWidth || cell.y < 0 || cell.y > 1000) << cell;
    }
    // With a row height of zero the quotient is 0 / 0, which is NaN, and the row must still come
    // out far off the board.
    Coordinate::sizeY = 0;
    const Point cell = Coordinate::WorldToPuzzle({0, 0, 0});
    EXPECT_TRUE(cell.y < 0 || cell.y > 1000) << cell;
}

struct NeighborCase {
    const char* name;
    const char* board;  // 'o' the cell, '1'.. its neighbours in the order they are listed
};

// Reads the expected cells from the drawing in the order of their digits. The comparison is
// between vectors, so a right set in the wrong order fails too.
void ExpectNeighbors(const NeighborCase& c) {
    const auto marks = grid_text::Read(c.board);
    EXPECT_EQ(Coordinate::GetNeighborPoints(marks.One('o')), marks.Numbered()) << c.name;
}

TEST_F(CoordinateTest, NeighboursComeLeftRightBelowAboveAndStopAtTheSides) {
    // The order is left, right, below left, below right, above left, above right. Cells that fall
    // away leave no gap: at (0, 0) just the right neighbour (1, 0) and the lower one (0, 1)
    // remain, numbered 1 and 2. On an even row the lower pair is at x - 1 and x, on an odd row at
    // x and x + 1.
    const NeighborCase cases[] = {
        {"top-left corner", R"(
            o 1 . . . . . . . . .
             2 . . . . . . . . .
        )"},
        {"odd row, left edge", R"(
            4 5 . . . . . . . . .
             o 1 . . . . . . . . .
            2 3 . . . . . . . . .
        )"},
        {"even row, inside", R"(
            . . . . . . . . . . .
             . . 5 6 . . . . . .
            . . 1 o 2 . . . . . .
             . . 3 4 . . . . . .
        )"},
        {"odd row, inside", R"(
            . . . . 5 6 . . . . .
             . . . 1 o 2 . . . .
            . . . . 3 4 . . . . .
        )"},
        {"top-right corner", R"(
            . . . . . . . . . 1 o
             . . . . . . . . . 2
        )"},
        // Column 10 of an odd row lies outside the board; the store answers that nothing is there.
        {"odd row, last column", R"(
            . . . . . . . . . 5 6
             . . . . . . . . 1 o 2
            . . . . . . . . . 3 4
        )"},
        {"even row, right edge", R"(
            . . . . . . . . . . .
             . . . . . . . . . 3
            . . . . . . . . . 1 o
             . . . . . . . . . 2
        )"},
    };
    for (const auto& c : cases) ExpectNeighbors(c);
}

TEST_F(CoordinateTest, RowsBelowTheBoardAreNeverCutOff) {
    // Column 0 of an even row has no left, lower-left or upper-left neighbour, so three of the six
    // remain even this far down.
    EXPECT_EQ(Coordinate::GetNeighborPoints(0, 500),
              (std::vector<Point>{{1, 500}, {0, 501}, {0, 499}}));
    EXPECT_EQ(Coordinate::GetNeighborPoints(3, 501),
              (std::vector<Point>{{2, 501}, {4, 501}, {3, 502}, {4, 502}, {3, 500}, {4, 500}}));
}

TEST_F(CoordinateTest, InsideTheBoardNeighboursAreTheSixCellsOneStepAwayAndOneCellApart) {
    for (float size : {1.0f, 0.8f}) {
        SetSize(size);
        // The ranges stay away from the top row and both sides, so all six neighbours exist for
        // the cells visited.
        for (int y = 1; y < 20; ++y)
            for (int x = 1; x < 9; ++x) {
                const Point cell(x, y);
                std::set<std::pair<int, int>> expected, listed;
                // Tries the 3 by 3 block around the cell. It holds nine cells, of which
                // HexDistance keeps the six at one step and drops the centre and two corners.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (HexDistance(cell, {x + dx, y + dy}) == 1) expected.insert({x + dx, y + dy});
                for (const Point& n : Coordinate::GetNeighborPoints(cell)) {
                    listed.insert({n.x, n.y});
                    // The tolerance covers 0.866 being rounded: at size 1 a diagonal neighbour
                    // lies about 0.99998 away.
                    EXPECT_NEAR(Vector3::Distance(Coordinate::PuzzleToWorld(n), Coordinate::PuzzleToWorld(cell)),
                                size, 1e-3f)
                        << cell << " " << n;
                }
                ASSERT_EQ(listed, expected) << cell;
            }
    }
}

TEST_F(CoordinateTest, RotatingBoardsWidenTheRowsOnlyWhileTheirControllerLives) {
    // Column 15 is past the normal last column, 10, so the right, lower-right and upper-right
    // cells are missing from this list.
    const std::vector<Point> narrow{{14, 10}, {14, 11}, {14, 9}};
    const std::vector<Point> wide{{14, 10}, {16, 10}, {14, 11}, {15, 11}, {14, 9}, {15, 9}};

    EXPECT_EQ(Coordinate::GetNeighborPoints(15, 10), narrow) << "no controller";

    auto pc = std::make_unique<PuzzleCtrl>();
    Coordinate::PC = pc.get();
    EXPECT_EQ(Coordinate::GetNeighborPoints(15, 10), narrow) << "normal level";
    pc->isSpinner = true;
    EXPECT_EQ(Coordinate::GetNeighborPoints(15, 10), wide) << "rotating board";
    // Column 18 is the last one on a rotating board, so the right-hand cells are cut off again.
    EXPECT_EQ(Coordinate::GetNeighborPoints(18, 10), (std::vector<Point>{{17, 10}, {17, 11}, {17, 9}}));

    // Coordinate::PC is deliberately not cleared here: the lookup itself has to notice that the
    // controller is gone and fall back to the narrow width.
    pc.reset();
    EXPECT_EQ(Coordinate::GetNeighborPoints(15, 10), narrow) << "controller destroyed";
}

TEST_F(CoordinateTest, RingsGrowFromTheNeighbourListInDiscoveryOrder) {
    const Point p(5, 6);
    const auto one = Coordinate::GetNeighbor2Points(p, 1);
    EXPECT_EQ(one, Coordinate::GetNeighborPoints(p));
    // A count of 0 yields the same first ring as a count of 1, not an empty list.
    EXPECT_EQ(Coordinate::GetNeighbor2Points(p, 0), one);

    const auto two = Coordinate::GetNeighbor2Points(p, 2);
    // The comparison below reads as many cells from two as one holds, so the length is checked
    // beforehand.
    ASSERT_GE(two.size(), one.size());
    EXPECT_TRUE(std::equal(one.begin(), one.end(), two.begin())) << "the first ring leads";
    // The first neighbour's own neighbours follow in neighbour order, those already listed
    // skipped; the centre is among them.
    EXPECT_EQ(two[6], Point(3, 6));
    // The six cells of the first ring fill indices 0 to 5. The first of them is (4, 6), whose left
    // neighbour (3, 6) takes index 6, whose right neighbour is the centre and whose lower-left is
    // (3, 7).
    EXPECT_EQ(two[7], p);
    EXPECT_EQ(two[8], Point(3, 7));
}

TEST_F(CoordinateTest, RingsHoldExactlyTheCellsWithinCountSteps) {
    for (int count = 1; count <= 4; ++count) {
        // An even and an odd inner row, the left edge, and the top-right corner, where much of the
        // ring is cut away.
        for (const Point p : {Point(5, 6), Point(5, 7), Point(0, 3), Point(10, 0)}) {
            const auto rings = Coordinate::GetNeighbor2Points(p, count);
            std::set<std::pair<int, int>> listed;
            // The insert reports false for a cell already in the set; without this check the set
            // would hide duplicates in the list.
            for (const Point& q : rings) ASSERT_TRUE(listed.insert({q.x, q.y}).second) << "repeated " << q;

            std::set<std::pair<int, int>> expected;
            for (int y = 0; y <= p.y + count; ++y)
                for (int x = 0; x < Coordinate::width; ++x) {
                    const int d = HexDistance(p, {x, y});
                    // From two rings on the centre is reached through its neighbours.
                    if (d <= count && (d > 0 || count >= 2)) expected.insert({x, y});
                }
            // Column 10 of an odd row lies off the board and is reached one way only; leave it out.
            for (auto it = listed.begin(); it != listed.end();)
                it = (it->second % 2 == 1 && it->first == Coordinate::width - 1) ? listed.erase(it) : std::next(it);
            // The same column is taken out of both sets so that they stay comparable. Erasing
            // returns the next iterator, which is why the loop header does not advance it.
            for (auto it = expected.begin(); it != expected.end();)
                it = (it->second % 2 == 1 && it->first == Coordinate::width - 1) ? expected.erase(it) : std::next(it);
            EXPECT_EQ(listed, expected) << p << " count " << count;
        }
    }
}

TEST_F(CoordinateTest, DistanceToASegmentCountsOnlyAlongsideIt) {
    struct Case {
        Vector2 point, start, end;
        float expected;
    };
    // Alongside means that the foot of the perpendicular falls on the segment, both ends included:
    // (2, 0.5) is still measured at the end point, while x = 2.001 already gives 999, the answer
    // for not alongside. The side of the line and the direction of the segment do not matter.
    const Case cases[] = {
        {{1, 1}, {0, 0}, {2, 0}, 1.0f},
        {{0, -2}, {0, 0}, {2, 0}, 2.0f},
        {{2, 0.5f}, {0, 0}, {2, 0}, 0.5f},
        {{1, 1}, {0, 0}, {2, 2}, 0.0f},
        {{2.001f, 0}, {0, 0}, {2, 0}, 999.0f},
        {{-0.001f, 0}, {0, 0}, {2, 0}, 999.0f},
        {{5, 5}, {2, 2}, {0, 0}, 999.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Coordinate::GetDistancePointToLine(c.point, c.start, c.end), c.expected, 1e-5)
            << c.point.x << "," << c.point.y;

    const float degenerate = Coordinate::GetDistancePointToLine({1, 1}, {1, 1}, {1, 1});
    // Written as a negated comparison because NaN, a possible result of dividing by a zero length,
    // compares false with any number; a plain greater-than check would reject it.
    EXPECT_FALSE(degenerate <= 1000.0f) << "a zero-length segment is near nothing";
}

TEST_F(CoordinateTest, SegmentsCrossAtTheirCommonPointOrNotAtAll) {
    struct Case {
        const char* name;
        Vector2 a1, a2, b1, b2;
        Vector3 expected;
    };
    // The zero vector stands for no crossing. In the case beyond the end of A the extended lines
    // meet at (2, 2), but A stops at (1, 1). An end of A lying on the middle of B counts as a
    // crossing, while a shared start point does not.
    const Case cases[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1, 0}},
        {"meeting at an end", {0, 0}, {2, 0}, {2, -1}, {2, 1}, {2, 0, 0}},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 0, 0}},
        {"beyond the end of A", {0, 0}, {1, 1}, {0, 4}, {4, 0}, {0, 0, 0}},
        {"beyond the end of B", {0, 0}, {4, 4}, {0, 2}, {0.5f, 1.5f}, {0, 0, 0}},
        {"sharing the start point", {1, 1}, {3, 1}, {1, 1}, {1, 3}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 hit = Coordinate::GetIntersectPoint(c.a1, c.a2, c.b1, c.b2);
        EXPECT_NEAR(hit.x, c.expected.x, 1e-5) << c.name;
        EXPECT_NEAR(hit.y, c.expected.y, 1e-5) << c.name;
        EXPECT_EQ(hit.z, 0.0f) << c.name;
    }
}

}  // namespace
