// The end of a level through the real controller: the goal test of each kind of level,
// the bonus that turns the moves left into flying bubbles, its skip, and the fail.
#include <functional>
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "engine/log/Log.h"
#include "framework/ZVPool.h"
#include "puzzle/ClearPump.h"

namespace {

using puzzle_test::LevelFromText;
using puzzle_test::PuzzleTest;

// Two reds in the top row; a red shot beside them clears every colour bubble.
const char* kPair = R"(
R R . . . . . . . . .
)";

// Handlers hooked to the controller's events record what happened and in which engine frame, so
// tests can measure gaps between events. The records belong to the fixture and stay filled over a
// second Load, so a test that plays several levels has to reset them itself.
class ControllerClearTest : public PuzzleTest {
protected:
    // The base set-up runs first because the handlers below attach to pc and read engine.
    void SetUp() override {
        PuzzleTest::SetUp();
        pc->onClearRemainCount.Add([this](int count) {
            Launch l{count, engine->framesRun(), nullptr};
            // A launch adds its bubble to the list first; the skip's report adds none.
            if (!pc->clearBubbles.empty() && (launches.empty() || launches.back().bubble != pc->clearBubbles.back().get()))
                l.bubble = pc->clearBubbles.back().get();
            launches.push_back(l);
        });
        // The queue has to be noted at this moment: the launches empty both slots, so after the
        // win there is nothing left to compare the flown bubbles with.
        pc->onClearAnimation.Add([this] {
            bonusFrame = engine->framesRun();
            queueAtBonus = {pc->shooter.get(), pc->nextShooter.get()};
        });
        pc->onPuzzleClear.Add([this](std::shared_ptr<ScoreInfo>) { clearFrame = engine->framesRun(); });
    }

    // A level of kPair with extra pieces (kind, cell) beside the colours.
    static std::shared_ptr<Data::Level> PairWith(int moves, std::vector<Data::Bubble> extra = {}) {
        // The winning shot spends one of these moves, so a level made with 6 moves enters the
        // bonus with 5.
        auto level = LevelFromText(kPair, {0, 0, 0}, moves);
        for (const auto& b : extra) level->bubbles.push_back(b);
        return level;
    }
    static Data::Bubble Wood(int x, int y) { return {x, y, 0, static_cast<int>(BubbleType::Wood)}; }

    // Clears kPair with one shot and runs until the bonus has begun.
    void ClearPair() {
        // A fatal assertion in a helper leaves only the helper, and the calling test runs on.
        // ClearPair also needs bonusFrame to be -1 on entry, since an old value would end the wait
        // below at once.
        ASSERT_TRUE(Shoot(CellPosition(2, 0)));
        ASSERT_TRUE(RunUntil([this] { return bonusFrame >= 0; }, 300)) << "the bonus begins";
    }

    // One report of onClearRemainCount: the moves still to launch, the frame, and the bubble that
    // was launched. The bubble stays null when the report came without a new one, as after a skip.
    // The pointer owns nothing.
    struct Launch {
        int count;
        int frame;
        BubbleHandler* bubble;
    };
    std::vector<Launch> launches;
    std::vector<BubbleHandler*> queueAtBonus;
    // Both frames hold -1 until their event fires, which also lets a test prove that an event
    // never came.
    int bonusFrame = -1;
    int clearFrame = -1;
};

TEST_F(ControllerClearTest, WithNoMoveLeftTheLeftoversFallAndTheWinFollowsWithoutBonusBubbles) {
    Load(PairWith(1, {Wood(8, 0)}));
    // The handler is fetched while the crate is still on the board, because Get answers null once
    // it falls. The pointer is used again at the end to ask the pool about the same object.
    BubbleHandler* wood = board->Get(8, 0);
    ASSERT_TRUE(wood);
    ClearPair();
    EXPECT_EQ(pc->State(), GAMESTATE::FINAL);
    EXPECT_EQ(board->Get(8, 0), nullptr) << "the crate left the board";
    EXPECT_EQ(clears, 0) << "the win waits for the fall";
    ASSERT_TRUE(RunUntil([this] { return clears > 0; }, 300));
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(launches.empty());
    EXPECT_TRUE(pc->clearBubbles.empty());
    // The three popped reds give 10 each and the fallen crate 50, so 80 in all. A win reported
    // before the landing would show only 30.
    EXPECT_EQ(pc->scoreInfo->score, 30 + 50) << "the crate's drop landed before the win";
    EXPECT_FALSE(ZVPool::IsOccupied(wood->gameObject()));
    EXPECT_TRUE(pc->dropRoutines.empty());
}

