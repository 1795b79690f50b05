// The control center against a fake service on loopback that speaks the channel:
// it decrypts each request and answers what the test scripts (an encrypted reply,
// an empty or undecryptable body, an error status, or no answer at all).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/net/HttpServer.h"
#include "engine/platform/Alert.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "framework/Module.h"
#include "framework/Platform.h"
#include "services/ControlCenter.h"
#include "services/Encryptor.h"
#include "services/KELTAHelper.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"
#include "services/Wallet.h"
#include "services/ZorvaneRequest.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogCapture;
using engine::PlayerPrefs;
using Zorvane::ControlCenter;
using Zorvane::Encryptor;
using Zorvane::Profile;
using namespace std::chrono;

const std::string kKey = "Pelloquin-Test16";
const sys_seconds kNow = sys_days{year{2026} / 12 / 25} + hours{19} + minutes{20} + seconds{4};

enum class Answer { Reply, Empty, Garbage, WrongKey, Status500, Hang };

// The service: every request's decrypted parameter string by path, and the answer
// the test set for the info request.
class FakeControlCenter {
public:
    FakeControlCenter() {
        server.Get(ControlCenter::kInfoPath, [this](const engine::HttpRequest& r) { return Info(r); });
        server.Get(ControlCenter::kAckPath, [this](const engine::HttpRequest& r) {
            Record(ControlCenter::kAckPath, r);
            return engine::HttpResponse{};
        });
        started = server.Start();
    }
    ~FakeControlCenter() {
        released = true;
        server.Stop();
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(server.port()); }
    void Set(Answer a, std::string json = "") {
        std::lock_guard lock(mutex);
        answer = a;
        replyJson = std::move(json);
    }
    std::vector<std::string> Got(const std::string& path) {
        std::lock_guard lock(mutex);
        return got[path];
    }
    std::size_t Count(const std::string& path) { return Got(path).size(); }

    bool started = false;
    std::atomic<bool> released{false};

private:
    void Record(const std::string& path, const engine::HttpRequest& r) {
        std::string plain;
        try {
            auto it = r.query.find("data");
            plain = Encryptor::Decrypt(it == r.query.end() ? "" : it->second);
        } catch (const Zorvane::EncryptorException&) {
            plain = "<undecryptable>";
        }
        std::lock_guard lock(mutex);
        got[path].push_back(plain);
    }
    engine::HttpResponse Info(const engine::HttpRequest& r) {
        Record(ControlCenter::kInfoPath, r);
        Answer a;
        std::string json;
        {
            std::lock_guard lock(mutex);
            a = answer;
            json = replyJson;
        }
        engine::HttpResponse response;
        switch (a) {
            case Answer::Reply: response.body = Encryptor::Encrypt(json) + "\n"; break;
            case Answer::Empty: break;
            case Answer::Garbage: response.body = "<html>busy</html>"; break;
            case Answer::WrongKey: {
                const std::string other = "another-key-1234";
                response.body = Encryptor::Encrypt(json, {other.begin(), other.end()}, {other.begin(), other.end()});
                break;
            }
            case Answer::Status500:
                response.status = 500;
                response.body = Encryptor::Encrypt(json);
                break;
            case Answer::Hang:
                while (!released && !r.stop.stop_requested()) std::this_thread::sleep_for(milliseconds(5));
                break;
        }
        return response;
    }

    engine::HttpServer server;
    std::mutex mutex;
    Answer answer = Answer::Reply;
    std::string replyJson = R"({"protocolVer":"2.1","userLv":1024})";
    std::map<std::string, std::vector<std::string>> got;
};

std::string Reply(int userLv, const std::string& messages = "[]") {
    return R"({"protocolVer":"2.1","userLv":)" + std::to_string(userLv) + R"(,"message":)" + messages + "}";
}

