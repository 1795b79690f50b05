/*
 * Runs a real server on a local port and checks how requests travel from the socket to the main
 * thread and back. A request for an action becomes a job in the server's queue; each frame
 * advances at most the job at its head, and the reply leaves once that job is complete. Tests
 * therefore send, wait until the job is queued, run frames and only then await the reply, while
 * refusals and the alive banner come back with no frame at all. Some tests queue jobs directly to
 * leave out the network. The test commands leave their traces in the global seen, which set-up
 * clears.
 */
#include <gtest/gtest.h>

#include <thread>

#include "BridgeClient.h"
#include "automation/Server.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace bridge_test;
using HCP::Job;
using HCP::Server;

namespace {

// Test-only commands: where and when they ran, and how long they hold the queue.
struct Seen {
    std::thread::id thread;
    // Stays -1 until a Probe has run, which is how a test can tell that a job was dropped
    // unprocessed.
    int frame = -1;
    // Counted over all Hold jobs of a test together, so a second Hold in the same test would start
    // with the first one's calls already spent.
    int holdCalls = 0;
};
// The server creates the commands through its factories and the tests never hold them, so what
// they saw has to be left outside them.
Seen seen;

class Probe : public HCP::JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<HCP::JobResponse> Process() override {
        seen.thread = std::this_thread::get_id();
        seen.frame = engine::Engine::Current()->framesRun();
        // A missing size reads as 0 and selects the echo text; any other size makes a reply of
        // that many letters.
        auto size = static_cast<std::size_t>(Data().Number("size"));
        return std::make_unique<HCP::Responses::StringResponse>(size ? std::string(size, 'x')
                                                                     : Data().Text("echo").value_or(""));
    }
    std::string TypeName() const override { return "HCP.Requests.Probe"; }
};

// Unanswered for its first `frames` calls.
class Hold : public HCP::JobRequest {
public:
    using JobRequest::JobRequest;
    // Null means no answer yet, and the server calls again on a later frame. The call is counted
    // before the comparison: with frames at 2, calls 1 and 2 return null and call 3 answers.
    std::unique_ptr<HCP::JobResponse> Process() override {
        if (++seen.holdCalls <= static_cast<int>(Data().Number("frames"))) return nullptr;
        return std::make_unique<HCP::Responses::StringResponse>("held");
    }
    std::string TypeName() const override { return "HCP.Requests.Hold"; }
};

// Adapts a command type to the server's factory signature; the new command shares ownership of the
// request data.
template <typename T>
Server::Factory Make() {
    return [](std::shared_ptr<const HCP::RequestData> d) { return std::make_unique<T>(std::move(d)); };
}

class BridgeServer : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        seen = {};
        // The settings are static, so they start from their defaults whatever ran before.
        Server::Settings() = {};
        // Port 0 lets the system pick a free port, so the tests do not depend on a fixed one; the
        // number is read back once the server has started.
        Server::Settings().port = 0;
        object = new engine::GameObject(Server::kObjectName);
        // Kept inactive while the component and the test handlers are added, because activation is
        // what starts the server. Adding them to an active object would start it before Probe and
        // Hold are known.
        object->SetActive(false);
        server = object->AddComponent<Server>();
        server->AddActionHandler("Probe", Make<Probe>());
        server->AddActionHandler("Hold", Make<Hold>());
        object->SetActive(true);
        // A fatal failure in set-up makes the test framework skip the test body, so no test goes
        // on to talk to a server that is not there.
        ASSERT_EQ(server->State(), Server::EServerState::STARTED);
        port = server->Port();
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // A host changed by one test must not reach the next.
        Server::Settings() = {};
    }
    // The HTTP side hands its job over on a thread of its own; wait for it to land.
    void WaitUntilQueued(std::size_t count = 1) {
        for (int i = 0; i < 5000 && server->QueuedJobs() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(server->QueuedJobs(), count);
    }
    // Goes past HTTP, so the job is in place on return and needs no waiting. The returned pointer
    // keeps the job readable after the server has finished with it.
    std::shared_ptr<Job> Queue(const std::string& body) {
        auto job = server->MakeJob(body);
        server->Enqueue(job);
        return job;
    }

    engine::LogCapture log;
    engine::GameObject* object = nullptr;
    Server* server = nullptr;
    int port = 0;
};

}  // namespace

