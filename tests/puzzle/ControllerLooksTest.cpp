// What the player sees of the controller's turn: the guide dots of each shooter, the
// rocket pointing along the aim and its launch, the tutorial's cell pointers, the cheers
// of a big turn and the rocket a retry is given.
#include <cmath>
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ZVPool.h"

namespace {

using engine::Vector3;
using puzzle_test::LevelFromText;
using puzzle_test::PuzzleTest;

// No two touching cells share a colour: the odd row sits half a cell to the right, so cell (1, 1),
// an R, lies under the G and B of (1, 0) and (2, 0). A load therefore starts without a ready-made
// group, and the cells below row 1 are empty.
const char* kBoard = R"(
R G B R G B R G B R G
 B R G B R G B R G B
)";

class ControllerLooksTest : public PuzzleTest {
protected:
    // The guide dots as the play scene makes them: each carries a sprite.
    void GiveDotsSprites() {
        // ShownDots reads the sprite through this component, so a test that lists dots has to call
        // this first.
        for (auto& dot : pc->directions) dot->AddComponent<engine::SpriteRenderer>();
    }
    std::vector<std::string> ShownDots() const {
        std::vector<std::string> out;
        // Dots are visited in guide order and hidden ones are skipped, so comparing the result
        // with a vector checks the number, the order and the sprites at once.
        for (const auto& dot : pc->directions)
            if (dot->activeSelf()) out.push_back(dot->GetComponent<engine::SpriteRenderer>()->sprite);
        return out;
    }
    // Takes a piece from the pool under the shooter board and gives it a type and a colour code;
    // it is not made pc->shooter. Tests hand it to DirectionActive directly, so the guide's looks
    // can be checked without a loaded level.
    BubbleHandler* Shooter(BubbleType t, int c) {
        auto* piece = ZVPool::GetItem<BubbleHandler>("Bubble", pc->shooterBoard->transform());
        piece->SetData(std::make_shared<Data::Bubble>(Data::Bubble{0, 0, c, static_cast<int>(t)}), BubbleState::Stay);
        return piece;
    }
};

TEST_F(ControllerLooksTest, EachShooterKindLaysItsOwnGuideDots) {
    GiveDotsSprites();
    pc->directionCount = 8;
    const auto same = [](const std::string& sprite) { return std::vector<std::string>(8, sprite); };
    // A rainbow's colours cycle counted from the far end: dot i shows colour |i - 8| mod 6.
    const std::vector<std::string> rainbow{"obj_guideball_blue",   "obj_guideball_green",  "obj_guideball_red",
                                           "obj_guideball_orange", "obj_guideball_purple", "obj_guideball_yellow",
                                           "obj_guideball_blue",   "obj_guideball_green"};
    struct Case {
        const char* name;
        BubbleType t;
        int c;
        std::vector<std::string> dots;
    };
    // Colour codes run red 0, green 1, blue 2, yellow 3, purple 4, orange 5, as the rainbow spells
    // out: dot 0 gives 8 mod 6 = 2, blue, and dot 3 gives 5, orange.
    const Case cases[] = {
        {"a blue bubble", BubbleType::Normal, 2, same("obj_guideball_blue")},
        {"an orange bubble", BubbleType::Normal, 5, same("obj_guideball_orange")},
        {"lightning", BubbleType::Lightning, 0, same("obj_guideline_lightning")},
        {"bomb", BubbleType::Bomb, 0, same("obj_guideline_bomb")},
        {"rocket", BubbleType::Rocket, 0, same("obj_guideball_rocket")},
        {"rainbow", BubbleType::Rainbow, 0, rainbow},
        {"any other kind", BubbleType::Paint, 0, same("obj_guideline")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BubbleHandler* shooter = Shooter(c.t, c.c);
        pc->DirectionActive(true, shooter);
        EXPECT_EQ(ShownDots(), c.dots);
        // Hiding takes no shooter, and it leaves the next case to start from an empty guide, so
        // leftover dots cannot satisfy it.
        pc->DirectionActive(false, nullptr);
        EXPECT_TRUE(ShownDots().empty());
        ZVPool::Abandon(shooter->gameObject());
    }
}

TEST_F(ControllerLooksTest, ARocketPointsAlongTheAimWhileTheGuideShows) {
    BubbleHandler* rocket = Shooter(BubbleType::Rocket, 0);
    // Scaled to length one; atan2 puts it at 135 degrees, and a rocket aimed straight up, at 90,
    // has rotation 0.
    pc->shooterDirection = Vector3{-1, 1, 0} * (1 / std::sqrt(2.0f));
    pc->DirectionActive(true, rocket);
    EXPECT_NEAR(rocket->transform()->localEulerAngles().z, 45, 1e-3f) << "up and to the left: 135 - 90";
    BubbleHandler* bubble = Shooter(BubbleType::Normal, 1);
    pc->DirectionActive(true, bubble);
    EXPECT_NEAR(bubble->transform()->localEulerAngles().z, 0, 1e-3f) << "only a rocket turns";
}

TEST_F(ControllerLooksTest, ALaunchedRocketPlaysItsLaunchBesideTheControllerAndGoesBackAfterIt) {
    Load(LevelFromText(kBoard, {0, 1}, 5));
    pc->BallRocket(false);
    Frames(20);
    BubbleHandler* rocket = pc->itemShooter.get();
    ASSERT_NE(rocket, nullptr);
    // Kept apart from the piece because the launch moves the animator out from under it, and the
    // checks go on after that.
    engine::Ref<engine::Animator> launch = rocket->animator;
    ASSERT_TRUE(launch);
    const Vector3 from = rocket->transform()->position();
    const Vector3 aim = pc->currentPosition->transform()->position() + Vector3{2, 5, 0};
    const engine::Vector2 at = ScreenOf(aim);
    engine::ScriptedInput script;
    script.Press(at);
    for (int i = 0; i < 12; ++i) script.MoveTo(at);
    script.Release(at);
    ASSERT_TRUE(RunUntil([&] { return launch->transform()->parent() == pc->transform(); }, 30))
        << "the rocket's animator leaves the piece for the controller";
    EXPECT_EQ(launch->currentStateName(), "play");
    EXPECT_NEAR(launch->transform()->position().x, from.x, 1e-4f);
    EXPECT_NEAR(launch->transform()->position().z, from.z - 5, 1e-4f);
    const float angle = std::atan2(pc->shooterDirection.y, pc->shooterDirection.x) * 180 / 3.14159265f - 90;
    EXPECT_NEAR(launch->transform()->localEulerAngles().z, angle, 1e-3f) << "pointing along the aim";
    EXPECT_TRUE(PuzzleCtrl::AnimatorIsPlaying(launch.get()));
    ASSERT_TRUE(RunUntil([&] { return !PuzzleCtrl::AnimatorIsPlaying(launch.get()); }, 60));
    // Two further frames let the end of the clip be noticed and the animator go back to the pool.
    // The object stays valid there, so it can still be questioned.
    Frames(2);
    EXPECT_FALSE(launch->gameObject()->activeSelf()) << "back in the pool once its launch is played";
    EXPECT_FALSE(ZVPool::IsOccupied(launch->gameObject()));
}

TEST_F(ControllerLooksTest, AReloadDuringARocketLaunchTakesTheLaunchAway) {
    Load(LevelFromText(kBoard, {0, 1}, 5));
    pc->BallRocket(false);
    Frames(20);
    engine::Ref<engine::Animator> launch = pc->itemShooter->animator;
    ASSERT_TRUE(launch);
    const engine::Vector2 at = ScreenOf(pc->currentPosition->transform()->position() + Vector3{0, 5, 0});
    engine::ScriptedInput script;
    script.Press(at);
    for (int i = 0; i < 12; ++i) script.MoveTo(at);
    script.Release(at);
    ASSERT_TRUE(RunUntil([&] { return launch->transform()->parent() == pc->transform(); }, 30));
    pc->LoadLevel(LevelFromText(kBoard, {0, 1}, 5), false);
    Frames(2);
    EXPECT_FALSE(ZVPool::IsOccupied(launch->gameObject())) << "no rocket is left standing by the launcher";
    EXPECT_FALSE(launch->gameObject()->activeSelf());
}

TEST_F(ControllerLooksTest, TheTutorialsPointersArePiecesOnTheirCellsAndTheLauncher) {
    Load(LevelFromText(kBoard, {0, 1}, 5));
    // The point (-1, -1) stands for the launcher. The result has one entry per point in the same
    // order, with null kept for the empty cell (5, 6), so callers can match entries to points by
    // index.
    const auto objects = pc->GetGridPointObjects({{-1, -1}, {2, 1}, {5, 6}});
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0], pc->shooter->gameObject());
    EXPECT_EQ(objects[1], board->Get(2, 1)->gameObject());
    EXPECT_EQ(objects[2], nullptr) << "an empty cell points at nothing";
    EXPECT_EQ(pc->GetGridPointObject({2, 1}), board->Get(2, 1));
}

