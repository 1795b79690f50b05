/*
 * Serves HTTP from one listener thread that owns the sockets, with handlers run on worker threads
 * or, when workerThreads is 0 or less, on the listener itself. A connection goes from Reading
 * through Handling to Writing, then back to Reading if it is kept, or on to Closing. Workers do
 * not touch connections: they queue finished bytes in answers and signal wakeFd, and the listener
 * sends them. Start sets up sockets and options before launching the listener; Stop joins the
 * listener, then the workers, and only then closes wakeFd.
 */
#include "engine/net/HttpServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/net/HttpWire.h"

namespace engine {

// Ignores case, so a map ordered by this treats "Host" and "HOST" as the same key.
bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

// A missing header and one with an empty value look the same to the caller.
std::string HttpRequest::Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

namespace {

using Clock = std::chrono::steady_clock;

// After its answer a closing connection is read and dropped for a while, so the
// client reads the answer instead of a reset for the bytes it still sent.
constexpr auto kLinger = std::chrono::seconds(1);
// 4 MiB: a client that keeps sending after its answer is cut off past this amount, even within the
// linger time.
constexpr std::size_t kLingerBytes = 4u << 20;
// Bytes read from one connection before the others get their turn.
constexpr std::size_t kReadSlice = 256 * 1024;
// Counts answers, the last of which closes the connection. Advance keeps it while served + 1 is
// below 5, so the first four requests can keep it open and the fifth cannot. This also bounds how
// deep Finish and Advance can call each other over requests already buffered.
constexpr int kRequestsPerConnection = 5;

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// Zero and negative settings become one millisecond, so a timeout cannot be switched off with 0.
Clock::duration Span(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(seconds, 0.001)));
}

std::string Errno() { return std::strerror(errno); }

// Any family other than IPv4 and IPv6 gives an empty text.
std::string AddressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

// Threads for handlers, made when a request finds none free, up to a limit; idle
// ones wait for the next request.
class HandlerThreads {
public:
    // Clears stopping, which an earlier Stop left set; without that, new workers would quit as
    // soon as the queue was empty.
    void Start(std::size_t most) {
        std::lock_guard lock(mutex);
        limit = std::max<std::size_t>(most, 1);
        stopping = false;
    }
    void Run(std::function<void()> task) {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
        // The new task is already counted in tasks, and idle still counts threads that were
        // notified but have not woken. With one idle thread and two queued tasks, 1 < 2 starts
        // another thread. At the limit the task waits in the queue.
        if (idle < tasks.size() && threads.size() < limit) threads.emplace_back([this] { Work(); });
        wake.notify_one();
    }
    // Runs what is still queued, then joins.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // Joined without the mutex, because the workers need it to take the remaining tasks and to
        // leave.
        for (auto& t : threads) t.join();
        threads.clear();
    }

private:
    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            wake.wait(lock, [this] { return stopping || !tasks.empty(); });
            --idle;
            // An empty queue here means stopping was set. While tasks remain they are run first,
            // even during a stop.
            if (tasks.empty()) return;
            auto task = std::move(tasks.front());
            tasks.pop_front();
            // Unlocked for the task's run, so other workers can take tasks and Run can queue more
            // while a slow handler works.
            lock.unlock();
            task();
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    std::vector<std::thread> threads;
    std::size_t idle = 0;
    std::size_t limit = 1;
    bool stopping = false;
};

// One client, used by the listener thread alone. The phase decides which poll event is awaited,
// which deadline applies and which method runs next. Pipelined bytes may stay in the input buffer
// while an earlier request is handled and answered.
struct Connection {
    enum class Phase { Reading, Handling, Writing, Closing };
    std::uint64_t id = 0;
    int fd = -1;  // -1 once closed
    std::string remote;
    Phase phase = Phase::Reading;
    std::string in;  // of the request being read: it has started when this is not empty
    std::string out;
    // How much of out the socket has taken, so a partial send resumes at the right byte.
    std::size_t written = 0;
    Clock::time_point since;      // opened, or its last answer written
    Clock::time_point firstByte;  // of the request being read, when started
    Clock::time_point phaseBegan;  // of writing or closing
    bool keepAlive = false;        // after the answer being written
    bool peerDone = false;         // the client closed its sending side
    bool continued = false;        // "100 Continue" sent for the request being read
    std::size_t drained = 0;
    int served = 0;
};

