// The platform layer's start-up and its small questions: the module object, the
// consent flag, broadcasts, alerts, callbacks, the version check and the staggered
// feature switch.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Alert.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/Resources.h"
#include "framework/IncrementalUpdate.h"
#include "framework/Module.h"
#include "framework/Platform.h"
#include "services/ControlCenter.h"
#include "services/KELTALight.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace std::chrono;

namespace {

// Shared by all listeners and living longer than any one test, so `SetUp` has to clear it.
std::vector<std::string> heard;

// Writes every broadcast it gets, with the object's name.
class BroadcastListener : public Behaviour {
public:
    void OnAppVersionChanged(const Value& v) {
        std::string text = name() + ":";
        // A payload that is not an array adds nothing, and the entry is then just the name and a
        // colon. With the array of 1.0.0 and 1.1.0, an object named listener records "listener:
        // 1.0.0 1.1.0".
        if (auto* a = v.AsArray())
            for (auto& e : *a) text += " " + e.GetString();
        heard.push_back(text);
    }
    void Ping() { heard.push_back(name() + ": Ping"); }
    static void Reflect(TypeBuilder<BroadcastListener>& t) {
        // Broadcasts find their receiver by these registered strings, so a handler not listed here
        // would not be heard.
        t.Message("OnAppVersionChanged", &BroadcastListener::OnAppVersionChanged).Message("Ping", &BroadcastListener::Ping);
    }
};
ENGINE_REGISTER(BroadcastListener, Behaviour, "PlatformTestBroadcastListener")

class PlatformBootstrapTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        heard.clear();
        // Stored preferences can outlast a test. A leftover version or install date would change
        // which branch the version check and the feature switch take.
        for (const char* key : {"GDPR_Agreed", "CurrentVersion", "InstallVersion", "installed", "feature"})
            PlayerPrefs::DeleteKey(key);
        // The sender and the fetcher are replaced by recorders, so the tests can count requests
        // and read the queries. Both capture this fixture, which is why `TearDown` has to remove
        // them before the fixture is gone.
        KELTALight::SetSender([this](const std::string& q) { lightQueries.push_back(q); });
        Zorvane::ControlCenter::SetFetcher([this] { ++controlCenterRequests; });
        Alert::Reset();
    }
    void TearDown() override {
        KELTALight::SetSender(nullptr);
        Zorvane::ControlCenter::SetFetcher(nullptr);
        // The clock set by a test refers to that test's local variables, so it must not stay
        // installed after the test body.
        IncrementalUpdate::SetClock(nullptr);
        // The current version is global state too; the next test expects to start from 1.0.0.
        Zorvane::Profile::CurrentVersion("1.0.0");
        Alert::Reset();
        EngineTest::TearDown();
    }
    int CountNamed(const std::string& name) {
        int n = 0;
        for (auto* g : world().AllObjects(true))
            if (g->name() == name && !g->IsDestroying()) ++n;
        return n;
    }

    std::vector<std::string> lightQueries;
    int controlCenterRequests = 0;
};

TEST_F(PlatformBootstrapTest, InitTwiceMakesOneModuleObjectAndRunsTheRequestAndVersionCheckAgain) {
    LogCapture log;
    Zorvane::Platform::Init();
    GameObject* holder = Zorvane::Platform::Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "__ZorvanePlatform__");
    // The module object has to outlive scene changes, since the platform calls keep using it.
    EXPECT_TRUE(world().IsKeptAcrossLoads(holder));
    EXPECT_EQ(holder->transform()->position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(Zorvane::Platform::Info(), holder->GetComponent<PlatformContext>()) << "the template's context fills the slot";
    EXPECT_EQ(controlCenterRequests, 1);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentVersion"), "1.0.0") << "the version check stored this build's version";

    // With the key removed, only a second run of the version check can bring the value back, which
    // the last line of the test looks for.
    PlayerPrefs::DeleteKey("CurrentVersion");
    Zorvane::Platform::Init();
    EXPECT_EQ(CountNamed("__ZorvanePlatform__"), 1);
    EXPECT_EQ(Zorvane::Platform::Holder(), holder);
    // The second `Init` reaches the module code again, which logs the repeat and keeps the first
    // holder instead of building another object.
    EXPECT_EQ(log.CountContaining("Multiple Module cctor() called"), 1);
    EXPECT_EQ(controlCenterRequests, 2);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentVersion"), "1.0.0");
}