std::string Gift(const std::string& idx, const std::string& item, const std::string& amount, const std::string& desc,
                 const std::string& needAck = "0") {
    return R"({"idx":")" + idx + R"(","title":"t","desc":")" + desc + R"(","item":")" + item + R"(","amount":")" +
           amount + R"(","needAck":")" + needAck + R"(","url":"http://example.invalid/"})";
}

class ControlCenterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Close();
        Profile::UtcNowSource([] { return kNow; });
        Profile::Reload();
        Profile::AllowTestBits(false);
        KELTAHelper::SetSender([](const std::string&) {});
        engine::Alert::Reset();
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ASSERT_TRUE(Encryptor::SetKey(kKey));
        ControlCenter::Reset();
        ControlCenter::SetFetcher(nullptr);
        Zorvane::ZorvaneRequest::TimeoutSeconds(5);
        Zorvane::Module::Init();
        ASSERT_NE(Zorvane::Platform::Info(), nullptr);
        Zorvane::Platform::Info()->appID = "com.zorvane.pelloquin";
        ASSERT_TRUE(service.started);
        ControlCenter::Host(service.Host());
    }
    void TearDown() override {
        ControlCenter::Reset();
        ControlCenter::OnMessageArrived = nullptr;
        Zorvane::ZorvaneRequest::TimeoutSeconds(0);
        Encryptor::ResetKey();
        KELTAHelper::SetSender(nullptr);
        engine::Alert::Reset();
        Profile::AllowTestBits(false);
        Profile::UtcNowSource(nullptr);
        Profile::Reload();
        PlayerPrefs::Close();
        Zorvane::Diagnostics::Debugger::EnableLocalLog(false);
        EngineTest::TearDown();
    }
    // Frames until the request has been answered and handled; a loopback answer
    // takes real time, so each frame also lets the server's thread run.
    void FramesUntilAnswered() {
        for (int i = 0; i < 4000 && ControlCenter::isDataDownLoading(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(microseconds(500));
        }
        ASSERT_FALSE(ControlCenter::isDataDownLoading()) << "the request was never answered";
        Frames(2);  // the alert's answer comes on a later frame
    }
    template <typename F>
    void FramesUntil(F done) {
        for (int i = 0; i < 4000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(microseconds(500));
        }
    }
    void Ask(Answer answer, const std::string& json = "") {
        service.Set(answer, json);
        ControlCenter::GetControlCenterInfo();
        FramesUntilAnswered();
    }
    std::string ExpectedParameters() {
        return "protocolVer=2.1&appId=com.zorvane.pelloquin&UUID=" + Profile::UUID() + "&aid=" + Profile::ADID() +
               "&it=" + Profile::InstallTimeStr() + "&iv=" + Profile::InstallVersion() + "&platform=go&device=phone";
    }

    FakeControlCenter service;
};

TEST_F(ControlCenterTest, TheRequestCarriesTheExactParametersAndOnlyOneIsOnItsWay) {
    Zorvane::Diagnostics::Debugger::EnableLocalLog(true);
    LogCapture log;
    service.Set(Answer::Reply, Reply(1024));
    ControlCenter::GetControlCenterInfo();
    ControlCenter::GetControlCenterInfo();
    EXPECT_TRUE(log.Contains("ControlCenter.GetControlCenterInfo isDataDownLoading"));
    FramesUntilAnswered();
    ASSERT_EQ(service.Count(ControlCenter::kInfoPath), 1u);
    const std::string sent = service.Got(ControlCenter::kInfoPath)[0];
    EXPECT_EQ(sent, ExpectedParameters());
    EXPECT_EQ(sent.find("&it=2026-12-25+19%3a20%3a04+GMT&"), sent.find("&it=")) << "the install time goes escaped";
    EXPECT_FALSE(log.Contains(kKey)) << "the key is never logged";

    ControlCenter::GetControlCenterInfo();
    FramesUntilAnswered();
    ASSERT_EQ(service.Count(ControlCenter::kInfoPath), 2u);
    EXPECT_EQ(service.Got(ControlCenter::kInfoPath)[1], sent) << "a refresh sends the same text";
    EXPECT_EQ(Encryptor::Decrypt(KELTAHelper::UnEscapeDataString(ControlCenter::requestParam())), sent);
}

