// What falls after a match: the loose bubbles with their covers and creators, the
// winged bubbles' return cells, fall times and stagger, the drop score, the cheer and
// the bomb gauge's count.
#include "puzzle/DropSearch.h"

#include <algorithm>
#include <set>

#include "board/BoardFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "puzzle/ScoreInfo.h"

namespace {

// Plays the drop stage on text boards. TakeUnlinked lifts whatever is cut off from the top row off
// the board and sorts it into plain drops and winged bubbles; PlanFlights then seats the winged
// ones on new cells, and LayoutFalls turns the drops into timed falls and credits the drop score
// to ScoreInfo. The rules for fall time, cheer level and bomb gauge are static and are checked as
// plain tables of inputs and results. Landing points are checked by range, not by exact position.
class DropSearchTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Seeding here starts each test at the same point of the random sequence, whichever tests
        // ran before it.
        engine::Random::Seed(7);
    }
    BubbleHandler* Cover(Point p, BubbleType t) {
        // The last argument picks the layer: -1 lays the piece over the cell's bubble, -2 makes it
        // the cell's creator, and 0 is an ordinary bubble.
        return board->Create({p.x, p.y, 0, static_cast<int>(t)}, {0}, false, -1);
    }
    static std::vector<Point> Cells(const std::vector<DropSearch::Loose>& loose) {
        std::vector<Point> cells;
        // The cell comes from bubbleInfo, which still holds the old place after the board has let
        // the bubble go.
        for (const auto& l : loose) cells.push_back({l.bubble->bubbleInfo->x, l.bubble->bubbleInfo->y});
        return cells;
    }
    ScoreInfo scoreInfo;
};

TEST_F(DropSearchTest, LooseBubblesLeaveTheBoardWithTheirCoversAndCreators) {
    // The green at (2,1) has nothing above it and the blue at (3,2) touches only the green, so
    // both fall; the red at (0,0) is in the top row and stays.
    const char* text = R"(
        R . . . .
         . . g .
        . . . b .
    )";
    Build(text);
    BubbleHandler* frog = Cover({2, 1}, BubbleType::FrogOpen);
    BubbleHandler* bee = board->Create({2, 1, 0, static_cast<int>(BubbleType::Bee)}, {0}, false, -2);
    DropSearch drop(*board);
    const auto unlinked = drop.TakeUnlinked(2);
    // Whole lists are compared, so the order counts too: entry 0 must be the green for the check
    // of its attached pieces below.
    EXPECT_EQ(Cells(unlinked.dropBubbles), Falling(text));
    ASSERT_EQ(unlinked.dropBubbles.size(), 2u);
    EXPECT_EQ(unlinked.dropBubbles[0].attached, (std::vector<BubbleHandler*>{frog, bee})) << "cover, then creator";
    for (const auto& l : unlinked.dropBubbles) EXPECT_EQ(l.bubble->state, BubbleState::Drop);
    EXPECT_EQ(board->Get(2, 1), nullptr);
    EXPECT_EQ(board->GetCover(2, 1), nullptr);
    EXPECT_EQ(board->GetCreator(2, 1), nullptr);
    EXPECT_NE(board->Get(0, 0), nullptr);
}

TEST_F(DropSearchTest, AnEmptyBoardDropsNothing) {
    DropSearch drop(*board);
    EXPECT_TRUE(drop.TakeUnlinked(0).IsEmpty());
}

TEST_F(DropSearchTest, WingedBubblesFlyBackToDistinctFreeEdgeCells) {
    // The green at (5,4) and the blue at (6,4) hang below three empty rows, so both come loose in
    // one search and compete for return cells.
    Build(R"(
        R R R R R
         . . . .
        . . . . . . .
         . . . . . .
        . . . . . G B
    )");
    BubbleHandler* green = board->Get(5, 4);
    BubbleHandler* blue = board->Get(6, 4);
    Cover({5, 4}, BubbleType::Wing);
    Cover({6, 4}, BubbleType::Wing);
    DropSearch drop(*board);
    auto unlinked = drop.TakeUnlinked(4);
    ASSERT_EQ(unlinked.wingBubbles.size(), 2u);
    EXPECT_TRUE(unlinked.dropBubbles.empty());
    const auto flights = drop.PlanFlights(unlinked);
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_NE(flights[0].target, flights[1].target);
    for (const auto& f : flights) {
        SCOPED_TRACE(f.target);
        // Planning already seats the bubble and its cover on the target cell; only the transform
        // stays behind for the flight to move.
        EXPECT_EQ(board->Get(f.target), f.bubble);
        EXPECT_EQ(board->GetCover(f.target), f.cover);
        EXPECT_EQ(f.bubble->state, BubbleState::Fly);
        EXPECT_TRUE(f.bubble == green || f.bubble == blue);
    }
    EXPECT_EQ(green->transform()->position(), ScenePosition({5, 4})) << "it flies from where it hung";
}

