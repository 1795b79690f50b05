// The play screen around the board, drawn off-screen on the shipped scene file: the
// swap control on the launcher, the touches that may aim, the top bar drawn over a board
// scrolled up under it, where drop scores show, the booster gauges and the cheer as a
// player sees them after real shots, and a fired rocket's flight.
// PELLOQUIN_PLAY_SHOTS names a folder to keep their pictures in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/BubbleScore.h"
#include "board/Coordinate.h"
#include "data/DataContainer.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "puzzle/BubbleScoreHandler.h"
#include "puzzle/ComboProgress.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleFixture.h"
#include "screens/PlaySceneHandler.h"
#include "support/PlaySceneFixture.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"

namespace {

using engine::Vector3;

class PlaySceneBoardHudTest : public testing_support::PlaySceneTest {
protected:
    engine::Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = handler->cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A player's tap: down and up at a world point.
    void Tap(Vector3 world) {
        engine::ScriptedInput script;
        script.Tap(ScreenOf(world));
        Frames(3);
    }
    // The screen's first level comes to rest, then this one is played in its place.
    void PlayInstead(const std::shared_ptr<Data::Level>& level) {
        ASSERT_NO_FATAL_FAILURE(Open(0));
        Root::Data()->currentLevel = level;
        handler->Init();
        ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900));
    }
    std::shared_ptr<engine::Image> Frame() {
        Frames(1);
        return engine::render::Graphics::CaptureFrame();
    }
    // Pixels of a rectangle of the screen (from the top-left corner) that differ.
    static int Differing(const engine::Image& a, const engine::Image& b, int left, int top, int width, int height) {
        int n = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) {
                const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.02f) ++n;
            }
        return n;
    }
    // Keeps a picture of the screen when a folder for them is named.
    static void Keep(const std::string& name) {
        const char* dir = std::getenv("PELLOQUIN_PLAY_SHOTS");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::render::Graphics::SaveScreenshot((std::filesystem::path(dir) / name).string()));
    }
};

TEST_F(PlaySceneBoardHudTest, ATapOnTheWaitingBubbleOrTheLauncherSwapsThemAndFiresNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    BubbleHandler* launcher = pc->shooter.get();
    BubbleHandler* waiting = pc->nextShooter.get();
    const int moves = pc->remainCount;
    Tap(waiting->transform()->position());
    EXPECT_EQ(pc->shooter.get(), waiting) << "the waiting bubble moves into the launcher";
    EXPECT_EQ(pc->nextShooter.get(), launcher);
    EXPECT_EQ(handler->ballChangeCount, 1);
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 60));
    Tap(pc->shooter->transform()->position());
    EXPECT_EQ(pc->shooter.get(), launcher) << "a tap on the launcher swaps back";
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 60));
    Frames(30);
    EXPECT_EQ(pc->remainCount, moves) << "neither tap aimed or fired a shot";
    EXPECT_EQ(pc->shooterState, ShooterState::Stay);
    EXPECT_EQ(handler->ballChangeCount, 2);
}

