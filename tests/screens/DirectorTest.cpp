// The start-up director on the real main scene file "Play": what it sets up when the
// file is created, what its first frame does, and its watch on the first coin spends.
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "data/DataContainer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/SceneFiles.h"
#include "engine/time/Time.h"
#include "framework/Scene.h"
#include "framework/ZVPool.h"
#include "framework/ZVSoundHelper.h"
#include "screens/Director.h"
#include "services/AdManager.h"
#include "services/Coffery.h"
#include "services/Context.h"
#include "services/GameServicesClient.h"
#include "services/InventoryItem.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "services/PlatformContext.h"
#include "services/ServiceSettings.h"
#include "services/Wallet.h"
#include "support/EngineFixture.h"
#include "ui/TextMeshEx.h"

using namespace engine;

namespace {

// Records the parameter of each scene entry on the object it sits on.
class EntryProbe : public Behaviour {
public:
    static inline std::vector<std::string> entries;
    void OnEnterScene(const Value& p) { entries.push_back(gameObject()->name() + " " + p.ToString()); }
    static void Reflect(TypeBuilder<EntryProbe>& t) { t.Message("OnEnterScene", &EntryProbe::OnEnterScene); }
};

}  // namespace

namespace {

using screens_test::RecordingBackend;

}  // namespace

ENGINE_REGISTER(EntryProbe, engine::Behaviour, "DirectorTestEntryProbe")

namespace {

class DirectorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        Zorvane::Store::Coffery::Reset();
        KELTALight::SetSender([this](const std::string& q) { lightEvents.push_back(q); });
        KELTAHelper::SetSender([this](const std::string& q) { events.push_back(q); });
        EntryProbe::entries.clear();
        Root::SetPostfix("MASTER");
        Root::Reload();
    }
    void TearDown() override {
        KELTALight::SetSender(nullptr);
        KELTAHelper::SetSender(nullptr);
        EngineTest::TearDown();
    }

    // Loads "Play" with the probes in place before the director's first frame; the
    // module object brings the ads facade.
    void LoadPlay() {
        ASSERT_TRUE(SceneFiles::Load("Play"));
        for (const char* scene : {"PlayScene", "LevelScene"})
            if (GameObject* g = Find(scene)) g->AddComponent<EntryProbe>();
        ads = Zorvane::Context::AdManager.get();
        ASSERT_NE(ads, nullptr);
    }

    GameObject* Find(const std::string& name) {
        for (auto* g : world().AllObjects(true))
            if (g->name() == name && !g->IsDestroying()) return g;
        return nullptr;
    }

    static bool Sent(const std::vector<std::string>& list, const std::string& part) {
        for (const auto& q : list)
            if (q.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lightEvents, events;
    AdManager* ads = nullptr;
};

TEST_F(DirectorTest, CreationSetsTheDataSetScreenManagerFrameRateAndLevelNumbers) {
    Director::unlockRainbowItem = Director::unlockBombItem = Director::unlockRocketItem = 0;
    Time::SetTargetFrameRate(30);
    Input::SetMultiTouchEnabled(true);
    Root::SetPostfix("");
    Scene::TransitionName("Fade");

    LoadPlay();

    EXPECT_EQ(Root::GetPostfix(), "MASTER");
    EXPECT_EQ(KELTAHelper::Prefix(), ".MASTER");
    EXPECT_EQ(Scene::TransitionName(), "Delay");
    EXPECT_FLOAT_EQ(Scene::SceneChangeTime(), 0.6f);
    EXPECT_TRUE(Scene::EnableAndroidEscapeEvent());
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_FALSE(Input::multiTouchEnabled());
    EXPECT_EQ(Director::unlockRainbowItem, 14);
    EXPECT_EQ(Director::unlockBombItem, 7);
    EXPECT_EQ(Director::unlockRocketItem, 11);
    EXPECT_EQ(Director::unlockLightningItem, 19);
    ASSERT_NE(Director::textMeshEx, nullptr);
    EXPECT_EQ(Director::textMeshEx->gameObject(), Find("Director"));

    auto root = Root::Data();
    ASSERT_GE(root->packages.size(), 2u);
    int running = 0;
    for (std::size_t p = 0; p < root->packages.size(); ++p) {
        EXPECT_EQ(root->packages[p]->index, static_cast<int>(p));
        for (auto& level : root->packages[p]->levels) EXPECT_EQ(level->levelNumber, running++);
    }
}

TEST_F(DirectorTest, FreshInstallUnlocksTheFirstLevelAndStartsInItWithoutTheMap) {
    LoadPlay();
    Frames(1);
    auto root = Root::Data();
    EXPECT_TRUE(root->userdata->record().isFirstPlay);
    EXPECT_EQ(root->currentPackage, root->packages[0]);
    EXPECT_EQ(root->currentLevel, root->packages[0]->levels[0]);
    EXPECT_TRUE(Sent(lightEvents, "&e=LoadCompleteTime&v1=0.016666668&v2=OUT"))
        << "the loading screen's event closed with OUT, the time in the same form";
    EXPECT_TRUE(ads->Running());
    EXPECT_TRUE(ads->useVideo && ads->useInterstitial && !ads->useBanner) << "videos and interstitials";
    EXPECT_NEAR(ads->TimeOfEndSkip(), engine::Time::realtimeSinceStartup() + 180, 0.1)
        << "no interstitial in the first three minutes of the first run";

    Frames(40);
    ASSERT_NE(Scene::CurrentScene(), nullptr);
    EXPECT_EQ(Scene::CurrentScene()->name(), "PlayScene");
    ASSERT_EQ(EntryProbe::entries.size(), 1u);
    EXPECT_EQ(EntryProbe::entries[0], "PlayScene " + Value(ValueMap{{"isEdit", false}, {"addMoveCount", 0}}).ToString());

    // What was saved survives a fresh read of the store.
    Root::Reload();
    auto reread = Root::Data();
    EXPECT_FALSE(reread->packages[0]->record().locked);
    EXPECT_FALSE(reread->packages[0]->levels[0]->record().locked);
    EXPECT_TRUE(reread->packages[0]->levels[1]->record().locked);
    EXPECT_TRUE(reread->userdata->record().isFirstPlay);
}

TEST_F(DirectorTest, ClearedFirstLevelOpensTheLevelMapWithTheMainMusic) {
    screens_test::MarkFirstLevelCleared();

    LoadPlay();
    Frames(41);

    ASSERT_NE(Scene::CurrentScene(), nullptr);
    EXPECT_EQ(Scene::CurrentScene()->name(), "LevelScene");
    ASSERT_EQ(EntryProbe::entries.size(), 1u);
    EXPECT_EQ(EntryProbe::entries[0], "LevelScene [false,false]");
    EXPECT_TRUE(ZVSoundHelper::IsPlaying("bg_maintheme"));
    // The director sets no level on this path; the map takes the last one open.
    EXPECT_EQ(Root::Data()->currentLevel, Root::Data()->packages[0]->levels[0]);
}

TEST_F(DirectorTest, PayerGetsNoAds) {
    Zorvane::Store::Coffery::IsRich(true);
    LoadPlay();
    Frames(1);
    EXPECT_FALSE(ads->Running());
}

// The start-up keys the game-services client by the app id of this machine's settings
// and announces it to the server they name.
TEST_F(DirectorTest, CreationStartsTheGameServicesClientAtTheServerOfTheSettings) {
    auto& settings = Zorvane::ServiceSettings::Get();
    settings.appId = "com.example.pelloquin";
    settings.gameServicesHost = "127.0.0.1:1";
    LoadPlay();
    EXPECT_TRUE(GameServicesClient::IsStarted());
    EXPECT_EQ(GameServicesClient::ServerURL(), "http://127.0.0.1:1/");
    Zorvane::ServiceSettings::Reload();
    GameServicesClient::Reset();
}

TEST_F(DirectorTest, FirstRunTimeIsStoredOnlyOnTheFirstRun) {
    LoadPlay();
    Frames(1);
    const std::string stored = PlayerPrefs::GetString(Director::kFirstRunTimeKey);
    EXPECT_TRUE(PlatformContext::ParseDateTime(stored).has_value()) << stored;
}

TEST_F(DirectorTest, LaterRunKeepsTheStoredFirstRunTime) {
    PlayerPrefs::SetString(PlatformContext::kLastPlayedKey, "01/02/2026 10:00:00");
    PlayerPrefs::SetString(Director::kFirstRunTimeKey, "01/01/2026 09:00:00");
    LoadPlay();
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetString(Director::kFirstRunTimeKey), "01/01/2026 09:00:00");
    EXPECT_EQ(ads->TimeOfEndSkip(), 0) << "no skip window after the first run";
}

