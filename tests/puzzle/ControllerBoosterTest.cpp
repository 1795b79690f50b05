// The charged boosters and paid items through the real controller: the rocket gauge
// counts popping shots, the bomb gauge dropped bubbles, a fired item is paid from the
// wallet unless it is free, and a charged booster is pushed into the front of the queue.
#include <filesystem>
#include <random>

#include "PuzzleFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ZVPool.h"
#include "puzzle/BubbleItems.h"
#include "puzzle/ComboProgress.h"
#include "puzzle/ScoreInfo.h"
#include "screens/Director.h"
#include "services/InventoryItem.h"
#include "services/Wallet.h"

namespace {

using puzzle_test::LevelFromText;

// Kept at file level because the engine creates the component, so the tests have no pointer to it.
// SetUp clears the list, since it would otherwise carry over between tests.
std::vector<int> tutorialSteps;

// Stands beside the play screen and notes the tutorial steps the puzzle asks for.
class TutorialSteps : public engine::Behaviour {
public:
    void ShowTutorial(int step) { tutorialSteps.push_back(step); }
    // Registering the method under this name lets the engine deliver the message to it by name,
    // without the sender knowing the type.
    static void Reflect(engine::TypeBuilder<TutorialSteps>& t) { t.Message("ShowTutorial", &TutorialSteps::ShowTutorial); }
};
ENGINE_REGISTER(TutorialSteps, engine::Behaviour, "ControllerBoosterTestTutorialSteps")

Zorvane::InventoryItem Booster(const std::string& id, int count) {
    // The id serves as the name as well, and it is the key by which Held looks up the count.
    Zorvane::InventoryItem item;
    item.id = id;
    item.name = id;
    item.count = count;
    item.consumable = true;
    item.hidden = false;
    return item;
}

// The launcher's layout of four slots, both gauges, a wallet holding three of each item.
class ControllerBoosterTest : public puzzle_test::PuzzleTest {
protected:
    // The base fixture goes first, as the controller and play screen used below come from it. The
    // preferences are opened before the wallet is created and loaded.
    void SetUp() override {
        PuzzleTest::SetUp();
        std::random_device seed;
        // Two random numbers in the directory name keep test processes that run at the same time
        // from sharing a store.
        prefsDir = std::filesystem::temp_directory_path() /
                   ("pelloquin-booster-" + std::to_string(seed()) + std::to_string(seed()));
        ASSERT_TRUE(engine::PlayerPrefs::Open(prefsDir.string()));
        engine::PlayerPrefs::DeleteAll();
        Zorvane::Wallet::current(std::make_unique<Zorvane::WalletInstance>(std::make_shared<Zorvane::InventoryCatalogue>(
            std::vector<Zorvane::InventoryItem>{Booster("rainbow", 3), Booster("bomb", 3), Booster("lightning", 3),
                                                Booster("rocket", 3)})));
        Zorvane::Wallet::current()->Load();
        tutorialSteps.clear();

        playSceneHandler->gameObject()->AddComponent<TutorialSteps>();
        engine::Transform* launcher = pc->shooterBoard->transform();
        // The third and fourth slots become children of the launcher, so their positions are local
        // to it. Without them the controller would have no place to show a queue longer than two.
        for (auto [slot, name, x] : {std::tuple{&pc->thirdPosition, "third", -3.0f}, std::tuple{&pc->fourthPosition, "fourth", -4.0f}}) {
            auto* go = new engine::GameObject(name);
            go->transform()->SetParent(launcher, false);
            go->transform()->SetLocalPosition({x, -0.7f, 0});
            *slot = go;
        }
        pc->rocketComboProgress = Gauge("rocketGauge", {4, -2, 0});
        pc->bombComboProgress = Gauge("bombGauge", {-4, -2, 0});
    }
    void TearDown() override {
        // The wallet goes before the store is closed, the reverse of the order in SetUp. The
        // directory is removed last, once nothing has it open.
        Zorvane::Wallet::current(nullptr);
        engine::PlayerPrefs::Close();
        PuzzleTest::TearDown();
        // With an error code, a directory that cannot be removed does not throw out of the
        // teardown.
        std::error_code ignored;
        std::filesystem::remove_all(prefsDir, ignored);
    }