TEST_F(BridgeServer, AliveAnswersTheBannerWithoutAnyFrameRunning) {
    auto reply = Send(port, Get("/alive/"));
    // No frame is run before this, so the banner has to come from the HTTP side and cannot depend
    // on the main thread.
    Reply r = Await(reply);
    ASSERT_TRUE(r.received);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "Appium-HCP Socket Server Ready");
    EXPECT_NE(r.head.find("Transfer-Encoding: chunked"), std::string::npos);
}

TEST_F(BridgeServer, AnActionRunsOnTheMainThreadAndIsAnsweredOnlyAfterTheFrameRanIt) {
    auto reply = Send(port, Post("/action/", Action("GetAdConfig")));
    WaitUntilQueued();
    // A wait of zero only asks whether the reply is there; the job is queued by now, but no frame
    // has run it.
    EXPECT_EQ(reply.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    Frames(1);
    Reply r = Await(reply);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, StringReply("0", "{}"));
    EXPECT_TRUE(log.Contains("Process.HCP.Requests.GetAdConfig"));

    auto probe = Send(port, Post("/action/", Action("Probe", R"({"echo":"main"})")));
    WaitUntilQueued();
    Frames(1);
    EXPECT_EQ(Await(probe).body, StringReply("0", "main"));
    // Frames runs the engine on the thread of the test, which is therefore the main thread the
    // command must have used.
    EXPECT_EQ(seen.thread, std::this_thread::get_id());
}

TEST_F(BridgeServer, AtMostOneJobRunsPerFrameInQueueOrder) {
    auto first = Queue(Action("Probe", R"({"echo":"1"})"));
    auto second = Queue(Action("Probe", R"({"echo":"2"})"));
    Frames(1);
    EXPECT_EQ(first->State(), Job::EState::COMPLETE);
    EXPECT_EQ(second->State(), Job::EState::IDLE);
    // Noted before the next frame, since the second Probe overwrites it.
    int firstFrame = seen.frame;
    Frames(1);
    EXPECT_EQ(second->State(), Job::EState::COMPLETE);
    EXPECT_EQ(seen.frame, firstFrame + 1);
    EXPECT_EQ(second->ReplyText(), StringReply("0", "2"));
}

TEST_F(BridgeServer, AnUnansweredJobStaysRunningAndHoldsTheJobsBehindIt) {
    auto held = Queue(Action("Hold", R"({"frames":2})"));
    auto behind = Queue(Action("Probe"));
    // The two frames use up the two unanswered calls, and the third brings the answer. Even then
    // the Probe behind it has to wait for a fourth frame, as finishing a job takes up that frame's
    // turn.
    Frames(2);
    EXPECT_EQ(held->State(), Job::EState::RUNNING);
    EXPECT_EQ(behind->State(), Job::EState::IDLE);
    Frames(1);
    EXPECT_EQ(held->ReplyText(), StringReply("0", "held"));
    EXPECT_EQ(behind->State(), Job::EState::IDLE);
    Frames(1);
    EXPECT_EQ(behind->State(), Job::EState::COMPLETE);
}

TEST_F(BridgeServer, RefusedBodiesAreAnsweredWithTheErrorAtOnceAndServingGoesOn) {
    const char* bodies[] = {
        "{not json",
        R"({"cmd":"script","action":"GetAdConfig","params":{}})",
        R"({"cmd":"action","action":"GetAdConfig"})",
        R"({"cmd":"action","action":"GetAdConfig","params":5})",
    };
    for (const char* body : bodies) {
        // Refused while being parsed, such a body makes no job, so the reply is awaited without
        // running a frame. The HTTP status stays 200 and the failure shows only in the body.
        auto reply = Send(port, Post("/action/", body));
        Reply r = Await(reply);
        EXPECT_EQ(r.status, 200) << body;
        EXPECT_EQ(r.body, HCP::Responses::ErrorText()) << body;
    }
    // An ordinary request after the refusals shows that none of them stopped the server.
    auto good = Send(port, Post("/action/", Action("GetAdConfig")));
    WaitUntilQueued();
    Frames(1);
    EXPECT_EQ(Await(good).body, StringReply("0", "{}"));
}

