/*
 * Checks the value type for grid cells: its text form, equality and hash, clamping, compass
 * directions, adjacency and distance. The tests share no state and most of them walk a table of
 * cases, printing the points of a failing row where directions and adjacency are compared. Rows
 * count downwards, so north is a step of -1 in y. Several cases use INT_MIN and INT_MAX, so
 * differences between coordinates must not be taken in plain int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <unordered_set>

#include "board/Point.h"
#include "engine/log/Log.h"

namespace {

using Direction = Point::CardinalDirection;

TEST(PointTest, TextFormIsBracketedColumnAndRow) {
    EXPECT_EQ(Point(3, -2).ToString(), "[3,-2]");
    EXPECT_EQ(Point::Empty.ToString(), "[0,0]");
}

TEST(PointTest, EqualityHashAndSubtractionUseBothCoordinates) {
    EXPECT_EQ(Point(2, 5), Point(2, 5));
    EXPECT_NE(Point(2, 5), Point(5, 2));
    EXPECT_EQ(Point(6, 3).GetHashCode(), 6 ^ 3);
    EXPECT_EQ(Point(7, 1) - Point(2, 4), Point(5, -3));

    // The hash is x ^ y, so {2, 5} and {5, 2} both give 7. Equality alone keeps them apart in the
    // set, while the repeated {2, 5} is dropped.
    std::unordered_set<Point> cells{{2, 5}, {5, 2}, {2, 5}};
    EXPECT_EQ(cells, (std::unordered_set<Point>{{5, 2}, {2, 5}}));
}

TEST(PointTest, ClampingConstructorAndOffsetBoundBothCoordinatesAlike) {
    struct Case {
        Point made, expected;
    };
    // In the reversed row, 5 lies below the lower bound 10 and becomes 10, while 20 passes that
    // test, exceeds the upper bound 0 and becomes 0.
    const Case cases[] = {
        {Point(-3, 12, 0, 10), {0, 10}},
        {Point(4, 7, 0, 10), {4, 7}},
        {Point(4, -7, -1, 1), {1, -1}},
        // Reversed bounds are still defined: the lower bound wins below it, the upper above.
        {Point(5, 20, 10, 0), {10, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.made, c.expected);

    Point p;
    p.SetFromOffset({9, 1}, {2, 6});
    EXPECT_EQ(p, Point(7, -5));
    // The offset is (9 - 2, 1 - 6) = (7, -5), and clamping comes after the subtraction, giving (1,
    // -1).
    p.SetFromOffset({9, 1}, {2, 6}, -1, 1);
    EXPECT_EQ(p, Point(1, -1));
    p.Set(4, 4);
    p.SetX(8);
    EXPECT_EQ(p, Point(8, 4));
}

TEST(PointTest, EqualsOfNothingAssertsAndAnswersFalse) {
    // The null comparison logs an assert on purpose, so stderr is silenced here and switched on
    // again at the end for later tests.
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    const Point p(1, 2);
    const Point same(1, 2);
    EXPECT_TRUE(p.Equals(&same));
    EXPECT_FALSE(p.Equals(nullptr));
    EXPECT_TRUE(log.Contains("[ASSERT]_"));
    engine::Log::SetStderr(true);
}

TEST(PointTest, DirectionToNamesWhereThisCellLiesSeenFromTheOther) {
    struct Case {
        Point self, from;
        Direction expected;
    };
    const Case cases[] = {
        {{5, 4}, {5, 5}, Direction::N},  {{6, 4}, {5, 5}, Direction::NE}, {{6, 5}, {5, 5}, Direction::E},
        {{6, 6}, {5, 5}, Direction::SE}, {{5, 6}, {5, 5}, Direction::S},  {{4, 6}, {5, 5}, Direction::SW},
        {{4, 5}, {5, 5}, Direction::W},  {{4, 4}, {5, 5}, Direction::NW}, {{5, 5}, {5, 5}, Direction::None},
        // Far cells are clamped to one step.
        {{8, 9}, {5, 5}, Direction::SE}, {{-40, 5}, {5, 5}, Direction::W},
        {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, Direction::NE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.self.DirectionTo(c.from), c.expected) << c.self << " from " << c.from;
}

TEST(PointTest, DirectionOffsetLeadsBackToItsDirection) {
    for (int d = 0; d < 8; ++d) {
        const auto direction = static_cast<Direction>(d);
        const Point offset = Point::DirectionOffset(direction);
        const Point origin(5, 5);
        EXPECT_EQ(Point(origin.x + offset.x, origin.y + offset.y).DirectionTo(origin), direction) << ToString(direction);
    }
    EXPECT_EQ(Point::DirectionOffset(Direction::N), Point(0, -1));
    for (int outside : {-1, 8, 100, -7}) EXPECT_EQ(Point::DirectionOffset(static_cast<Direction>(outside)), Point(0, 0));
}

TEST(PointTest, AdjacentMeansOneStraightStepNeverADiagonal) {
    struct Case {
        Point a, b;
        bool adjacent;
    };
    const Case cases[] = {
        {{1, 1}, {2, 1}, true},  {{1, 1}, {1, 0}, true},  {{1, 1}, {2, 2}, false},
        {{1, 1}, {1, 1}, false}, {{1, 1}, {3, 1}, false}, {{0, 1}, {0, 0}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a.Adjacent(c.b), c.adjacent) << c.a << " " << c.b;
}

TEST(PointTest, DistanceIsEuclideanEvenBetweenExtremeCells) {
    EXPECT_FLOAT_EQ(Point(0, 0).DistanceTo({3, 4}), 5.0f);
    // The gap of 4294967295 does not fit an int. Nor is it exact as a float, where it rounds to
    // 4294967296, hence the comparison with tolerance.
    EXPECT_FLOAT_EQ(Point(INT_MAX, 0).DistanceTo({INT_MIN, 0}), 4294967295.0f);
}

}  // namespace
