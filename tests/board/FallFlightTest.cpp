// The fall of a loose bubble piece and the flight of a winged one on the manual clock:
// when the sparkle, the sound, the fade and the points come, what a fall scores, and
// where a winged bubble and its wings settle.
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/PooledEffects.h"
#include "engine/anim/Animator.h"
#include "framework/ZVPool.h"
#include "framework/ZVSoundHelper.h"

namespace {

using engine::Vector3;

// Each test puts a piece on the board, starts its routine with Run and steps the clock with
// Seconds. What the routine did is then read from the piece, the pool and the sound helper, so the
// pool must hold no stray items of the template being counted.
class FallFlightTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Seconds divides by this same 0.05, so the two have to change together or the waits in
        // the tests no longer mean seconds.
        clock().SetDelta(0.05);
        centre = new engine::GameObject("centre");
        pc->center = centre;
        // The state has to be PLAY for a fall to score: the table below expects 0 points for the
        // same plain bubble under PENDING.
        pc->SetState(GAMESTATE::PLAY);
    }

    // Wing and Honey get -1 as the last argument and other types 0. Those two are the types the
    // tests handle as covers, through SetCover and DestroyCover.
    BubbleHandler* OnBoard(BubbleType t, int c, Point cell = {4, 3}) {
        return board->Create({cell.x, cell.y, c, static_cast<int>(t)}, {0, 1, 2, 3, 4, 5}, false,
                             t == BubbleType::Wing || t == BubbleType::Honey ? -1 : 0);
    }
    // The routine runs up to its first wait inside this call, which is why tests may check results
    // straight after Run without a frame.
    void Run(engine::Routine routine) { board->StartCoroutine(std::move(routine)); }
    // Adding a half rounds to the nearest frame: 0.15 s gives 3.5, cut to 3 frames. Without it, a
    // quotient that float division left just under 3 would be cut to 2.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.05f + 0.5f)); }
    static int InUse(const std::string& templateName) {
        return static_cast<int>(ZVPool::GetUsingItems(templateName).size());
    }

    engine::GameObject* centre = nullptr;
};

TEST_F(FallFlightTest, AFallSparklesFallsFadesAndReportsItsPointsInThatOrder) {
    BubbleHandler* piece = OnBoard(BubbleType::Normal, 2);
    const Vector3 from = piece->transform()->position();
    const Vector3 to{from.x + 1, from.y - 6, from.z};
    // The piece leaves its cell before it falls, yet the object stays usable: the routine below
    // moves it and hands it to the callback.
    board->Destroy(4, 3);
    // No fall in these tests scores below 0, so -1 means that the callback has not run yet.
    int reported = -1;
    BubbleHandler* reportedPiece = nullptr;
    // With a delay of 0.2 s and a fall of 0.5 s the landing is due at 0.7 s and the points at
    // about 1.11 s. The checks below stand at 0.15, 0.25, 0.75, 1.05 and 1.2 s, so each falls
    // between two events.
    Run(piece->CoAnimationDrop(0.2f, 0.5f, from, to, {}, [&](BubbleHandler* b, int points) {
        reportedPiece = b;
        reported = points;
    }));
    Seconds(0.15f);
    EXPECT_EQ(InUse("DropAnimation"), 0) << "nothing during the piece's delay";
    Seconds(0.1f);
    ASSERT_EQ(InUse("DropAnimation"), 1) << "the sparkle starts with the fall";
    EXPECT_EQ(ZVPool::GetUsingItems("DropAnimation").front()->transform()->parent(), centre->transform());
    EXPECT_FALSE(ZVSoundHelper::IsPlaying("bubble_fall"));
    Seconds(0.5f);  // 0.75 s: landed
    EXPECT_NEAR(piece->transform()->position().y, to.y, 1e-3f);
    EXPECT_TRUE(ZVSoundHelper::IsPlaying("bubble_fall")) << "the bank has the clip and the landing plays it";
    EXPECT_EQ(reported, -1) << "the points wait for the fade";
    Seconds(0.3f);
    EXPECT_NEAR(piece->sprite->color.a, 0, 1e-3f) << "faded out";
    EXPECT_EQ(InUse("BubbleScore"), 0);
    EXPECT_EQ(reported, -1) << "0.41 s after the landing";
    Seconds(0.15f);  // 0.41 s after landing, plus the end of that frame
    EXPECT_EQ(reportedPiece, piece) << "the caller gives the piece back";
    EXPECT_EQ(reported, 20);
    EXPECT_EQ(InUse("BubbleScore"), 1) << "the fall shows its points";
    // The routine ends without returning the piece to the pool, so whoever starts a fall must
    // abandon the piece afterwards, as the table test below does.
    EXPECT_TRUE(ZVPool::IsOccupied(piece->gameObject()));
}