TEST_F(BridgeServer, AnUnknownActionIsLoggedAndAnsweredWithTheErrorAfterAFrame) {
    auto reply = Send(port, Post("/action/", Action("Teleport")));
    // An unknown action still takes its place in the queue. The log line is there before any
    // frame, but the error reply comes only when the job's turn is reached.
    WaitUntilQueued();
    EXPECT_TRUE(log.Contains("Server: unhandled action: Teleport"));
    Frames(1);
    EXPECT_EQ(Await(reply).body, HCP::Responses::ErrorText());
}

TEST_F(BridgeServer, AFailingCommandAnswersStatusThirteenWithItsMessage) {
    auto reply = Send(port, Post("/action/", Action("CallStatic", R"({"class":"Scene","method":"IsPopupOpen"})")));
    WaitUntilQueued();
    Frames(1);
    // Unlike a refused body, a command that fails while running sends its own message as the
    // value.
    EXPECT_EQ(Await(reply).body, StringReply("13", "type not found : Scene"));
}

TEST_F(BridgeServer, RequestsFromABrowserOrForAForeignHostAreRefused) {
    struct Case {
        std::string request;
        bool admitted;
    };
    const std::string p = std::to_string(port);
    // A loopback host passes by name or by number, with its port, and an HTTP/1.0 request passes
    // without a Host line. An Origin header is refused whatever it says, even null or localhost.
    // The host is compared whole: a longer name that merely starts with localhost is turned away.
    const Case cases[] = {
        {Get("/alive/", "127.0.0.1:" + p), true},
        {Get("/alive/", "localhost:" + p), true},
        {Get("/alive/", "[::1]:" + p), true},
        {"GET /alive/ HTTP/1.0\r\n\r\n", true},
        {Get("/alive/", "127.0.0.1", "Origin: http://evil.example\r\n"), false},
        {Get("/alive/", "127.0.0.1", "Origin: null\r\n"), false},
        {Get("/alive/", "evil.example:" + p), false},
        {Get("/alive/", "localhost.evil.example"), false},
        {Post("/action/", Action("GetAdConfig"), "Origin: http://localhost\r\n"), false},
    };
    for (const auto& c : cases) {
        auto reply = Send(port, c.request);
        Reply r = Await(reply);
        ASSERT_TRUE(r.received) << c.request;
        if (c.admitted) {
            EXPECT_EQ(r.status, 200) << c.request;
            EXPECT_EQ(r.body, "Appium-HCP Socket Server Ready") << c.request;
        } else {
            EXPECT_EQ(r.status, 403) << c.request;
            EXPECT_EQ(r.body, HCP::Responses::ErrorText()) << c.request;
        }
    }
    // The refused POST among the cases must not have left a job behind.
    EXPECT_EQ(server->QueuedJobs(), 0u);
}

TEST_F(BridgeServer, ABodyOverTheCapIsRefusedWithoutBeingRead) {
    // The announced length is one byte over 1048576 and no body follows, so the answer can rest on
    // the header alone; a server that first read the body would wait for bytes that never come.
    auto reply = Send(port, "POST /action/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1048577\r\n\r\n");
    Reply r = Await(reply);
    EXPECT_EQ(r.status, 413);
    EXPECT_EQ(r.body, HCP::Responses::ErrorText());
}

TEST_F(BridgeServer, ARequestNestedTooDeepIsRefusedWithItsReasonAndRunsNothing) {
    // Gives the given number of arrays, each inside the one before, as valid JSON.
    auto nest = [](int levels) {
        return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
    };
    const std::string refusal = StringReply("13", "Server: the request is nested more than 64 levels deep");
    struct Case {
        int paramLevels;  // the document adds two: the request and its params
        // With the two outer levels, 62 arrays make 64, which is just allowed, and 63 make 65,
        // which is not.
        bool refused;
    } cases[] = {{62, false}, {63, true}, {30000, true}};
    for (const Case& c : cases) {
        auto reply = Send(port, Post("/action/", Action("Probe", R"({"echo":"ran","param":)" + nest(c.paramLevels) + "}")));
        if (c.refused) {
            Reply r = Await(reply);
            EXPECT_EQ(r.body, refusal) << c.paramLevels;
            EXPECT_EQ(server->QueuedJobs(), 0u) << c.paramLevels;
        } else {
            WaitUntilQueued();
            // The accepted job is run to its end here, so the next round can expect an empty
            // queue.
            Frames(1);
            EXPECT_EQ(Await(reply).body, StringReply("0", "ran")) << c.paramLevels;
        }
    }
    EXPECT_TRUE(log.Contains("Server: the request is nested more than 64 levels deep"));
    // Deep in a member the command never reads, or in an array at the top: the same.
    auto other = Send(port, Post("/action/", "[" + Action("Probe") + "," + nest(70) + "]"));
    // An array is no action request anyway, but the reply names the depth, so that check comes
    // before the one on the body's shape.
    EXPECT_EQ(Await(other).body, refusal);
}

