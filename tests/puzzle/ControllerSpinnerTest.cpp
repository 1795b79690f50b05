// The real controller on small rotating boards: a landing turns the board about its
// centre bubble, a shot that meets the bottom side is lost, the board's edge knocks off
// the bubble it touches with whatever hung on it, and freeing the centre wins the level.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "support/PlaySceneFixture.h"
#include "board/GridText.h"
#include "data/DataContainer.h"
#include "data/Package.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/res/SceneFiles.h"
#include "puzzle/SpinnerPath.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"

namespace {

using engine::Vector3;
using puzzle_test::kColors;
using puzzle_test::PuzzleTest;

constexpr float degrees = 180.0f / 3.14159265358979f;

// A rotating board drawn around its centre bubble 'C', which must stand on an even line
// so that rows keep their parity; the other marks are colours as in the level texts.
struct SpinnerBoard {
    std::shared_ptr<Data::Level> level;
    grid_text::Marks marks;
    Point centre;
    // The board cell of a mark: the centre is on Coordinate::spinnerPoint.
    Point Cell(char mark, std::size_t index = 0) const {
        const Point p = marks.cells.at(mark).at(index);
        return {p.x - centre.x + Coordinate::spinnerPoint.x, p.y - centre.y + Coordinate::spinnerPoint.y};
    }
};

SpinnerBoard SpinnerLevel(const std::string& text, std::vector<int> startColor, int moves) {
    SpinnerBoard out;
    out.marks = grid_text::Read(text);
    out.centre = out.marks.One('C');
    auto level = std::make_shared<Data::Level>();
    level->key = "spinner-fixture";
    level->isSpinner = true;
    // Level records lie four columns left and four rows up of the board's cells.
    for (const auto& [mark, cells] : out.marks.cells)
        for (const Point& p : cells) {
            const int x = p.x - out.centre.x + Coordinate::spinnerPoint.x - 4;
            const int y = p.y - out.centre.y + Coordinate::spinnerPoint.y - 4;
            if (mark == 'C') {
                level->bubbles.push_back({x, y, 0, static_cast<int>(BubbleType::Spinner)});
                continue;
            }
            const auto c = kColors.find(mark);
            if (c == std::string::npos) ADD_FAILURE() << "no colour for '" << mark << "'";
            else level->bubbles.push_back({x, y, static_cast<int>(c), 0});
        }
    level->boardCondition.color = {0, 1, 2};
    level->boardCondition.startColor = std::move(startColor);
    level->boardCondition.starScore = {1000, 3000, 5000};
    level->boardCondition.moveCount = moves;
    out.level = level;
    return out;
}

// The centre ringed by six bubbles of which no three of a colour touch.
const char* kRing = R"(
 . . G B . .
. . R C R . .
 . . B G . .
)";

class ControllerSpinnerTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        // The pivot the board hangs from on a rotating level, beside the board under the
        // effect parent, as in the play scene.
        auto* pivot = new engine::GameObject("spinnerCenter");
        pivot->transform()->SetParent(pc->center->transform(), false);
        pc->spinnerCenter = pivot;
    }

    float Angle() const { return pc->spinnerCenter->transform()->eulerAngles().z; }
    Vector3 Centre() const { return pc->spinnerCenter->transform()->position(); }
    Vector3 Launcher() const { return pc->currentPosition->transform()->position(); }
    int Bubbles() const { return static_cast<int>(board->GetRemainBubbles().size()); }

    // Where a cell of the turned board lies.
    Vector3 WorldOf(Point cell) const { return board->transform()->TransformPoint(Coordinate::PuzzleToWorld(cell)); }

    // Aims, releases and runs until the shot has landed or been lost.
    void Fire(Vector3 target) {
        const int moves = pc->remainCount;
        Aim(target);
        ASSERT_TRUE(RunUntil([&] { return pc->remainCount == moves - 1; }, 300)) << "the shot is parked";
    }
};