TEST_F(DirectorTest, PoolIsWarmedWithFiveMoreBubblesEachFrameForSixFrames) {
    // The level map opens (first level cleared), so no board takes bubbles meanwhile.
    screens_test::MarkFirstLevelCleared();
    LoadPlay();
    for (int frame = 1; frame <= 7; ++frame) {
        Frames(1);
        const int expected = 5 * std::min(frame, 6);
        int idle = 0;
        for (auto* g : world().AllObjects(true))
            if (g->name().rfind("Bubble_", 0) == 0 && !g->IsDestroying() && !ZVPool::IsOccupied(g)) ++idle;
        EXPECT_EQ(idle, expected) << "after frame " << frame;
    }
}

TEST_F(DirectorTest, UnlockLevelsFollowTheDataSet) {
    struct Row {
        const char* postfix;
        int rainbow, bomb, rocket, lightning;
    };
    const Row rows[] = {{"D", 12, 2, 6, 19}, {"B", 12, 2, 6, 19}, {"C", 12, 14, 21, 19}, {"MASTER", 14, 7, 11, 19},
                        {"X", 14, 7, 11, 19}};
    for (const Row& row : rows) {
        Root::SetPostfix(row.postfix);
        Director::SetUnlockItem();
        EXPECT_EQ(Director::unlockRainbowItem, row.rainbow) << row.postfix;
        EXPECT_EQ(Director::unlockBombItem, row.bomb) << row.postfix;
        EXPECT_EQ(Director::unlockRocketItem, row.rocket) << row.postfix;
        EXPECT_EQ(Director::unlockLightningItem, row.lightning) << row.postfix;
    }
    Root::SetPostfix("MASTER");
}

