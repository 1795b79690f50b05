/*
 * Sends real HTTP requests over loopback and checks each way they can end: an answer, an error
 * status, a refused connection, a timeout or an abort. A request moves on when a frame polls it,
 * so the tests send one and then step frames through FramesUntilDone. The server's handlers run
 * outside the test's thread and share the fixture's fields with it under the mutex. The slow route
 * holds its answer back until TearDown releases it, which has to happen before the server is
 * stopped.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/net/HttpServer.h"
#include "engine/net/WebRequest.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A port on which nothing listens: bound, then closed again.
int ClosedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The address was zeroed, so the port asked for is 0 and the system picks a free one;
    // getsockname then reads back which one it was.
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t len = sizeof(a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

// Cases that need no server of their own.
class WebRequestOfflineTest : public testing_support::EngineTest {
protected:
    // Steps frames until the request is done; a loopback server gets a few
    // milliseconds of real time between frames, at most 5 s in all.
    bool FramesUntilDone(const std::shared_ptr<WebRequest>& r) {
        for (int i = 0; i < 1000 && !r->isDone(); ++i) {
            Frames(1);
            // A request that finished in this frame is not slept on, and no further frame is run
            // after it. The routine test relies on this when it compares its resume frame with the
            // current one.
            if (!r->isDone()) std::this_thread::sleep_for(5ms);
        }
        return r->isDone();
    }
};

TEST_F(WebRequestOfflineTest, ARefusedConnectionIsANetworkError) {
    auto r = WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/")->SendWebRequest();
    ASSERT_TRUE(FramesUntilDone(r));
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_FALSE(r->isHttpError());
    EXPECT_NE(r->error().find("connect"), std::string::npos) << r->error();
    // A failed request has to leave the count of those in flight, just like one that was answered.
    EXPECT_EQ(WebRequest::InFlight(), 0);
}

TEST_F(WebRequestOfflineTest, OnlyHttpAndHttpsAreSpoken) {
    // The last address has no scheme at all and is refused like the foreign ones. All of them are
    // done as soon as they are sent, without a frame.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "127.0.0.1/x"}) {
        auto r = WebRequest::Get(url)->SendWebRequest();
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_TRUE(r->isNetworkError()) << url;
        EXPECT_NE(r->error().find("Unsupported protocol"), std::string::npos) << url;
    }
}

class WebRequestTest : public WebRequestOfflineTest {
protected:
    void SetUp() override {
        WebRequestOfflineTest::SetUp();
        server.Get("/hello", [this](const HttpRequest& r) {
            // The handler writes fields that the test reads from its own thread, so both sides
            // take the mutex.
            std::lock_guard lock(mutex);
            lastAgent = r.Header("User-Agent");
            lastToken = r.Header("X-Token");
            return HttpResponse{200, "hi there", "text/plain", {{"X-Served-By", "test"}}, 0};
        });
        server.Get("/slow", [this](const HttpRequest& r) {
            std::unique_lock lock(mutex);
            // The wait ends when release is set or when the server asks its handlers to stop
            // through the token. The overload with a stop token is the reason for
            // condition_variable_any.
            released.wait(lock, r.stop, [this] { return release; });
            return HttpResponse{200, "late", "", {}, 0};
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        {
            // The flag is set under the mutex so that a handler just about to wait cannot miss it.
            // The block ends before the notify, so the woken handler finds the mutex free.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.Stop();
        WebRequestOfflineTest::TearDown();
    }
    // The port is asked of the running server, so this is of use after Start has succeeded.
    std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(server.port()) + path; }

    HttpServer server;
    std::mutex mutex;
    std::condition_variable_any released;
    bool release = false;
    std::string lastAgent, lastToken;
};

TEST_F(WebRequestTest, AGetBringsTheStatusBodyAndHeaders) {
    auto r = WebRequest::Get(Url("/hello"));
    r->SetRequestHeader("X-Token", "abc");
    r->SendWebRequest();
    ASSERT_TRUE(FramesUntilDone(r));
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hi there");
    EXPECT_EQ(r->error(), "");
    EXPECT_FALSE(r->isNetworkError());
    EXPECT_FALSE(r->isHttpError());
    // The name is looked up in lower case although the server sent "X-Served-By": header names
    // match regardless of case.
    EXPECT_EQ(r->GetResponseHeader("x-served-by"), "test");
    EXPECT_EQ(r->progress(), 1.0f);
    std::lock_guard lock(mutex);
    EXPECT_EQ(lastToken, "abc");
    // The test sets no agent itself, so this is the one that the request sends by default.
    EXPECT_EQ(lastAgent, "Pelloquin");
}

TEST_F(WebRequestTest, AMissingPageIsAnHttpErrorWithItsStatus) {
    auto r = WebRequest::Get(Url("/nothing/here"))->SendWebRequest();
    ASSERT_TRUE(FramesUntilDone(r));
    EXPECT_EQ(r->responseCode(), 404);
    EXPECT_TRUE(r->isHttpError());
    EXPECT_FALSE(r->isNetworkError());
    // For an error status the message is the status line of the answer. The server was reached, so
    // it does not count as a network error.
    EXPECT_EQ(r->error(), "HTTP/1.1 404 Not Found");
}

TEST_F(WebRequestTest, AnAnswerIsTakenInOnlyWhenAFramePolls) {
    auto r = WebRequest::Get(Url("/hello"))->SendWebRequest();
    std::this_thread::sleep_for(50ms);  // the server has long answered
    EXPECT_FALSE(r->isDone()) << "nothing moves outside the frame";
    ASSERT_TRUE(FramesUntilDone(r));
    EXPECT_EQ(r->text(), "hi there");
}

TEST_F(WebRequestTest, ASlowServerEndsTheRequestWithATimeout) {
    auto r = WebRequest::Get(Url("/slow"));
    // The time is in seconds and is set before sending. It is far below the 5 s that
    // FramesUntilDone allows, so the request's own timeout is what ends the wait.
    r->SetTimeout(0.2);
    r->SendWebRequest();
    ASSERT_TRUE(FramesUntilDone(r)) << "a request must never wait past its timeout";
    EXPECT_TRUE(r->isNetworkError());
    // No answer came in, so the code stays 0 and the text empty.
    EXPECT_EQ(r->responseCode(), 0);
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
    EXPECT_EQ(r->text(), "");
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnce) {
    auto r = WebRequest::Get(Url("/slow"))->SendWebRequest();
    // Two frames get the request under way, so that the abort hits one that is really waiting for
    // its answer.
    Frames(2);
    EXPECT_FALSE(r->isDone());
    r->Abort();
    // No frame runs after Abort: the request is done and out of the count by the time the call
    // returns.
    EXPECT_TRUE(r->isDone());
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_EQ(r->error(), "Request aborted");
    EXPECT_EQ(WebRequest::InFlight(), 0);
}

TEST_F(WebRequestTest, ARequestIsSentOnce) {
    auto r = WebRequest::Get(Url("/hello"));
    // Sending returns the request itself, which is what allows the chained calls above. A second
    // send changes nothing, and one request is in flight.
    EXPECT_EQ(r->SendWebRequest(), r);
    EXPECT_EQ(r->SendWebRequest(), r);
    EXPECT_EQ(WebRequest::InFlight(), 1);
    ASSERT_TRUE(FramesUntilDone(r));
}

class Fetcher : public Behaviour {
public:
    std::shared_ptr<WebRequest> request;
    bool resumed = false;
    int resumedAtFrame = -1;
    // The address is taken by value: the routine keeps its own copy, while a reference to the
    // caller's temporary would dangle once the routine is suspended.
    Routine CoFetch(std::string url) {
        request = WebRequest::Get(url)->SendWebRequest();
        co_yield request;
        resumed = true;
        resumedAtFrame = Time::frameCount();
    }
};

TEST_F(WebRequestTest, ARoutineThatYieldsARequestResumesOnceItIsDone) {
    auto* f = (new GameObject("fetcher"))->AddComponent<Fetcher>();
    f->StartCoroutine(f->CoFetch(Url("/hello")));
    // Starting the routine runs it up to its first yield at once, so the request already exists
    // here.
    ASSERT_NE(f->request, nullptr);
    ASSERT_TRUE(FramesUntilDone(f->request));
    // The poll comes first in a frame, so the routine resumes in the frame the answer arrives.
    EXPECT_TRUE(f->resumed);
    EXPECT_EQ(f->resumedAtFrame, Time::frameCount());
    EXPECT_EQ(f->request->text(), "hi there");
}

}  // namespace
