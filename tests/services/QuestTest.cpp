// Quests keep their state under "ZV_QUEST_" + id across a restart; the manager
// grants a reward once and announces achieved quests one at a time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/InventoryItem.h"
#include "services/QuestManager.h"
#include "services/Wallet.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PlayerPrefs;
using Zorvane::Quest::QuestManager;
using Zorvane::Quest::STATE;

// Lives for the whole run, not for one test, so SetUp clears it; the tests compare its full
// contents and would otherwise see the calls of an earlier test.
std::vector<std::string> events;

// A quest whose id and achieved flag are plain fields, so a test can shape it before it is
// activated. Its reward is 30 coins, which is why the coin checks below expect 0 or 30.
class TestQuest : public Zorvane::Quest::Quest {
public:
    std::string id = "q";
    bool achieved = false;
    int GroupIndex() const override { return 0; }
    int Index() const override { return 0; }
    std::string Title() const override { return "Pop 100"; }
    std::string Description() const override { return "Pop 100 bubbles"; }
    std::string RewardItemName() const override { return "coin"; }
    int RewardCount() const override { return 30; }
    std::string ID() const override { return id; }
    bool IsAchieved() const override { return achieved; }
    void BeginTracking() override { events.push_back("begin " + id); }
    void EndTracking() override { events.push_back("end " + id); }
    static void Reflect(engine::TypeBuilder<TestQuest>&) {}
};
ENGINE_REGISTER(TestQuest, Zorvane::Quest::Quest, "QuestTestQuest")

class QuestTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Close();
        events.clear();
        Zorvane::InventoryItem coin;
        coin.id = "coin";
        coin.consumable = true;
        auto wallet = std::make_unique<Zorvane::WalletInstance>(
            std::make_shared<Zorvane::InventoryCatalogue>(std::vector<Zorvane::InventoryItem>{coin}));
        // Rewards go through the static Wallet calls, which drop a grant when no wallet is
        // current. The wallet is therefore loaded and installed before the manager exists.
        wallet->Load();
        Zorvane::Wallet::current(std::move(wallet));
        new engine::GameObject("QuestManager");
        engine::GameObject::Find("QuestManager")->AddComponent<QuestManager>();
    }
    void TearDown() override {
        // The handlers capture locals of the test body by reference, and those are gone by now.
        // Clearing the static handler first keeps the engine's teardown from running into them.
        QuestManager::OnAchievedQuest = nullptr;
        Zorvane::Wallet::current(nullptr);
        PlayerPrefs::Close();
        EngineTest::TearDown();
    }
    // A quest on an object of its own, activated once its id is set.
    TestQuest* MakeQuest(const std::string& id, bool achieved = false) {
        auto* g = new engine::GameObject("quest " + id);
        // Adding the component to an active object would start the quest with id "q" and achieved
        // false, so the object sleeps until both fields are set.
        g->SetActive(false);
        auto* q = g->AddComponent<TestQuest>();
        q->id = id;
        q->achieved = achieved;
        g->SetActive(true);
        return q;
    }
};

TEST_F(QuestTest, ARewardedQuestGrantsOnceAndItsStateOnlyRises) {
    TestQuest* q = MakeQuest("pop100");
    EXPECT_EQ(events, std::vector<std::string>{"begin pop100"});
    EXPECT_EQ(QuestManager::GetQuestWithID("pop100"), q);
    int heard = 0;
    q->OnChangeState.Add([&](Zorvane::Quest::Quest*, STATE) { ++heard; });

    q->State(STATE::REWARDED);
    EXPECT_EQ(PlayerPrefs::GetInt("ZV_QUEST_pop100"), 2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), 30);
    // Going back from REWARDED to ACHIEVED is ignored, and the second REWARDED is no change. A
    // state that could fall would grant again here and leave 60 coins.
    q->State(STATE::ACHIEVED);
    q->State(STATE::REWARDED);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), 30);
    EXPECT_EQ(QuestManager::RewardedCount(), 1);
}