    // The line is a child of the gauge, so its local y shows the fill level wherever the gauge
    // itself stands.
    ComboProgress* Gauge(const std::string& name, engine::Vector3 at) {
        auto* go = new engine::GameObject(name);
        go->transform()->SetPosition(at);
        auto* line = new engine::GameObject(name + "Line");
        line->transform()->SetParent(go->transform(), false);
        auto* gauge = go->AddComponent<ComboProgress>();
        gauge->gaugeLine = line;
        return gauge;
    }
    // Empty means both that the full flag is off and that the line is at its lowest position,
    // -0.8. The comparison is exact, so a line still moving towards the bottom does not count as
    // empty.
    static bool IsEmpty(const ComboProgress* gauge) {
        return !gauge->isFullGauge && gauge->gaugeLine->transform()->localPosition().y == -0.8f;
    }

    // A turn with the launcher's bubble made colour c, aimed at a cell.
    bool ShootColor(int c, Point at) {
        // An empty launcher gives false, which fails the caller's assertion instead of following a
        // null reference.
        if (!pc->shooter) return false;
        // The launcher's data is replaced by a bubble of kind 0 in the wanted colour, so the
        // result of a shot does not depend on which colour was dealt.
        pc->shooter->SetData(std::make_shared<Data::Bubble>(Data::Bubble{0, 0, c, 0}), BubbleState::Stay);
        return Shoot(CellPosition(at.x, at.y));
    }
    int Held(const std::string& id) const { return Zorvane::Wallet::GetItemCount(id); }
    // An empty slot gives -1, which matches no kind the tests compare with.
    static int Kind(const engine::Ref<BubbleHandler>& piece) { return piece ? piece->Kind() : -1; }

    std::filesystem::path prefsDir;
};

// Five pairs hang from the top row; the top row holds groups of three, three, three and two.
const char* kPairs = R"(
Y Y Y P P P O O O P P
 R R G G B B R R G G
)";

// These match the letters of the level texts, so a shot's colour can be written the same way as
// the board.
constexpr int R = 0, G = 1, B = 2, Y = 3, P = 4, O = 5;

// The combo starts at -1, so the first popping shot makes it 0 and the seventh makes it 6, the
// value at which the rocket is charged.
TEST_F(ControllerBoosterTest, SevenPoppingShotsInARowChargeAFreeRocketThatAMissDoesNotTakeAway) {
    Load(LevelFromText(kPairs, {}, 20, {0, 1, 2, 3, 4, 5}));
    pc->isUnlockRocket = true;
    int charged = 0;
    pc->onBoosterRocket.Add([&] { ++charged; });
    // The five pairs from below, then the top row's yellow and purple threes.
    const std::pair<int, Point> shots[] = {{R, {1, 2}}, {G, {3, 2}}, {B, {5, 2}}, {R, {7, 2}},
                                           {G, {9, 2}}, {Y, {1, 1}}, {P, {4, 1}}};
    for (std::size_t i = 0; i < std::size(shots); ++i) {
        // The score is compared around each shot to prove that it popped something. Otherwise a
        // wrong target would show up only as a combo that is off.
        const int scoreBefore = pc->scoreInfo->score;
        ASSERT_TRUE(ShootColor(shots[i].first, shots[i].second)) << "shot " << i;
        ASSERT_GT(pc->scoreInfo->score, scoreBefore) << "shot " << i << " pops";
        EXPECT_EQ(pc->scoreInfo->boosterPopCombo, static_cast<int>(i)) << "shot " << i;
        if (i == 0) {
            EXPECT_EQ(tutorialSteps, std::vector<int>{3}) << "the first counted shot shows the rocket's hint";
        }
        EXPECT_EQ(pc->hasRocketBubble, i == 6) << "shot " << i;
    }
    // The hint is asked for once over the whole run of seven, not once for each popping shot.
    EXPECT_EQ(std::count(tutorialSteps.begin(), tutorialSteps.end(), 3), 1);
    EXPECT_EQ(charged, 1);
    EXPECT_TRUE(pc->rocketComboProgress->isFullGauge);

    // Red beside the orange three pops nothing.
    const int scoreBefore = pc->scoreInfo->score;
    ASSERT_TRUE(ShootColor(R, {7, 1}));
    ASSERT_EQ(pc->scoreInfo->score, scoreBefore);
    EXPECT_TRUE(pc->hasRocketBubble) << "a held free rocket is kept";
    EXPECT_TRUE(pc->rocketComboProgress->isFullGauge);
    EXPECT_EQ(pc->scoreInfo->boosterPopCombo, 6);
    EXPECT_EQ(charged, 1);
}

