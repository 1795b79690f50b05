/*
 * Tests the event log from the text of a single record up to its arrival at an HTTP server on the
 * loopback address. A logged name and its values become a query string; KELTALight sends that or
 * drops it, while KELTAHelper keeps what cannot go yet in a PlayerPrefs queue that drains as
 * frames run. The server answers on its own thread, so a test first runs frames until the expected
 * number of requests is in, then reads them. URLs, app id, senders, clock and settings are static
 * and outlive a test, so the fixture puts them back around each one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/net/HttpServer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "framework/Module.h"
#include "services/ControlCenter.h"
#include "services/Encryptor.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "services/Profile.h"
#include "services/ServiceSettings.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogCapture;
using engine::PlayerPrefs;
using engine::Value;
using Zorvane::Profile;
using namespace std::chrono;

using Query = std::map<std::string, std::string>;

// The fixed time behind the it and ts fields: it reads 2026-12-25 19:20:04 GMT in a parsed request
// and 2026-12-25+19%3a20%3a04+GMT in raw query text.
const sys_seconds kNow = sys_days{year{2026} / 12 / 25} + hours{19} + minutes{20} + seconds{4};

// A loopback stand-in for the log service: it keeps every request it gets, by path,
// and answers with the status a test sets.
class Recorder {
public:
    // Both routes are registered before the server starts. The handlers capture this, so a
    // Recorder has to stay where it was built; its mutex already rules out copying and moving.
    Recorder() {
        for (const char* path : {"/log.xlg", "/second/log.xlg"})
            server.Get(path, [this, path](const engine::HttpRequest& r) {
                // The handler runs on the server's thread while the test polls Count(), so each
                // access to got takes the lock.
                std::lock_guard lock(mutex);
                got.push_back({path, Query(r.query.begin(), r.query.end())});
                engine::HttpResponse answer;
                // Read anew for each request, so a status set in the middle of a test applies from
                // the next request on.
                answer.status = status.load();
                return answer;
            });
        // Kept in a field because a constructor cannot use ASSERT_TRUE; each test asserts it
        // before relying on the port.
        started = server.Start();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(server.port()) + "/"; }
    // Returns a copy made under the lock, so a test can go through it while further requests
    // arrive.
    std::vector<std::pair<std::string, Query>> Got() {
        std::lock_guard lock(mutex);
        return got;
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return got.size();
    }

    bool started = false;
    // Atomic because the test writes it while the server's thread may be reading it.
    std::atomic<int> status{200};

private:
    engine::HttpServer server;
    std::mutex mutex;
    std::vector<std::pair<std::string, Query>> got;
};

class EventLogTest : public testing_support::EngineTest {
protected:
    // The store is closed here, and a test that needs one on disk opens its own. The clock is
    // replaced before Profile::Reload(), so anything the profile takes from the time during the
    // reload comes from kNow.
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Close();
        Profile::UtcNowSource([] { return kNow; });
        Profile::Reload();
        Profile::AllowTestBits(false);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ResetLogFields();
    }
    void TearDown() override {
        // Tests install senders that capture local vectors by reference. Those vectors are gone
        // once the test body ends, so the senders must go before anything else can log.
        KELTAHelper::SetSender(nullptr);
        KELTALight::SetSender(nullptr);
        ResetLogFields();
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Profile::UtcNowSource(nullptr);
        // Reloads after the real clock is back, so the next user of the profile does not inherit
        // state made under kNow.
        Profile::Reload();
        PlayerPrefs::Close();
        Zorvane::Diagnostics::Debugger::EnableLocalLog(false);
        EngineTest::TearDown();
    }
    // These fields are static: a URL left behind would point a later test at a server that has
    // stopped. The settings-file test also calls this to imitate a new process, whose fields start
    // empty.
    static void ResetLogFields() {
        KELTAHelper::analyticsLogURL.clear();
        KELTAHelper::analytics2LogURL.clear();
        KELTAHelper::prefix.clear();
        KELTAHelper::appID.clear();
        KELTAHelper::stageName.clear();
        KELTAHelper::loggingStageEvent = false;
        KELTALight::analyticsLogURL.clear();
        KELTALight::analytics2LogURL.clear();
        KELTALight::appID.clear();
    }
    // Needed by tests that expect queued KELTAHelper records to go out over HTTP. KELTALight works
    // without it, and so does a KELTAHelper with a sender set.
    KELTAHelper* StartHelper() {
        auto* module = new engine::GameObject("ModuleContext");
        return module->AddComponent<KELTAHelper>();
    }
    // Frames until the recorder holds n requests; a loopback answer takes real time, so
    // each frame also lets the server's thread run. Bounded, never a timing check.
    void FramesUntil(Recorder& recorder, std::size_t n) {
        // 4000 passes with a 500 microsecond sleep wait at least two seconds. Running out of
        // passes is not reported here, so the caller has to check the count itself.
        for (int i = 0; i < 4000 && recorder.Count() < n; ++i) {
            Frames(1);
            std::this_thread::sleep_for(microseconds(500));
        }
    }
    // Waits for exactly n, not for n or fewer. The recorder's count and the queue change at
    // different moments, so a test that checks both has to wait for both.
    void FramesUntilQueueHolds(std::size_t n) {
        for (int i = 0; i < 4000 && KELTAHelper::QueuedRecords().size() != n; ++i) {
            Frames(1);
            std::this_thread::sleep_for(microseconds(500));
        }
    }
};

TEST_F(EventLogTest, ValueTextIsFixedUnderEveryLocale) {
    // A locale with a decimal comma must not reach the record.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Holds the input as a Value, so the type that ValueText sees is the one written in the table:
    // 0.1f and 0.1 are separate cases.
    struct Case {
        const char* name;
        Value value;
        std::string text;
    };
    // A float is printed with the digits a float needs. Widened to double, 0.1f would read
    // 0.10000000149011612, yet the record must say 0.1; 1/60 needs eight digits, 0.016666668, to
    // read back as the same float.
    const std::vector<Case> cases{
        {"float half", Value(2.5f), "2.5"},
        {"float tenth, as the float it is", Value(0.1f), "0.1"},
        {"double tenth", Value(0.1), "0.1"},
        {"first frame's real time", Value(1.0f / 60.0f), "0.016666668"},
        {"whole float", Value(3.0f), "3"},
        {"tiny float", Value(1e-7f), "1e-07"},
        {"negative", Value(-1.25f), "-1.25"},
        {"not a number", Value(std::nan("")), "NaN"},
        {"infinity", Value(INFINITY), "Infinity"},
        {"int", Value(42), "42"},
        {"negative int", Value(-1), "-1"},
        {"true", Value(true), "True"},
        {"false", Value(false), "False"},
        {"text", Value("IN"), "IN"},
        {"missing", Value(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KELTAHelper::ValueText(c.value), c.text) << c.name;
    // The locale belongs to the whole process, so it is set back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

// Works byte by byte: the two UTF-8 bytes of the accented letter become %c3%a9. A blank turns into
// +, so a real plus sign has to become %2b, or unescaping could not tell the two apart.
TEST_F(EventLogTest, EscapingKeepsPlainSignsAndEscapesTheRestInLowerCase) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a b", "a+b"},
        {"a&b=c", "a%26b%3dc"},
        {"2026-12-25 19:20:04 GMT", "2026-12-25+19%3a20%3a04+GMT"},
        {"Level_3.x-y~(z)*", "Level_3.x-y~(z)*"},
        {"@;<>?\"'/\\!#%+$,{}|^[]`", "%40%3b%3c%3e%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"\xC3\xA9\t", "%c3%a9%09"},
    };
    // Each pair is checked in both directions, which shows that no two of these signs share an
    // escaped form.
    for (const auto& [plain, escaped] : cases) {
        EXPECT_EQ(KELTAHelper::EscapeDataString(plain), escaped);
        EXPECT_EQ(KELTAHelper::UnEscapeDataString(escaped), plain) << "unescaping gives the text back";
    }
    EXPECT_EQ(KELTAHelper::UnEscapeDataString("100%"), "100%") << "a lone percent sign stays";
}

// A missing value still takes its number. Were it skipped, "two words" would move from v2 to v1
// and the reader of the log would take it for another value.
TEST_F(EventLogTest, RecordsNumberTheValuesFromOneAndKeepMissingOnes) {
    EXPECT_EQ(KELTAHelper::BuildQuery("LoadCompleteTime", {Value(2.5f), Value("IN")}),
              "&e=LoadCompleteTime&v1=2.5&v2=IN");
    EXPECT_EQ(KELTAHelper::BuildQuery("Buy Item", {Value(), Value("two words")}), "&e=Buy+Item&v1=&v2=two+words");
    EXPECT_EQ(KELTAHelper::BuildQuery("Plain", {}), "&e=Plain");
}

TEST_F(EventLogTest, FixedPartListsTheFieldsInOrderWithTheVersionPrefix) {
    Profile::ADID("ad-1");
    const std::string uuid = Profile::UUID();
    // The prefix shows up twice: alone as v, and behind the install version as iv, so a version of
    // 1.0 would read 1.0.MASTER. The system name is passed in already escaped and comes out
    // unchanged; escaping it again would turn its + into %2b.
    EXPECT_EQ(KELTALight::BuildFixedPart("app", "", ".MASTER", "2", "GoogleStore", "Linux+6", "Desktop", false),
              "log.xlg?a=app&u=" + uuid + "&aid=ad-1&v=.MASTER&f=2&s=GoogleStore&o=Linux+6&d=Desktop"
              "&it=2026-12-25+19%3a20%3a04+GMT&iv=" + Profile::InstallVersion() + ".MASTER");
}

TEST_F(EventLogTest, LightEventReachesTheFirstEndpointWithEveryField) {
    Recorder recorder;
    ASSERT_TRUE(recorder.started);
    KELTALight::analyticsLogURL = recorder.Base();
    // Both endpoints are set, so the path of the request shows which one was chosen.
    KELTALight::analytics2LogURL = recorder.Base() + "second/";
    Profile::ADID("ad-1");

    KELTALight::logEvent("LoadCompleteTime", {Value(2.5f), Value("IN")});
    FramesUntil(recorder, 1);

    const auto got = recorder.Got();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, "/log.xlg");
    // Compared as a whole map, so an extra field fails as surely as a missing one. The fixture
    // cleared the app id and no prefix is set, hence the empty a and v and the bare install
    // version. The times are plain text because the server has already unescaped the query.
    const Query expected{{"a", ""},
                         {"u", Profile::UUID()},
                         {"aid", "ad-1"},
                         {"v", ""},
                         {"f", "2"},
                         {"s", "GoogleStore"},
                         {"o", engine::Device::operatingSystem()},
                         {"d", engine::Device::deviceModel()},
                         {"it", "2026-12-25 19:20:04 GMT"},
                         {"iv", Profile::InstallVersion()},
                         {"e", "LoadCompleteTime"},
                         {"v1", "2.5"},
                         {"v2", "IN"},
                         {"ts", "2026-12-25 19:20:04 GMT"}};
    EXPECT_EQ(got[0].second, expected);
}

TEST_F(EventLogTest, ImpressionGoesToTheSecondEndpoint) {
    Recorder recorder;
    ASSERT_TRUE(recorder.started);
    KELTALight::analyticsLogURL = recorder.Base();
    KELTALight::analytics2LogURL = recorder.Base() + "second/";

    KELTALight::logEvent("impression", {Value("banner")});
    KELTALight::logEvent("impressions", {});
    FramesUntil(recorder, 2);

    const auto got = recorder.Got();
    ASSERT_EQ(got.size(), 2u);
    std::map<std::string, std::string> pathOf;
    // Looked up by event name, so the check does not depend on which request arrives first.
    for (const auto& [path, query] : got) pathOf[query.at("e")] = path;
    EXPECT_EQ(pathOf["impression"], "/second/log.xlg");
    EXPECT_EQ(pathOf["impressions"], "/log.xlg") << "only the exact name takes the second endpoint";
}

// Three events, told apart by v1: the first has no endpoint, the second has no network, the third
// has both. Only "3" may arrive, which also proves that the route worked and the other two were
// really dropped.
TEST_F(EventLogTest, LightEventWithoutEndpointOrNetworkIsDropped) {
    Recorder recorder;
    ASSERT_TRUE(recorder.started);
    KELTALight::logEvent("LoadCompleteTime", {Value("1"), Value("IN")});
    KELTALight::analyticsLogURL = recorder.Base();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    KELTALight::logEvent("LoadCompleteTime", {Value("2"), Value("IN")});
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    KELTALight::logEvent("LoadCompleteTime", {Value("3"), Value("IN")});
    FramesUntil(recorder, 1);
    // Further frames give a wrongly kept event the chance to turn up before the count is read.
    Frames(30);

    const auto got = recorder.Got();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].second.at("v1"), "3");
    EXPECT_FALSE(PlayerPrefs::HasKey(KELTAHelper::kQueueKey)) << "the light client never queues";
}

TEST_F(EventLogTest, IdentifiersNeverReachTheLogInTheClear) {
    Recorder recorder;
    ASSERT_TRUE(recorder.started);
    KELTALight::analyticsLogURL = recorder.Base();
    KELTAHelper::analyticsLogURL = recorder.Base();
    Profile::ADID("ad-secret-1");
    // Read before the events are sent, so the loop below can look for the exact text in each
    // captured line.
    const std::string uuid = Profile::UUID();
    Zorvane::Diagnostics::Debugger::EnableLocalLog(true);
    StartHelper();
    LogCapture log;

    KELTALight::logEvent("LoadCompleteTime", {Value("1"), Value("IN")});
    KELTAHelper::logEvent("BootTime", {Value("1"), Value("")});
    FramesUntil(recorder, 2);

    ASSERT_EQ(recorder.Count(), 2u);
    // These two checks show that the request lines were logged at all; without them an empty log
    // would pass the search below.
    EXPECT_TRUE(log.Contains("KELTALight.SendLog logParam : log.xlg?a=&u=<hidden>&aid=<hidden>&v=&f=2"));
    EXPECT_TRUE(log.Contains("KELTAHelper.SendLog logParam : log.xlg?a=&u=<hidden>&aid=<hidden>"));
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(uuid), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("ad-secret-1"), std::string::npos) << entry.message;
    }
}

// The prefix has to reach both v and iv through the real send path, not just through
// BuildFixedPart. The number 3 arrives as the text "3", since a query carries only text.
TEST_F(EventLogTest, HelperEventsCarryTheDataSetPrefixAndTheTimeTheyWereLogged) {
    Recorder recorder;
    ASSERT_TRUE(recorder.started);
    KELTAHelper::analyticsLogURL = recorder.Base();
    KELTAHelper::Prefix(".MASTER");
    StartHelper();

    KELTAHelper::logEvent("Use_Item", {Value("bomb"), Value(3)});
    FramesUntil(recorder, 1);

    const auto got = recorder.Got();
    ASSERT_EQ(got.size(), 1u);
    const Query& q = got[0].second;
    EXPECT_EQ(q.at("v"), ".MASTER");
    EXPECT_EQ(q.at("iv"), Profile::InstallVersion() + ".MASTER");
    EXPECT_EQ(q.at("e"), "Use_Item");
    EXPECT_EQ(q.at("v1"), "bomb");
    EXPECT_EQ(q.at("v2"), "3");
    EXPECT_EQ(q.at("ts"), "2026-12-25 19:20:04 GMT");
    EXPECT_FALSE(PlayerPrefs::HasKey(KELTAHelper::kQueueKey)) << "a record that went is not kept";
}

TEST_F(EventLogTest, QueueIsKeptWhileNoEndpointIsSetAndDrainedOnceOneIs) {
    Recorder recorder;
    ASSERT_TRUE(recorder.started);
    StartHelper();
    Profile::UtcNowSource([] { return kNow; });
    KELTAHelper::logEvent("ClearState", {Value("Level_1")});
    // Moves the clock on by five minutes, so the two records carry different times: 19:20:04 and
    // 19:25:04.
    Profile::UtcNowSource([] { return kNow + minutes{5}; });
    KELTAHelper::logEvent("ClearState", {Value("Level_2")});

    // A queued record holds only the event, its values and its time. The app id, user and device
    // fields are not stored, so they are added when the record goes out.
    EXPECT_EQ(KELTAHelper::QueuedRecords(),
              (std::vector<std::string>{"&e=ClearState&v1=Level_1&ts=2026-12-25+19%3a20%3a04+GMT",
                                        "&e=ClearState&v1=Level_2&ts=2026-12-25+19%3a25%3a04+GMT"}));
    Frames(300);
    EXPECT_EQ(KELTAHelper::QueuedRecords().size(), 2u) << "nothing leaves without an endpoint";
    EXPECT_EQ(recorder.Count(), 0u);

    // Setting the address is enough to start the drain; no new event is logged.
    KELTAHelper::analyticsLogURL = recorder.Base();
    FramesUntil(recorder, 2);
    FramesUntilQueueHolds(0);

    const auto got = recorder.Got();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].second.at("v1"), "Level_1") << "oldest first";
    EXPECT_EQ(got[1].second.at("v1"), "Level_2");
    EXPECT_EQ(got[1].second.at("ts"), "2026-12-25 19:25:04 GMT") << "a queued record keeps the time it was logged";
    EXPECT_TRUE(KELTAHelper::QueuedRecords().empty());
}

// A machine's service-settings.json names the endpoint and the app id: the events that
// waited in the queue while it named none go out at the next start, carrying the id,
// and the control-center request names the app too.
TEST_F(EventLogTest, EventsQueuedWithoutAnEndpointGoOutOnceTheSettingsFileNamesOne) {
    Recorder recorder;
    ASSERT_TRUE(recorder.started);
    // The process id in the name keeps test processes that run side by side out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pelloquin-log-settings-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // Imitates a start of the game, and the order matters: static fields are emptied, the store is
    // opened, the settings are read from the same directory, and only then is the module made,
    // which relies on them. A failed ASSERT_TRUE leaves only this lambda, not the test.
    auto start = [&] {
        ResetLogFields();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        Zorvane::ServiceSettings::Reload();
        Zorvane::Module::Init();
    };
    start();
    EXPECT_EQ(Zorvane::ServiceSettings::Get().eventLogURL, "") << "nothing is sent by default";
    KELTAHelper::logEvent("ClearState", {Value("Level_1")});
    KELTAHelper::logEvent("FailState", {Value("Level_2")});
    Frames(300);
    EXPECT_EQ(KELTAHelper::QueuedRecords().size(), 2u);
    EXPECT_EQ(recorder.Count(), 0u);

    // The next start, after the player wrote the settings file.
    engine::DestroyImmediate(Zorvane::Module::Holder());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // start() reads it. The address is written without its last slash to show that loading adds
    // it.
    std::ofstream(dir / Zorvane::ServiceSettings::kLocalFileName)
        << R"({ "eventLogURL": ")" << recorder.Base().substr(0, recorder.Base().size() - 1)
        << R"(", "appId": "com.example.pelloquin" })";
    // The fields are emptied again, so the endpoint can only come from the file, and the two
    // events only from the stored queue.
    start();
    EXPECT_EQ(Zorvane::ServiceSettings::Get().eventLogURL, recorder.Base()) << "the address gets its closing /";
    FramesUntil(recorder, 2);
    FramesUntilQueueHolds(0);
    const auto got = recorder.Got();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].second.at("e"), "ClearState");
    EXPECT_EQ(got[1].second.at("e"), "FailState");
    EXPECT_EQ(got[0].second.at("a"), "com.example.pelloquin");
    EXPECT_TRUE(KELTAHelper::QueuedRecords().empty());

    // InitParam() is encrypted first and escaped second, so the test undoes the steps in reverse.
    // The key is static and is reset after the check.
    ASSERT_TRUE(Zorvane::Encryptor::SetKey("Pelloquin-Test16"));
    const std::string request =
        Zorvane::Encryptor::Decrypt(KELTAHelper::UnEscapeDataString(Zorvane::ControlCenter::InitParam()));
    EXPECT_EQ(request.rfind("protocolVer=2.1&appId=com.example.pelloquin&", 0), 0u) << request;
    Zorvane::Encryptor::ResetKey();

    engine::DestroyImmediate(Zorvane::Module::Holder());
    PlayerPrefs::Close();
    // Read again after the store is closed, so that later tests do not see this directory's
    // address and app id.
    Zorvane::ServiceSettings::Reload();
    std::filesystem::remove_all(dir);
}

TEST_F(EventLogTest, SettingsOfTheWrongFormAreLoggedAndLeftOut) {
    // A null logged means that the case expects no particular message.
    struct Case {
        const char* json;
        std::string eventLogURL, appId;
        const char* logged;
    };
    // An address must be free of a query and of blanks, since log.xlg?a=... is appended to it. The
    // app id becomes the value of a, and in a query & and = separate fields, so "com.example&u=x"
    // is refused whole instead of being trimmed.
    const Case cases[] = {
        {R"({"eventLogURL": "https://log.example.com/a/", "appId": "com.example.app-2_b"})",
         "https://log.example.com/a/", "com.example.app-2_b", nullptr},
        {R"({"eventLogURL": "ftp://log.example.com/"})", "", "", "\"eventLogURL\" in service-settings.json is not an http"},
        {R"({"eventLogURL": "http://log.example.com/?x=1"})", "", "", "is not an http or https address"},
        {R"({"eventLogURL": "http://log example.com/"})", "", "", "is not an http or https address"},
        {R"({"impressionLogURL": 5})", "", "", "\"impressionLogURL\" in service-settings.json is not a text"},
        {R"({"appId": "com.example&u=x"})", "", "", "\"appId\" in service-settings.json is not made of letters"},
    };
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pelloquin-bad-settings-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::filesystem::create_directories(dir);
        // Opening the stream empties the file, so each case replaces the text of the one before.
        std::ofstream(dir / Zorvane::ServiceSettings::kLocalFileName) << c.json;
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        // Made before Reload(), because the complaint is logged while the file is being read.
        LogCapture log;
        Zorvane::ServiceSettings::Reload();
        EXPECT_EQ(Zorvane::ServiceSettings::Get().eventLogURL, c.eventLogURL);
        EXPECT_EQ(Zorvane::ServiceSettings::Get().appId, c.appId);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
    PlayerPrefs::Close();
    Zorvane::ServiceSettings::Reload();
    std::filesystem::remove_all(dir);
}

TEST_F(EventLogTest, OfflineEventsWaitAndAFailedSendIsRetriedWhileARefusedOneIsDropped) {
    Recorder recorder;
    ASSERT_TRUE(recorder.started);
    KELTAHelper::analyticsLogURL = recorder.Base();
    StartHelper();

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    KELTAHelper::logEvent("FailState", {Value("offline")});
    Frames(200);
    EXPECT_EQ(KELTAHelper::QueuedRecords().size(), 1u);
    EXPECT_EQ(recorder.Count(), 0u);

    // Set before the network comes back, so the first attempt is sure to meet the server error.
    recorder.status = 500;
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    FramesUntil(recorder, 1);
    // The recorder counts a request before its answer is back with the client; these frames let
    // the client deal with the 500.
    Frames(5);
    EXPECT_EQ(KELTAHelper::QueuedRecords().size(), 1u) << "a server error keeps the record for the next round";

    recorder.status = 200;
    FramesUntilQueueHolds(0);
    EXPECT_TRUE(KELTAHelper::QueuedRecords().empty());
    // The 500 may have been met more than once before the status changed, so the refused record is
    // counted from here and not from a fixed number.
    const std::size_t sent = recorder.Count();

    recorder.status = 400;
    KELTAHelper::logEvent("FailState", {Value("refused")});
    FramesUntil(recorder, sent + 1);
    // Long enough for a retry to show: the same kind of wait saw the failed record go out again,
    // whereas here the count may rise by one only.
    Frames(200);
    EXPECT_TRUE(KELTAHelper::QueuedRecords().empty()) << "a record the service refuses would be refused again";
    EXPECT_EQ(recorder.Count(), sent + 1);
}

TEST_F(EventLogTest, QueueHoldsAtMostNinetyNineRecords) {
    // No endpoint is set, so nothing drains. Values 0 to 98 fill the 99 places and 99 finds the
    // queue full: the newest event is lost, never an older one.
    for (int i = 0; i < 100; ++i) KELTAHelper::logEvent("Tap", {Value(i)});
    const auto records = KELTAHelper::QueuedRecords();
    ASSERT_EQ(records.size(), 99u);
    // Only the start is compared, as the time follows it. The closing & matters: without it, v1=9
    // would also match v1=98.
    EXPECT_EQ(records.front().rfind("&e=Tap&v1=0&", 0), 0u);
    EXPECT_EQ(records.back().rfind("&e=Tap&v1=98&", 0), 0u) << "the hundredth is dropped";
}

TEST_F(EventLogTest, StoredQueueIsReadInOrderAndABrokenOneStartsFreshKeepingOtherKeys) {
    struct Case {
        const char* name;
        std::string stored;
        std::vector<std::string> records;
        bool broken;
    };
    // Each record ends with a bar, so a text without the last one was cut short and the whole
    // queue is given up, even the good record before it. A raw blank cannot come from BuildQuery,
    // which writes + for it. An empty text is a valid empty queue, and its key stays.
    const std::vector<Case> cases{
        {"two records", "&e=a|&e=b|", {"&e=a", "&e=b"}, false},
        {"a leading bar", "|&e=a|&e=b|", {"&e=a", "&e=b"}, false},
        {"identical records", "&e=a|&e=a|", {"&e=a", "&e=a"}, false},
        {"empty", "", {}, false},
        {"not records", "garbage", {}, true},
        {"a cut-off tail", "&e=a|&e=b", {}, true},
        {"a blank inside", "&e=a b|", {}, true},
        {"an empty record", "&e=a||", {}, true},
    };
    for (const auto& c : cases) {
        // A neighbouring key, to show that giving up a broken queue removes that one key and
        // nothing else.
        PlayerPrefs::SetString("wallet_inventory", "[\"coin\", 5]");
        PlayerPrefs::SetString(KELTAHelper::kQueueKey, c.stored);
        LogCapture log;
        EXPECT_EQ(KELTAHelper::QueuedRecords(), c.records) << c.name;
        EXPECT_EQ(log.Contains("KELTALogQueue is not a record list"), c.broken) << c.name;
        EXPECT_EQ(PlayerPrefs::HasKey(KELTAHelper::kQueueKey), !c.broken) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString("wallet_inventory"), "[\"coin\", 5]") << c.name;
    }

    // The stored value can have the wrong type as well as the wrong text; both count as a broken
    // queue.
    PlayerPrefs::SetInt(KELTAHelper::kQueueKey, 7);
    LogCapture log;
    EXPECT_TRUE(KELTAHelper::QueuedRecords().empty()) << "a queue stored as a number";
    EXPECT_TRUE(log.Contains("KELTALogQueue is not a record list"));
    EXPECT_TRUE(KELTAHelper::Enqueue("&e=next"));
    EXPECT_EQ(KELTAHelper::QueuedRecords(), std::vector<std::string>{"&e=next"}) << "a fresh queue takes new records";
}

TEST_F(EventLogTest, IdenticalQueuedRecordsLeaveOneAtATime) {
    Recorder recorder;
    ASSERT_TRUE(recorder.started);
    // Written straight in the stored form, with two equal records at the front.
    PlayerPrefs::SetString(KELTAHelper::kQueueKey, "&e=a&ts=t|&e=a&ts=t|&e=b&ts=t|");
    KELTAHelper::analyticsLogURL = recorder.Base();
    StartHelper();

    FramesUntil(recorder, 1);
    // Removing a sent record by its text would take both equal ones and leave one, so the queue
    // would never be seen holding two.
    FramesUntilQueueHolds(2);
    EXPECT_EQ(KELTAHelper::QueuedRecords(), (std::vector<std::string>{"&e=a&ts=t", "&e=b&ts=t"}))
        << "two events that read the same are still two events";
    FramesUntilQueueHolds(0);
    const auto got = recorder.Got();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].second.at("e"), "b");
}

TEST_F(EventLogTest, StageEventsReportClearInfoWithTheirTime) {
    std::vector<std::string> records;
    // With a sender set, records go to it and not to the network. It gets them without ts, which
    // is why the expected texts below end at the last value.
    KELTAHelper::SetSender([&](const std::string& r) { records.push_back(r); });
    // Each frame now lasts half a second. The frame after it puts the new length into effect
    // before a stage starts.
    clock().SetDelta(0.5);
    Frames(1);

    KELTAHelper::startStageEvent("Level_3");
    EXPECT_EQ(Profile::LastStageName(), "Level_3");
    Frames(3);
    KELTAHelper::endStageEvent(false, 3);
    KELTAHelper::startStageEvent("Level_4");
    Frames(2);
    KELTAHelper::endStageEvent(true, 2);

    // Three frames make 1.5 seconds and two make 1. The failed stage reports -1 in v4 although 3
    // was passed in; the cleared one reports the 2 it was given.
    EXPECT_EQ(records, (std::vector<std::string>{"&e=clearinfo&v1=0&v2=1.5&v3=Level_3&v4=-1",
                                                 "&e=clearinfo&v1=1&v2=1&v3=Level_4&v4=2"}));
    EXPECT_EQ(KELTAHelper::StageName(), "");

    records.clear();
    LogCapture log;
    KELTAHelper::endStageEvent(true, 3);
    EXPECT_TRUE(records.empty()) << "no stage runs, so nothing is reported";
    EXPECT_TRUE(log.Contains("[ASSERT]_First,_call_startStageEvent"));

    // Leaves the trace of a stage that never ended. The next start first reports it with v1=-1 and
    // its 12.5 seconds, under Level_4 because Level_5 is not yet the last stage, and then removes
    // the key.
    PlayerPrefs::SetFloat(KELTAHelper::kClearInfoKey, 12.5f);
    KELTAHelper::startStageEvent("Level_5");
    EXPECT_EQ(records, std::vector<std::string>{"&e=clearinfo&v1=-1&v2=12.5&v3=Level_4&v4=-1"})
        << "a stage left unfinished last time is reported under the stage last started";
    EXPECT_FALSE(PlayerPrefs::HasKey(KELTAHelper::kClearInfoKey));
}

TEST_F(EventLogTest, WalletReportsCarryTheLastStageAndTheWhereTag) {
    std::vector<std::string> records;
    KELTAHelper::SetSender([&](const std::string& r) { records.push_back(r); });
    // Set directly: wallet reports name the last stage started, so no stage has to be running. An
    // empty where tag still writes v5=, which keeps the number of fields the same.
    Profile::LastStageName("Level_7");
    KELTAHelper::logItemUse("bomb", 1, 4, "");
    KELTAHelper::logItemBuy("coin", 500, 650, "iap");
    KELTAHelper::logItemEarn("rocket", 1, 2, "Buy_Item");
    EXPECT_EQ(records, (std::vector<std::string>{"&e=Coffery.Use&v1=bomb&v2=1&v3=4&v4=Level_7&v5=",
                                                 "&e=Coffery.Buy&v1=coin&v2=500&v3=650&v4=Level_7&v5=iap",
                                                 "&e=Coffery.Earn&v1=rocket&v2=1&v3=2&v4=Level_7&v5=Buy_Item"}));
}

// The result is the base64 of the XORed bytes. With key k (0x6b), a, b and c (0x61 to 0x63) give
// 0a 09 08, which is CgkI; d adds 0f and with it the padding. Key kk gives the same bytes, as its
// cycle repeats one letter.
TEST_F(EventLogTest, EncodeWithKeyXorsEachByteWithTheCycledKey) {
    EXPECT_EQ(KELTAHelper::EncodeWithKey("abc", "k"), "CgkI");
    EXPECT_EQ(KELTAHelper::EncodeWithKey("abcd", "kk"), "CgkIDw==");
    EXPECT_EQ(KELTALight::EncodeWithKey("", "k"), "");
    LogCapture log;
    // An empty key has no byte to cycle through, so the call logs an assert and returns an empty
    // text.
    EXPECT_EQ(KELTAHelper::EncodeWithKey("abc", ""), "");
    EXPECT_TRUE(log.Contains("[ASSERT]_"));
}

}  // namespace