TEST_F(QuestTest, AQuestAchievedBeforeActivationStartsAchievedWithoutAnnouncementOrTracking) {
    int announced = 0;
    QuestManager::OnAchievedQuest = [&](Zorvane::Quest::Quest*) -> engine::Routine {
        ++announced;
        co_return;
    };
    MakeQuest("early", true);
    EXPECT_EQ(PlayerPrefs::GetInt("ZV_QUEST_early"), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(QuestManager::AchievedCount(), 1);
    // Three frames give a queued announcement time to begin, so the 0 below does not just mean
    // "not yet".
    Frames(3);
    EXPECT_EQ(announced, 0);
}

TEST_F(QuestTest, QuestsAchievedInOneFrameAreAnnouncedOneAfterAnother) {
    std::vector<std::string> shown;
    QuestManager::OnAchievedQuest = [&](Zorvane::Quest::Quest* q) -> engine::Routine {
        shown.push_back("show " + q->ID());
        // The banner stays up for a second, long enough for b to be achieved while a is still
        // shown.
        co_yield engine::WaitForSeconds{1};
        shown.push_back("hide " + q->ID());
    };
    TestQuest* a = MakeQuest("a");
    TestQuest* b = MakeQuest("b");
    a->State(STATE::ACHIEVED);
    b->State(STATE::ACHIEVED);
    // The first announcement starts inside the State call, before any frame has run; b has to wait
    // until the routine for a ends.
    EXPECT_EQ(shown, std::vector<std::string>{"show a"});
    // The frames have to cover both one-second waits, because they run in sequence.
    Frames(150);
    EXPECT_EQ(shown, (std::vector<std::string>{"show a", "hide a", "show b", "hide b"}));
    EXPECT_EQ(events, (std::vector<std::string>{"begin a", "begin b", "end a", "end b"}));
    EXPECT_FALSE(QuestManager::Instance()->isDisplayingBanner);
}

TEST_F(QuestTest, AnUnregisteredQuestIsHeardAgainWhenItRegistersOnceMore) {
    TestQuest* q = MakeQuest("again");
    QuestManager::Unregister(q);
    q->State(STATE::REWARDED);
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), 0) << "not heard while unregistered";
    EXPECT_EQ(QuestManager::Quests().size(), 1u) << "it stays listed";

    // A second quest is needed: the first is already REWARDED, and as a state only rises it could
    // raise no further change.
    TestQuest* r = MakeQuest("later");
    QuestManager::Unregister(r);
    QuestManager::Register(r);
    r->State(STATE::REWARDED);
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), 30);
    // Two quests and not three, since registering a quest that is still listed adds no second
    // entry.
    EXPECT_EQ(QuestManager::Quests().size(), 2u);
}

TEST_F(QuestTest, StatesSurviveARestart) {
    const std::string dir = std::filesystem::temp_directory_path() / ("quest-" + std::to_string(getpid()));
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    MakeQuest("kept")->State(STATE::ACHIEVED);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // The new object has achieved false, so its ACHIEVED state can come only from the reopened
    // store.
    TestQuest* again = MakeQuest("kept");
    EXPECT_EQ(again->State(), STATE::ACHIEVED);
    EXPECT_EQ(std::count(events.begin(), events.end(), "begin kept"), 1) << "an achieved quest does not track again";
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(QuestTest, ResetQuestReplacesTheHolder) {
    QuestManager* m = QuestManager::Instance();
    m->ResetQuest();
    engine::GameObject* first = m->questObj.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Quest");
    EXPECT_EQ(first->transform()->parent(), m->transform());
    m->ResetQuest();
    Frames(1);
    // The old holder may be destroyed by now, so its pointer is only compared and not followed.
    EXPECT_NE(m->questObj.get(), first);
}

}  // namespace