TEST_F(ControllerBoosterTest, AShotThatPopsNothingEmptiesTheRocketGaugeUnlessAFreeRocketIsHeld) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "free rocket held" : "no free rocket");
        Load(LevelFromText(kPairs, {}, 20, {0, 1, 2, 3, 4, 5}));
        pc->isUnlockRocket = true;
        // The held case sets the flag, the combo and the gauge by hand to the state that seven
        // popping shots leave. The other case earns a part-filled gauge with two real shots, which
        // bring the combo to 1.
        if (held) {
            pc->hasRocketBubble = true;
            pc->scoreInfo->boosterPopCombo = 6;
            pc->rocketComboProgress->SetGauge(7, 7);
        } else {
            ASSERT_TRUE(ShootColor(R, {1, 2}));
            ASSERT_TRUE(ShootColor(G, {3, 2}));
            ASSERT_EQ(pc->scoreInfo->boosterPopCombo, 1);
            // The gauge line needs some frames to leave its lowest position, and only then does
            // finding it empty later prove anything.
            Frames(20);
            ASSERT_FALSE(IsEmpty(pc->rocketComboProgress.get()));
        }
        const int scoreBefore = pc->scoreInfo->score;
        ASSERT_TRUE(ShootColor(Y, {7, 2}));  // under the red pair
        ASSERT_EQ(pc->scoreInfo->score, scoreBefore);
        EXPECT_EQ(pc->hasRocketBubble, held);
        // A reset goes to -1 and not 0, because 0 already stands for one popping shot.
        EXPECT_EQ(pc->scoreInfo->boosterPopCombo, held ? 6 : -1);
        EXPECT_EQ(IsEmpty(pc->rocketComboProgress.get()), !held);
    }
}

TEST_F(ControllerBoosterTest, ARainbowIsFreeOnItsUnlockLevelAndCostsOneElsewhere) {
    struct Case {
        const char* name;
        int levelNumber;  // 0-based
        int spent;
    };
    // The unlock level counts from 1 while levelNumber counts from 0, so the unlock level itself
    // has the number unlock - 1.
    const int unlock = Director::unlockRainbowItem;
    std::vector<std::string> used;
    // A plus sign marks an item that came from the queue. The listener is added once and still
    // hears the shot after the second Load, so the list is cleared for each case.
    pc->onUseItem.Add([&](std::string name, bool fromQueue) { used.push_back(name + (fromQueue ? "+" : "")); });
    for (const Case& c : {Case{"unlock level", unlock - 1, 0}, Case{"the level after", unlock, 1}}) {
        SCOPED_TRACE(c.name);
        auto level = LevelFromText(kPairs, {}, 5, {0, 1, 2, 3, 4, 5});
        level->levelNumber = c.levelNumber;
        Load(level);
        // The wallet is not refilled between the cases, so the cost is measured from the count
        // held just before the shot.
        const int before = Held("rainbow");
        used.clear();
        pc->BallRainbow(true);
        Frames(20);
        ASSERT_TRUE(Shoot(CellPosition(1, 2)));
        EXPECT_EQ(used, std::vector<std::string>{"Rainbow"});
        EXPECT_EQ(Held("rainbow"), before - c.spent);
        EXPECT_EQ(Held("bomb"), 3) << "only the item fired is paid";
    }
}

TEST_F(ControllerBoosterTest, AFiredFreeBombEmptiesTheBombGaugeAndResetsTheDropCountWhileABoughtOneIsPaid) {
    for (const bool free : {true, false}) {
        SCOPED_TRACE(free ? "free bomb" : "bought bomb");
        Load(LevelFromText(kPairs, {}, 5, {0, 1, 2, 3, 4, 5}));
        pc->isUnlockBomb = true;
        // The free bomb starts from a full count of 20 and must bring it to 0. The bought one
        // starts from 7, a part-filled count that it must leave alone.
        pc->scoreInfo->dropCount = free ? 20 : 7;
        pc->hasBombBubble = free;
        if (free) pc->bombComboProgress->SetGauge(20, 20);
        // The argument is true for the bought bomb. The free case runs first and leaves the wallet
        // at 3, so the bought one brings it to 2.
        pc->BallBomb(!free);
        Frames(20);
        ASSERT_TRUE(Shoot(CellPosition(9, 2)));  // the rings reach nothing that would fall
        EXPECT_FALSE(pc->hasBombBubble);
        EXPECT_EQ(pc->scoreInfo->dropCount, free ? 0 : 7);
        EXPECT_FALSE(pc->bombComboProgress->isFullGauge);
        EXPECT_EQ(Held("bomb"), free ? 3 : 2);
    }
}