TEST_F(ControllerSpinnerTest, ALandingTurnsTheBoardByItsAngleGrownForASparseBoard) {
    Load(SpinnerLevel(kRing, {0, 0, 0}, 5).level);
    ASSERT_EQ(Bubbles(), 7);
    const Vector3 launcher = Launcher();
    const Vector3 centre = Centre();
    // Right of the centre from below: the board turns counter-clockwise.
    Aim(centre + Vector3{1.5f, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return Bubbles() == 8; }, 120)) << "the shot lands on the board";
    const float turnedAt = engine::Time::time();
    EXPECT_EQ(pc->parkingStateInfo.wall, ParkingStateInfo::WALL::BOTTOM) << "no side was met";

    const Vector3 aim = pc->shooterDirection;
    const float offCentre =
        (std::atan2(centre.y - launcher.y, centre.x - launcher.x) - std::atan2(aim.y, aim.x)) * degrees;
    ASSERT_GT(offCentre, 2);
    const float turn = offCentre * 54.0f / 7.0f;  // seven bubbles when it landed

    RunUntil([&] { return engine::Time::time() - turnedAt >= 1.0f - 1e-4f; }, 120);
    EXPECT_NEAR(Angle(), turn * 0.875f, 0.05f) << "one second into the eased turn";
    Frames(75);
    EXPECT_NEAR(Angle(), turn, 0.02f);

    // The shot sits on its cell of the turned board, like every other bubble.
    BubbleHandler* shot = board->Get(pc->parkingStateInfo.destPoint);
    ASSERT_NE(shot, nullptr);
    const Vector3 cell = WorldOf(pc->parkingStateInfo.destPoint);
    EXPECT_NEAR(shot->transform()->position().x, cell.x, 1e-3f);
    EXPECT_NEAR(shot->transform()->position().y, cell.y, 1e-3f);
    EXPECT_NEAR(Centre().x, centre.x, 1e-5f) << "the board turns about its centre";
    EXPECT_NEAR(Centre().y, centre.y, 1e-5f);
    // Since the start slide the centre bubble hangs beside the pivot: it stays upright.
    BubbleHandler* mother = board->Get(Coordinate::spinnerPoint);
    ASSERT_NE(mother, nullptr);
    EXPECT_EQ(mother->transform()->parent(), pc->spinnerCenter->transform()->parent());
    EXPECT_NEAR(mother->transform()->eulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(mother->transform()->position().x, centre.x, 1e-4f);
    EXPECT_NEAR(mother->transform()->position().y, centre.y, 1e-4f);
}

TEST_F(ControllerSpinnerTest, AShotThatMeetsTheBottomIsLostAndTheBoardStaysPut) {
    Load(SpinnerLevel(R"(
. . R C . .
)",
                      {0, 0, 0}, 5)
             .level);
    // Up past the centre, off the top and down onto the bottom side.
    ASSERT_NO_FATAL_FAILURE(Fire(Launcher() + Vector3{std::cos(80 / degrees), std::sin(80 / degrees), 0} * 5));
    EXPECT_GT(pc->reflectCount, SpinnerPath::maxReflectCount);
    EXPECT_FALSE(pc->moveShooter) << "the shot is discarded";
    EXPECT_EQ(Bubbles(), 2);
    EXPECT_EQ(pc->remainCount, 4) << "the move is spent";
    Frames(130);
    EXPECT_EQ(Angle(), 0);
}

TEST_F(ControllerSpinnerTest, ALandingDuringATurnTurnsOnFromTheAngleReached) {
    Load(SpinnerLevel(kRing, {0, 0, 0}, 5).level);
    const Vector3 launcher = Launcher();
    const Vector3 toCentre = Centre() - launcher;
    const float up = std::atan2(toCentre.y, toCentre.x) * degrees;
    auto aimOff = [&](float off) { return Vector3{std::cos((up - off) / degrees), std::sin((up - off) / degrees), 0}; };
    const float factor = 54.0f / 7.0f;

    pc->parkingStateInfo.wall = ParkingStateInfo::WALL::BOTTOM;
    EXPECT_NEAR(pc->Rotate(launcher, aimOff(10)), 10, 1e-3f) << "the angle before the board's size";
    Frames(30);
    const float reached = Angle();
    EXPECT_NEAR(reached, SpinnerPath::TurnAt(0, 10 * factor, 0.5f, 0).angle, 0.02f);

    EXPECT_NEAR(pc->Rotate(launcher, aimOff(5)), 5, 1e-3f);
    Frames(30);
    EXPECT_NEAR(Angle(), SpinnerPath::TurnAt(reached, 5 * factor, 0.5f, 0).angle, 0.02f)
        << "the first turn no longer drives the board";
    Frames(100);
    EXPECT_NEAR(Angle(), reached + 5 * factor, 0.02f) << "the first turn's remainder is lost";
}