TEST_F(PlaySceneBoardHudTest, OnlyATouchThatBeginsAboveTheBoardLineAimsAndFires) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    const auto at = [this](const char* path) {
        engine::Transform* t = handler->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->position() : Vector3{};
    };
    const Vector3 launcher = pc->shooter->transform()->position();
    const float lineY = handler->boardLine->transform()->position().y;
    ASSERT_GT(lineY, launcher.y) << "the board line runs over the launcher";
    struct Case {
        const char* name;
        Vector3 from, to;
        bool fires;
    };
    const Vector3 onBoard{1.5f, 2, 0};
    const Case cases[] = {
        {"the bomb gauge", at("launcher/bombGauge"), at("launcher/bombGauge"), false},
        {"the bomb gauge's icon", at("launcher/bombGauge/icon"), at("launcher/bombGauge/icon"), false},
        {"the rocket gauge", at("launcher/rocketGauge"), at("launcher/rocketGauge"), false},
        {"the rocket gauge's icon", at("launcher/rocketGauge/icon"), at("launcher/rocketGauge/icon"), false},
        {"the moves label", at("bottom/moves"), at("bottom/moves"), false},
        {"the strip beside the launcher", launcher + Vector3{2.4f, 0.4f, 0}, launcher + Vector3{2.4f, 0.4f, 0}, false},
        {"a drag from the moves label onto the board", at("bottom/moves"), onBoard, false},
        {"just above the board line", Vector3{2.5f, lineY + 0.2f, 0}, Vector3{2.5f, lineY + 0.2f, 0}, true},
        {"a drag from the board down onto the gauge", onBoard, at("launcher/rocketGauge"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 600));
        const int moves = pc->remainCount;
        engine::ScriptedInput script;
        script.Press(ScreenOf(c.from));
        for (int i = 1; i <= 12; ++i) script.MoveTo(ScreenOf(c.from + (c.to - c.from) * (static_cast<float>(i) / 12)));
        for (int i = 0; i < 12; ++i) script.MoveTo(ScreenOf(c.to));
        script.Release(ScreenOf(c.to));
        Frames(30);
        if (c.fires) {
            ASSERT_TRUE(RunUntil([&] { return pc->remainCount == moves - 1 && IsReady(); }, 600)) << "the shot is taken";
        } else {
            Frames(60);
            EXPECT_EQ(pc->remainCount, moves) << "nothing was fired";
            EXPECT_EQ(handler->remainCount->text, std::to_string(moves));
        }
    }
}

TEST_F(PlaySceneBoardHudTest, TheTopBarIsDrawnOverABoardScrolledUpUnderIt) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    Frames(30);
    const auto before = Frame();
    ASSERT_TRUE(before);
    // Scrolled as far as a long board is: its top rows lie under the bar.
    engine::Transform* board = pc->grid->transform();
    board->SetLocalPosition(board->localPosition() + Vector3{0, 6, 0});
    const auto after = Frame();
    EXPECT_GT(Differing(*before, *after, 0, 92, 540, 40), 1000) << "the board's rows show right under the bar";
    EXPECT_EQ(Differing(*before, *after, 0, 0, 540, 88), 0) << "the top bar is drawn over them";
}

TEST_F(PlaySceneBoardHudTest, TheTopBarsButtonsAreReachedThroughItsCameraUnlessTheCurtainIsUp) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    engine::Transform* pause = handler->top->transform()->Find("pause");
    ASSERT_NE(pause, nullptr);
    const engine::Vector2 at = ScreenOf(pause->position());
    EXPECT_EQ(UIManager::RaycastForUIItem(at), pause->gameObject()->GetComponent<UIItem>());
    handler->curtain->SetActive(true);
    EXPECT_EQ(UIManager::RaycastForUIItem(at), nullptr) << "the raised curtain takes every touch";
    EXPECT_EQ(UIManager::RaycastForUIItem(ScreenOf(pc->shooter->transform()->position())), nullptr);
    handler->curtain->SetActive(false);
}

// Red anchors hold two clusters; a red shot beside each pair drops its cluster, and the
// red pair under the right cluster pops on its own. The green bubble keeps the level open.
const char* kBoosterBoard = R"(
. . R R . G . R R . .
 B G Y . . . . G B Y
G Y B G . . . B Y G B
 Y B G . . . . Y G B
. . . . . . . . G Y B
 . . . . . . . . R R
)";

// A red shot beside the red pair drops the ten bubbles that hang from it alone; the green
// bubble keeps the level open.
const char* kDropBoard = R"(
. . R R . G . . . . .
 B G Y . . . . . . .
G Y B G . . . . . . .
 Y B G . . . . . . .
)";

