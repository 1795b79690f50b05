// The game-services client against a loopback stand-in of its server: what it sends at
// its start, that an empty address sends nothing, and which addresses it takes.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/HttpServer.h"
#include "framework/Debugger.h"
#include "services/GameServicesClient.h"
#include "services/ServiceSettings.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogCapture;

// Keeps whole requests, not just their queries, because the signature travels in the headers. Each
// is answered with a default response.
class GameServer {
public:
    GameServer() {
        server.Get("/", [this](const engine::HttpRequest& r) {
            // Handlers run on the server's thread while the test polls Got(), so both take the
            // lock.
            std::lock_guard lock(mutex);
            got.push_back(r);
            return engine::HttpResponse{};
        });
        started = server.Start();
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(server.port()); }
    std::vector<engine::HttpRequest> Got() {
        std::lock_guard lock(mutex);
        return got;
    }

    bool started = false;

private:
    engine::HttpServer server;
    std::mutex mutex;
    std::vector<engine::HttpRequest> got;
};

class GameServicesClientTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The client's state is static, so a started client would otherwise carry over into the
        // next test.
        GameServicesClient::Reset();
        Zorvane::Diagnostics::Debugger::EnableLocalLog(false);
        EngineTest::TearDown();
    }
    // A loopback answer takes real time: frames with a short pause, bounded.
    void FramesUntil(GameServer& server, std::size_t n) {
        // Gives up quietly after 4000 passes, at least two seconds, so the caller checks the
        // number of requests.
        for (int i = 0; i < 4000 && server.Got().size() < n; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
};

TEST_F(GameServicesClientTest, TheStartIsSignedWithThePrivateKeyWhichNeverLeavesTheGame) {
    GameServer server;
    ASSERT_TRUE(server.started);
    LogCapture log;
    Zorvane::Diagnostics::Debugger::EnableLocalLog(true);
    GameServicesClient::Init("com.example.pelloquin", "private-of-the-test", server.Address());
    EXPECT_TRUE(GameServicesClient::IsStarted());
    FramesUntil(server, 1);
    // A few more frames, so that a second request would show up in the count below.
    Frames(5);

    const auto got = server.Got();
    ASSERT_EQ(got.size(), 1u);
    const auto& request = got[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/");
    EXPECT_EQ(request.Header("X-Public-Key"), "com.example.pelloquin");
    // The time is part of the signed text, so it is taken from the request itself; the test can
    // then compute the same signature without fixing the clock.
    const std::string time = request.Header("X-Time");
    ASSERT_FALSE(time.empty());
    EXPECT_EQ(request.Header("X-Signature"),
              GameServicesClient::Signature("private-of-the-test", "com.example.pelloquin\n" + time));
    // The key must stay out of every header, under whatever name, and not only out of the
    // signature.
    for (const auto& [name, value] : request.headers) EXPECT_EQ(value.find("private-of-the-test"), std::string::npos);
    EXPECT_FALSE(log.Contains("private-of-the-test"));
    EXPECT_TRUE(log.Contains("GameServices : started at http://" + server.Address() + "/"));
}

// The two cases differ in what they log: a missing address is the normal state and stays silent,
// while an address without an app id is a mistake worth a line.
TEST_F(GameServicesClientTest, WithoutAnAddressOrAnAppIdNothingIsSent) {
    GameServer server;
    ASSERT_TRUE(server.started);
    LogCapture log;
    GameServicesClient::Init("com.example.pelloquin", "key", "");
    EXPECT_FALSE(GameServicesClient::IsStarted());
    EXPECT_TRUE(log.Entries().empty()) << "no address is the default: not worth a line";
    GameServicesClient::Init("", "", server.Address());
    EXPECT_FALSE(GameServicesClient::IsStarted());
    EXPECT_TRUE(log.Contains("GameServices : no app id is set; the client does not start"));
    // Time for a wrongly sent request to arrive before the server is found empty.
    Frames(60);
    EXPECT_TRUE(server.Got().empty());
}

TEST_F(GameServicesClientTest, AnAddressIsAHostWithAnOptionalPort) {
    // No value means that the address is refused. A host without a port gets 3000. Ports run from
    // 1 to 65535, so 0 and 65536 fail, as does a colon with no digits or with a letter after them.
    // A scheme, path, query, blank or leading dash is refused too.
    const struct {
        const char* address;
        std::optional<std::string> url;
    } cases[] = {
        {"games.example.com", "http://games.example.com:3000/"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"host:65535", "http://host:65535/"},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:", std::nullopt},
        {"host:80x", std::nullopt},
        {"http://host", std::nullopt},
        {"host/path", std::nullopt},
        {"host?x=1", std::nullopt},
        {"ho st", std::nullopt},
        {"-host", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Zorvane::ServiceSettings::GameServicesURL(c.address), c.url) << c.address;

    // Init() applies the same rule: a malformed address is logged and leaves the client stopped,
    // unlike an empty one, which logs nothing.
    LogCapture log;
    GameServicesClient::Init("com.example.pelloquin", "key", "http://host/x");
    EXPECT_FALSE(GameServicesClient::IsStarted());
    EXPECT_TRUE(log.Contains("is not a host with an optional port; the client does not start"));
}

}  // namespace