// The centre, a red and a blue to its right, and a green that hangs on the blue alone.
const char* kArm = R"(
. . . . . .
 . . . . G .
. . C R B .
)";

struct EdgeCase {
    const char* name;
    char touched;  // the mark the box lies against, or 'S' for the launcher's shot
    const char* objectName;
    GAMESTATE state;
    bool isKnockedOff;
};

class ControllerSpinnerEdgeTest : public ControllerSpinnerTest, public ::testing::WithParamInterface<EdgeCase> {};

// A small box against one side of the touched piece, clear of every other bubble.
TEST_P(ControllerSpinnerEdgeTest, OnlyARestingBoardBubbleInPlayIsKnockedOffByTheMask) {
    const EdgeCase& c = GetParam();
    const SpinnerBoard spinner = SpinnerLevel(kArm, {0, 0, 0}, 5);
    Load(spinner.level);
    const Point blue = spinner.Cell('B'), green = spinner.Cell('G'), red = spinner.Cell('R');
    engine::Ref<BubbleHandler> hanging(board->Get(green));
    ASSERT_TRUE(hanging);
    const int score = pc->scoreInfo->score;

    Vector3 at = c.touched == 'S' ? Launcher() : WorldOf(c.touched == 'C' ? Coordinate::spinnerPoint : spinner.Cell(c.touched));
    at = at + (c.touched == 'B' ? Vector3{0.6f, -0.4f, 0} : Vector3{0, -0.6f, 0});
    pc->SetState(c.state);
    auto* edge = new engine::GameObject(c.objectName);
    edge->transform()->SetPosition(at);
    edge->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 1});
    Frames(5);

    EXPECT_NE(board->Get(red), nullptr) << "the red holds on to the centre";
    EXPECT_NE(board->Get(Coordinate::spinnerPoint), nullptr) << "the centre stays";
    EXPECT_EQ(board->Get(blue) == nullptr, c.isKnockedOff);
    EXPECT_EQ(board->Get(green) == nullptr, c.isKnockedOff) << "what hung on the blue goes with it";
    if (c.touched == 'S') EXPECT_TRUE(pc->shooter && pc->shooter->gameObject()->activeSelf());
    if (!c.isKnockedOff) return;

    EXPECT_EQ(hanging->state, BubbleState::Drop);
    const float from = hanging->transform()->position().y;
    Frames(20);
    EXPECT_LT(hanging->transform()->position().y, from - 0.1f) << "the green falls";
    ASSERT_TRUE(RunUntil([&] { return !hanging || !hanging->gameObject()->activeSelf(); }, 180))
        << "the fallen piece goes back to the pool";
    EXPECT_EQ(pc->scoreInfo->score, score) << "neither the pop nor the fall scores";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerSpinnerEdgeTest,
    ::testing::Values(EdgeCase{"BoardBubbleInPlay", 'B', "mask", GAMESTATE::PLAY, true},
                      EdgeCase{"WhileFinal", 'B', "mask", GAMESTATE::FINAL, false},
                      EdgeCase{"WhilePending", 'B', "mask", GAMESTATE::PENDING, false},
                      EdgeCase{"AnotherObject", 'B', "wall", GAMESTATE::PLAY, false},
                      EdgeCase{"TheCentre", 'C', "mask", GAMESTATE::PLAY, false},
                      EdgeCase{"TheLaunchersShot", 'S', "mask", GAMESTATE::PLAY, false}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(ControllerSpinnerTest, FreeingTheCentreBubbleWinsTheLevel) {
    const SpinnerBoard spinner = SpinnerLevel(R"(
. . . . .
 . R . . .
. R C . .
)",
                                              {0, 0, 0}, 3);
    Load(spinner.level);
    ASSERT_NO_FATAL_FAILURE(Fire(WorldOf(spinner.Cell('R', 1))));
    ASSERT_TRUE(RunUntil([this] { return clears > 0; }, 900)) << "three reds pop and nothing but the centre is left";
    EXPECT_EQ(board->GetRemainColorBubbleCount(), 0);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(fails, 0);
}