TEST_F(ControllerClearTest, FiveMovesLaunchTheQueueThenPaletteBubblesOneEveryTenthOfASecond) {
    // Six moves less the winning shot leave five, hence five launches whose reported counts run 4,
    // 3, 2, 1, 0.
    Load(PairWith(6));
    ClearPair();
    ASSERT_EQ(queueAtBonus.size(), 2u);
    ASSERT_TRUE(queueAtBonus[0] && queueAtBonus[1]) << "the launcher and the second slot are filled";
    ASSERT_TRUE(RunUntil([this] { return clears > 0; }, 600));

    ASSERT_EQ(launches.size(), 5u);
    for (std::size_t i = 0; i < launches.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(launches[i].count, 4 - static_cast<int>(i));
        ASSERT_TRUE(launches[i].bubble);
        if (i > 0) {
            EXPECT_EQ(launches[i].frame - launches[i - 1].frame, 6) << "0.1 s apart";
        }
    }
    EXPECT_EQ(launches[0].bubble, queueAtBonus[0]) << "the launcher's bubble goes first";
    EXPECT_EQ(launches[1].bubble, queueAtBonus[1]) << "then the second bubble";
    // The third launch comes 12 frames after the first, while the first bubble is still in its
    // 72-frame flight, so it has to be another bubble.
    EXPECT_NE(launches[2].bubble, launches[0].bubble);
    // The last flight: 0.7 s up, 0.15 s burst, 0.35 s label, reported at that frame's end.
    EXPECT_EQ(clearFrame - launches[4].frame, 72) << "the win follows the fifth flight";
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(pc->scoreInfo->score, 30 + 5 * 500);
    EXPECT_EQ(pc->remainCount, 0);
    // The field is counted down to 0 by the launches, but the method still answers with the five
    // moves left after the winning shot. The two can't be swapped for each other once the bonus
    // has run.
    EXPECT_EQ(pc->RemainCount(), 5);
    EXPECT_TRUE(pc->clearBubbles.empty()) << "every flown bubble went back to the pool";
    EXPECT_TRUE(pc->clearRoutines.empty());
    EXPECT_FALSE(pc->shooter);
    EXPECT_FALSE(pc->nextShooter);
    // One more second of frames shows that the win isn't reported a second time.
    Frames(60);
    EXPECT_EQ(clears, 1);
}

TEST_F(ControllerClearTest, NewBonusBubblesArePlainPaletteBubblesOfTheController) {
    // The last argument limits the palette to colours 0 and 4. Five moves leave four launches: the
    // first two use up the queue, so the fourth is sure to be a newly made bubble.
    Load(LevelFromText(kPair, {0, 0, 0}, 5, {0, 4}));
    ClearPair();
    // The wait stops at the launch itself, so the bubble is still in flight and its name, parent
    // and scale can be read before it returns to the pool.
    ASSERT_TRUE(RunUntil([this] { return launches.size() == 4; }, 120));
    BubbleHandler* fresh = launches[3].bubble;
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->gameObject()->name(), "clearbubble");
    EXPECT_EQ(fresh->objname, "clearbubble");
    EXPECT_EQ(fresh->transform()->parent(), pc->transform());
    EXPECT_EQ(fresh->Kind(), static_cast<int>(BubbleType::Normal));
    EXPECT_TRUE(fresh->ColorCodeOf() == 0 || fresh->ColorCodeOf() == 4) << fresh->ColorCodeOf();
    EXPECT_FLOAT_EQ(fresh->transform()->localScale().x, Coordinate::sizeX);
}