TEST_F(ControllerBoosterTest, TheTwentiethCountedDropFliesToTheGaugeAndChargesAFreeBomb) {
    Load(LevelFromText(kPairs, {}, 5, {0, 1, 2, 3, 4, 5}));
    pc->isUnlockBomb = true;
    int charged = 0, resets = 0;
    pc->onBoosterBomb.Add([&] { ++charged; });
    pc->onItemReset.Add([&] { ++resets; });
    BubbleHandler* dropped = board->Get(0, 1);
    ASSERT_TRUE(dropped);
    for (const int count : {19, 20}) {
        // The count is set by hand and the coroutine started directly, which tests the limit
        // without dropping twenty bubbles. At 19 a piece flies but charges nothing, and at 20 the
        // bomb is ready.
        pc->scoreInfo->dropCount = count;
        pc->StartCoroutine(pc->CoChargeBooster(dropped));
        Frames(1);
        EXPECT_TRUE(board->Get(0, 1)) << "the dropped piece itself is left alone";
        Frames(20);
        EXPECT_EQ(pc->hasBombBubble, count == 20);
    }
    EXPECT_EQ(charged, 1);
    // The reset event fires once over both runs, so a drop that does not complete the charge must
    // not raise it.
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(pc->bombComboProgress->isFullGauge);
    // The pool is searched for bubbles in use that are still children of the controller, where a
    // copy that was never returned would remain.
    for (engine::GameObject* g : ZVPool::GetUsingItems("Bubble"))
        EXPECT_NE(g->transform()->parent(), pc->transform()) << "the flying copies went back to the pool";
}