TEST_F(ControlCenterTest, TheRepliedLevelIsAppliedAndStoredWithTestBitsOnlyUnderTheLocalAllowance) {
    const int lv = Profile::LOG_REMOTE | Profile::DUMMY_IAP | Profile::ENABLE_CHEAT | 1024;
    Ask(Answer::Reply, Reply(lv));
    EXPECT_EQ(Profile::UserLv(), Profile::LOG_REMOTE | 1024) << "test bits stay behind the allowance";
    EXPECT_EQ(PlayerPrefs::GetInt(Profile::kUserLvKey), Profile::LOG_REMOTE | 1024);
    EXPECT_FALSE(Profile::IsDummyIAP());

    Profile::AllowTestBits(true);
    Ask(Answer::Reply, Reply(lv));
    EXPECT_EQ(Profile::UserLv(), lv);
    EXPECT_EQ(PlayerPrefs::GetInt(Profile::kUserLvKey), lv);
    EXPECT_TRUE(Profile::IsDummyIAP());
}

TEST_F(ControlCenterTest, AGiftIsShownGrantedOnceAndAcknowledged) {
    const int coins = Zorvane::Wallet::GetItemCount("coin");
    const std::string reply = Reply(1024, "[" + Gift("gift-7", "gamemoney", "50", "Thank+you%21", "1") + "]");
    Ask(Answer::Reply, reply);
    ASSERT_EQ(engine::Alert::Shown().size(), 1u);
    EXPECT_EQ(engine::Alert::Shown()[0].message, "Thank you!\ncoin x 50");
    EXPECT_EQ(engine::Alert::Shown()[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), coins + 50);
    EXPECT_TRUE(ControlCenter::IsUsed("gift-7"));
    EXPECT_NE(PlayerPrefs::GetString(Zorvane::Wallet::kInventoryKey).find("\"coin\", " + std::to_string(coins + 50)),
              std::string::npos)
        << "the grant is saved";
    FramesUntil([&] { return service.Count(ControlCenter::kAckPath) == 1; });
    ASSERT_EQ(service.Count(ControlCenter::kAckPath), 1u);
    EXPECT_EQ(service.Got(ControlCenter::kAckPath)[0], "protocolVer=2.1&aid=" + Profile::ADID() + "&idx=gift-7");

    Ask(Answer::Reply, reply);
    EXPECT_EQ(engine::Alert::Shown().size(), 1u) << "a used message is not offered again";
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), coins + 50);
    Frames(10);
    EXPECT_EQ(service.Count(ControlCenter::kAckPath), 1u);
}