// A charged bubble left in the launcher earns 2500; still in flight at a skip, 500.
TEST_F(ControllerClearTest, AChargedBubbleInTheQueueEarnsItsBonusUnlessSkippedInFlight) {
    struct Case {
        BubbleType kind;
        bool skipInFlight;
        int bonus;
    };
    // Three moves leave two launches: the changed launcher and a plain second bubble. Unskipped
    // that is 2500 + 500, for a final score of 3030. With the skip both count 500, for 1030.
    for (const Case c : {Case{BubbleType::Rocket, false, 2500 + 500}, Case{BubbleType::Bomb, false, 2500 + 500},
                         Case{BubbleType::Rocket, true, 500 + 500}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.skipInFlight ? " skipped" : ""));
        // The fixture's handlers stay on the controller from case to case, so the records of the
        // last case are wiped here. A bonusFrame left over would make ClearPair return before the
        // new bonus began.
        launches.clear();
        bonusFrame = -1;
        clears = 0;
        Load(PairWith(3));
        // The launcher turns into a charged bubble only as the bonus begins, so the winning shot
        // is still a plain red. Writing the kind alone isn't enough here: DoDataExchange follows
        // to apply the changed data.
        const int token = pc->onClearAnimation.Add([this, kind = c.kind] {
            pc->shooter->bubbleInfo->t = static_cast<int>(kind);
            pc->shooter->DoDataExchange();
        });
        ClearPair();
        // Without the removal, this handler and its captured kind would run again in the next
        // case, beside the new one.
        pc->onClearAnimation.Remove(token);
        if (c.skipInFlight) {
            ASSERT_TRUE(RunUntil([this] { return launches.size() == 1; }, 60));
            // One frame into a 72-frame flight the charged bubble can't have reported its own
            // points yet.
            Frames(1);
            pc->Skip();
            // No frame runs between the skip and this check, so the win has to be reported inside
            // Skip itself.
            EXPECT_EQ(clears, 1);
        } else {
            ASSERT_TRUE(RunUntil([this] { return clears > 0; }, 300));
        }
        EXPECT_EQ(pc->scoreInfo->score, 30 + c.bonus);
    }
}

TEST_F(ControllerClearTest, ASkipRightAfterTheBonusBeganCreditsMovesAndFallsAndReportsAtOnce) {
    Load(PairWith(7, {Wood(8, 0), Wood(9, 0)}));
    BubbleHandler* wood = board->Get(8, 0);
    ClearPair();
    // One frame is enough for the falls to be running but too early for the first launch. The two
    // assertions below hold the test to that narrow moment.
    Frames(1);
    ASSERT_EQ(pc->dropRoutines.size(), 2u) << "both crates are falling";
    ASSERT_TRUE(launches.empty());
    pc->Skip();
    EXPECT_EQ(clears, 1);
    // Seven moves less the shot leave six: 30 + 3000 for the moves + 100 for the two crates still
    // in the air gives 3130.
    EXPECT_EQ(pc->scoreInfo->score, 30 + 6 * 500 + 2 * 50);
    EXPECT_EQ(pc->remainCount, 0);
    ASSERT_FALSE(launches.empty());
    EXPECT_EQ(launches.back().count, 0);
    EXPECT_TRUE(pc->dropRoutines.empty());
    EXPECT_FALSE(ZVPool::IsOccupied(wood->gameObject())) << "the falling crate went back to the pool";
    // Two seconds outlast a full 72-frame flight, so a routine that had survived the skip would
    // have added its points or a second win by now.
    Frames(120);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(pc->scoreInfo->score, 30 + 6 * 500 + 2 * 50) << "nothing stopped lands later";
    EXPECT_EQ(launches.size(), 1u) << "no bonus bubble after the skip";
}

TEST_F(ControllerClearTest, ASkipDuringTheCelebrationOrAfterTheWinReportsNothingMore) {
    // The scene handler stops listening so that the test alone receives the start action and
    // decides when the celebration ends. Until start() is called the bonus can't begin.
    playSceneHandler->StopListening();
    std::function<void()> start;
    pc->onPuzzleClearStart.Add([&](std::function<void()> action) { start = std::move(action); });
    Load(PairWith(4));
    ASSERT_TRUE(Shoot(CellPosition(2, 0)));
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(start); }, 300));
    // The skip lands before the bonus has begun, yet the three moves left are still paid: 30 +
    // 1500 = 1530.
    pc->Skip();
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(pc->scoreInfo->score, 30 + 3 * 500);
    start();  // the celebration ends after the skip
    pc->Skip();
    Frames(120);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(bonusFrame, -1) << "the bonus does not begin after the win";
    EXPECT_EQ(pc->scoreInfo->score, 30 + 3 * 500);
}