TEST_F(PlatformBootstrapTest, MissingModuleTemplateIsReportedAndHolderAssertsEmpty) {
    char tmpl[] = "/tmp/platformtestXXXXXX";
    // `mkdtemp` replaces the X characters in place, so the path must be a writable array and not a
    // string literal.
    const std::string dir = mkdtemp(tmpl);
    // The new directory is empty, so the lookup of the module template has to fail.
    Resources::SetRoot(dir);
    LogCapture log;
    Zorvane::Module::Init();
    EXPECT_TRUE(log.Contains("Module.Init : 'ModuleContext' not found in the resources folder"));
    // `Holder` both returns null and raises the assertion, so this one read accounts for the
    // single exception counted below.
    EXPECT_EQ(Zorvane::Module::Holder(), nullptr);
    EXPECT_EQ(log.Count(LogType::Exception), 1) << "reading the missing holder fails an assertion";
    Resources::SetRoot("");
    std::filesystem::remove_all(dir);
}

TEST_F(PlatformBootstrapTest, ConsentIsStoredFlushedAndOnlyAnAgreementIsReported) {
    char tmpl[] = "/tmp/platformprefsXXXXXX";
    const std::string dir = mkdtemp(tmpl);
    // Preferences are opened in a private directory so that the flag really goes through a file
    // and can be read back from it.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_FALSE(Zorvane::Platform::IsGDPRAgreed()) << "absent reads as not agreed";

    LogCapture log;
    Zorvane::Platform::IsGDPRAgreed(false);
    // The default of -1 tells a stored refusal, 0, from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("GDPR_Agreed", -1), 0);
    EXPECT_TRUE(lightQueries.empty()) << "a refusal is not sent anywhere";

    Zorvane::Platform::IsGDPRAgreed(true);
    EXPECT_TRUE(Zorvane::Platform::IsGDPRAgreed());
    EXPECT_EQ(lightQueries, std::vector<std::string>{"&e=GDPR_Agreed&v1=1"});
    // The state change is logged for the refusal as well as the agreement, although only the
    // agreement was sent.
    EXPECT_EQ(log.CountContaining("Platform::PlatformModulesGDPRStateChange"), 2);

    // Opening the same directory again drops what was only held in memory, so the value 1 must
    // come from the file.
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("GDPR_Agreed", -1), 1) << "the flag was flushed to storage";
    // Close the store before its directory is deleted.
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(PlatformBootstrapTest, BroadcastReachesDeepActiveObjectsOnly) {
    auto* root = new GameObject("root");
    auto* middle = new GameObject("middle");
    middle->transform()->SetParent(root->transform(), false);
    auto* deep = new GameObject("deep");
    // Two levels below the root, so a broadcast that stopped at root objects or their direct
    // children would miss it.
    deep->transform()->SetParent(middle->transform(), false);
    deep->AddComponent<BroadcastListener>();
    auto* hidden = new GameObject("hidden");
    hidden->transform()->SetParent(root->transform(), false);
    hidden->AddComponent<BroadcastListener>();
    // An inactive child below an active root; the inactive root further down covers the other way
    // to be switched off.
    hidden->SetActive(false);
    auto* inactiveRoot = new GameObject("inactiveRoot");
    inactiveRoot->AddComponent<BroadcastListener>();
    inactiveRoot->SetActive(false);

    LogCapture log;
    Zorvane::Platform::BroadcastMessage("Ping", {});
    EXPECT_EQ(heard, std::vector<std::string>{"deep: Ping"});
    EXPECT_EQ(log.Count(LogType::Error), 0) << "objects without a receiver are passed over silently";
}

TEST_F(PlatformBootstrapTest, VersionCheckBroadcastsOnlyWhenTheVersionChanged) {
    (new GameObject("listener"))->AddComponent<BroadcastListener>();
    // No version is stored yet, so this run saves 1.0.0 and has no older version to compare with.
    Zorvane::Profile::Init();
    EXPECT_TRUE(heard.empty()) << "the first run is its own install version";

    Zorvane::Profile::CurrentVersion("1.1.0");
    Zorvane::Profile::Init();
    // The message carries the old version first and the new one second.
    EXPECT_EQ(heard, std::vector<std::string>{"listener: 1.0.0 1.1.0"});
    EXPECT_TRUE(Zorvane::Profile::IsVersionChanged());
    EXPECT_EQ(PlayerPrefs::GetString("CurrentVersion"), "1.1.0");

    // The previous run stored 1.1.0, so old and new now match and `heard` keeps its single entry.
    Zorvane::Profile::Init();
    EXPECT_EQ(heard.size(), 1u) << "the same version again says nothing";
}

