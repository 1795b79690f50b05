// The pops of a bubble piece on the manual clock: which effect each pop takes from the
// pool, that it plays and leaves the pool again after its wait, where the special
// effects and the score labels go.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/CrashEffects.h"
#include "board/PooledEffects.h"
#include "framework/ZVPool.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/BubbleScoreHandler.h"

namespace {

using engine::Vector3;

// Tests start one pop at a time on a fixed cell and read its outcome from the pool and the sound
// helper. Those are shared between the rows of a table, so each row has to clear up after itself
// before the next one starts.
class PopEffectsTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        clock().SetDelta(0.05);
        centre = new engine::GameObject("centre");
        // The centre is the parent expected for score labels other than honey's, so it has to
        // exist before a pop runs.
        pc->center = centre;
    }

    // A piece resting on the board at a cell, as the board places it.
    BubbleHandler* OnBoard(BubbleType t, int c, Point cell = {4, 3}) {
        // The last argument is 0 for honey too, unlike in the fall tests, and the tests here free
        // the cell with Destroy alone.
        return board->Create({cell.x, cell.y, c, static_cast<int>(t)}, {0, 1, 2, 3, 4, 5}, false, 0);
    }
    // A pop with no delay takes its effect and starts its sound within this call, so tests look
    // for both before any frame has passed.
    void Run(engine::Routine routine) { board->StartCoroutine(std::move(routine)); }
    // Rounding to the nearest frame keeps float error from losing one: 1.1 s gives 22.5, cut to 22
    // frames.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.05f + 0.5f)); }
    static int InUse(const std::string& templateName) {
        return static_cast<int>(ZVPool::GetUsingItems(templateName).size());
    }

    engine::GameObject* centre = nullptr;
};