TEST_F(ControllerClearTest, FallsStoppedByAReloadAreNotCreditedByTheNextLevelsSkip) {
    Load(LevelFromText(R"(
R R . . . . . . . . .
 . B . . . . . . . .
)", {0, 0, 0}, 5));
    Aim(CellPosition(2, 0), 1);
    // The blue bubble hangs from row 0, so it loses its hold when the reds pop. The reload has to
    // come while its fall is still listed in dropRoutines, or the test would prove nothing.
    ASSERT_TRUE(RunUntil([this] { return !pc->dropRoutines.empty(); }, 300)) << "the blue bubble falls";
    Load(PairWith(4));
    ClearPair();
    pc->Skip();
    // The second level alone accounts for 1530 points. A fall carried over from the first level
    // would show up as extra points, here or after the later frames.
    EXPECT_EQ(pc->scoreInfo->score, 30 + 3 * 500);
    Frames(120);
    EXPECT_EQ(pc->scoreInfo->score, 30 + 3 * 500);
}

TEST_F(ControllerClearTest, APopAllLevelRefreshesItsMissionCountEveryFrame) {
    Load(LevelFromText(R"(
R R . . . . . . . G G
)", {0, 0, 0}, 5));
    // The false count of 99 is there to be overwritten: one frame later the text has to show the
    // four colour bubbles really on the board.
    pc->missionCtrl.SetAllBurstMission(99);
    Frames(1);
    EXPECT_EQ(pc->missionCtrl.Text(), "4");
    EXPECT_FALSE(pc->missionCtrl.IsChecked());
}

// The piece's own end-of-level routines, run on the controller as the bonus runs them.
TEST_F(ControllerClearTest, ThePieceRoutinesReportTheirPointsAtTheEndOfTheirLastFrame) {
    Load(PairWith(5));
    struct Case {
        const char* name;
        BubbleType kind;
        bool isCentre;
        int points;
        int frames;  // until the report
    };
    // At 60 frames a second the flight takes 42 frames up, 9 for the burst and 21 for the label,
    // which makes 72. The duck's release takes one second, 60 frames. The bomb differs from the
    // plain bubble in points, not in time.
    for (const Case& c : {Case{"plain bubble flight", BubbleType::Normal, false, 500, 72},
                          Case{"bomb flight", BubbleType::Bomb, false, 2500, 72},
                          Case{"mother duck release", BubbleType::Spinner, true, 500, 60}}) {
        SCOPED_TRACE(c.name);
        // The piece comes straight from the pool and is never put on the board, so its routine
        // runs apart from the controller's own bonus.
        auto* piece = ZVPool::GetItem<BubbleHandler>("Bubble", pc->transform());
        ASSERT_TRUE(piece);
        piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{0, 0, 1, static_cast<int>(c.kind)}), BubbleState::Stay);
        BubbleHandler* reported = nullptr;
        int points = -1, at = -1;
        const int start = engine->framesRun();
        // The callback writes to locals of this pass by reference, so the wait for the report
        // below has to finish before they go out of scope.
        auto report = [&](BubbleHandler* p, int n) {
            reported = p;
            points = n;
            at = engine->framesRun();
        };
        pc->StartCoroutine(c.isCentre ? piece->CoAnimationClearSpinnerBubble(report) : piece->CoClearAnimation(0, 0, report));
        ASSERT_TRUE(RunUntil([&] { return at >= 0; }, 120));
        EXPECT_EQ(reported, piece);
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(at - start, c.frames);
        if (c.isCentre) {
            EXPECT_FALSE(piece->sprite2 && piece->sprite2->enabled());
            EXPECT_FALSE(piece->bubbleIn && piece->bubbleIn->enabled());
        } else {
            // The flight ends at a spot that may vary, so x and y are checked against a range and
            // only the depth is exact.
            const engine::Vector3 p = piece->transform()->localPosition();
            EXPECT_GE(p.x, -5);
            EXPECT_LE(p.x, 5);
            EXPECT_GE(p.y, 4);
            EXPECT_LE(p.y, 7);
            EXPECT_FLOAT_EQ(p.z, -7);
            ASSERT_TRUE(piece->sprite);
            EXPECT_FLOAT_EQ(piece->sprite->color.a, 0) << "faded out";
        }
        // The test took the piece from the pool itself, so it also hands it back before the next
        // case takes one.
        ZVPool::Abandon(piece->gameObject());
    }
}

// Each kind of goal is checked after the turn; the celebration's wait differs by kind.
struct GoalCase {
    const char* name;
    // A function and not a finished level, so that the level is built when its test runs and not
    // while the parameters are being registered.
    std::function<std::shared_ptr<Data::Level>()> level;
    Point aimAt;
    // From the clear phase to FINAL: the next frame, or the wait, the frame that takes it
    // below zero and the frame that begins the bonus.
    int waitFrames;
    // The count runs down to 0 on a pop-all level, where it shows the bubbles left, and up to 1 on
    // the duck levels, where it shows the ducks freed.
    int missionCount;
};

