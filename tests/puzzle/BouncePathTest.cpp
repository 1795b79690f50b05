// The aim clamp, the flight path with its wall bounces and cut, the landing cell, and
// the guide dots that follow the same line.
#include "puzzle/BouncePath.h"

#include <cmath>

#include "board/BoardFixture.h"
#include "engine/core/Transform.h"

namespace {

constexpr float pi = 3.14159265358979f;

// The result is a unit vector in the XY plane, measured counterclockwise from +x, so 90 degrees
// points straight up and 0 points right.
engine::Vector3 Aim(float degrees) { return {std::cos(degrees * pi / 180), std::sin(degrees * pi / 180), 0}; }

class BouncePathTest : public board_test::BoardTest {
protected:
    // The launcher sits below the board's centre column.
    const engine::Vector3 launcher{0, -10, 0};
};

// The touch point is put 3 units from the launcher at a given angle, and the direction that comes
// back is compared by its components. The clamp works on both sides: 5 becomes 10 and 175 becomes
// 170.
TEST_F(BouncePathTest, AimIsClampedToTenAndHundredSeventyDegreesAndDownwardAimsAreIgnored) {
    struct Case {
        float touchDegrees;
        std::optional<float> aimDegrees;
    };
    // Slightly below the horizontal still counts as an aim, so -5 gives 10 and -175 gives 170,
    // while -20 and -160 give no aim. The angle at which aims start to be ignored lies between
    // those values and is not pinned here.
    const Case cases[] = {{90, 90}, {45, 45}, {5, 10}, {-5, 10}, {175, 170}, {-175, 170}, {-90, std::nullopt},
                          {-20, std::nullopt}, {-160, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touchDegrees);
        const auto aim = BouncePath::ShooterDirection(launcher + Aim(c.touchDegrees) * 3, launcher);
        ASSERT_EQ(aim.has_value(), c.aimDegrees.has_value());
        // An ignored aim has no direction to compare. The assertion above has already shown that
        // both optionals agree, so past this point both hold a value.
        if (!aim) continue;
        EXPECT_NEAR(aim->x, Aim(*c.aimDegrees).x, 1e-5f);
        EXPECT_NEAR(aim->y, Aim(*c.aimDegrees).y, 1e-5f);
    }
}

TEST_F(BouncePathTest, AngleAndLineDistanceMeasureInDegreesAndUnits) {
    EXPECT_NEAR(BouncePath::GetAngle(Aim(30), Aim(70)), 40, 1e-3f);
    // The dot product of a unit vector with itself can round to just over 1, where acos gives NaN,
    // and a NaN would fail this comparison.
    EXPECT_FLOAT_EQ(BouncePath::GetAngle(Aim(30), Aim(30)), 0) << "rounding past 1 does not give NaN";
    EXPECT_NEAR(BouncePath::CalcDistance({0, 0, 0}, {0, 20, 0}, {0.7f, 5, 0}), 0.7f, 1e-4f);
    // The point lies 20 units beyond the second end. A distance to the segment would be about
    // 20.2, so 3 shows that the line is not cut at its ends.
    EXPECT_NEAR(BouncePath::CalcDistance({0, 0, 0}, {0, 20, 0}, {-3, 40, 0}), 3, 1e-3f) << "an infinite line";
    // Two equal ends give no direction to measure against, so the result is the plain distance to
    // that point: offsets of 3 and 4 give 5.
    EXPECT_FLOAT_EQ(BouncePath::CalcDistance({1, 1, 0}, {1, 1, 0}, {4, 5, 0}), 5);
}

TEST_F(BouncePathTest, AStraightShotOnAnEmptyBoardClimbsHalfARowAStepToTheTopRow) {
    BouncePath path(*board);
    const auto p = path.Compute(launcher, Aim(90));
    ASSERT_TRUE(p.hasLanding);
    EXPECT_EQ(p.parking.destPoint, (Point{5, 0}));
    EXPECT_EQ(p.reflectCount, 0);
    EXPECT_TRUE(p.bounceSound.empty());
    // From y -10, 23 steps of 0.433 climb 9.959 and end at -0.041, just under the top row at y 0.
    // One more step would end at 0.392.
    ASSERT_EQ(p.movePaths.size(), 23u);
    for (std::size_t i = 0; i < p.movePaths.size(); ++i)
        EXPECT_NEAR(p.movePaths[i].y, launcher.y + 0.433f * static_cast<float>(i + 1), 1e-4f) << i;
    EXPECT_NEAR(p.parking.destPosition.y, 0.433f, 1e-5f) << "half a row along the flight past the cell";
}

TEST_F(BouncePathTest, AShotStopsBeforeTheBubbleItWouldTouchAndLandsBesideIt) {
    struct Case {
        const char* name;
        const char* bubbles;
        float aim;
        Point landing;
    };
    // In the hanging column case the shot rises at x 0 towards the bubble in column 5 of row 2.
    // Cells 4 and 5 of row 3 lie half a unit to either side of that line, which makes the tie.
    const Case cases[] = {
        {"under a full top row", R"(
            R R R R R R R R R R R
        )", 80, {6, 1}},
        {"under a hanging column, a tie between two cells going to the even column", R"(
            . . . . . R . . . . .
             . . . . R . . . . .
            . . . . . R . . . . .
        )", 90, {4, 3}},
        {"a disabled ghost is landed on", R"(
            . . . . . x . . . . .
        )", 90, {5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one board, so the bubbles of the previous case have to go before the
        // next text is built.
        board->Init();
        Build(c.bubbles);
        const auto p = BouncePath(*board).Compute(launcher, Aim(c.aim));
        ASSERT_TRUE(p.hasLanding);
        EXPECT_EQ(p.parking.destPoint, c.landing);
        const auto& points = p.movePaths;
        // The check of the last leg indexes size() - 2, which would wrap round on a path of fewer
        // than two points.
        ASSERT_GE(points.size(), 2u);
        EXPECT_FALSE(board->IsCollidingBubble(points[points.size() - 2], points.back())) << "the last leg touches nothing";
    }
}

TEST_F(BouncePathTest, WallBouncesMirrorTheLineAndMarkTheirPoints) {
    // The walls stand at x -5 and 5. From x 0 at 60 degrees the line meets the right one after
    // climbing 5 * tan 60 = 8.66, at y -1.34, so there is room for one bounce before the top row.
    const BouncePath path(*board, {-5, 5, 0});
    const auto p = path.Compute(launcher, Aim(60));
    ASSERT_TRUE(p.hasLanding);
    ASSERT_EQ(p.reflectCount, 1);
    ASSERT_EQ(p.bounceSound.size(), 1u);
    // An entry of bounceSound is an index into movePaths, not a position, so the wall point has to
    // be looked up through it.
    const auto wall = p.movePaths[p.bounceSound[0]];
    EXPECT_FLOAT_EQ(wall.x, 5);
    EXPECT_NEAR(wall.y, launcher.y + 5 * std::tan(60 * pi / 180), 1e-3f);
    const auto after = p.movePaths[p.bounceSound[0] + 1];
    EXPECT_LT(after.x, wall.x) << "the line comes back off the right wall";
}

TEST_F(BouncePathTest, APathOfMoreThanTwentyBouncesIsCutAtTheTwentyFirst) {
    // With walls one unit apart, a 10 degree line climbs about 0.088 to the first wall and 0.176
    // for each crossing after it. The twenty-first bounce comes near y -6.4, so the cut acts long
    // before the top row could end the flight.
    const BouncePath narrow(*board, {-0.5f, 0.5f, 0});
    const auto p = narrow.Compute(launcher, Aim(10));
    // The count includes the bounce that caused the cut, so it ends one above the limit, while
    // bounceSound keeps the twenty before it.
    EXPECT_EQ(p.reflectCount, BouncePath::maxReflectCount + 1);
    EXPECT_EQ(p.bounceSound.size(), 20u) << "the cut bounce has no point";
    ASSERT_FALSE(p.movePaths.empty());
    EXPECT_LT(p.movePaths.back().y, -0.433f) << "the cut path never reaches the top";
}

TEST_F(BouncePathTest, APathThatMeetsABubbleAtOnceHasNoLanding) {
    Build(R"(
        . . . . . . . . . . .
         . . . . . . . . . .
        . . . . . R . . . . .
    )");
    // The start is 0.6 below the bubble's centre. A step of 0.433 straight up would end 0.167 from
    // that centre, so not even the first point of the path is free.
    const auto p = BouncePath(*board).Compute(ScenePosition({5, 2}) - engine::Vector3{0, 0.6f, 0}, Aim(90));
    EXPECT_FALSE(p.hasLanding) << "no stale landing cell carries over";
    EXPECT_TRUE(p.movePaths.empty());
}

TEST_F(BouncePathTest, GuideDotsWalkTheSameWallPointsAsTheFlight) {
    const BouncePath path(*board, {-5, 5, 0});
    // The step of 7.5 is exact in a float, so the loop does not drift and its last angle is 165,
    // mirroring the first.
    for (float degrees = 15; degrees <= 165; degrees += 7.5f) {
        SCOPED_TRACE(degrees);
        const auto flight = path.Compute(launcher, Aim(degrees));
        const auto dots = path.GuideDots(launcher, Aim(degrees), BubbleType::Normal, 200);
        // A dot counts as a wall point when its x is within 1e-4 of 5 on either side. A guide that
        // turned near the wall without placing a dot on it would come up short in the count below.
        std::vector<engine::Vector3> dotWalls;
        ASSERT_FALSE(flight.movePaths.empty());
        // The guide goes on a row past the flight's end; compare the stretch both cover.
        for (const auto& d : dots)
            if (std::fabs(std::fabs(d.x) - 5) < 1e-4f && d.y <= flight.movePaths.back().y) dotWalls.push_back(d);
        // The lambda that prints both lists runs only when the sizes differ. The assertion must
        // stop the test then, because the loop below indexes bounceSound by the position in
        // dotWalls.
        ASSERT_EQ(dotWalls.size(), flight.bounceSound.size()) << [&] {
            std::string t;
            for (auto& d : dotWalls) t += engine::ToString(d) + " ";
            t += "| ";
            for (int i : flight.bounceSound) t += engine::ToString(flight.movePaths[i]) + " ";
            t += "| last " + engine::ToString(flight.movePaths.back()) + " n " + std::to_string(flight.reflectCount);
            return t;
        }();
        for (std::size_t i = 0; i < dotWalls.size(); ++i) {
            const auto w = flight.movePaths[flight.bounceSound[i]];
            EXPECT_NEAR(dotWalls[i].x, w.x, 1e-4f);
            EXPECT_NEAR(dotWalls[i].y, w.y, 2e-3f);
        }
    }
}

TEST_F(BouncePathTest, GuideDotsStopAtTheFirstBubbleOrAboveTheTopRow) {
    // The same path object is used before and after the bubble is built. The shorter second guide
    // shows that it looks at the board when asked, not at a copy taken on construction.
    const BouncePath path(*board);
    const auto open = path.GuideDots(launcher, Aim(90), BubbleType::Normal, 100);
    ASSERT_FALSE(open.empty());
    // One row is 0.866 high, so on an empty board the guide may run up to one row past the top row
    // at y 0.
    EXPECT_LE(open.back().y, 0.866f);
    EXPECT_EQ(open.front().z, launcher.z - 1);
    EXPECT_EQ(path.GuideDots(launcher, Aim(90), BubbleType::Normal, 4).size(), 4u) << "never more than the dots";

    Build(R"(
        . . . . . R . . . . .
    )");
    const auto blocked = path.GuideDots(launcher, Aim(90), BubbleType::Normal, 100);
    EXPECT_LT(blocked.size(), open.size());
    // The board's segment test can let a dot fall on the bubble's centre, never past it.
    EXPECT_LE(blocked.back().y, 1e-4f);
}

TEST_F(BouncePathTest, ARocketGuidePassesThroughBubblesAndStopsAtTheVisibleTop) {
    Build(R"(
        R R R R R R R R R R R
         R R R R R R R R R R
        R R R R R R R R R R R
    )");
    struct Case {
        float scrolledRows;
        float stopY;  // relative to the board's parent
    };
    // Below three rows of scroll the limit is one row above the top row: 2.5 rows put the top row
    // at 2.165 and the limit at 3.031. At three rows the limit is two rows up, at 1.732, although
    // the top row is at 2.598.
    const Case cases[] = {{3, 2 * 0.866f}, {2.5f, 2.5f * 0.866f + 0.866f}, {0, 0.866f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scrolledRows);
        board->transform()->SetPosition({0, c.scrolledRows * 0.866f, 0});
        const BouncePath path(*board, {-5, 5, 0});
        const auto dots = path.GuideDots(launcher, Aim(90), BubbleType::Rocket, 100);
        ASSERT_FALSE(dots.empty());
        // The last dot may fall up to 0.6667 short of the limit, so the two bounds work as a pair.
        // Without scroll it must lie between 0.199 and 0.866, above all three rows of bubbles.
        EXPECT_LE(dots.back().y, c.stopY + 1e-4f);
        EXPECT_GT(dots.back().y, c.stopY - 0.6667f - 1e-4f) << "it runs through the bubbles up to the limit";
    }
    board->transform()->SetPosition({0, 0, 0});
    // At 60 degrees the line reaches x 5 at y -1.34, well under the top limit, and would be near x
    // 6.3 by y 0.866. The guide must therefore end at the wall.
    const auto angled = BouncePath(*board).GuideDots(launcher, Aim(60), BubbleType::Rocket, 100);
    for (const auto& d : angled) EXPECT_LT(d.x, 5) << "a rocket does not bounce";
}

}  // namespace