// Names its connection by id and not by pointer, as the connection may be gone from the map when
// the answer is taken; ids are not reused.
struct Answer {
    std::uint64_t connection;
    std::string bytes;
    bool keepAlive;
};

}  // namespace

// Three groups with different rules: the handler tables belong to mutex, the queued answers to
// answersMutex, and the connections to the listener thread without a lock. The options and limits
// are written by Start before the listener exists, and read afterwards.
struct HttpServer::Impl {
    std::mutex mutex;  // guards the handler tables
    std::map<std::string, Handler> gets, posts;
    Handler fallback;
    ErrorResponder errorResponder;

    HttpServerOptions options;
    HttpLimits limits;
    int listenFd = -1;
    int wakeFd = -1;
    std::thread listener;
    HandlerThreads handlers;
    std::stop_source stopSource;
    std::atomic<bool> stopping{false};
    std::atomic<int> boundPort{0};
    std::atomic<bool> running{false};

    // Made by handler threads, written by the listener thread.
    std::mutex answersMutex;
    std::vector<Answer> answers;

    // The listener thread's own.
    std::unordered_map<std::uint64_t, Connection> connections;
    // Starts at 1 because 0 marks the wake-up and listening sockets in Loop's owners.
    std::uint64_t nextId = 1;
    Clock::time_point acceptPausedUntil;

    // GET and HEAD share one table, POST has the other, and other methods go straight to the
    // fallback. Paths match exactly; a path registered for GET only goes to the fallback when
    // posted to. With no handler at all the answer is 404.
    HttpResponse Dispatch(const HttpRequest& request) {
        Handler handler;
        {
            std::lock_guard lock(mutex);
            auto& table = request.method == "GET" || request.method == "HEAD" ? gets : posts;
            bool routed = request.method == "GET" || request.method == "HEAD" || request.method == "POST";
            auto it = routed ? table.find(request.path) : table.end();
            // Copied, so the handler runs outside the lock: handlers can run side by side, and one
            // may register routes without a deadlock.
            handler = it != table.end() ? it->second : fallback;
        }
        if (!handler) return HttpResponse{404, "", "", {}, 0};
        // On a worker thread an escaping exception would end the process through std::terminate,
        // so a throwing handler is logged and becomes a 500.
        try {
            return handler(request);
        } catch (const std::exception& e) {
            Log::Error("HttpServer: the handler of " + request.method + " " + request.path + " failed: " + e.what());
        } catch (...) {
            Log::Error("HttpServer: the handler of " + request.method + " " + request.path + " failed");
        }
        return HttpResponse{500, "", "", {}, 0};
    }

    HttpResponse Refusal(int status) {
        ErrorResponder responder;
        {
            std::lock_guard lock(mutex);
            responder = errorResponder;
        }
        HttpResponse answer{status, "", "", {}, 0};
        if (responder) answer = responder(status);
        // Set again after the responder, which may shape the answer but not change its status.
        answer.status = status;
        return answer;
    }

    // Adds to the eventfd's counter, which makes the listener's poll return. Callers change the
    // shared state first, so the listener finds it when it wakes.
    void Wake() {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(wakeFd, &one, sizeof one);
    }

    // Closes the socket but leaves the map entry, since callers may hold a reference to it or be
    // looping over the map. Loop erases entries with fd -1 at the end of a pass. Code that runs
    // after a possible Drop must check fd.
    void Drop(Connection& c) {
        if (c.fd >= 0) close(c.fd);
        c.fd = -1;
    }

    void Loop();
    void Accept(Clock::time_point now);
    void Read(Connection& c, Clock::time_point now);
    void Advance(Connection& c, Clock::time_point now);
    void Reply(Connection& c, std::string bytes, bool keepAlive, Clock::time_point now);
    void Write(Connection& c, Clock::time_point now);
    void Finish(Connection& c, Clock::time_point now);
    void Drain(Connection& c);
    void TakeAnswers(Clock::time_point now);
    void CheckDeadlines(Clock::time_point now);
};