// The shipped rotating board in the real play screen: the screen lays out the pivot
// and the edge, and two shots turn the board. PELLOQUIN_SPINNER_SHOT names a PNG to
// keep the last frame in.
using RotatingBoardPlaySceneTest = testing_support::PlaySceneTest;

TEST_F(RotatingBoardPlaySceneTest, LevelTenTurnsInsideItsEdgeAsItIsPlayed) {
    ASSERT_NO_FATAL_FAILURE(Open(9));
    ASSERT_TRUE(pc->isSpinner);
    BubbleGrid* grid = pc->grid.get();
    ASSERT_TRUE(pc->spinnerCenter) << "the screen supplies the pivot";
    EXPECT_EQ(grid->transform()->parent(), pc->spinnerCenter->transform());
    BubbleHandler* centre = grid->Get(Coordinate::spinnerPoint);
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(centre->isCenterBubble);
    const Vector3 pivot = pc->spinnerCenter->transform()->position();
    EXPECT_NEAR(centre->transform()->position().x, pivot.x, 1e-3f) << "the board turns about its centre bubble";
    EXPECT_NEAR(centre->transform()->position().y, pivot.y, 1e-3f);
    EXPECT_NEAR(pivot.x, 0, 1e-3f) << "in the middle of the box";
    EXPECT_GT(pivot.y, pc->minY);
    EXPECT_LT(pivot.y, pc->maxY);

    engine::Transform* edge = handler->transform()->Find("spinnerEdge");
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(edge->gameObject()->activeInHierarchy());
    ASSERT_EQ(edge->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(edge->GetChild(i)->gameObject()->name(), "mask");
        EXPECT_NE(edge->GetChild(i)->gameObject()->GetComponent<engine::BoxCollider>(), nullptr);
    }
    const int bubbles = static_cast<int>(grid->GetRemainBubbles().size());
    EXPECT_EQ(bubbles, 37) << "nothing lies on the edge at the start";

    // Two shots off centre, one to each side of it.
    ASSERT_NO_FATAL_FAILURE(Shoot(pivot + Vector3{2.5f * Coordinate::sizeX, -2.0f, 0}));
    const float first = pc->spinnerCenter->transform()->eulerAngles().z;
    ASSERT_NO_FATAL_FAILURE(Shoot(pivot + Vector3{-2.0f * Coordinate::sizeX, -2.0f, 0}));
    Frames(150);
    const float angle = pc->spinnerCenter->transform()->eulerAngles().z;
    EXPECT_NE(first, 0) << "the first landing turned the board";
    EXPECT_NE(angle, first) << "and so did the second";
    for (const auto& b : grid->GetRemainBubbles())
        if (b && !b->isCenterBubble) EXPECT_NEAR(b->transform()->eulerAngles().z, 0, 1e-3f) << "bubbles stay upright";

    const char* keep = std::getenv("PELLOQUIN_SPINNER_SHOT");
    const std::filesystem::path shot =
        keep ? std::filesystem::path(keep)
             : std::filesystem::temp_directory_path() / ("pelloquin-spinner-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(engine::render::Graphics::SaveScreenshot(shot.string()));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    if (!keep) std::filesystem::remove(shot);

    // Pushed against the right side, the bubbles beyond it are knocked off; the centre stays.
    Vector3 at = handler->board->transform()->position();
    at.x += 4 * Coordinate::sizeX;
    handler->board->transform()->SetPosition(at);
    const int before = static_cast<int>(grid->GetRemainBubbles().size());
    Frames(5);
    EXPECT_LT(static_cast<int>(grid->GetRemainBubbles().size()), before);
    EXPECT_EQ(grid->Get(Coordinate::spinnerPoint), centre);

    // An ordinary level after it: the board hangs from the centre again, upright, edgeless.
    ASSERT_NO_FATAL_FAILURE(Open(0));
    EXPECT_FALSE(pc->isSpinner);
    EXPECT_EQ(grid->transform()->parent(), pc->center->transform());
    EXPECT_EQ(pc->spinnerCenter->transform()->eulerAngles().z, 0);
    EXPECT_FALSE(edge->gameObject()->activeInHierarchy());
}

}  // namespace
