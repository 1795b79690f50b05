// The play screen around the board, drawn off-screen on the shipped scene file: the
// swap control on the launcher, the top bar drawn over a board scrolled up under it, and
// the booster gauges and the cheer as a player sees them after real shots, and a fired
// rocket's flight. PELLOQUIN_PLAY_SHOTS names a folder to keep their pictures in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "board/GridText.h"
#include "data/DataContainer.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "puzzle/ComboProgress.h"
#include "puzzle/PuzzleCtrl.h"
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

TEST_F(PlaySceneBoardHudTest, DropsFillTheBombGaugePopsTheRocketGaugeAndABigDropCheers) {
    auto level = std::make_shared<Data::Level>();
    level->key = "booster-fixture";
    for (const auto& [mark, cells] : grid_text::Read(kBoosterBoard).cells) {
        const int c = static_cast<int>(std::string("RGBY").find(mark));
        for (const Point& p : cells) level->bubbles.push_back({p.x, p.y, c, static_cast<int>(BubbleType::Normal)});
    }
    level->boardCondition.color = {0, 1, 2, 3};
    level->boardCondition.startColor = {0, 0, 0, 0, 0};
    level->boardCondition.starScore = {1000, 3000, 5000};
    level->boardCondition.moveCount = 10;
    level->levelNumber = 20;  // both boosters unlocked
    ASSERT_NO_FATAL_FAILURE(Open(0));
    Root::Data()->currentLevel = level;
    handler->Init();
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900));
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
