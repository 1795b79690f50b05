/*
 * Runs a real HTTP server on a loopback port and checks the bytes it sends back, its time limits,
 * its threading and its stop. Exchange sends one request and reads until the server closes; Post
 * and GetPath write the request text, and small parsers take the reply apart. RawClient is for
 * connections that are held open or fed piece by piece. Handlers do not run on the test's thread,
 * so what they share with it is atomic, locked, or touched only between exchanges. Several tests
 * run both with worker threads and with none, when the listener thread serves the connections
 * itself.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/HttpServer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A socket to the loopback port; every read gives up after 5 s, which bounds a test
// that would otherwise hang. Whether it connected is in connected.
int ConnectLoopback(int port, bool& connected) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    timeval limit{5, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    connected = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    // Returned even when the connection failed, so the caller has to close it in either case.
    return s;
}

// One exchange over a plain socket, so the test sees the bytes on the wire.
std::string Exchange(int port, const std::string& request, bool closeSending = false) {
    bool connected = false;
    int s = ConnectLoopback(port, connected);
    if (!connected) {
        close(s);
        // Cannot be mistaken for a server that accepted and closed without a word, which gives an
        // empty string.
        return "<no connection>";
    }
    // With MSG_NOSIGNAL, sending to a connection the server has already closed returns an error
    // instead of ending the test process with SIGPIPE.
    send(s, request.data(), request.size(), MSG_NOSIGNAL);
    // Ends only the sending direction; the answer can still be read.
    if (closeSending) shutdown(s, SHUT_WR);
    std::string out;
    char buf[4096];
    // recv gives 0 when the server closes and -1 on an error or after 5 s of silence. An answer
    // that leaves the connection open is therefore returned only after that wait.
    ssize_t n;
    while ((n = recv(s, buf, sizeof(buf), 0)) > 0) out.append(buf, static_cast<std::size_t>(n));
    close(s);
    return out;
}

// The extra headers are pasted in as they are, so each must end in its own \r\n. Content-Length
// always matches the body.
std::string Post(int port, const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
    return Exchange(port, "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
                              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

std::string GetPath(int port, const std::string& target) {
    return Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

int StatusOf(const std::string& response) {
    // The prefix is 9 characters long, so the three digits of the status start at offset 9.
    // Anything else, such as an empty reply or the no-connection text, gives -1.
    if (response.rfind("HTTP/1.1 ", 0) != 0) return -1;
    return std::stoi(response.substr(9, 3));
}

// Returns everything after the first blank line: chunk sizes are still in it, and so is any second
// reply on the same connection.
std::string BodyOf(const std::string& response) {
    auto at = response.find("\r\n\r\n");
    return at == std::string::npos ? "" : response.substr(at + 4);
}

// Without a blank line find gives npos, and the whole text counts as the head.
std::string HeadOf(const std::string& response) { return response.substr(0, response.find("\r\n\r\n")); }

// The sizes of the chunks of a chunked body, the closing empty chunk left out.
std::vector<std::size_t> ChunkSizes(const std::string& body) {
    std::vector<std::size_t> sizes;
    std::size_t at = 0;
    while (at < body.size()) {
        auto eol = body.find("\r\n", at);
        // Chunk sizes are hexadecimal. The body must be a chunked one, since stoul throws on text
        // that does not start with a number.
        std::size_t n = std::stoul(body.substr(at, eol - at), nullptr, 16);
        if (n == 0) break;
        sizes.push_back(n);
        // Skips the size line's end, the data and the data's own line end. In
        // "5\r\nready\r\n0\r\n\r\n" eol is 1, so the next size is at 1 + 2 + 5 + 2 = 10, where the
        // closing 0 stands.
        at = eol + 2 + n + 2;
    }
    return sizes;
}

// Answers "ready" to GET /alive/, in one piece.
void ServeAlive(HttpServer& server) {
    // The response's fields are status, body, content type, extra headers and chunk size; a chunk
    // size of 0 sends the body whole.
    server.Get("/alive/", [](const HttpRequest&) { return HttpResponse{200, "ready", "", {}, 0}; });
}

// Starts a server that answers GET /alive/, with this read timeout and this many workers.
bool StartAlive(HttpServer& server, double readTimeoutSeconds, int workerThreads) {
    ServeAlive(server);
    HttpServerOptions options;
    options.readTimeoutSeconds = readTimeoutSeconds;
    options.workerThreads = workerThreads;
    return server.Start(options);
}

// A connection the test drives byte by byte.
class RawClient {
public:
    // A failed connection does not throw; it is left in connected for the test to check.
    explicit RawClient(int port) { fd = ConnectLoopback(port, connected); }
    ~RawClient() { close(fd); }
    bool Send(const std::string& bytes) { return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()); }
    // True when the server answered or closed: something to read, or the end.
    bool Answered(int waitMs = 0) {
        pollfd p{fd, POLLIN, 0};
        // With the default wait of 0 this is a snapshot of the present moment and does not block.
        return poll(&p, 1, waitMs) > 0;
    }
    // Everything until the server closes (or 5 s of silence).
    std::string ReadAll() {
        std::string out;
        char buf[4096];
        ssize_t n;
        while ((n = recv(fd, buf, sizeof(buf), 0)) > 0) out.append(buf, static_cast<std::size_t>(n));
        return out;
    }
    std::string ReadSome() {
        char buf[4096];
        // A single read returns what has arrived so far, which may be less than a whole answer.
        ssize_t n = recv(fd, buf, sizeof(buf), 0);
        return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    }
    int fd = -1;
    bool connected = false;
};

class HttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests here provoke warnings and errors on purpose. The switch is global, so TearDown
        // turns it back on.
        Log::SetStderr(false);
    }
    void TearDown() override {
        server.Stop();
        Log::SetStderr(true);
    }
    void Start(HttpServerOptions options = {}) {
        // A failed ASSERT leaves only this helper, not the test that called it. The default
        // options name no port, so tests ask server.port() for it.
        ASSERT_TRUE(server.Start(options));
        ASSERT_GT(server.port(), 0);
    }
    HttpServer server;
};

TEST_F(HttpServerTest, HandlersGetTheRequestAndAnswerIt) {
    HttpRequest seen;
    server.Post("/action/", [&](const HttpRequest& r) {
        // Written on a server thread and read by the test only after the reply has arrived, when
        // the handler is done with it.
        seen = r;
        return HttpResponse{201, "done:" + r.body, "application/json", {{"X-Reply", "yes"}}, 0};
    });
    Start();
    std::string reply = Post(server.port(), "/action/?mode=fast", R"({"cmd":"action"})", "Origin: http://evil.example\r\n");
    EXPECT_EQ(StatusOf(reply), 201);
    EXPECT_EQ(BodyOf(reply), R"(done:{"cmd":"action"})");
    EXPECT_NE(HeadOf(reply).find("X-Reply: yes"), std::string::npos);
    EXPECT_NE(HeadOf(reply).find("Content-Type: application/json"), std::string::npos);
    EXPECT_EQ(seen.method, "POST");
    // The query is split off the path before handlers are matched, so "/action/?mode=fast" reaches
    // the handler for "/action/".
    EXPECT_EQ(seen.path, "/action/");
    EXPECT_EQ(seen.query.at("mode"), "fast");
    EXPECT_TRUE(seen.HasHeader("origin")) << "header names are matched without regard to case";
    EXPECT_EQ(seen.Header("ORIGIN"), "http://evil.example");
    EXPECT_EQ(seen.remoteAddress, "127.0.0.1");
}

TEST_F(HttpServerTest, PathsMatchExactlyAndTheRestGoesToTheFallback) {
    ServeAlive(server);
    Start();
    EXPECT_EQ(BodyOf(GetPath(server.port(), "/alive/")), "ready");
    EXPECT_EQ(StatusOf(GetPath(server.port(), "/alive/x")), 404);
    EXPECT_EQ(StatusOf(GetPath(server.port(), "/alive")), 404);
    // Read as a regular expression, the dot would match the i of "alive" and the request would be
    // answered.
    EXPECT_EQ(StatusOf(GetPath(server.port(), "/al.ve/")), 404) << "paths are not patterns";
    EXPECT_EQ(StatusOf(Post(server.port(), "/alive/", "")), 404) << "a GET handler does not take a POST";

    // Set while the server is running, and in force from the next request on. It takes unknown
    // paths as well as known paths with another method.
    server.SetFallback([](const HttpRequest& r) { return HttpResponse{200, "other " + r.method + " " + r.path, "", {}, 0}; });
    EXPECT_EQ(BodyOf(GetPath(server.port(), "/nowhere")), "other GET /nowhere");
    EXPECT_EQ(BodyOf(Post(server.port(), "/alive/", "")), "other POST /alive/");
}

TEST_F(HttpServerTest, AChunkedAnswerComesInSlicesOfAtMostTheChunkSize) {
    struct Case {
        std::size_t body, chunk;
        // An exact multiple has no empty chunk before the closing one, and an empty body consists
        // of the closing chunk alone, which ChunkSizes leaves out.
        std::vector<std::size_t> chunks;
    } cases[] = {
        {2500, 1000, {1000, 1000, 500}},
        {1000, 1000, {1000}},
        {5, 2, {2, 2, 1}},
        {0, 1000, {}},
    };
    // The handler reads these by reference; the test changes them only between exchanges, when no
    // request is under way.
    std::size_t current = 0, currentChunk = 0;
    server.Post("/action/", [&](const HttpRequest&) {
        return HttpResponse{200, std::string(current, 'x'), "", {}, currentChunk};
    });
    Start();
    for (const auto& c : cases) {
        current = c.body;
        currentChunk = c.chunk;
        std::string reply = Post(server.port(), "/action/", "{}");
        EXPECT_NE(HeadOf(reply).find("Transfer-Encoding: chunked"), std::string::npos) << c.body;
        // A chunked message carries its own framing, so a Content-Length beside it would
        // contradict it.
        EXPECT_EQ(HeadOf(reply).find("Content-Length"), std::string::npos) << c.body;
        EXPECT_EQ(ChunkSizes(BodyOf(reply)), c.chunks) << c.body << " bytes in chunks of " << c.chunk;
    }
}

TEST_F(HttpServerTest, ABodyOverTheCapIsRefusedUnreadWithTheErrorAnswer) {
    std::atomic<int> handled{0};
    server.Post("/action/", [&](const HttpRequest&) {
        ++handled;
        return HttpResponse{};
    });
    server.SetErrorResponder([](int status) {
        // The responder's status of 0 leaves the choice to the server, which sends the status of
        // the refusal, 413 here. The chunk size applies to error answers too: "refused 413" is 11
        // bytes, hence one chunk of 11.
        return HttpResponse{0, "refused " + std::to_string(status), "", {}, 1000};
    });
    HttpServerOptions options;
    options.maxBodyBytes = 64;
    Start(options);
    std::string reply = Post(server.port(), "/action/", std::string(65, 'a'));
    EXPECT_EQ(StatusOf(reply), 413);
    EXPECT_EQ(ChunkSizes(BodyOf(reply)), std::vector<std::size_t>{11});
    EXPECT_NE(BodyOf(reply).find("refused 413"), std::string::npos);
    EXPECT_EQ(handled.load(), 0);
    EXPECT_EQ(StatusOf(Post(server.port(), "/action/", std::string(64, 'a'))), 200) << "the cap itself is allowed";
    EXPECT_EQ(handled.load(), 1);
}

TEST_F(HttpServerTest, AHandlersOwnErrorStatusKeepsItsBody) {
    // Must not be used here: the responder is for refusals by the server itself, while a handler's
    // 404 is an answer like any other.
    server.SetErrorResponder([](int) { return HttpResponse{0, "server error text", "", {}, 0}; });
    server.Get("/missing", [](const HttpRequest&) { return HttpResponse{404, "not here", "", {}, 0}; });
    Start();
    std::string reply = GetPath(server.port(), "/missing");
    EXPECT_EQ(StatusOf(reply), 404);
    EXPECT_EQ(BodyOf(reply), "not here");
}

TEST_F(HttpServerTest, AClientThatStallsIsAnswered408AfterTheReadTimeout) {
    // With one worker thread, and with connections served on the listener thread.
    for (int workers : {1, 0}) {
        SCOPED_TRACE(workers);
        HttpServer local;
        ASSERT_TRUE(StartAlive(local, 0.2, workers));
        std::string reply = Exchange(local.port(), "GET /alive/ HTTP/1.1\r\nHost: 127.0.0.1\r\n");  // never ends its headers
        EXPECT_EQ(StatusOf(reply), 408) << reply;
        // With a single thread to serve both, this request gets through only if the stalled
        // connection has been let go.
        EXPECT_EQ(BodyOf(GetPath(local.port(), "/alive/")), "ready") << "the server is free again";
    }
}

TEST_F(HttpServerTest, ASlowOrIdleClientHoldsNoOtherRequest) {
    // Twelve slow connections against four workers, or against the listener thread alone: if a
    // waiting connection kept a thread, none would be left for GET /alive/.
    for (int workers : {4, 0}) {
        SCOPED_TRACE(workers);
        HttpServer local;
        // The timeout of 3 s has to outlast the loop below, or the slow clients would be answered
        // before they are checked.
        ASSERT_TRUE(StartAlive(local, 3, workers));

        // One client sends its head a byte at a time, ten more open and say nothing,
        // one sent half a request and stopped.
        RawClient trickler(local.port());
        ASSERT_TRUE(trickler.connected);
        ASSERT_TRUE(trickler.Send("G"));
        // RawClient closes its socket when destroyed, so a copy made by a growing vector would
        // close a socket still in use; the pointers prevent that.
        std::vector<std::unique_ptr<RawClient>> idle;
        for (int i = 0; i < 10; ++i) idle.push_back(std::make_unique<RawClient>(local.port()));
        RawClient half(local.port());
        // Promises 10 bytes and sends 3, so the server is left waiting for the body rather than
        // the head.
        ASSERT_TRUE(half.Send("POST /alive/ HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc"));

        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(trickler.Send("E"));
            EXPECT_EQ(BodyOf(GetPath(local.port(), "/alive/")), "ready") << "request " << i;
        }
        // Served while every slow client was still waiting for its own answer.
        EXPECT_FALSE(trickler.Answered());
        EXPECT_FALSE(half.Answered());
        for (auto& c : idle) EXPECT_FALSE(c->Answered());
    }
}

TEST_F(HttpServerTest, AWholeRequestMustArriveWithinTheReadTimeoutOfItsFirstByte) {
    ServeAlive(server);
    HttpServerOptions options;
    options.readTimeoutSeconds = 0.3;
    Start(options);
    // Every byte comes well within the timeout of the one before, but the whole head
    // would take far longer.
    const std::string head = "GET /alive/ HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + std::string(200, 'a') + "\r\n\r\n";
    RawClient trickler(server.port());
    // One byte goes out per wait of up to 20 ms, so the 250 bytes would take about 5 s. With a
    // limit of 0.3 s the 408 comes after some 15 bytes, and Answered then ends the loop.
    std::size_t sent = 0;
    while (sent < head.size() && !trickler.Answered(20)) trickler.Send(head.substr(sent++, 1));
    EXPECT_LT(sent, head.size()) << "the head was taken whole";
    std::string reply = trickler.ReadAll();
    EXPECT_EQ(StatusOf(reply), 408) << reply;

    RawClient idle(server.port());
    EXPECT_TRUE(idle.Answered(3000)) << "a connection that says nothing is closed";
    // Answered is also true for a closed connection, so the empty read is what shows that no 408
    // was sent.
    EXPECT_EQ(idle.ReadAll(), "") << "and is sent nothing";
}

TEST_F(HttpServerTest, AClientThatClosesItsSendingSideStillGetsItsAnswer) {
    for (int workers : {4, 0}) {
        SCOPED_TRACE(workers);
        HttpServer local;
        local.Post("/action/", [](const HttpRequest& r) { return HttpResponse{200, "got " + r.body, "", {}, 0}; });
        local.Get("/alive/", [](const HttpRequest&) { return HttpResponse{200, "ready", "", {}, 1000}; });
        HttpServerOptions options;
        options.workerThreads = workers;
        // Kept alive or not, the connection ends once the answer is out: the
        // exchange reads until the server closes.
        options.keepAlive = true;
        ASSERT_TRUE(local.Start(options));
        // The end of input arrives right behind the request, and the server must not take it for a
        // client that has gone away.
        std::string posted = Exchange(local.port(), "POST /action/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\nhi", true);
        EXPECT_EQ(StatusOf(posted), 200) << posted;
        EXPECT_EQ(BodyOf(posted), "got hi");
        std::string alive = Exchange(local.port(), "GET /alive/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", true);
        EXPECT_EQ(StatusOf(alive), 200) << alive;
        // A chunk size of 1000 still holds the five bytes of "ready" in one chunk.
        EXPECT_EQ(ChunkSizes(BodyOf(alive)), std::vector<std::size_t>{5});
        // A request cut short by the close is answered as malformed.
        std::string cut = Exchange(local.port(), "POST /action/ HTTP/1.1\r\nContent-Length: 9\r\n\r\nabc", true);
        // Six of the nine bytes can no longer come, so the answer is 400 now rather than 408 after
        // the timeout.
        EXPECT_EQ(StatusOf(cut), 400) << cut;
    }
}

TEST_F(HttpServerTest, TwoHostHeadersAreRefusedBeforeAnyHandler) {
    std::atomic<int> handled{0};
    server.Get("/alive/", [&](const HttpRequest&) {
        ++handled;
        return HttpResponse{200, "ready", "", {}, 0};
    });
    server.SetErrorResponder([](int status) { return HttpResponse{0, "refused " + std::to_string(status), "", {}, 0}; });
    Start();
    // The second case repeats the same host with the name in lower case: two headers are one too
    // many even when they agree, and names are compared without regard to case.
    for (const char* second : {"Host: evil.example\r\n", "host: 127.0.0.1\r\n"}) {
        std::string reply = Exchange(server.port(), std::string("GET /alive/ HTTP/1.1\r\nHost: 127.0.0.1\r\n") + second + "\r\n");
        EXPECT_EQ(StatusOf(reply), 400) << second;
        EXPECT_EQ(BodyOf(reply), "refused 400") << second;
    }
    EXPECT_EQ(handled.load(), 0);
    EXPECT_EQ(BodyOf(GetPath(server.port(), "/alive/")), "ready");
}

TEST_F(HttpServerTest, AHandlerThatWaitsHoldsNoOtherRequest) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Tells the test that the POST is inside its handler. A GET sent earlier could be answered
    // first and would prove nothing.
    std::atomic<bool> waiting{false};
    server.Post("/action/", [&](const HttpRequest&) {
        waiting = true;
        released.wait();
        return HttpResponse{200, "late", "", {}, 0};
    });
    ServeAlive(server);
    Start();
    auto slow = std::async(std::launch::async, [&] { return Post(server.port(), "/action/", "{}"); });
    for (int i = 0; i < 5000 && !waiting; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(BodyOf(GetPath(server.port(), "/alive/")), "ready");
    // The POST is still unanswered after the GET was served, so the two requests really did
    // overlap.
    EXPECT_EQ(slow.wait_for(0s), std::future_status::timeout);
    // Has to come before slow.get(), which waits for the handler that this lets go.
    release.set_value();
    EXPECT_EQ(BodyOf(slow.get()), "late");
}

TEST_F(HttpServerTest, ExpectContinueIsAnsweredBeforeTheBody) {
    server.Post("/action/", [](const HttpRequest& r) { return HttpResponse{200, "got " + r.body, "", {}, 0}; });
    Start();
    RawClient client(server.port());
    ASSERT_TRUE(client.Send("POST /action/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\nExpect: 100-continue\r\n\r\n"));
    // The client holds its body back until this interim answer. Reading it here also takes it off
    // the socket, so that StatusOf below sees the final status and not 100.
    EXPECT_EQ(client.ReadSome(), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(client.Send("body"));
    std::string reply = client.ReadAll();
    EXPECT_EQ(StatusOf(reply), 200) << reply;
    EXPECT_EQ(BodyOf(reply), "got body");
}

TEST_F(HttpServerTest, KeptAliveRequestsAreAnsweredInTurn) {
    server.Get("/n", [](const HttpRequest& r) { return HttpResponse{200, r.query.at("i"), "", {}, 0}; });
    HttpServerOptions options;
    options.keepAlive = true;
    Start(options);
    // Both requests go out in one send, so the second is already waiting while the first is
    // answered. Its "Connection: close" makes the server end the connection, which lets Exchange
    // return.
    std::string replies = Exchange(server.port(),
                                   "GET /n?i=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                                   "GET /n?i=2 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // Starts at 1 to step over the status line of the first reply. The text is then cut there,
    // because BodyOf would otherwise run on into the second.
    auto second = replies.find("HTTP/1.1", 1);
    ASSERT_NE(second, std::string::npos) << replies;
    EXPECT_EQ(BodyOf(replies.substr(0, second)), "1");
    EXPECT_NE(HeadOf(replies).find("Connection: keep-alive"), std::string::npos);
    EXPECT_EQ(BodyOf(replies.substr(second)), "2");
}

TEST_F(HttpServerTest, AClientThatSendsAllOfABodyOverTheCapReadsTheRefusal) {
    server.Post("/action/", [](const HttpRequest&) { return HttpResponse{}; });
    Start();
    // The client writes all 1148576 bytes before it reads. Closing a TCP socket with unread data
    // in it sends a reset, which can destroy an answer already on its way, so a bare refusal and
    // close would not be enough.
    std::string reply = Post(server.port(), "/action/", std::string((1u << 20) + 100000, 'a'));
    EXPECT_EQ(StatusOf(reply), 413) << "the answer arrived, not a reset: " << reply.size() << " bytes";
}

TEST_F(HttpServerTest, AFailingHandlerAnswers500AndIsLogged) {
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    server.Get("/boom", [](const HttpRequest&) -> HttpResponse { throw std::runtime_error("kaput"); });
    Start();
    LogCapture log;
    EXPECT_EQ(StatusOf(GetPath(server.port(), "/boom")), 500);
    EXPECT_TRUE(log.Contains("kaput"));
}

TEST_F(HttpServerTest, StopWakesAHandlerThatWaitsAndReturns) {
    // With one worker thread, and with connections served on the listener thread.
    for (int workers : {1, 0}) {
        SCOPED_TRACE(workers);
        HttpServer local;
        HttpServerOptions options;
        options.workerThreads = workers;
        std::mutex m;
        // The _any variant is needed because only its wait accepts a stop token. The handler's
        // predicate is always false, so nothing but a stop request can end that wait.
        std::condition_variable_any cv;
        std::atomic<bool> entered{false}, sawStop{false};
        local.Post("/action/", [&](const HttpRequest& r) {
            std::unique_lock lock(m);
            // Set under the same mutex the test waits with, so the notification cannot fall
            // between the test's check and its sleep.
            entered = true;
            cv.notify_all();
            // Waits as a handler waits for the main thread: until answered or stopped.
            cv.wait(lock, r.stop, [] { return false; });
            sawStop = r.stop.stop_requested();
            return HttpResponse{200, "stopped", "", {}, 0};
        });
        ASSERT_TRUE(local.Start(options));
        // The port is copied when the lambda is made, since port() reads 0 once the server has
        // stopped.
        auto client = std::async(std::launch::async, [port = local.port()] { return Post(port, "/action/", "{}"); });
        {
            std::unique_lock lock(m);
            ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return entered.load(); }));
        }
        // Stopped from another thread, so that a Stop that hangs shows up as a timeout the test
        // can report.
        auto stopping = std::async(std::launch::async, [&] { local.Stop(); });
        ASSERT_EQ(stopping.wait_for(5s), std::future_status::ready) << "Stop hung on a waiting handler";
        EXPECT_TRUE(sawStop);
        EXPECT_FALSE(local.isRunning());
        EXPECT_EQ(local.port(), 0);
        ASSERT_EQ(client.wait_for(5s), std::future_status::ready);
        // Stop lets a handler that is already running finish, and its answer still reaches the
        // client.
        EXPECT_EQ(BodyOf(client.get()), "stopped");
    }
}

TEST_F(HttpServerTest, ItBindsOnlyWhatItMayAndReportsThePort) {
    LogCapture log;
    HttpServerOptions remote;
    remote.host = "0.0.0.0";
    EXPECT_FALSE(server.Start(remote));
    EXPECT_TRUE(log.Contains("not a loopback address"));

    // The refused start must leave the same server object able to start with proper options.
    Start();
    EXPECT_FALSE(server.Start()) << "a running server does not start twice";
    HttpServer second;
    HttpServerOptions same;
    same.port = server.port();
    EXPECT_FALSE(second.Start(same)) << "a port in use is not shared";
    EXPECT_TRUE(log.Contains("could not listen on 127.0.0.1:" + std::to_string(server.port())));

    // Kept before Stop, after which port() no longer gives it.
    int first = server.port();
    server.Stop();
    EXPECT_EQ(GetPath(first, "/"), "<no connection>");
    HttpServerOptions again;
    again.port = first;
    EXPECT_TRUE(server.Start(again)) << "a stopped server starts again, on the same port";
    EXPECT_EQ(server.port(), first);
}

}  // namespace
