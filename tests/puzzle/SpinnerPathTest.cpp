// A rotating board's geometry: the guide and the flight in the closed box, the angle a
// landing turns the board by, its growth on a sparse board, and the eased turn.
#include "puzzle/SpinnerPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using WALL = ParkingStateInfo::WALL;
using engine::Vector3;

// Checks SpinnerPath in three groups: the pure turn arithmetic, the dotted guide and the flight.
// Guide and flight tests share one box and launcher, and hand SpinnerPath a Bubbles functor that
// answers whether a segment touches a resting bubble. A flight also takes a function that maps a
// point to a cell and one that tells whether the cell is free. Bounces are recognised by points
// lying on a side of the box, so the expected counts follow from tracing the line by hand.
constexpr float pi = 3.14159265358979f;

// Degrees run counter-clockwise from the positive x axis, so 90 is straight up and anything below
// 90 leans right.
Vector3 Aim(float degrees) { return {std::cos(degrees * pi / 180), std::sin(degrees * pi / 180), 0}; }

// Resting bubbles of radius 0.5: the collision reach is that plus the test radius, from
// the segment's middle, as the colliders answer it.
struct Bubbles {
    std::vector<Vector3> centres;
    bool operator()(Vector3 start, Vector3 end) const {
        const Vector3 middle = (start + end) * 0.5f;
        // Only x and y are compared, so guide dots, which lie one unit nearer in z, still meet
        // bubbles at z 0.
        for (const Vector3& c : centres)
            if (std::hypot(middle.x - c.x, middle.y - c.y) < 0.5f + SpinnerPath::collisionRadius) return true;
        return false;
    }
};

const SpinnerPath::Box kBox{-5, 5, -8, 6};
const Vector3 kLauncher{0, -7.5f, 0};

// Rounds to the nearest whole unit, so y -3.75 falls in cell -4 and y -3.46 in cell -3. The
// walk-back test depends on that border.
Point CellOf(Vector3 world) { return {static_cast<int>(std::lround(world.x)), static_cast<int>(std::lround(world.y))}; }
bool AnyCell(Point) { return true; }

// The tolerance absorbs float error in a computed strike point. It is tiny beside the 2/3 spacing
// of the dots, so an ordinary dot is hardly ever taken for a bounce.
bool OnSide(Vector3 p, const SpinnerPath::Box& box) {
    constexpr float e = 1e-4f;
    return std::fabs(p.x - box.minX) < e || std::fabs(p.x - box.maxX) < e || std::fabs(p.y - box.minY) < e ||
           std::fabs(p.y - box.maxY) < e;
}

int SideDots(const std::vector<Vector3>& dots, const SpinnerPath::Box& box) {
    int n = 0;
    for (const Vector3& d : dots) n += OnSide(d, box) ? 1 : 0;
    return n;
}