TEST_F(BridgeServer, TwoHostHeadersAreRefused) {
    auto reply = Send(port, "GET /alive/ HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: evil.example\r\nConnection: close\r\n\r\n");
    Reply r = Await(reply);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.body, HCP::Responses::ErrorText());
    // The loopback host stands first in the request above and last in this one, so a server that
    // picked either the first or the last line would let one of them through.
    auto action = Send(port, "POST /action/ HTTP/1.1\r\nHost: evil.example\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                 std::to_string(Action("Probe").size()) + "\r\n\r\n" + Action("Probe"));
    EXPECT_EQ(Await(action).status, 400);
    EXPECT_EQ(server->QueuedJobs(), 0u);
}

TEST_F(BridgeServer, AClientThatHalfClosesAfterItsRequestGetsTheReply) {
    // The last argument asks for the half close; the end of the client's sending must not be taken
    // for a client that has gone.
    auto alive = Send(port, Get("/alive/"), true);
    EXPECT_EQ(Await(alive).body, "Appium-HCP Socket Server Ready");
    auto reply = Send(port, Post("/action/", Action("Probe", R"({"echo":"half"})")), true);
    WaitUntilQueued();
    Frames(1);
    Reply r = Await(reply);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, StringReply("0", "half"));
}

TEST_F(BridgeServer, RequestsWaitingForTheirJobsHoldNeitherAliveNorTheNextRequest) {
    auto held = Send(port, Post("/action/", Action("Hold", R"({"frames":2})")));
    // The two requests travel separately, so the first must be in the queue before the second is
    // sent, or their order would be open.
    WaitUntilQueued();
    auto behind = Send(port, Post("/action/", Action("Probe", R"({"echo":"behind"})")));
    WaitUntilQueued(2);
    auto alive = Send(port, Get("/alive/"));
    EXPECT_EQ(Await(alive).body, "Appium-HCP Socket Server Ready") << "answered with no frame run";
    // Frames 1 and 2 leave the Hold unanswered and frame 3 completes it.
    Frames(3);
    EXPECT_EQ(Await(held).body, StringReply("0", "held"));
    // The short wait gives a reply sent too early the time to arrive and be noticed.
    EXPECT_EQ(behind.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "the next job runs a frame later";
    Frames(1);
    EXPECT_EQ(Await(behind).body, StringReply("0", "behind"));
}

TEST_F(BridgeServer, APortSettingIsAWholeNumberUpTo65535) {
    // Only plain digits count: a sign, a blank on either side, a letter or a hex prefix gives no
    // port. The eleven-digit number must also give none rather than wrap round into the range.
    struct Case {
        const char* text;
        std::optional<int> port;
    } cases[] = {
        {"14813", 14813}, {"0", 0},          {"1", 1},           {"65535", 65535},   {"65536", std::nullopt},
        {"", std::nullopt}, {"-1", std::nullopt}, {"+80", std::nullopt}, {" 80", std::nullopt}, {"80 ", std::nullopt},
        {"8o", std::nullopt}, {"abc", std::nullopt}, {"0x50", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HCP::ParsePort(c.text), c.port) << "'" << c.text << "'";
}

TEST_F(BridgeServer, OtherPathsAnswerTheErrorResponse) {
    auto reply = Send(port, Get("/status/"));
    Reply r = Await(reply);
    // An unknown path is no HTTP error here; as with a refused body, the failure is told in the
    // body alone.
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, HCP::Responses::ErrorText());
}

TEST_F(BridgeServer, ALongReplyLeavesInSlicesOfAtMostAThousandBytes) {
    // The size of an empty reply is taken off, so the letters and the text around them come to
    // 2500 bytes; the letter x needs no escaping and counts once. The slices are then 1000, 1000
    // and the remaining 500.
    const std::size_t frame = StringReply("0", "").size();
    auto reply = Send(port, Post("/action/", Action("Probe", "{\"size\":" + std::to_string(2500 - frame) + "}")));
    WaitUntilQueued();
    Frames(1);
    Reply r = Await(reply);
    EXPECT_EQ(r.body.size(), 2500u);
    EXPECT_EQ(r.chunks, (std::vector<std::size_t>{1000, 1000, 500}));
}

TEST_F(BridgeServer, StoppingWhileARequestWaitsAnswersItWithTheErrorAndDoesNotHang) {
    auto reply = Send(port, Post("/action/", Action("Probe")));
    WaitUntilQueued();
    // Deactivating the object stops the server while the job is still queued. The waiting client
    // gets the error text instead of hanging, and the frame of -1 shows that the Probe never ran.
    object->SetActive(false);
    EXPECT_EQ(server->State(), Server::EServerState::STOPPED);
    Reply r = Await(reply);
    EXPECT_TRUE(r.received) << r.head;
    EXPECT_EQ(r.body, HCP::Responses::ErrorText()) << r.head;
    EXPECT_EQ(seen.frame, -1);
    EXPECT_TRUE(log.Contains("Server: Stopped HCP Server"));
}

TEST_F(BridgeServer, AJobQueuedAfterTheStopFailsAtOnce) {
    object->SetActive(false);
    // With the server stopped no frame would ever reach the job, so Enqueue fails it at once and
    // leaves the queue empty.
    auto job = Queue(Action("Probe"));
    EXPECT_EQ(job->State(), Job::EState::ERROR);
    EXPECT_EQ(job->ReplyText(), HCP::Responses::ErrorText());
    EXPECT_EQ(server->QueuedJobs(), 0u);
}

TEST_F(BridgeServer, ActivatingTwiceStartsOnceAndAStoppedServerStartsAnewWhenActivated) {
    // Asking a started server to start changes nothing, as the unchanged port shows; asking a
    // stopped one to stop is equally without effect.
    server->Transition(Server::EServerStateTransition::STARTING);
    EXPECT_EQ(server->Port(), port);
    object->SetActive(false);
    server->Transition(Server::EServerStateTransition::STOPPING);
    EXPECT_EQ(server->State(), Server::EServerState::STOPPED);
    EXPECT_FALSE(server->AcceptConnections());
    object->SetActive(true);
    ASSERT_EQ(server->State(), Server::EServerState::STARTED);
    // The port is read afresh, because a new start on port 0 may be given another number than the
    // one stored in set-up.
    auto reply = Send(server->Port(), Get("/alive/"));
    EXPECT_EQ(Await(reply).body, "Appium-HCP Socket Server Ready");
}

TEST_F(BridgeServer, AnAddressOtherThanLoopbackIsRefusedUnlessTheSettingsAllowIt) {
    // Stopped first, so that the new host is in place when activation starts the server again. The
    // address stands for all interfaces, and the server stays stopped instead of listening on it.
    object->SetActive(false);
    Server::Settings().host = "0.0.0.0";
    object->SetActive(true);
    EXPECT_EQ(server->State(), Server::EServerState::STOPPED);
    EXPECT_FALSE(server->AcceptConnections());
    EXPECT_TRUE(log.Contains("not a loopback address"));
}

TEST_F(BridgeServer, TheRegistryKeepsTheWireOrderAndRefusesADuplicateName) {
    const auto& names = server->requestCommands();
    // Fatal, because names[29] below is read without a range check.
    ASSERT_GE(names.size(), 30u);
    EXPECT_EQ(names.front(), "AdShow");
    EXPECT_EQ(names[29], "TouchUpElement");
    // A name can be registered once; a second attempt returns false.
    EXPECT_FALSE(server->AddActionHandler("AdShow", Make<Probe>()));
}