// Each pass builds the poll list afresh from the connections' phases, waits for the nearest
// deadline or an event, takes finished answers, serves the ready sockets and then applies the
// deadlines. When stopping is set it ends once no connection is left, so it waits for running
// handlers and for answers being written.
void HttpServer::Impl::Loop() {
    std::vector<pollfd> polled;
    std::vector<std::uint64_t> owners;  // 0: the wake-up or the listening socket
    for (;;) {
        Clock::time_point now = Clock::now();
        if (stopping) {
            // Requests still arriving are dropped; answers under way are finished.
            if (listenFd >= 0) {
                close(listenFd);
                listenFd = -1;
            }
            for (auto& [id, c] : connections)
                if (c.phase == Connection::Phase::Reading || c.phase == Connection::Phase::Closing) Drop(c);
            std::erase_if(connections, [](const auto& e) { return e.second.fd < 0; });
            if (connections.empty()) return;
        }

        polled.clear();
        owners.clear();
        polled.push_back({wakeFd, POLLIN, 0});
        owners.push_back(0);
        // At the connection limit the listening socket is not polled; new clients wait in the
        // kernel's backlog until a connection goes.
        if (listenFd >= 0 && connections.size() < static_cast<std::size_t>(std::max(options.maxConnections, 1)) &&
            now >= acceptPausedUntil) {
            polled.push_back({listenFd, POLLIN, 0});
            owners.push_back(0);
        }
        Clock::time_point deadline = Clock::time_point::max();
        const Clock::duration readLimit = Span(options.readTimeoutSeconds);
        const Clock::duration writeLimit = Span(options.writeTimeoutSeconds);
        for (auto& [id, c] : connections) {
            short events = 0;
            switch (c.phase) {
                case Connection::Phase::Reading:
                    events = POLLIN;
                    // An idle connection is timed from its opening or last answer, a started
                    // request from its first byte. Later bytes do not move the deadline: with a 10
                    // second limit and a first byte at second 3, it falls at second 13 even if
                    // data came at 12.
                    deadline = std::min(deadline, (c.in.empty() ? c.since : c.firstByte) + readLimit);
                    break;
                case Connection::Phase::Writing:
                    events = POLLOUT;
                    deadline = std::min(deadline, c.phaseBegan + writeLimit);
                    break;
                case Connection::Phase::Closing:
                    events = POLLIN;
                    deadline = std::min(deadline, c.phaseBegan + kLinger);
                    break;
                // Not polled and without a deadline: the worker's wake-up ends this phase, however
                // long the handler takes.
                case Connection::Phase::Handling: break;
            }
            if (events) {
                polled.push_back({c.fd, events, 0});
                owners.push_back(id);
            }
        }
        if (listenFd >= 0 && now < acceptPausedUntil) deadline = std::min(deadline, acceptPausedUntil);
        int timeout = -1;
        if (deadline != Clock::time_point::max()) {
            // Rounded up, because 0.4 ms cut down to 0 would make poll return at once, again and
            // again, until the deadline. Waits above a minute are split; the next pass works out
            // the rest. With no deadline the timeout stays -1, and only an event ends the wait.
            auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
            timeout = static_cast<int>(std::clamp<long long>(wait, 0, 60000));
        }
        // An interrupted poll goes on with the pass: every revents was set to 0 above, so no
        // socket is taken for ready.
        if (poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR) {
            Log::Error("HttpServer: waiting for the connections failed: " + Errno());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        now = Clock::now();
        if (polled[0].revents) {
            std::uint64_t count;
            // Resets the counter before the answers are taken. An answer queued after TakeAnswers
            // has looked then raises it again, and the next poll returns at once; reading it
            // afterwards could swallow that signal.
            [[maybe_unused]] ssize_t n = read(wakeFd, &count, sizeof count);
        }
        TakeAnswers(now);
        // Starts past the wake-up entry, so an owner of 0 from here on means the listening socket.
        for (std::size_t i = 1; i < polled.size(); ++i) {
            if (!polled[i].revents) continue;
            if (owners[i] == 0) {
                Accept(now);
                continue;
            }
            auto it = connections.find(owners[i]);
            if (it == connections.end() || it->second.fd < 0) continue;
            Connection& c = it->second;
            switch (c.phase) {
                case Connection::Phase::Reading: Read(c, now); break;
                case Connection::Phase::Writing: Write(c, now); break;
                case Connection::Phase::Closing: Drain(c); break;
                case Connection::Phase::Handling: break;
            }
        }
        CheckDeadlines(Clock::now());
        std::erase_if(connections, [](const auto& e) { return e.second.fd < 0; });
    }
}

// Takes clients until none is waiting or the limit is reached. The sockets are non-blocking, so a
// slow client cannot hold up the listener thread.
void HttpServer::Impl::Accept(Clock::time_point now) {
    while (connections.size() < static_cast<std::size_t>(std::max(options.maxConnections, 1))) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // A client that gave up while queued is no reason to stop accepting the others.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors, most likely: wait a little rather than spin.
                Log::Error("HttpServer: accepting a connection failed: " + Errno());
                acceptPausedUntil = now + std::chrono::milliseconds(100);
            }
            return;
        }
        int one = 1;
        // Sends small answers at once instead of holding them back to be merged with later data.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        Connection c;
        c.id = nextId++;
        c.fd = fd;
        c.remote = AddressText(address);
        c.since = now;
        connections.emplace(c.id, std::move(c));
    }
}