class ControllerGoalTest : public PuzzleTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(ControllerGoalTest, ReachingTheGoalClearsTheLevel) {
    const GoalCase& c = GetParam();
    Load(c.level());
    // Read before the shot, because the cell is empty after the win. It may be null on boards that
    // don't rotate, so it is checked only in the isSpinner branch.
    BubbleHandler* centre = board->Get(Coordinate::spinnerPoint);
    Aim(CellPosition(c.aimAt.x, c.aimAt.y));
    ASSERT_TRUE(RunUntil([this] { return pc->Pump() == pc->clearPump.get(); }, 600)) << BoardText();
    const int clearPhase = engine->framesRun();
    ASSERT_TRUE(RunUntil([this] { return pc->State() == GAMESTATE::FINAL; }, 300));
    EXPECT_EQ(engine->framesRun() - clearPhase, c.waitFrames);
    ASSERT_TRUE(RunUntil([this] { return clears > 0; }, 600));
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(pc->missionCtrl.IsChecked());
    EXPECT_EQ(pc->missionCtrl.count, c.missionCount);
    if (pc->isSpinner) {
        ASSERT_TRUE(centre);
        EXPECT_EQ(board->Get(Coordinate::spinnerPoint), nullptr) << "the freed mother duck left the board";
        EXPECT_FALSE(ZVPool::IsOccupied(centre->gameObject()));
        // Five moves less the shot leave four for the bonus: 30 + 500 + 2000 = 2530.
        EXPECT_EQ(pc->scoreInfo->score, 30 + 500 + 4 * 500) << "three pops, the mother duck and the bonus";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Goals, ControllerGoalTest,
    ::testing::Values(
        GoalCase{"PopAll", [] { return LevelFromText(kPair, {0, 0, 0}, 5); }, {2, 0}, 1, 0},
        GoalCase{"RubberDucks",
                 [] {
                     // A blue duck hangs on the reds; green stays, which a duck level does not need.
                     auto level = LevelFromText(R"(
R R . . . . . . . . G
)",
                                                {0, 0, 0}, 5);
                     level->bubbles.push_back({0, 1, 2, static_cast<int>(BubbleType::RubberDuck)});
                     // The goal is one duck, so the level is won when the blue duck falls with the
                     // reds, although the green bubble is still on the board.
                     level->rubberDuckCount = 1;
                     return level;
                 },
                 {2, 0},
                 48 + 2,
                 1},
        GoalCase{"MotherDuck",
                 [] {
                     // Placements of a rotating board are four cells in from the store's.
                     auto level = LevelFromText(R"(
. . . . . . . . . . .
)", {0, 0, 0}, 5);
                     level->isSpinner = true;
                     const Point c{Coordinate::spinnerPoint.x - 4, Coordinate::spinnerPoint.y - 4};
                     level->bubbles.push_back({c.x, c.y, 0, static_cast<int>(BubbleType::Spinner)});
                     // Two reds sit in the row below the duck. The shot aimed one row lower joins
                     // them, and the three pop, which frees the duck.
                     level->bubbles.push_back({c.x - 1, c.y + 1, 0, 0});
                     level->bubbles.push_back({c.x, c.y + 1, 0, 0});
                     return level;
                 },
                 {Coordinate::spinnerPoint.x, Coordinate::spinnerPoint.y + 2},
                 132 + 2,
                 1}),
    [](const ::testing::TestParamInfo<GoalCase>& info) { return std::string(info.param.name); });

class ControllerFailTest : public PuzzleTest {};

TEST_F(ControllerFailTest, TheLastMoveWithoutTheGoalLogsGameOverAndReportsTheFailHalfASecondLater) {
    // The queue holds only colour 1 and the board only colour 0, so the single move can't match
    // anything and the goal stays out of reach.
    Load(LevelFromText(kPair, {1, 1, 1}, 1));
    engine::LogCapture log;
    Aim(CellPosition(6, 0));
    ASSERT_TRUE(RunUntil([this] { return pc->State() == GAMESTATE::OVER; }, 300));
    const int overAt = engine->framesRun();
    EXPECT_TRUE(log.Contains("Game Over !!!"));
    EXPECT_FALSE(pc->enabledPump) << "the phase routine ended with the fail";
    EXPECT_EQ(fails, 0);
    ASSERT_TRUE(RunUntil([this] { return fails > 0; }, 60));
    // The state turns to OVER first and the fail is reported 30 frames later, which is half a
    // second.
    EXPECT_EQ(engine->framesRun() - overAt, 30);
    EXPECT_EQ(clears, 0);
}

TEST_F(ControllerFailTest, ExecuteFailWithMovesLeftKeepsFinalAndReportsNothing) {
    Load(LevelFromText(kPair, {1, 1, 1}, 3));
    engine::LogCapture log;
    pc->SetState(GAMESTATE::FINAL);
    pc->ExecuteFail();
    // This is twice the 30-frame delay of a real fail, so a late report would be caught too.
    Frames(60);
    EXPECT_EQ(pc->State(), GAMESTATE::FINAL);
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(log.Contains("Game Over !!!"));
}

}  // namespace