TEST_F(ControllerBoosterTest, ChargedBoostersPushTheQueueBackAndItMovesUpAgainShotByShot) {
    Load(LevelFromText(kPairs, {R, G}, 20, {0, 1, 2, 3, 4, 5}));
    const auto rocket = static_cast<int>(BubbleType::Rocket), bomb = static_cast<int>(BubbleType::Bomb);
    // Only x and y are compared, so a piece may sit at another depth than its slot and still count
    // as being in it.
    const auto at = [](const engine::Ref<BubbleHandler>& piece, const engine::Ref<engine::GameObject>& slot) {
        const engine::Vector3 a = piece->transform()->position(), b = slot->transform()->position();
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
    };
    ASSERT_EQ(Kind(pc->shooter), 0);
    ASSERT_EQ(pc->shooter->ColorCodeOf(), R);
    ASSERT_EQ(pc->nextShooter->ColorCodeOf(), G);

    // In slot order the queue goes from red, green, empty, empty to rocket, red, empty, green. The
    // old second bubble goes to the fourth slot, not the third.
    pc->SetRocketShooter();
    EXPECT_EQ(pc->ballChangeState, BallChangeState::Change);
    // The pieces travel to their slots over several frames. The queue is checked once the state is
    // back at None, when the move is complete.
    ASSERT_TRUE(RunUntil([this] { return pc->ballChangeState == BallChangeState::None; }, 60));
    EXPECT_EQ(Kind(pc->shooter), rocket);
    EXPECT_EQ(pc->nextShooter->ColorCodeOf(), R);
    EXPECT_FALSE(pc->thirdShooter) << "the third slot fills only while the fourth is filled";
    ASSERT_TRUE(pc->fourthShooter);
    EXPECT_EQ(pc->fourthShooter->ColorCodeOf(), G);
    EXPECT_TRUE(at(pc->shooter, pc->currentPosition));
    EXPECT_TRUE(at(pc->nextShooter, pc->nextPosition));
    EXPECT_TRUE(at(pc->fourthShooter, pc->fourthPosition));
    EXPECT_EQ(std::count(tutorialSteps.begin(), tutorialSteps.end(), 4), 1);

    // The first argument chooses the booster: false pushes a bomb and true a rocket. The queue is
    // now bomb, rocket, red, green, with all four slots filled.
    pc->StartCoroutine(pc->CoCreateComboShooter(false, true));
    ASSERT_TRUE(RunUntil([this] { return pc->ballChangeState == BallChangeState::None; }, 60));
    EXPECT_EQ(Kind(pc->shooter), bomb);
    EXPECT_EQ(Kind(pc->nextShooter), rocket);
    ASSERT_TRUE(pc->thirdShooter);
    EXPECT_EQ(pc->thirdShooter->ColorCodeOf(), R);
    EXPECT_EQ(pc->fourthShooter->ColorCodeOf(), G);
    EXPECT_TRUE(at(pc->thirdShooter, pc->thirdPosition));

    // A fifth bubble does not fit: the push overwrites the third slot.
    pc->StartCoroutine(pc->CoCreateComboShooter(true, true));
    ASSERT_TRUE(RunUntil([this] { return pc->ballChangeState == BallChangeState::None; }, 60));
    EXPECT_EQ(Kind(pc->shooter), rocket);
    EXPECT_EQ(Kind(pc->nextShooter), bomb);
    // The red that was in the third slot is lost, while the green in the fourth stays. The queue
    // reads rocket, bomb, rocket, green.
    EXPECT_EQ(Kind(pc->thirdShooter), rocket);
    EXPECT_EQ(pc->fourthShooter->ColorCodeOf(), G);

    // A swap turns the whole queue: third to second, fourth to third, launcher last.
    pc->BallChange();
    ASSERT_TRUE(RunUntil([this] { return pc->ballChangeState == BallChangeState::None; }, 60));
    // After the swap the order is bomb, rocket, green, rocket, with the former launcher bubble in
    // the last slot.
    EXPECT_EQ(Kind(pc->shooter), bomb);
    EXPECT_EQ(Kind(pc->nextShooter), rocket);
    EXPECT_EQ(pc->thirdShooter->ColorCodeOf(), G);
    EXPECT_EQ(Kind(pc->fourthShooter), rocket);
    EXPECT_TRUE(at(pc->shooter, pc->currentPosition));
    EXPECT_TRUE(at(pc->nextShooter, pc->nextPosition));
    EXPECT_TRUE(at(pc->thirdShooter, pc->thirdPosition));
    EXPECT_TRUE(at(pc->fourthShooter, pc->fourthPosition));

    // Each shot moves the queue up: the third slot first, then the fourth.
    std::vector<std::string> used;
    pc->onUseItem.Add([&](std::string name, bool fromQueue) { used.push_back(name + (fromQueue ? "+" : "")); });
    ASSERT_TRUE(Shoot(CellPosition(9, 2)));
    EXPECT_EQ(used, std::vector<std::string>{"Bomb+"}) << "a booster from the queue is no bought item";
    // The bomb has left, the rocket moves to the launcher and the green from the third slot
    // follows it. The fourth slot keeps its rocket, so the gap is in the third.
    EXPECT_EQ(Kind(pc->shooter), rocket);
    EXPECT_EQ(pc->nextShooter->ColorCodeOf(), G);
    EXPECT_FALSE(pc->thirdShooter);
    EXPECT_EQ(Kind(pc->fourthShooter), rocket);
    EXPECT_TRUE(at(pc->nextShooter, pc->nextPosition));
    // The queued bomb was charged and not bought, so firing it takes nothing from the wallet.
    EXPECT_EQ(Held("bomb"), 3);
}

TEST_F(ControllerBoosterTest, ASecondChargedRocketGoesToTheWallet) {
    Load(LevelFromText(kPairs, {}, 20, {0, 1, 2, 3, 4, 5}));
    pc->SetRocketShooter();
    ASSERT_TRUE(RunUntil([this] { return pc->ballChangeState == BallChangeState::None; }, 60));
    // The pointer is kept because a second rocket in the launcher would have the same kind, and
    // only identity shows that the piece was not replaced.
    BubbleHandler* launcher = pc->shooter.get();
    pc->SetRocketShooter();
    // No queue change is expected, so there is no state to wait for. A fixed half second gives an
    // unwanted push time to show.
    Frames(30);
    EXPECT_EQ(Held("rocket"), 4);
    EXPECT_EQ(pc->shooter.get(), launcher) << "the queue is not pushed again";
    EXPECT_FALSE(pc->thirdShooter);
}

}  // namespace