// Collects what has arrived, up to the slice, and lets Advance look for a request. Bytes left in
// the socket make the next poll report it again, so stopping early loses nothing.
void HttpServer::Impl::Read(Connection& c, Clock::time_point now) {
    char buffer[16 * 1024];
    for (std::size_t taken = 0; taken < kReadSlice;) {
        ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            if (c.in.empty()) c.firstByte = now;
            c.in.append(buffer, static_cast<std::size_t>(n));
            taken += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0) {
            // Not dropped yet: a client may send a whole request, close its sending side and still
            // wait for the answer.
            c.peerDone = true;
            break;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        Drop(c);
        return;
    }
    Advance(c, now);
}

// Parses the buffered bytes and either waits for more, refuses, or starts a handler for one
// request. Called after reading, and by Finish for bytes left over from before. Each refusal ends
// the connection.
void HttpServer::Impl::Advance(Connection& c, Clock::time_point now) {
    HttpParse parsed = ParseHttpRequest(c.in, limits);
    if (parsed.state == HttpParse::State::Incomplete) {
        // The client is holding its body back until it hears this; continued keeps it to one
        // interim reply per request, however many reads follow.
        if (parsed.expectsContinue && !c.continued) {
            c.continued = true;
            static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            [[maybe_unused]] ssize_t n = send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
        }
        if (!c.peerDone) return;
        // Nothing but line ends before the close is not a broken request, so it ends without a
        // warning or an answer.
        if (c.in.find_first_not_of("\r\n") == std::string::npos) {
            Drop(c);
            return;
        }
        Log::Warning("HttpServer: a request from " + c.remote + " ended before it was complete");
        Reply(c, FormatHttpResponse(Refusal(400), false, false), false, now);
        return;
    }
    if (parsed.state == HttpParse::State::Refused) {
        Log::Warning("HttpServer: refused a request from " + c.remote + " (" + std::to_string(parsed.status) +
                     "): " + parsed.why);
        Reply(c, FormatHttpResponse(Refusal(parsed.status), false, false), false, now);
        return;
    }
    // Removes this request only; what remains is the start of the next one, which waits until this
    // answer has been written.
    c.in.erase(0, parsed.consumed);
    c.continued = false;
    const bool keepAlive =
        options.keepAlive && parsed.keepAlive && !c.peerDone && c.served + 1 < kRequestsPerConnection && !stopping;
    HttpRequest request = std::move(parsed.request);
    request.remoteAddress = c.remote;
    request.stop = stopSource.get_token();
    const bool headOnly = request.method == "HEAD";
    // Must be set before the answer can return, as TakeAnswers discards answers for a connection
    // in any other phase.
    c.phase = Connection::Phase::Handling;
    if (options.workerThreads <= 0) {
        // The handler may have run for a while, so the time is read again; the old value would use
        // up part of the write limit before the first byte goes out.
        Reply(c, FormatHttpResponse(Dispatch(request), headOnly, keepAlive), keepAlive, Clock::now());
        return;
    }
    // Captures the id and copies of the settings, not the connection, which belongs to the
    // listener thread. Formatting is done here too, so large answers do not delay the listener.
    handlers.Run([this, id = c.id, request = std::move(request), headOnly, keepAlive] {
        std::string bytes = FormatHttpResponse(Dispatch(request), headOnly, keepAlive);
        {
            std::lock_guard lock(answersMutex);
            answers.push_back({id, std::move(bytes), keepAlive});
        }
        Wake();
    });
}