TEST_F(DirectorTest, FirstCoinSpendsAreReportedOnce) {
    struct Step {
        const char* id;
        int countAfter, delta;
        bool useCoin, coinPoor;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"150 to 120, then below 100", {{"coin", 120, -30, true, false}, {"coin", 90, -30, false, true}, {"coin", 60, -30, false, false}}},
        {"150 to 90 at once", {{"coin", 90, -60, true, true}}},
        {"gains and other items", {{"coin", 50, 10, false, false}, {"rocket", 0, -1, false, false}}},
    };
    LoadPlay();
    Frames(1);
    Director* director = Director::Instance();
    for (const Case& c : cases) {
        auto& user = Root::Data()->userdata->record();
        user.isFirstUseCoin = user.isFirstCoinPoor = true;
        for (const Step& s : c.steps) {
            events.clear();
            Zorvane::InventoryItem item;
            item.id = s.id;
            item.count = s.countAfter;
            director->OnChangedItem(item, s.delta);
            EXPECT_EQ(Sent(events, "FirstUseCoin"), s.useCoin) << c.name << " -> " << s.countAfter;
            EXPECT_EQ(Sent(events, "FirstCoinPoor"), s.coinPoor) << c.name << " -> " << s.countAfter;
        }
    }
    events.clear();
    auto& user = Root::Data()->userdata->record();
    user.isFirstUseCoin = true;
    Root::Data()->currentLevel = Root::Data()->packages[0]->levels[2];
    Zorvane::InventoryItem coin;
    coin.id = "coin";
    coin.count = 140;
    director->OnChangedItem(coin, -10);
    EXPECT_TRUE(Sent(events, "Level_3")) << "named by the level being played";
}

TEST_F(DirectorTest, ADestroyedDirectorNoLongerWatchesTheWallet) {
    LoadPlay();
    Frames(1);
    ASSERT_FALSE(Zorvane::Wallet::itemChangedCallback.empty());
    Destroy(Find("Director"));
    // The entered play screen watches the wallet too; it lets go when destroyed.
    Destroy(Find("PlayScene"));
    Frames(1);
    EXPECT_TRUE(Zorvane::Wallet::itemChangedCallback.empty());
}

TEST_F(DirectorTest, LastLevelNumberIsTheLastUnlockedLevelOfTheLastUnlockedPackage) {
    auto root = Root::Data();
    Director::InitLevelNumber();
    EXPECT_EQ(Director::GetLastLevelNumber(), 0);
    auto first = root->packages[0];
    first->record().locked = false;
    EXPECT_EQ(Director::GetLastLevelNumber(), 0) << "no level of it unlocked";
    first->levels[0]->record().locked = false;
    first->levels[3]->record().locked = false;
    EXPECT_EQ(Director::GetLastLevelNumber(), 4);
    root->packages[1]->record().locked = false;
    root->packages[1]->levels[1]->record().locked = false;
    EXPECT_EQ(Director::GetLastLevelNumber(), root->packages[1]->levels[1]->levelNumber + 1);
}

TEST_F(DirectorTest, BusyClipsAreCappedFromTheFirstFrame) {
    std::vector<std::string> started;
    Audio::SetBackend(std::make_unique<RecordingBackend>(&started));
    LoadPlay();
    Frames(1);
    struct Row {
        const char* clip;
        int voices;
    };
    for (const Row row : {Row{"bubble_pop1", 5}, Row{"bubble_fall", 3}, Row{"clear_bubbles4", 2}, Row{"reward_get", 1},
                          Row{"bubble_waterbomb", 8}}) {
        started.clear();
        for (int i = 0; i < 10; ++i) ZVSoundHelper::Play(row.clip);
        EXPECT_EQ(static_cast<int>(started.size()), row.voices) << row.clip;
        ZVSoundHelper::Stop(row.clip);
    }
    Audio::Reset();
}

TEST_F(DirectorTest, DataWithoutAFirstLevelLogsAndOpensNoScreen) {
    Root::Data()->packages.clear();
    LogCapture log;
    LoadPlay();
    Frames(41);
    EXPECT_EQ(Scene::CurrentScene(), nullptr);
    EXPECT_GE(log.Count(LogType::Error), 1);
}

TEST_F(DirectorTest, VersionScoreReadsThreeNumberedParts) {
    const std::pair<const char*, int> rows[] = {{"1.2.3", 10203}, {"2.10.7.1", 21007}, {"1.2", -1}, {"1.x.3", -1}, {"", -1}};
    for (const auto& [text, score] : rows) EXPECT_EQ(Director::GetVersionScore(text), score) << text;
}

TEST_F(DirectorTest, EscapedUrlWritesBlanksAsPercentTwenty) {
    EXPECT_EQ(Director::EscapeURL("a b+c"), "a%20b%2bc");
}

}  // namespace