TEST_F(PlatformBootstrapTest, SystemAlertAnswersOnALaterFrameWithTheButtonChosen) {
    const struct {
        int button;
        bool answer;
    } table[] = {{0, true}, {1, false}};
    for (const auto& row : table) {
        Alert::SetScriptedAnswer(row.button);
        std::vector<bool> answers;
        Zorvane::Platform::SystemAlert("Restore", "Restore purchases?", "OK", "Cancel",
                                       [&](bool ok) { answers.push_back(ok); });
        EXPECT_TRUE(answers.empty()) << "the alert answers later, never inside the call";
        // The callback holds a reference to `answers`, which lives for one pass of the loop, so
        // the answer must arrive before the pass ends.
        Frames(2);
        EXPECT_EQ(answers, std::vector<bool>{row.answer}) << "button " << row.button;
    }
    // `Alert::Reset` in `SetUp` emptied the record, so exactly the two alerts of the loop are
    // expected.
    ASSERT_EQ(Alert::Shown().size(), 2u);
    EXPECT_EQ(Alert::Shown()[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
}

TEST_F(PlatformBootstrapTest, SafeCallbackCallsWhatIsThereAndSkipsWhatIsNot) {
    std::vector<std::string> calls;
    Zorvane::Platform::SafeCallback(std::function<void()>{[&] { calls.push_back("none"); }});
    Zorvane::Platform::SafeCallback(std::function<void(bool)>{[&](bool b) { calls.push_back(b ? "true" : "false"); }}, true);
    Zorvane::Platform::SafeCallback(
        std::function<void(std::string, int)>{[&](std::string s, int n) { calls.push_back(s + std::to_string(n)); }},
        "x", 2);
    // Calling an empty `std::function` would throw `std::bad_function_call`; these two calls must
    // return without doing anything.
    Zorvane::Platform::SafeCallback(std::function<void()>{});
    Zorvane::Platform::SafeCallback(std::function<void(const std::vector<std::string>&)>{}, {"a"});
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "true", "x2"}));
}

TEST_F(PlatformBootstrapTest, RecoverPointIsHeldByTheContextUntilTheAppComesBack) {
    // Called before `Init`; the value is not checked afterwards, so this shows only that the call
    // can be made that early.
    Zorvane::Platform::SetRecoverPoint("Store");
    Zorvane::Platform::Init();
    Zorvane::Platform::SetRecoverPoint("PrivacyPage");
    EXPECT_EQ(Zorvane::Platform::Info()->recoverPoint, "PrivacyPage");
    // Going to the background must keep the point, as the errand has only begun; the resume two
    // lines below clears it.
    engine->SetPaused(true);
    EXPECT_EQ(Zorvane::Platform::Info()->recoverPoint, "PrivacyPage");
    engine->SetPaused(false);
    EXPECT_EQ(Zorvane::Platform::Info()->recoverPoint, "") << "the return from the errand uses it up";
}

TEST_F(PlatformBootstrapTest, SeedIndexIsTheIdentifiersByteSumByIndex) {
    Zorvane::Profile::ADID("abc");
    const struct {
        // The bytes of "abc" add up to 97 + 98 + 99 = 294, and the seed is that sum modulo the
        // index: 294 % 10 = 4, 294 % 7 = 0, 294 % 295 = 294. An index of 0 gives the whole sum and
        // a negative one gives 0, so neither reaches a division.
        int index, seed;
    } table[] = {{0, 294}, {10, 4}, {-1, 0}, {7, 0}, {295, 294}};
    for (const auto& row : table) EXPECT_EQ(IncrementalUpdate::GetSeedIdx(row.index), row.seed) << row.index;
}

TEST_F(PlatformBootstrapTest, FeatureStartsAtOnceForTodaysInstallsAndOnTheDevicesDayForOthers) {
    const sys_seconds now = sys_days{year{2026} / 3 / 10} + hours{15};
    IncrementalUpdate::SetClock([&] { return now; });
    Zorvane::Profile::ADID("abc");  // seed 4 of 10 days

    // Two hours before 15:00 is still the same day, so the install counts as today's and the start
    // is the present moment, whatever the seed.
    PlayerPrefs::SetString("installed", PlatformContext::DateTimeText(now - hours{2}));
    EXPECT_TRUE(IncrementalUpdate::IsActive("feature", 10));
    EXPECT_EQ(PlayerPrefs::GetString("feature"), "2026-03-10T15:00:00Z");

    // The start moment is stored under the feature's own key. It has to be removed, or the second
    // part would use the one written above.
    PlayerPrefs::DeleteKey("feature");
    PlayerPrefs::SetString("installed", "2026-01-02T08:00:00Z");
    EXPECT_FALSE(IncrementalUpdate::IsActive("feature", 10));
    EXPECT_EQ(PlayerPrefs::GetString("feature"), "2026-03-14T15:00:00Z") << "4 days on, the same for every call";

    const struct {
        int daysLater;
        // The stored start is 4 days after `now`, and the boundary belongs to the active side:
        // exactly 4 days later the feature is on.
        bool active;
    } table[] = {{3, false}, {4, true}, {30, true}};
    for (const auto& row : table) {
        // The clock holds a reference to `row`, so it is valid only during this pass and is
        // replaced at the start of the next.
        IncrementalUpdate::SetClock([&] { return now + days{row.daysLater}; });
        EXPECT_EQ(IncrementalUpdate::IsActive("feature", 10), row.active) << row.daysLater << " days later";
    }
}

}  // namespace