void HttpServer::Impl::TakeAnswers(Clock::time_point now) {
    // Swapped out under the lock, so workers are not held up while the answers are being sent.
    std::vector<Answer> ready;
    {
        std::lock_guard lock(answersMutex);
        ready.swap(answers);
    }
    for (Answer& a : ready) {
        auto it = connections.find(a.connection);
        if (it == connections.end() || it->second.fd < 0 || it->second.phase != Connection::Phase::Handling) continue;
        Reply(it->second, std::move(a.bytes), a.keepAlive, now);
    }
}

// Starts an answer and tries to send it straight away; a small one usually fits the socket's
// buffer and needs no further poll. The connection may be dropped when this returns.
void HttpServer::Impl::Reply(Connection& c, std::string bytes, bool keepAlive, Clock::time_point now) {
    c.out = std::move(bytes);
    c.written = 0;
    c.keepAlive = keepAlive && !stopping;
    c.phase = Connection::Phase::Writing;
    c.phaseBegan = now;
    Write(c, now);
}

// Sends until all bytes are taken or the socket is full. In the second case it returns with
// written kept, and Loop calls it again once poll reports room. MSG_NOSIGNAL turns a write to a
// closed client into an error instead of SIGPIPE.
void HttpServer::Impl::Write(Connection& c, Clock::time_point now) {
    while (c.written < c.out.size()) {
        ssize_t n = send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
        if (n > 0) {
            c.written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        Drop(c);
        return;
    }
    Finish(c, now);
}

void HttpServer::Impl::Finish(Connection& c, Clock::time_point now) {
    // Swapping with an empty string gives the memory back, which clear() would keep for as long as
    // the connection stays open.
    std::string().swap(c.out);
    ++c.served;
    if (c.keepAlive && !stopping) {
        c.phase = Connection::Phase::Reading;
        c.since = now;
        c.firstByte = now;
        // Bytes already read raise no new poll event, so a pipelined request must be started here
        // or it would sit until the client sent more.
        if (!c.in.empty()) Advance(c, now);
        return;
    }
    // A client that has closed its sending side sends nothing more, so there is nothing to linger
    // for.
    if (stopping || c.peerDone) {
        Drop(c);
        return;
    }
    // Tells the client the answer is complete while the receiving side stays open for Drain.
    shutdown(c.fd, SHUT_WR);
    c.phase = Connection::Phase::Closing;
    c.phaseBegan = now;
    c.drained = 0;
}

// Throws away what the client still sends. The end of its stream, an error or too many bytes
// closes the socket; an empty socket just waits for the next poll or the linger deadline.
void HttpServer::Impl::Drain(Connection& c) {
    char buffer[16 * 1024];
    for (;;) {
        ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            c.drained += static_cast<std::size_t>(n);
            if (c.drained > kLingerBytes) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        break;
    }
    Drop(c);
}

// Applies the same limits that Loop used for its timeout. Reply and Drop can be called inside the
// loop because neither adds or removes map entries.
void HttpServer::Impl::CheckDeadlines(Clock::time_point now) {
    const Clock::duration readLimit = Span(options.readTimeoutSeconds);
    const Clock::duration writeLimit = Span(options.writeTimeoutSeconds);
    for (auto& [id, c] : connections) {
        if (c.fd < 0) continue;
        switch (c.phase) {
            case Connection::Phase::Reading:
                // A started request gets a 408 when time is up, while an idle connection is closed
                // without an answer.
                if (!c.in.empty() && now - c.firstByte >= readLimit) {
                    Log::Warning("HttpServer: a request from " + c.remote + " did not arrive within " +
                                 std::to_string(options.readTimeoutSeconds) + " s of its first byte");
                    Reply(c, FormatHttpResponse(Refusal(408), false, false), false, now);
                } else if (c.in.empty() && now - c.since >= readLimit) {
                    Drop(c);
                }
                break;
            case Connection::Phase::Writing:
                if (now - c.phaseBegan >= writeLimit) {
                    Log::Warning("HttpServer: " + c.remote + " did not take its answer in time");
                    Drop(c);
                }
                break;
            case Connection::Phase::Closing:
                if (now - c.phaseBegan >= kLinger) Drop(c);
                break;
            case Connection::Phase::Handling: break;
        }
    }
}

HttpServer::HttpServer() : impl(std::make_shared<Impl>()) {}

// The listener thread holds a plain pointer to impl, so it must be joined before impl is released.
HttpServer::~HttpServer() { Stop(); }

// A second handler for the same path replaces the first. Routes can change while the server runs,
// as Dispatch looks them up under the same mutex.
void HttpServer::Get(const std::string& path, Handler handler) {
    std::lock_guard lock(impl->mutex);
    impl->gets[path] = std::move(handler);
}

void HttpServer::Post(const std::string& path, Handler handler) {
    std::lock_guard lock(impl->mutex);
    impl->posts[path] = std::move(handler);
}

void HttpServer::SetFallback(Handler handler) {
    std::lock_guard lock(impl->mutex);
    impl->fallback = std::move(handler);
}

void HttpServer::SetErrorResponder(ErrorResponder responder) {
    std::lock_guard lock(impl->mutex);
    impl->errorResponder = std::move(responder);
}

// Opens the first address of the host that can be bound and listened on, then launches the
// listener. Each failure logs, releases what was opened and returns false with impl unchanged, so
// a later call can try again.
bool HttpServer::Start(const HttpServerOptions& options) {
    if (impl->running) {
        Log::Error("HttpServer: already listening on port " + std::to_string(impl->boundPort.load()));
        return false;
    }
    if (!options.allowRemote && !IsLoopback(options.host)) {
        Log::Error("HttpServer: refusing to listen on " + options.host + ", which is not a loopback address");
        return false;
    }
    const std::string where = options.host + ":" + std::to_string(options.port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (options.port < 0 || options.port > 65535 ||
        getaddrinfo(options.host.c_str(), std::to_string(options.port).c_str(), &hints, &found) != 0) {
        Log::Error("HttpServer: could not listen on " + where);
        return false;
    }
    int fd = -1;
    std::string why;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // Reuse a port left in TIME_WAIT, but never share one that is listened on.
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (a->ai_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
        if (bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, 128) != 0) {
            // Read before close, which may overwrite errno.
            why = Errno();
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) {
        Log::Error("HttpServer: could not listen on " + where + (why.empty() ? "" : ": " + why));
        return false;
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // Port 0 lets the system choose, so the port really bound is asked for; port() and the log
    // line report that one.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    int port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                  : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0) {
        Log::Error("HttpServer: could not listen on " + where + ": " + Errno());
        close(fd);
        return false;
    }

    impl->options = options;
    impl->limits = HttpLimits{};
    impl->limits.maxBodyBytes = options.maxBodyBytes;
    impl->listenFd = fd;
    impl->wakeFd = wake;
    // A requested stop cannot be taken back, so each run needs a fresh source, or its requests
    // would begin with stop already asked for.
    impl->stopSource = std::stop_source();
    impl->stopping = false;
    impl->acceptPausedUntil = {};
    impl->handlers.Start(static_cast<std::size_t>(std::max(options.workerThreads, 1)));
    impl->boundPort = port;
    impl->running = true;
    // Launched last, as Loop reads the sockets, options and flags set above.
    impl->listener = std::thread([self = impl.get()] { self->Loop(); });
    Log::Info("HttpServer: listening on " + options.host + ":" + std::to_string(port));
    return true;
}

// Blocks until running handlers have returned and their answers are sent or dropped. A long
// handler should watch request.stop, which is signalled here. Without a running listener it does
// nothing, so the destructor may follow an explicit call.
void HttpServer::Stop() {
    if (!impl->listener.joinable()) return;
    impl->stopping = true;
    impl->stopSource.request_stop();
    impl->Wake();
    impl->listener.join();
    // A worker may still be about to call Wake after its answer has been taken, so the workers are
    // joined before wakeFd is closed.
    impl->handlers.Stop();
    if (impl->listenFd >= 0) close(impl->listenFd);
    impl->listenFd = -1;
    close(impl->wakeFd);
    impl->wakeFd = -1;
    impl->connections.clear();
    impl->answers.clear();
    impl->running = false;
    impl->boundPort = 0;
}

bool HttpServer::isRunning() const { return impl->running; }

// 0 while the server is not running.
int HttpServer::port() const { return impl->boundPort; }

}  // namespace engine