TEST_F(ControllerLooksTest, ABigTurnCheersForThreeSecondsAndABiggerOneCheersLouder) {
    auto* good = new engine::GameObject("goodjob1");
    auto* great = new engine::GameObject("goodjob2");
    pc->goodjob1 = good;
    pc->goodjob2 = great;
    // Both cheer objects are assigned before the load because the load is what hides them.
    Load(LevelFromText(kBoard, {0, 1}, 5));
    EXPECT_FALSE(good->activeSelf()) << "hidden at the level's start";
    EXPECT_FALSE(great->activeSelf());
    // 14 and 15 sit on either side of the first limit; 30 is enough for the second cheer.
    pc->AnimationGoodJob(14);
    EXPECT_FALSE(good->activeSelf());
    pc->AnimationGoodJob(15);
    EXPECT_TRUE(good->activeSelf());
    EXPECT_FALSE(great->activeSelf());
    Frames(120);
    pc->AnimationGoodJob(30);
    EXPECT_TRUE(great->activeSelf());
    // The first cheer's three seconds end at frame 180, 60 frames after the second cheer began at
    // 120. This wait reaches frame 298, past that point and two frames short of the second's own
    // end at 300; three more frames reach 301.
    Frames(178);
    EXPECT_TRUE(great->activeSelf()) << "the later cheer keeps its three seconds";
    Frames(3);
    EXPECT_FALSE(good->activeSelf());
    EXPECT_FALSE(great->activeSelf());
}

TEST_F(ControllerLooksTest, ARetryWithARocketStartsWithTheRocketArmedWithoutCancel) {
    auto* cancel = new engine::GameObject("btnCancel");
    pc->btnCancel = cancel;
    // The last attempt ended with the shooter busy.
    pc->shooterState = ShooterState::None;
    // The flag asks for the rocket. The load has to reset the busy state as well, otherwise the
    // controller would not be ready within the 300 frames.
    pc->LoadLevel(LevelFromText(kBoard, {0, 1}, 5), true);
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 300));
    EXPECT_EQ(pc->CurrentItemType(), static_cast<int>(BubbleType::Rocket));
    EXPECT_FALSE(cancel->activeSelf()) << "a given rocket cannot be taken back";
}

}  // namespace