TEST(SpinnerTurnTest, TheTurnFollowsHowFarTheShotsLinePassesOffTheCentre) {
    const Vector3 centre{0, 0, 0};
    struct Case {
        const char* name;
        Vector3 hitWallPos;
        Vector3 direction;
        WALL wall;
        float rotation;
    };
    // The expected value is the angle from the shot's direction to the line towards the centre,
    // counter-clockwise positive. From the bottom the centre lies at 90 degrees, so Aim(80) gives
    // 90 - 80 = 10; from the left side it lies at 0, so Aim(10) gives -10. The doubling for near
    // misses ends between 1.9 and 2.1 degrees.
    const Case cases[] = {
        {"straight at the centre from the launcher", {0, -8, 0}, Aim(90), WALL::BOTTOM, 0},
        {"1.5 degrees right of the centre: doubled, counter-clockwise", {0, -8, 0}, Aim(88.5f), WALL::BOTTOM, 3},
        {"1.5 degrees left of the centre: doubled, clockwise", {0, -8, 0}, Aim(91.5f), WALL::BOTTOM, -3},
        {"1.9 degrees off is still doubled", {0, -8, 0}, Aim(88.1f), WALL::BOTTOM, 3.8f},
        {"2.1 degrees off is not", {0, -8, 0}, Aim(87.9f), WALL::BOTTOM, 2.1f},
        {"10 degrees off", {0, -8, 0}, Aim(80), WALL::BOTTOM, 10},
        {"off the left side above the centre turns clockwise", {-5, 0, 0}, Aim(10), WALL::LEFT, -10},
        {"off the left side below the centre", {-5, 0, 0}, Aim(-10), WALL::LEFT, 10},
        {"off the right side above the centre", {5, 0, 0}, Aim(170), WALL::RIGHT, 10},
        {"off the right side below the centre", {5, 0, 0}, Aim(190), WALL::RIGHT, -10},
        {"off the top right of the centre", {0, 6, 0}, Aim(-80), WALL::TOP, -10},
        {"off the top left of the centre", {0, 6, 0}, Aim(-100), WALL::TOP, 10},
        {"a strike at the centre itself has no lever", centre, Aim(60), WALL::LEFT, 0},
        {"no direction, no turn", {0, -8, 0}, {0, 0, 0}, WALL::BOTTOM, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float rotation = SpinnerPath::TurnAngle(c.hitWallPos, c.direction, centre, c.wall);
        // The last two cases contain a zero-length vector, where an angle formula can produce NaN,
        // so this is caught before the values are compared.
        ASSERT_TRUE(std::isfinite(rotation));
        EXPECT_NEAR(rotation, c.rotation, 2e-3f);
    }
}

TEST(SpinnerTurnTest, ASparseBoardTurnsFurtherUpToElevenTimes) {
    // The factors fit 54 divided by the bubble count, held between 1 and 11: 54 / 36 is 1.5, 54 /
    // 5 is 10.8, 54 / 3 would be 18 and becomes 11. A count of 0 must give the cap instead of
    // dividing.
    const std::pair<int, float> cases[] = {{27, 2}, {3, 11}, {100, 1}, {54, 1}, {36, 1.5f}, {5, 10.8f}, {1, 11}, {0, 11}};
    for (auto [bubbles, factor] : cases) EXPECT_FLOAT_EQ(SpinnerPath::TurnFactor(bubbles), factor) << bubbles;
}

TEST(SpinnerTurnTest, TheTurnEasesOutOverTwoSecondsAndSnapsOntoItsTarget) {
    struct Case {
        float initialAngle, rotation, elapsed;
        float angle;
        bool isDone;
    };
    // The part still to turn shrinks with the cube of the time left. At 1.95 s it is 90 x 0.025^3,
    // about 0.0014 degrees, and snaps; at 1.85 s it is 90 x 0.075^3, about 0.038, and does not.
    // Angles are not wrapped at 360, so 350 - 90 ends at 260.
    const Case cases[] = {
        {0, 90, 0, 0, false},
        {0, 90, 1, 78.75f, false},  // 90 x (1 - 0.5^3)
        {0, 90, 2, 90, true},
        {0, 90, 5, 90, true},
        {0, 90, -1, 0, false},  // a clock read before the start stays at the start
        {350, -90, 1, 350 - 78.75f, false},
        {350, -90, 2, 260, true},
        // within 0.005 degrees of the target the turn is complete before its two seconds
        {0, 90, 1.95f, 90, true},
        {0, 90, 1.85f, 90 * (1 - 0.075f * 0.075f * 0.075f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.initialAngle << " + " << c.rotation << " at " << c.elapsed << " s");
        const auto frame = SpinnerPath::TurnAt(c.initialAngle, c.rotation, c.elapsed, 0);
        EXPECT_NEAR(frame.angle, c.angle, 1e-3f);
        EXPECT_EQ(frame.isDone, c.isDone);
    }
    EXPECT_EQ(SpinnerPath::TurnAt(0, 90, 2, 0).angle, 90.0f) << "exactly the target";
}

TEST(SpinnerTurnTest, ASecondLandingHalfASecondInTurnsOnFromTheAngleReached) {
    const float reached = SpinnerPath::TurnAt(0, 90, 0.5f, 0).angle;
    EXPECT_NEAR(reached, 90 * (1 - 0.75f * 0.75f * 0.75f), 1e-3f);
    // The first turn has reached about 52.03 degrees, so the second ends at about 82.03 and not at
    // 120.
    const auto second = SpinnerPath::TurnAt(reached, 30, 2, 0);
    EXPECT_NEAR(second.angle, reached + 30, 1e-4f) << "the first turn's remainder is lost";
    EXPECT_TRUE(second.isDone);
}

class SpinnerGuideTest : public ::testing::Test {
protected:
    // The limit of 400 dots leaves room for a guide to end by its own rule: the 58 degree line
    // from launcher to bottom is about 32 units long, or some 50 dots.
    static SpinnerPath::Guide Walk(BubbleType kind, float degrees, Bubbles bubbles = {}, int dots = 400,
                                   SpinnerPath::Box box = kBox) {
        return SpinnerPath(box, bubbles).GuideDots(kLauncher, Aim(degrees), kind, dots);
    }
};

// At 58 degrees the line meets the right side first (at y 0.5), then the top, then the
// left side, and comes down to the bottom.
TEST_F(SpinnerGuideTest, AnOrdinaryBubblesGuideEndsAtItsSecondBounce) {
    const auto guide = Walk(BubbleType::Normal, 58);
    ASSERT_GE(guide.dots.size(), 2u);
    EXPECT_EQ(SideDots(guide.dots, kBox), 2);
    EXPECT_NEAR(guide.dots.back().y, kBox.maxY, 1e-4f) << "the last dot laid is the second bounce, on the top";
    EXPECT_NEAR(guide.dots.front().x, 0.6666667f * std::cos(58 * pi / 180), 1e-5f);
    EXPECT_NEAR(guide.dots.front().z, kLauncher.z - 1, 1e-6f) << "the dots lie in front of the shot";
}

TEST_F(SpinnerGuideTest, AnItemsGuideBouncesOnUntilTheBottomAndThenHidesItsMarks) {
    const auto guide = Walk(BubbleType::Lightning, 58);
    EXPECT_EQ(SideDots(guide.dots, kBox), 4) << "right, top, left, bottom";
    EXPECT_NEAR(guide.dots.back().y, kBox.minY, 1e-4f);
    EXPECT_FALSE(guide.showMarks);
}

TEST_F(SpinnerGuideTest, AnItemsGuideBouncesTwentyTimesAndEndsAtTheTwentyFirst) {
    // The box has to be this tall so that only the left and right sides are met. At 10 degrees, 21
    // strikes cover 205 units across and climb about 36, ending near y 29, far under the top at
    // 200.
    const SpinnerPath::Box tall{-5, 5, -8, 200};
    const auto guide = Walk(BubbleType::Bomb, 10, {}, 2000, tall);
    EXPECT_EQ(SideDots(guide.dots, tall), 21);
    EXPECT_TRUE(OnSide(guide.dots.back(), tall)) << "the 21st bounce is the last dot laid, not shown";
    EXPECT_FALSE(guide.showMarks);
}

TEST_F(SpinnerGuideTest, AGuideStopsBeforeABubbleAndKeepsItsMarks) {
    // On the line past the first bounce on the right side.
    const Bubbles bubble{{{3.4f, 3.0f, 0}}};
    for (BubbleType kind : {BubbleType::Normal, BubbleType::Lightning}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto guide = Walk(kind, 58, bubble);
        EXPECT_EQ(SideDots(guide.dots, kBox), 1);
        EXPECT_TRUE(guide.showMarks);
        // The last segment laid must still be clear, which shows that the dot whose segment
        // touches the bubble is left out.
        EXPECT_FALSE(bubble(guide.dots[guide.dots.size() - 2], guide.dots.back()));
    }
}

TEST_F(SpinnerGuideTest, ARocketsGuidePassesThroughBubblesAndEndsAtTheFirstSide) {
    // The line at 58 degrees passes x 2 at y -4.3, straight through this bubble, so any other kind
    // would stop there.
    const Bubbles inTheWay{{{2.0f, -4.3f, 0}}};
    const auto toTheSide = Walk(BubbleType::Rocket, 58, inTheWay);
    EXPECT_EQ(SideDots(toTheSide.dots, kBox), 1);
    EXPECT_NEAR(toTheSide.dots.back().x, kBox.maxX, 1e-4f);
    const auto upwards = Walk(BubbleType::Rocket, 90, Bubbles{{{0, -2, 0}}});
    EXPECT_NEAR(upwards.dots.back().y, kBox.maxY, 1e-4f) << "the top side ends it too";
}

TEST_F(SpinnerGuideTest, TheGuideLaysNoMoreDotsThanTheSceneHas) {
    EXPECT_EQ(Walk(BubbleType::Lightning, 58, {}, 5).dots.size(), 5u);
    EXPECT_TRUE(Walk(BubbleType::Normal, 60, {}, 0).dots.empty());
    EXPECT_TRUE(Walk(BubbleType::Normal, 60, {}, -1).dots.empty());
}

class SpinnerFlightTest : public ::testing::Test {
protected:
    static SpinnerPath::Path Fly(float degrees, Bubbles bubbles, const SpinnerPath::IsFree& isFree = AnyCell) {
        return SpinnerPath(kBox, bubbles).Compute(kLauncher, Aim(degrees), CellOf, isFree);
    }
    // The entries of bounceSound are indexes into movePaths, so dropping points without their
    // sounds would leave an index past the end or on a point away from the sides.
    static void ExpectPairedSounds(const SpinnerPath::Path& p) {
        for (int index : p.bounceSound) {
            ASSERT_LT(index, static_cast<int>(p.movePaths.size()));
            EXPECT_TRUE(OnSide(p.movePaths[static_cast<std::size_t>(index)], kBox)) << index;
        }
    }
};

TEST_F(SpinnerFlightTest, AStraightShotStepsTwoThirdsOfHalfARowAndLandsBeforeTheBubble) {
    const Bubbles centre{{{0, 0, 0}}};
    const auto p = Fly(90, centre);
    ASSERT_TRUE(p.hasLanding);
    ASSERT_FALSE(p.movePaths.empty());
    for (std::size_t i = 0; i < p.movePaths.size(); ++i)
        EXPECT_NEAR(p.movePaths[i].y, kLauncher.y + 0.6666667f * 0.433f * static_cast<float>(i + 1), 1e-4f) << i;
    // Points come every 0.2887 units, so only the 23rd, at about -0.86, and the 24th, at about
    // -0.57, fit between these two limits. Both round to the same cell.
    EXPECT_LT(p.movePaths.back().y, -0.5f);
    EXPECT_GT(p.movePaths.back().y, -0.9f) << "the next step's middle would come within reach";
    EXPECT_EQ(p.parking.destPoint, CellOf(p.movePaths.back()));
    EXPECT_EQ(p.reflectCount, 0);
    EXPECT_EQ(p.parking.wall, WALL::BOTTOM) << "no side met";
    EXPECT_EQ(p.parking.hitWallPos, kLauncher) << "the launcher stands for the last strike";
    EXPECT_NEAR(p.parking.direction.y, 0.6666667f, 1e-5f);
}

TEST_F(SpinnerFlightTest, TheLastSideMetIsRecordedWithItsPointAndTheDirectionAfterIt) {
    struct Case {
        const char* name;
        float degrees;
        Vector3 bubble;
        WALL wall;
        int reflectCount;
        Vector3 directionSign;
    };
    // Each bubble sits on the line just after the wanted strike, to end the flight there. At 60
    // degrees the shot meets the right side at y 1.16 and the top at x 2.21, then passes y 2 at x
    // -0.1, where the second bubble waits.
    const Case cases[] = {
        {"off the right side", 60, {3.0f, 4.5f, 0}, WALL::RIGHT, 1, {-1, 1, 0}},
        {"off the right side and the top", 60, {-0.1f, 2.0f, 0}, WALL::TOP, 2, {-1, -1, 0}},
        {"off the left side", 120, {-3.0f, 4.5f, 0}, WALL::LEFT, 1, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = Fly(c.degrees, Bubbles{{c.bubble}});
        ASSERT_TRUE(p.hasLanding);
        EXPECT_EQ(p.parking.wall, c.wall);
        EXPECT_EQ(p.reflectCount, c.reflectCount);
        EXPECT_TRUE(OnSide(p.parking.hitWallPos, kBox));
        // The sizes must agree before back() is read, since an empty list has no last element.
        ASSERT_EQ(p.bounceSound.size(), static_cast<std::size_t>(c.reflectCount));
        EXPECT_EQ(p.movePaths[static_cast<std::size_t>(p.bounceSound.back())], p.parking.hitWallPos)
            << "the bounce point enters the path once, like any other point";
        ExpectPairedSounds(p);
        // A positive product means both factors have the same sign, so this checks the heading
        // after the bounce without fixing its angle.
        EXPECT_GT(p.parking.direction.x * c.directionSign.x, 0);
        EXPECT_GT(p.parking.direction.y * c.directionSign.y, 0);
        EXPECT_NEAR(p.parking.direction.Magnitude(), 0.6666667f, 1e-5f);
    }
}

TEST_F(SpinnerFlightTest, AShotThatReachesTheBottomHasNoLanding) {
    const auto p = Fly(60, {});
    EXPECT_FALSE(p.hasLanding);
    // The line meets the right side, the top and the left side before the bottom, and a count
    // above maxReflectCount goes with a shot that has no landing.
    EXPECT_GT(p.reflectCount, SpinnerPath::maxReflectCount);
    EXPECT_EQ(p.parking.wall, WALL::BOTTOM);
    EXPECT_NEAR(p.parking.hitWallPos.y, kBox.minY, 1e-4f);
    EXPECT_GT(p.movePaths.back().y, kBox.minY) << "the bottom point itself is not flown to";
    ExpectPairedSounds(p);
}

TEST_F(SpinnerFlightTest, TheLandingWalksBackOverTakenCellsDroppingTheirPoints) {
    const Bubbles centre{{{0, 0, 0}}};
    const auto all = Fly(90, centre);
    // Cells from y -3 up are taken: the shot settles on the last free cell below them.
    const auto p = Fly(90, centre, [](Point cell) { return cell.y < -3; });
    ASSERT_TRUE(p.hasLanding);
    // The 13th point lies at about -3.75, in cell -4, and the 14th at about -3.46, in the taken
    // cell -3, so everything from the 14th on is dropped.
    EXPECT_EQ(p.parking.destPoint, (Point{0, -4}));
    EXPECT_EQ(CellOf(p.movePaths.back()), p.parking.destPoint) << "points and cells stay paired";
    EXPECT_LT(p.movePaths.size(), all.movePaths.size());
    // The kept points must be an unchanged beginning of the full flight: the walk back removes
    // points from the end only.
    EXPECT_EQ(p.movePaths, std::vector<Vector3>(all.movePaths.begin(), all.movePaths.begin() +
                                                                        static_cast<std::ptrdiff_t>(p.movePaths.size())));

    // With no free cell the walk back uses up the whole path, which must end as no landing instead
    // of reading before the first point.
    const auto nowhere = Fly(90, centre, [](Point) { return false; });
    EXPECT_FALSE(nowhere.hasLanding);
    EXPECT_TRUE(nowhere.movePaths.empty());
}

TEST_F(SpinnerFlightTest, AShotWithoutADirectionGoesNowhere) {
    // Steps of zero length would never reach a side or a bubble, so the flight has to give up
    // before its first step.
    const auto p = SpinnerPath(kBox, Bubbles{}).Compute(kLauncher, {0, 0, 0}, CellOf, AnyCell);
    EXPECT_FALSE(p.hasLanding);
    EXPECT_TRUE(p.movePaths.empty());
}

}  // namespace