TEST_F(PlaySceneBoardHudTest, DropScoresShowAboveTheBoardLineClearOfTheLauncherAndTheBars) {
    auto level = puzzle_test::LevelFromText(kDropBoard, {0, 0}, 10, {0, 1, 2, 3});
    level->key = "drop-fixture";
    ASSERT_NO_FATAL_FAILURE(PlayInstead(level));
    Frames(30);
    const auto before = Frame();
    ASSERT_TRUE(before);
    const engine::Bounds line = handler->boardLine->GetComponent<engine::SpriteRenderer>()->bounds();
    ASSERT_GT(line.min().y, pc->shooter->transform()->position().y + 0.5f * Coordinate::sizeX)
        << "the board line runs over the launcher's bubble";

    Touch(pc->grid->transform()->position() + Coordinate::PuzzleToWorld(4, 0));
    const std::string dropPoints = std::to_string(BubbleScore::dropScore[BubbleType::Normal]);
    std::set<const BubbleScoreHandler*> seen;
    std::size_t most = 0;
    std::shared_ptr<engine::Image> crowded;
    Vector3 lowest{0, 1e9f, 0};  // the lowest corner of any drop score's rectangle
    for (int frame = 0; frame < 240; ++frame) {
        std::vector<BubbleScoreHandler*> shown;
        for (auto* label : engine::FindObjectsOfType<BubbleScoreHandler>())
            if (label->text && label->text->text == dropPoints) shown.push_back(label);
        for (auto* label : shown) {
            seen.insert(label);
            const engine::Bounds box = label->text->bounds();
            if (box.min().y < lowest.y) lowest = box.min();
        }
        if (shown.size() > most) {
            most = shown.size();
            crowded = Frame();
            Keep("drop-scores.png");
        } else {
            Frames(1);
        }
    }
    EXPECT_GE(seen.size(), 10u) << "each of the ten falls shows its points";
    EXPECT_GT(lowest.y, line.max().y) << "a drop score's rectangle reaches down to the board line at x " << lowest.x;
    ASSERT_TRUE(crowded);
    // The item bar and the moves title under the launcher look as before the shot; the
    // moves number to their right counts the shot.
    EXPECT_EQ(Differing(*before, *crowded, 0, 862, 400, 98), 0) << "nothing was drawn over the item bar";
}

TEST_F(PlaySceneBoardHudTest, DropsFillTheBombGaugePopsTheRocketGaugeAndABigDropCheers) {
    auto level = puzzle_test::LevelFromText(kBoosterBoard, {0, 0, 0, 0, 0}, 10, {0, 1, 2, 3});
    level->key = "booster-fixture";
    level->levelNumber = 20;  // both boosters unlocked
    ASSERT_NO_FATAL_FAILURE(PlayInstead(level));
    ComboProgress* bomb = pc->bombComboProgress.get();
    ComboProgress* rocket = pc->rocketComboProgress.get();
    ASSERT_TRUE(bomb && rocket && pc->changeShine && pc->goodjob1 && pc->goodjob2) << "the scene supplies them";
    const auto cell = [this](int x, int y) { return pc->grid->transform()->position() + Coordinate::PuzzleToWorld(x, y); };
    const auto lineOf = [](ComboProgress* gauge) { return gauge->gaugeLine->transform()->localPosition().y; };

    // Beside the left pair: three pop and the ten under them fall.
    ASSERT_NO_FATAL_FAILURE(Shoot(cell(4, 0)));
    Frames(120);  // the falls land, count and fill the gauge
    EXPECT_EQ(pc->scoreInfo->dropCount, 10);
    EXPECT_NEAR(lineOf(bomb), 0, 1e-3f) << "half of the twenty drops";
    auto* bombFill = bomb->gameObject()->transform()->Find("fill")->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(bombFill->enabled());
    EXPECT_NEAR(bombFill->size.y, 0.8f, 1e-3f) << "filled from the floor up to the line";
    EXPECT_NEAR(lineOf(rocket), 1.6f / 7 - 0.8f, 1e-3f) << "one popping shot of seven";

    // The red pair under the right cluster: a second popping shot in a row.
    ASSERT_NO_FATAL_FAILURE(Touch(cell(8, 6)));
    ASSERT_TRUE(RunUntil([&] { return rocket->comboText->gameObject()->activeSelf(); }, 300));
    Frames(36);
    EXPECT_EQ(rocket->comboText->text, "Combo\n x2");
    EXPECT_NEAR(lineOf(rocket), 2 * 1.6f / 7 - 0.8f, 1e-3f);
    EXPECT_EQ(pc->scoreInfo->dropCount, 10);
    Keep("booster-gauges.png");
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 600));

    // Beside the right pair: three pop and thirteen fall, a big turn.
    EXPECT_FALSE(pc->goodjob1->activeSelf());
    ASSERT_NO_FATAL_FAILURE(Touch(cell(6, 0)));
    ASSERT_TRUE(RunUntil([this] { return pc->goodjob1->activeSelf(); }, 300)) << "sixteen popped and dropped cheer";
    EXPECT_FALSE(pc->goodjob2->activeSelf());
    Frames(20);
    Keep("big-drop-cheer.png");
    Frames(180);
    EXPECT_FALSE(pc->goodjob1->activeSelf()) << "the cheer hides after three seconds";
    EXPECT_TRUE(bomb->isFullGauge) << "twenty drops charged the bomb";
}