TEST_F(PopEffectsTest, EveryPopTakesItsEffectFromThePoolAndTheEffectLeavesAfterItsWait) {
    using Start = std::function<engine::Routine(BubbleHandler*)>;
    // An empty callback is a valid argument: the pops here run to their end with nobody to report
    // points to.
    const auto none = BubbleHandler::PointCallback{};
    struct Case {
        const char* name;
        BubbleType t;
        int c;
        BubbleState state;
        const char* effect;
        // Seconds from the start of the pop until its effect leaves the pool, given that each row
        // starts with a delay of 0.
        float wait;
        Start start;
    };
    // The lightning, bomb and water bomb rows make the same call, so there the piece's own type
    // picks the effect. The last two rows are both hit by a bomb: the normal bubble in state
    // BombMatch burns, while the copy bubble cracks. Iron is a Normal piece, as its effect comes
    // from the routine called.
    const Case cases[] = {
        {"wood", BubbleType::Wood, 0, BubbleState::Stay, "WoodCrash", 1.2f,
         [&](BubbleHandler* b) { return b->CoAnimationWood(0, {}, 1, true, none); }},
        {"pinata", BubbleType::Pinata, 0, BubbleState::Stay, "PinataBubbleCrash", 2,
         [&](BubbleHandler* b) { return b->CoAnimationPinata(0, {}, 1, true, none); }},
        {"beach ball", BubbleType::Beachball, 0, BubbleState::Stay, "BallCrash", 2,
         [&](BubbleHandler* b) { return b->CoAnimationBeachBall(0, {}, 1, true, none); }},
        {"ladybird's leaves", BubbleType::Leaves, 0, BubbleState::Stay, "LadybugBubbleCrash", 2,
         [&](BubbleHandler* b) { return b->CoAnimationLeaves(0, {}, 1, true, none); }},
        {"honey", BubbleType::Honey, 0, BubbleState::Stay, "HoneyCrash", 2,
         [&](BubbleHandler* b) { return b->CoAnimationHoney(0, {}, 1, true, none); }},
        {"iron", BubbleType::Normal, 0, BubbleState::Stay, "IronCrash", 1.2f,
         [&](BubbleHandler* b) { return b->CoAnimationIron(0, {}, 1, true, none); }},
        {"lightning", BubbleType::Lightning, 0, BubbleState::Stay, "LightningFull", 2,
         [&](BubbleHandler* b) { return b->CoAnimationSpecialMatch(0, {}, true, none); }},
        {"fire of a bomb", BubbleType::Bomb, 0, BubbleState::Stay, "BurningBig", 2,
         [&](BubbleHandler* b) { return b->CoAnimationSpecialMatch(0, {}, true, none); }},
        {"water bomb", BubbleType::WaterBomb, 0, BubbleState::Stay, "WaterBombPang", 1,
         [&](BubbleHandler* b) { return b->CoAnimationSpecialMatch(0, {}, true, none); }},
        {"burn of a bubble in a bomb's area", BubbleType::Normal, 2, BubbleState::BombMatch, "BurningSmall", 2,
         [&](BubbleHandler* b) { return b->CoAnimationMatch(BubbleType::Bomb, 0, 1, true, 2, none); }},
        {"copy crack", BubbleType::Copy, 1, BubbleState::Stay, "CopyCracker", 2,
         [&](BubbleHandler* b) { return b->CoAnimationMatch(BubbleType::Bomb, 0, 1, true, 1, none); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BubbleHandler* piece = OnBoard(c.t, c.c);
        ASSERT_NE(piece, nullptr);
        // The state is set before the pop starts, because the effect is already chosen by the time
        // Run returns.
        piece->state = c.state;
        board->Destroy(4, 3);
        // Starting from 0 proves that the one effect counted below was taken by this pop.
        ASSERT_EQ(InUse(c.effect), 0);
        Run(c.start(piece));
        EXPECT_EQ(InUse(c.effect), 1) << "taken from the pool by the pop";
        // The two checks lie 0.1 s, or two frames, on either side of the wait: for 1.2 s they come
        // at 1.1 and 1.3 s. A changed wait in the pop therefore fails one of them.
        Seconds(c.wait - 0.1f);
        EXPECT_EQ(InUse(c.effect), 1) << "still playing shortly before its wait ends";
        Seconds(0.2f);
        EXPECT_EQ(InUse(c.effect), 0) << "gone once its wait is over";
        ZVPool::Abandon(piece->gameObject());
        Frames(1);
    }
}

TEST_F(PopEffectsTest, EveryPopPlaysItsSoundFromTheShippedBank) {
    using Start = std::function<engine::Routine(BubbleHandler*)>;
    const auto none = BubbleHandler::PointCallback{};
    struct Case {
        BubbleType t;
        int c;
        const char* sound;
        Start start;
    };
    // Each row names a different sound, so a clip still playing from an earlier row cannot satisfy
    // a later one.
    const Case cases[] = {
        {BubbleType::Wood, 0, "bubble_pop1", [&](BubbleHandler* b) { return b->CoAnimationWood(0, {}, 1, true, none); }},
        {BubbleType::Pinata, 0, "bubble_pinata",
         [&](BubbleHandler* b) { return b->CoAnimationPinata(0, {}, 1, true, none); }},
        {BubbleType::Beachball, 0, "bubble_ball",
         [&](BubbleHandler* b) { return b->CoAnimationBeachBall(0, {}, 1, true, none); }},
        {BubbleType::Lightning, 0, "bubble_lightning",
         [&](BubbleHandler* b) { return b->CoAnimationSpecialMatch(0, {}, true, none); }},
        {BubbleType::Bomb, 0, "bubble_bomb", [&](BubbleHandler* b) { return b->CoAnimationSpecialMatch(0, {}, true, none); }},
        {BubbleType::WaterBomb, 0, "bubble_waterbomb",
         [&](BubbleHandler* b) { return b->CoAnimationSpecialMatch(0, {}, true, none); }},
        {BubbleType::Copy, 1, "bubble_copy",
         [&](BubbleHandler* b) { return b->CoAnimationMatch(BubbleType::Bomb, 0, 0, true, 1, none); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        BubbleHandler* piece = OnBoard(c.t, c.c);
        ASSERT_NE(piece, nullptr);
        board->Destroy(4, 3);
        Run(c.start(piece));
        EXPECT_TRUE(ZVSoundHelper::IsPlaying(c.sound)) << "the bank has the clip and the pop plays it";
        // The longest effect wait in the table above is 2 s, so 2.5 s lets the pop finish before
        // its piece goes back to the pool.
        Seconds(2.5f);
        ZVPool::Abandon(piece->gameObject());
        Frames(1);
    }
}

TEST_F(PopEffectsTest, TheLightningLineSpansTheRowOfItsBubble) {
    // Column 6 is away from the left edge, so the check for x = 0 below can tell a line that
    // starts at the board's edge from one that starts at the bubble.
    BubbleHandler* piece = OnBoard(BubbleType::Lightning, 0, {6, 3});
    // The world position is kept from before the cell is cleared, as the row and depth of the line
    // are measured against it.
    const Vector3 at = piece->transform()->position();
    board->Destroy(6, 3);
    Run(piece->CoAnimationSpecialMatch(0, {}, true, {}));
    const auto lines = ZVPool::GetUsingItems("LightningFull");
    ASSERT_EQ(lines.size(), 1u);
    engine::Transform* line = lines.front()->transform();
    EXPECT_EQ(line->parent(), piece->transform()->parent()) << "beside the bubble on the board";
    // The x is local, counted from the board's own origin, while the row and the depth are
    // compared in world space with the saved position.
    EXPECT_FLOAT_EQ(line->localPosition().x, 0) << "from the board's left";
    EXPECT_NEAR(line->position().y, at.y, 1e-4f) << "on the bubble's row";
    EXPECT_NEAR(line->position().z, at.z - 20, 1e-4f) << "in front of the board";
}

TEST_F(PopEffectsTest, AHoneyLabelGoesBesideTheBoardAndOtherLabelsUnderTheEffectParent) {
    auto* holder = new engine::GameObject("holder");
    // The board gets a parent of its own so that a label placed beside it has a known transform to
    // be compared with, distinct from the centre.
    board->transform()->SetParent(holder->transform(), false);
    // Pops one piece, waits for its label and returns the transform the label hangs under. It
    // clears up before returning, so that the second call does not find the label of the first.
    const auto labelParent = [&](BubbleType t, auto start) {
        BubbleHandler* piece = OnBoard(t, 0);
        piece->matchScore = 30;
        board->Destroy(4, 3);
        Run(start(piece));
        // The limit of 20 ends the wait when no label comes, so a missing label shows up as a
        // failure and not as an endless loop.
        EXPECT_TRUE(RunUntil([] { return !ZVPool::GetUsingItems("BubbleScore").empty(); }, 20));
        const auto labels = ZVPool::GetUsingItems("BubbleScore");
        // EXPECT_TRUE does not stop the lambda, and ASSERT macros cannot be used in one that
        // returns a value. With no label the result is null, which avoids back() on an empty
        // vector and fails the comparison outside.
        engine::Transform* parent = labels.empty() ? nullptr : labels.back()->transform()->parent();
        // The parent is read before this wait, while the label is still in use. The wait gives the
        // label time to leave the pool.
        Seconds(1);
        ZVPool::Abandon(piece->gameObject());
        Frames(1);
        return parent;
    };
    EXPECT_EQ(labelParent(BubbleType::Honey, [](BubbleHandler* b) { return b->CoAnimationHoney(0, {}, 1, true, {}); }),
              holder->transform());
    EXPECT_EQ(labelParent(BubbleType::Wood, [](BubbleHandler* b) { return b->CoAnimationWood(0, {}, 1, true, {}); }),
              centre->transform());
}

TEST_F(PopEffectsTest, ATwoColourBubbleBurstsInTheColourItLosesAndStaysWhenOnlyAHalfGoes) {
    struct Case {
        const char* name;
        BubbleType hitType;
        int codeAfter;  // the record's colour code once the pop has run
        int tint;       // the burst's colour; -1: the rainbow burst
        bool stays;
    };
    // Red-green 31 hit for its yellow half (matchColor 3).
    const Case cases[] = {
        {"a shot of the one colour takes that half", BubbleType::Normal, 1, 3, true},
        {"a rainbow takes the half it reached", BubbleType::Rainbow, 1, -1, true},
        {"a lightning pops it whole, in its lower colour", BubbleType::Lightning, 31, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BubbleHandler* piece = OnBoard(BubbleType::Normal, 31);
        ASSERT_NE(piece, nullptr);
        // The depth is noted before the pop, so a piece that keeps one half can be checked to lie
        // where it lay before.
        const float z = piece->transform()->localPosition().z;
        BubbleHandler* reportedPiece = nullptr;
        int reported = -1;
        // The piece is still in its cell during this pop, unlike in the other tests, because a
        // bubble that loses one half stays on the board. The cell is cleared at the end of the
        // row.
        Run(piece->CoAnimationMatch(c.hitType, 0, 1, true, 3, [&](BubbleHandler* b, int points) {
            reportedPiece = b;
            reported = points;
        }));
        const auto bursts = ZVPool::GetUsingItems("MatchAnimation");
        ASSERT_EQ(bursts.size(), 1u) << "the pop shows one burst";
        auto* burst = bursts.front()->GetComponent<MatchAnimationHandler>();
        ASSERT_NE(burst, nullptr);
        // A tint of -1 must not reach the lookup below, where the cast to size_t would turn it
        // into a huge index.
        if (c.tint < 0) {
            EXPECT_TRUE(burst->rainbowEffect->activeSelf());
        } else {
            EXPECT_TRUE(burst->matchEffect->activeSelf());
            EXPECT_EQ(burst->particle2->color, burst->matchColors[static_cast<std::size_t>(c.tint)]);
        }
        // The record and the sprite already have their final values when Run returns; just the
        // report of the points is given a frame to arrive.
        EXPECT_EQ(piece->bubbleInfo->c, c.codeAfter);
        EXPECT_EQ(piece->sprite->enabled(), c.stays) << "a piece that stays is still seen";
        if (c.stays) {
            EXPECT_FLOAT_EQ(piece->transform()->localPosition().z, z) << "back on the board's plane";
        }
        Frames(1);
        EXPECT_EQ(reportedPiece, piece);
        // The score is 10 in each row, whether one half goes or the whole bubble.
        EXPECT_EQ(reported, 10);
        // The burst needs time to leave the pool, since the next row expects to find exactly one.
        Seconds(1.2f);
        board->Destroy(4, 3);
        ZVPool::Abandon(piece->gameObject());
        Frames(1);
    }
}

TEST_F(PopEffectsTest, APaintBubblePopsWithoutABurst) {
    BubbleHandler* paint = OnBoard(BubbleType::Paint, 0);
    board->Destroy(4, 3);
    int reported = -1;
    Run(paint->CoAnimationMatch(BubbleType::Normal, 0, 1, true, 0, [&](BubbleHandler*, int points) { reported = points; }));
    EXPECT_EQ(InUse("MatchAnimation"), 0);
    Frames(1);
    // Any score from 0 up passes: the check proves that the callback ran, not what a paint bubble
    // is worth.
    EXPECT_GE(reported, 0) << "it still reports its points";
}

}  // namespace