TEST_F(ControlCenterTest, OneReplyGivesAtMostTenGiftsAndAHundredThousandCoinsAndTheRestWaitsForTheNext) {
    const int coins = Zorvane::Wallet::GetItemCount("coin");
    std::string list;
    for (int i = 0; i < 2200; ++i) list += (i ? "," : "") + Gift("c" + std::to_string(i), "gamemoney", "1000000", "");
    LogCapture log;
    Ask(Answer::Reply, Reply(1024, "[" + list + "]"));
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), coins) << "no gift of a million coins fits one reply";
    EXPECT_TRUE(log.Contains("ControlCenter.ValidateMessage : 2200 gifts are dropped; one reply brings at most 10 "
                             "gifts and 100000 coins"));

    // Each reply comes twice: the gifts the first left over are still new, so the second brings them.
    struct Case {
        std::vector<std::string> gifts;  // item:amount
        int coins, bombs, coinsAfterTwo, bombsAfterTwo;
    };
    const std::vector<Case> cases = {
        {{"gamemoney:60000", "gamemoney:50000", "gamemoney:40000", "bomb:1"}, 100000, 1, 150000, 1},
        {std::vector<std::string>(12, "bomb:1"), 0, 10, 0, 12},
        {{"gamemoney:99999", "gamemoney:2", "gamemoney:1"}, 100000, 0, 100002, 0},
    };
    int reply = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("reply " + std::to_string(++reply));
        const int coinsBefore = Zorvane::Wallet::GetItemCount("coin"), bombsBefore = Zorvane::Wallet::GetItemCount("bomb");
        std::string gifts;
        for (std::size_t i = 0; i < c.gifts.size(); ++i) {
            const auto colon = c.gifts[i].find(':');
            gifts += (i ? "," : "") + Gift("r" + std::to_string(reply) + "-" + std::to_string(i),
                                           c.gifts[i].substr(0, colon), c.gifts[i].substr(colon + 1), "");
        }
        const std::string body = Reply(1024, "[" + gifts + "]");
        Ask(Answer::Reply, body);
        EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin") - coinsBefore, c.coins);
        EXPECT_EQ(Zorvane::Wallet::GetItemCount("bomb") - bombsBefore, c.bombs);
        Ask(Answer::Reply, body);
        EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin") - coinsBefore, c.coinsAfterTwo);
        EXPECT_EQ(Zorvane::Wallet::GetItemCount("bomb") - bombsBefore, c.bombsAfterTwo);
    }
}

TEST_F(ControlCenterTest, AMessageOfferedAgainWhileItsAlertIsOpenIsShownAndGrantedOnce) {
    engine::Alert::SetScriptedAnswer(0);
    const std::string reply = Reply(1024, "[" + Gift("g1", "bomb", "2", "") + "]");
    const int bombs = Zorvane::Wallet::GetItemCount("bomb");
    service.Set(Answer::Reply, reply);
    // Both replies are handled within one frame, before the alert can answer.
    ControlCenter::OnInfoReply(reply);
    ControlCenter::OnInfoReply(reply);
    ASSERT_EQ(engine::Alert::Shown().size(), 1u);
    EXPECT_EQ(engine::Alert::Shown()[0].message, "Bomb x 2");
    Frames(3);
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("bomb"), bombs + 2);
    ControlCenter::UseMessage(&ControlCenter::data()->message.at(0));
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("bomb"), bombs + 2) << "a used message grants nothing again";
}

TEST_F(ControlCenterTest, AReturnFromTheBackgroundRefreshes) {
    auto* context = Zorvane::Platform::Info();
    service.Set(Answer::Reply, Reply(1024));
    context->OnApplicationPause(true);
    context->OnApplicationPause(false);
    FramesUntilAnswered();
    EXPECT_EQ(service.Count(ControlCenter::kInfoPath), 1u);
    Zorvane::Platform::SetRecoverPoint("coffery");
    context->OnApplicationPause(true);
    context->OnApplicationPause(false);
    FramesUntilAnswered();
    EXPECT_EQ(service.Count(ControlCenter::kInfoPath), 1u) << "not after an errand outside the app";
}

TEST_F(ControlCenterTest, NoUsableAnswerLeavesTheLevelAndTheNextRefreshSendsAgain) {
    Profile::SetUserLv(Profile::LOG_REMOTE | 1024);
    Zorvane::ZorvaneRequest::TimeoutSeconds(0.3);
    const std::string reply = Reply(Profile::BIG_MOUTH | 1024, "[" + Gift("g2", "gamemoney", "10", "x") + "]");
    const int coins = Zorvane::Wallet::GetItemCount("coin");
    std::size_t sent = 0;
    for (Answer answer : {Answer::Empty, Answer::Garbage, Answer::WrongKey, Answer::Status500, Answer::Hang}) {
        LogCapture log;
        Ask(answer, reply);
        EXPECT_EQ(service.Count(ControlCenter::kInfoPath), ++sent) << static_cast<int>(answer);
        EXPECT_EQ(Profile::UserLv(), Profile::LOG_REMOTE | 1024) << static_cast<int>(answer);
        EXPECT_TRUE(engine::Alert::Shown().empty());
        EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), coins);
        EXPECT_FALSE(log.Contains("userLv")) << "what a reply decrypts to is never logged";
    }
    // The fake's one worker still holds the request that hung.
    service.released = true;
    Zorvane::ZorvaneRequest::TimeoutSeconds(5);
    Ask(Answer::Reply, reply);
    EXPECT_EQ(Profile::UserLv(), Profile::BIG_MOUTH | 1024) << "the next refresh sends and applies again";
}