TEST_F(FallFlightTest, WhatAFallScores) {
    struct Case {
        const char* name;
        BubbleType t;
        int c;
        GAMESTATE state;
        int points;
    };
    const Case cases[] = {
        {"a plain bubble", BubbleType::Normal, 2, GAMESTATE::PLAY, 20},
        {"a two-colour bubble, for the fusion row", BubbleType::Normal, 31, GAMESTATE::PLAY, 20},
        {"a block", BubbleType::Lego, 0, GAMESTATE::PLAY, 50},
        {"a cover", BubbleType::Honey, 0, GAMESTATE::PLAY, 0},
        {"during the end-of-level bonus", BubbleType::Normal, 2, GAMESTATE::FINAL, 20},
        {"before play has begun", BubbleType::Normal, 2, GAMESTATE::PENDING, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pc->SetState(c.state);
        BubbleHandler* piece = OnBoard(c.t, c.c);
        ASSERT_NE(piece, nullptr);
        board->Destroy(4, 3);
        // Both layers of the cell are cleared for each row, since the honey row is a cover and the
        // others are not. The next row can then use cell (4, 3) again.
        board->DestroyCover(4, 3);
        const Vector3 from = piece->transform()->position();
        int reported = -1;
        Run(piece->CoAnimationDrop(0, 0.5f, from, from - Vector3{0, 5, 0}, {},
                                   [&](BubbleHandler*, int points) { reported = points; }));
        // The fall takes 0.5 s and the points follow about 0.41 s later, so at 1.0 s the report
        // has come and its label is still in use.
        Seconds(1.0f);
        EXPECT_EQ(reported, c.points);
        EXPECT_EQ(piece->dropScore, c.points);
        EXPECT_EQ(InUse("BubbleScore"), c.points > 0 ? 1 : 0) << "a label only for points";
        // The piece and the label go back before the next row. A label left over from the block
        // would make the honey row count 1 where it expects 0.
        ZVPool::Abandon(piece->gameObject());
        for (auto* label : ZVPool::GetUsingItems("BubbleScore")) ZVPool::Abandon(label);
        Frames(1);
    }
}

TEST_F(FallFlightTest, OnARotatingBoardAFallStartsAtOnceAndDropsItsAnimator) {
    // The flag is set before the piece is made, because the piece is expected to carry it as soon
    // as it is created.
    pc->isSpinner = true;
    BubbleHandler* piece = OnBoard(BubbleType::Rocket, 0);
    ASSERT_TRUE(piece->isSpinner);
    ASSERT_TRUE(piece->animator);
    // This reference is taken while the piece still has its animator. It turns false when the
    // object is destroyed, which is how the last check sees the end of it.
    engine::Ref<engine::GameObject> rocket(piece->animator->gameObject());
    board->Destroy(4, 3);
    const Vector3 from = piece->transform()->position();
    Run(piece->CoAnimationDrop(5, 0.5f, from, from - Vector3{0, 5, 0}, {}, {}));
    EXPECT_EQ(InUse("DropAnimation"), 1) << "the delay is not waited";
    // These 11 frames just cover the fall of 0.5 s. Had the delay of 5 s been waited, the animator
    // would still be there.
    Seconds(0.55f);
    EXPECT_FALSE(piece->animator);
    // The piece lets go of its animator first; the object itself is looked at one frame later.
    Frames(1);
    EXPECT_FALSE(rocket) << "its object is gone";
}

TEST_F(FallFlightTest, AWingedBubbleAndItsWingsRestThenFlyToTheirCellOneUnitApart) {
    BubbleHandler* bubble = OnBoard(BubbleType::Normal, 1, {6, 8});
    BubbleHandler* wings = OnBoard(BubbleType::Wing, 0, {6, 8});
    ASSERT_TRUE(bubble && wings && wings->animator);
    // Both were put on cell (2, 0) and still hang where they were.
    const Point cell{2, 0};
    // The position is saved before Set and SetCover and put back after them, so the flight starts
    // from the old place whatever those calls do to the transforms.
    const Vector3 hung = bubble->transform()->localPosition();
    board->Set(cell, bubble);
    board->SetCover(cell, wings);
    bubble->transform()->SetLocalPosition(hung);
    wings->transform()->SetLocalPosition(hung - Vector3{0, 0, 1});
    bubble->state = wings->state = BubbleState::Fly;
    const Vector3 target = Coordinate::PuzzleToWorld(cell);
    // The path runs 3 units in front of the board at both ends and 6 in the middle. Its last point
    // is therefore not the resting place, and CoFly has to end on the target itself.
    const std::vector<Vector3> path{hung - Vector3{0, 0, 3}, (hung + target) * 0.5f - Vector3{0, 0, 6},
                                    target - Vector3{0, 0, 3}};
    // Both pieces get the same path, so the one unit between them in flight has to come from
    // CoFly.
    Run(bubble->CoFly(path));
    Run(wings->CoFly(path));
    EXPECT_TRUE(wings->animator->GetBool("fly")) << "the wings beat";
    // Seven frames end at 0.35 s, inside the rest of 0.4 s; the next two reach 0.45 s, when the
    // flight has begun.
    Seconds(0.35f);
    EXPECT_EQ(bubble->transform()->localPosition(), hung) << "still for 0.4 s";
    EXPECT_EQ(bubble->state, BubbleState::Fly);
    Seconds(0.1f);
    EXPECT_NEAR(wings->transform()->localPosition().z - bubble->transform()->localPosition().z, -1, 1e-4f)
        << "the wings fly one unit nearer the viewer";
    Seconds(0.6f);
    EXPECT_EQ(bubble->transform()->localPosition(), target);
    EXPECT_EQ(wings->transform()->localPosition(), (target - Vector3{0, 0, 1}));
    EXPECT_EQ(bubble->state, BubbleState::Stay);
    EXPECT_EQ(wings->state, BubbleState::Stay);
    EXPECT_FALSE(wings->animator->GetBool("fly"));
    EXPECT_EQ(board->Get(cell), bubble);
    EXPECT_EQ(board->GetCover(cell), wings);
}

}  // namespace