TEST_F(DropSearchTest, ACreatorUnderAWingedBubbleFallsInsteadOfBeingLeftBehind) {
    Build(R"(
        R R R
         . .
        . . G
    )");
    Cover({2, 2}, BubbleType::Wing);
    BubbleHandler* bee = board->Create({2, 2, 0, static_cast<int>(BubbleType::Bee)}, {0}, false, -2);
    DropSearch drop(*board);
    auto unlinked = drop.TakeUnlinked(2);
    ASSERT_EQ(unlinked.wingBubbles.size(), 1u);
    const auto flights = drop.PlanFlights(unlinked);
    ASSERT_EQ(flights.size(), 1u);
    // The drop list is read after PlanFlights, so the creator has to be in it by the time the
    // falls are laid out.
    ASSERT_EQ(unlinked.dropBubbles.size(), 1u);
    EXPECT_EQ(unlinked.dropBubbles[0].bubble, bee);
    EXPECT_EQ(board->GetCreator(2, 2), nullptr);
}

TEST_F(DropSearchTest, FallTimeGrowsWithHeightUpToOneSecond) {
    struct Case {
        float height;
        float time;
    };
    // Up to the cap the time is height / 6.5, so 3.25 gives 0.5 and 20 is held at 1. A height of
    // zero or less takes a fixed 0.7 instead of no time or a negative one.
    const Case cases[] = {{3.25f, 0.5f}, {6.5f, 1.0f}, {20, 1.0f}, {0, 0.7f}, {-2, 0.7f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(DropSearch::FallTime(c.height), c.time) << c.height;
}

TEST_F(DropSearchTest, FallsStartAHundredthApartAndScoreWhenLaidOut) {
    Build(R"(
        . . . . . . . . . . .
         . . . . . . . . . .
        r g b y p o r g b y .
    )");
    BubbleHandler* duck = board->Create({10, 2, 0, static_cast<int>(BubbleType::RubberDuck)}, {0}, false, 0);
    DropSearch drop(*board);
    auto unlinked = drop.TakeUnlinked(2);
    ASSERT_EQ(unlinked.dropBubbles.size(), 11u);
    // One drop is entered as an outstanding pop beforehand, to show that LayoutFalls strikes it
    // off.
    scoreInfo.AddMatchBubble(unlinked.dropBubbles[0].bubble);
    const engine::Vector3 floor{0, -12, 4};
    const auto falls = drop.LayoutFalls(unlinked.dropBubbles, floor, -5, 5, scoreInfo);
    EXPECT_TRUE(unlinked.dropBubbles.empty());
    EXPECT_TRUE(scoreInfo.matchBubbles.empty()) << "a falling bubble is no longer an outstanding pop";
    float latest = 0;
    int expectedScore = 0;
    for (std::size_t i = 0; i < falls.falls.size(); ++i) {
        const auto& f = falls.falls[i];
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(f.delay, 0.01f * static_cast<float>(i));
        // A bubble lands at most 3 to either side and inside the walls: from x = 4 the range is 1
        // to 5, not 1 to 7.
        EXPECT_GE(f.to.x, std::max(-5.0f, f.from.x - 3));
        EXPECT_LE(f.to.x, std::min(5.0f, f.from.x + 3));
        EXPECT_GE(f.to.y, floor.y);
        EXPECT_LE(f.to.y, floor.y + 0.5f);
        EXPECT_EQ(f.to.z, floor.z);
        // The height runs to the bubble's own landing point, not to the floor; the duration may
        // stray from that time by 0.05, and 1e-5 absorbs rounding.
        EXPECT_NEAR(f.duration, DropSearch::FallTime(f.from.y - f.to.y), 0.05f + 1e-5f);
        EXPECT_EQ(f.isRescued, f.bubble == duck);
        // Each fall counts 0.3 beyond its landing: a delay of 0.1 and a duration of 1 end at 1.4.
        latest = std::max(latest, f.delay + f.duration + 0.3f);
        expectedScore += f.bubble->GetDropScore();
    }
    EXPECT_FLOAT_EQ(falls.maxTime, latest);
    EXPECT_EQ(scoreInfo.dropScore, expectedScore);
    EXPECT_EQ(scoreInfo.dropComboPositions.size(), 11u);
}

TEST_F(DropSearchTest, CheersNeedFifteenAndThirtyBubbles) {
    const std::pair<int, int> cases[] = {{0, 0}, {14, 0}, {15, 1}, {29, 1}, {30, 2}, {120, 2}};
    for (const auto& [n, level] : cases) EXPECT_EQ(DropSearch::CheerLevel(n), level) << n;
}

TEST_F(DropSearchTest, OnlyAnOrdinaryShotInPlayWithTheBombUnlockedAndNotHeldFeedsTheGauge) {
    struct Case {
        const char* name;
        bool fromNormal, isPlaying, isUnlockBomb, hasBombBubble;
        int dropCount;
        bool counts;
    };
    // Every refused row differs from the first in a single input, so a failure points at one
    // condition. The count limit is inclusive: 20 passes, 21 does not.
    const Case cases[] = {
        {"ordinary", true, true, true, false, 0, true},
        {"at twenty, one more still counts", true, true, true, false, 20, true},
        {"past twenty", true, true, true, false, 21, false},
        {"an item shot", false, true, true, false, 0, false},
        {"not in play", true, false, true, false, 0, false},
        {"bomb locked", true, true, false, false, 0, false},
        {"free bomb held", true, true, true, true, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DropSearch::CountsForBombGauge(c.fromNormal, c.isPlaying, c.isUnlockBomb, c.hasBombBubble,
                                                 c.dropCount),
                  c.counts)
            << c.name;
}

}  // namespace