TEST_F(ControlCenterTest, WithoutHostKeyOrNetworkNothingIsSent) {
    ControlCenter::Host("");
    ControlCenter::GetControlCenterInfo();
    Encryptor::ResetKey();
    Encryptor::SetKey("");
    ControlCenter::Host(service.Host());
    LogCapture log;
    ControlCenter::GetControlCenterInfo();
    EXPECT_TRUE(log.Contains("no channel key set, nothing sent"));
    Encryptor::SetKey(kKey);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ControlCenter::GetControlCenterInfo();
    EXPECT_FALSE(ControlCenter::isDataDownLoading());
    Frames(20);
    EXPECT_EQ(service.Count(ControlCenter::kInfoPath), 0u);
}

TEST_F(ControlCenterTest, AGetWithoutCallbackIsSentButGivesNoHandle) {
    service.Set(Answer::Reply, Reply(1024));
    const std::string url = "http://" + service.Host() + ControlCenter::kInfoPath + "?data=x";
    EXPECT_EQ(Zorvane::ZorvaneRequest::GET(url, nullptr), nullptr);
    FramesUntil([&] { return service.Count(ControlCenter::kInfoPath) == 1; });
    EXPECT_EQ(service.Got(ControlCenter::kInfoPath), std::vector<std::string>{"<undecryptable>"});
}

// The reply handling without the service: what is kept, and what each message shows.
class ControlCenterReplyTest : public ControlCenterTest {};

TEST_F(ControlCenterReplyTest, TheFilterKeepsOnlyNewWellFormedMessages) {
    PlayerPrefs::SetInt(ControlCenter::UsedKey("used"), 1);
    const std::vector<std::pair<std::string, bool>> cases = {
        {Gift("notice", "", "", "Hello"), true},
        {Gift("both-empty", "", "5", ""), false},
        {Gift("used", "gamemoney", "5", ""), false},
        {Gift("GDPR_Agreed", "gamemoney", "5", ""), true},
        {Gift("a&b=c", "gamemoney", "5", ""), false},
        {Gift(std::string(65, 'x'), "gamemoney", "5", ""), false},
        {Gift("", "gamemoney", "5", ""), false},
        {Gift("neg", "gamemoney", "-50", ""), false},
        {Gift("zero", "gamemoney", "0", ""), false},
        {Gift("huge", "gamemoney", "99999999999", ""), false},
        {Gift("cap", "bomb", "1000001", ""), false},
        {Gift("word", "gamemoney", "ten", ""), false},
        {Gift("max", "bomb", "1000000", ""), true},
        {Gift("notice", "", "", "again"), false},
    };
    std::string list = "[";
    for (const auto& [m, kept] : cases) list += (list.size() > 1 ? "," : "") + m;
    auto record = ControlCenter::ParseControlCenterInfo(Reply(1024, list + "]"));
    ASSERT_TRUE(record);
    std::vector<std::string> kept;
    for (const auto& m : record->message) kept.push_back(m.idx);
    EXPECT_EQ(kept, (std::vector<std::string>{"notice", "GDPR_Agreed", "max"}));

    ControlCenter::UseMessage(&record->message[1]);
    EXPECT_FALSE(PlayerPrefs::HasKey("GDPR_Agreed")) << "an id never names another preference";
    EXPECT_FALSE(Zorvane::Platform::IsGDPRAgreed());
}