// The rocket flies from the launcher along the aim, faster and faster, and is off the
// screen before it goes back to the pool: it never stands by the launcher and vanishes.
TEST_F(PlaySceneBoardHudTest, AFiredRocketFliesAlongTheAimAndLeavesTheScreenBeforeItIsGone) {
    ASSERT_NO_FATAL_FAILURE(Open(10));
    pc->BallRocket(false);
    Frames(20);
    ASSERT_TRUE(pc->itemShooter);
    engine::Ref<engine::Animator> launch = pc->itemShooter->animator;
    ASSERT_TRUE(launch);
    for (const Vector3 aim : {Vector3{1.5f, 6, 0}, Vector3{-4, 3, 0}}) {
        SCOPED_TRACE(aim.x > 0 ? "up and a little right" : "toward the left wall");
        if (aim.x < 0) {
            ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900));
            pc->BallRocket(false);
            Frames(20);
            ASSERT_TRUE(pc->itemShooter);
            launch = pc->itemShooter->animator;
            ASSERT_TRUE(launch);
        }
        const Vector3 launcher = pc->itemShooter->transform()->position();
        Touch(launcher + aim);
        ASSERT_TRUE(RunUntil([&] { return launch->transform()->parent() == pc->transform(); }, 60)) << "launched";
        const Vector3 direction = pc->shooterDirection;
        std::vector<Vector3> flight;
        for (int frame = 0; frame < 120 && launch->gameObject()->activeSelf(); ++frame) {
            flight.push_back(launch->transform()->position());
            if (flight.size() == 8) Keep(aim.x > 0 ? "rocket-flight.png" : "rocket-flight-left.png");
            Frames(1);
        }
        ASSERT_FALSE(launch->gameObject()->activeSelf()) << "the launch ends";
        ASSERT_GE(flight.size(), 10u);
        EXPECT_NEAR(flight.front().x, launcher.x, 1e-3f) << "it starts at the launcher";
        EXPECT_NEAR(flight.front().y, launcher.y, 1e-3f);
        float last = 0, lastStep = 0;
        for (std::size_t i = 1; i < flight.size(); ++i) {
            const Vector3 d = flight[i] - flight.front();
            EXPECT_NEAR(d.x * direction.y - d.y * direction.x, 0, 1e-3f) << "on the aim, frame " << i;
            const float along = d.x * direction.x + d.y * direction.y;
            EXPECT_GT(along - last, lastStep) << "on and faster, frame " << i;
            lastStep = along - last;
            last = along;
            EXPECT_NEAR(flight[i].z, flight.front().z, 1e-5f);
        }
        const Vector3 end = handler->cam->WorldToViewportPoint(flight.back());
        EXPECT_TRUE(end.x < 0 || end.x > 1 || end.y > 1) << "off the screen before it goes: " << end.x << ", " << end.y;
    }
}

}  // namespace