TEST_F(ControlCenterReplyTest, RepliesThatDoNotParseChangeNothing) {
    Profile::SetUserLv(Profile::LOG_REMOTE | 1024);
    LogCapture log;
    for (const std::string bad : {"not json", "[1,2]", R"({"userLv":1099511627776})", R"({"userLv":-2147483649})",
                                  R"({"userLv":1.5})", R"({"userLv":"12"})", R"({"userLv":1024,"message":[)"}) {
        engine::Alert::Reset();
        ControlCenter::OnInfoReply(bad);
        EXPECT_FALSE(ControlCenter::data()) << bad;
        EXPECT_EQ(Profile::UserLv(), Profile::LOG_REMOTE | 1024) << bad;
    }
    EXPECT_TRUE(log.Contains("ControlCenter.ParseControlCenterInfo - JsonDeserializationException - "));
    EXPECT_FALSE(log.Contains("not json")) << "what a reply decrypts to stays out of the log";
    ControlCenter::OnInfoReply(R"({"protocolVer":"2.1"})");
    EXPECT_EQ(Profile::UserLv(), 1024) << "a reply without a level resets it to the default";
    ASSERT_TRUE(ControlCenter::data());
    EXPECT_TRUE(ControlCenter::data()->message.empty());
}

TEST_F(ControlCenterReplyTest, AlertTextsOfNoticesAndGifts) {
    struct Case {
        std::string item, amount, desc;
        std::optional<std::string> text;
    };
    const std::vector<Case> cases = {
        {"", "", "New+levels%21%0aPlay+now", "New levels!\nPlay now"},
        {"gamemoney", "50", "Gift", "Gift\ncoin x 50"},
        {"gamemoney", "50", "", "coin x 50"},
        {"rocket", "3", "", "Rocket x 3"},
        {"rocket", " 3 ", "", "Rocket x 3"},
        {"unknown-item", "3", "", std::nullopt},
        {"gamemoney", "", "", std::nullopt},
        {"gamemoney", "5x", "", std::nullopt},
    };
    for (const auto& c : cases) {
        ControlCenter::Msg m;
        m.idx = "m";
        m.item = c.item;
        m.amount = c.amount;
        m.desc = c.desc;
        EXPECT_EQ(ControlCenter::AlertText(m), c.text) << c.item << " " << c.amount;
    }
}

TEST_F(ControlCenterReplyTest, AHookTakesTheMessagesInsteadOfTheAlert) {
    std::vector<std::string> heard;
    ControlCenter::OnMessageArrived = [&](const ControlCenter::Msg& m) { heard.push_back(m.idx); };
    ControlCenter::OnInfoReply(Reply(1024, "[" + Gift("a", "", "", "x") + "," + Gift("b", "gamemoney", "1", "") + "]"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(engine::Alert::Shown().empty());
}

TEST_F(ControlCenterReplyTest, UsingAGiftOfAnUnknownItemGrantsAndMarksNothing) {
    ControlCenter::Msg m;
    m.idx = "u1";
    m.item = "unknown-item";
    m.amount = "3";
    LogCapture log;
    ControlCenter::UseMessage(&m);
    EXPECT_TRUE(log.Contains("ControlCenter.Showmessage_inventory_item_not_found_unknown-item"));
    EXPECT_FALSE(ControlCenter::IsUsed("u1"));
    m.item = "";
    m.desc = "notice";
    m.needAck = "1";
    ControlCenter::UseMessage(&m);
    EXPECT_TRUE(ControlCenter::IsUsed("u1")) << "a notice is marked once used";
    FramesUntil([&] { return service.Count(ControlCenter::kAckPath) == 1; });
    EXPECT_EQ(service.Count(ControlCenter::kAckPath), 1u);
}

}  // namespace
