#include "engine/net/HttpServer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <strings.h>
#include <thread>

#include "engine/log/Log.h"

// The listener is libcpp-httplib, which must be compiled against with the flags of
// its own build (its pkg-config module gives them; they change the layout of its
// classes). A build that does not link it gets a server that never starts.
#if defined(CPPHTTPLIB_OPENSSL_SUPPORT)
#define ENGINE_HTTP_LISTENER 1
#include <httplib.h>
#endif

namespace engine {

bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

std::string HttpRequest::Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

#if ENGINE_HTTP_LISTENER

namespace {

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// Set while a handler's answer is being written, so the library's error hook can
// tell it from an error the library found itself.
thread_local const httplib::Response* answeredByHandler = nullptr;

// Serves each accepted connection on the listener thread itself, one at a time: no
// hand-off to a pool thread per request.
class OnListenerThread : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

void Apply(const HttpResponse& from, httplib::Response& to) {
    to.status = from.status;
    for (auto& [name, value] : from.headers) to.set_header(name, value);
    if (from.chunkSize > 0) {
        auto body = std::make_shared<std::string>(from.body);
        std::size_t chunk = from.chunkSize;
        to.set_chunked_content_provider(from.contentType, [body, chunk](std::size_t offset, httplib::DataSink& sink) {
            if (offset < body->size()) {
                std::size_t n = std::min(chunk, body->size() - offset);
                if (!sink.write(body->data() + offset, n)) return false;
            }
            if (offset + chunk >= body->size()) sink.done();
            return true;
        });
    } else if (!from.body.empty()) {
        to.set_content(from.body, from.contentType.c_str());
    }
    // An empty type leaves the library to name its default rather than send an empty header.
    if (from.contentType.empty()) to.headers.erase("Content-Type");
}

HttpRequest Convert(const httplib::Request& r, std::stop_token stop) {
    HttpRequest out;
    out.method = r.method;
    out.path = r.path;
    for (auto& [k, v] : r.params) out.query.emplace(k, v);
    for (auto& [k, v] : r.headers) out.headers.emplace(k, v);
    out.body = r.body;
    out.remoteAddress = r.remote_addr;
    out.stop = std::move(stop);
    return out;
}

}  // namespace

struct HttpServer::Impl {
    std::mutex mutex;  // guards the handler tables
    std::map<std::string, Handler> gets, posts;
    Handler fallback;
    ErrorResponder errorResponder;

    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    std::stop_source stopSource;
    std::atomic<int> boundPort{0};
    std::atomic<bool> running{false};

    HttpResponse Dispatch(const HttpRequest& request) {
        Handler handler;
        {
            std::lock_guard lock(mutex);
            auto& table = request.method == "GET" || request.method == "HEAD" ? gets : posts;
            bool routed = request.method == "GET" || request.method == "HEAD" || request.method == "POST";
            auto it = routed ? table.find(request.path) : table.end();
            handler = it != table.end() ? it->second : fallback;
        }
        if (!handler) return HttpResponse{404, "", "", {}, 0};
        try {
            return handler(request);
        } catch (const std::exception& e) {
            Log::Error("HttpServer: the handler of " + request.method + " " + request.path + " failed: " + e.what());
        } catch (...) {
            Log::Error("HttpServer: the handler of " + request.method + " " + request.path + " failed");
        }
        return HttpResponse{500, "", "", {}, 0};
    }
};

HttpServer::HttpServer() : impl(std::make_shared<Impl>()) {}

HttpServer::~HttpServer() { Stop(); }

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

bool HttpServer::Start(const HttpServerOptions& options) {
    if (impl->running) {
        Log::Error("HttpServer: already listening on port " + std::to_string(impl->boundPort.load()));
        return false;
    }
    if (!options.allowRemote && !IsLoopback(options.host)) {
        Log::Error("HttpServer: refusing to listen on " + options.host + ", which is not a loopback address");
        return false;
    }
    auto server = std::make_unique<httplib::Server>();
    if (options.workerThreads <= 0) {
        server->new_task_queue = [] { return new OnListenerThread(); };
    } else {
        const auto threads = static_cast<std::size_t>(options.workerThreads);
        server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    }
    auto seconds = [](double s, auto setter) {
        s = std::max(s, 0.001);
        auto whole = static_cast<time_t>(s);
        setter(whole, static_cast<time_t>((s - static_cast<double>(whole)) * 1e6));
    };
    seconds(options.readTimeoutSeconds, [&](time_t s, time_t us) { server->set_read_timeout(s, us); });
    seconds(options.writeTimeoutSeconds, [&](time_t s, time_t us) { server->set_write_timeout(s, us); });
    server->set_payload_max_length(options.maxBodyBytes);
    server->set_keep_alive_max_count(options.keepAlive ? 5 : 1);
    // The library's default shares the port (SO_REUSEPORT) with any later listener;
    // a port already taken must fail to bind instead.
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });

    impl->stopSource = std::stop_source();
    std::weak_ptr<Impl> weak = impl;
    std::stop_token token = impl->stopSource.get_token();
    auto route = [weak, token](const httplib::Request& q, httplib::Response& r) {
        auto self = weak.lock();
        if (!self) return;
        Apply(self->Dispatch(Convert(q, token)), r);
        answeredByHandler = &r;
    };
    // Routing by exact path is ours; the library's patterns are regular expressions.
    server->Get(".*", route);
    server->Post(".*", route);
    server->Put(".*", route);
    server->Patch(".*", route);
    server->Delete(".*", route);
    server->Options(".*", route);
    server->set_error_handler([weak](const httplib::Request&, httplib::Response& r) {
        if (answeredByHandler == &r) return;
        auto self = weak.lock();
        if (!self) return;
        ErrorResponder responder;
        {
            std::lock_guard lock(self->mutex);
            responder = self->errorResponder;
        }
        HttpResponse answer{r.status, "", "", {}, 0};
        if (responder) answer = responder(r.status);
        answer.status = r.status;
        Apply(answer, r);
    });
    // The response is written by now; the next request on this thread starts afresh.
    server->set_logger([](const httplib::Request&, const httplib::Response&) { answeredByHandler = nullptr; });

    int port = options.port == 0 ? server->bind_to_any_port(options.host)
                                 : (server->bind_to_port(options.host, options.port) ? options.port : -1);
    if (port <= 0) {
        Log::Error("HttpServer: could not listen on " + options.host + ":" + std::to_string(options.port));
        return false;
    }
    impl->boundPort = port;
    impl->server = std::move(server);
    impl->running = true;
    httplib::Server* raw = impl->server.get();
    impl->listener = std::thread([raw] { raw->listen_after_bind(); });
    // A stop before the listener loop has begun would not reach it; the loop is
    // under way within microseconds.
    for (int i = 0; i < 5000 && !raw->is_running(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!raw->is_running()) {
        Log::Error("HttpServer: the listener on port " + std::to_string(port) + " did not start");
        Stop();
        return false;
    }
    Log::Info("HttpServer: listening on " + options.host + ":" + std::to_string(port));
    return true;
}

void HttpServer::Stop() {
    if (!impl->server) return;
    impl->stopSource.request_stop();
    impl->server->stop();
    if (impl->listener.joinable()) impl->listener.join();
    impl->server.reset();
    impl->running = false;
    impl->boundPort = 0;
}

bool HttpServer::isRunning() const { return impl->running; }

int HttpServer::port() const { return impl->boundPort; }

bool HttpServer::Available() { return true; }

#else  // no listener library in this build

struct HttpServer::Impl {};

HttpServer::HttpServer() : impl(std::make_shared<Impl>()) {}
HttpServer::~HttpServer() = default;
void HttpServer::Get(const std::string&, Handler) {}
void HttpServer::Post(const std::string&, Handler) {}
void HttpServer::SetFallback(Handler) {}
void HttpServer::SetErrorResponder(ErrorResponder) {}
bool HttpServer::Start(const HttpServerOptions& options) {
    Log::Error("HttpServer: this build has no HTTP listener (cpp-httplib is not linked); nothing listens on port " +
               std::to_string(options.port));
    return false;
}
void HttpServer::Stop() {}
bool HttpServer::isRunning() const { return false; }
int HttpServer::port() const { return 0; }
bool HttpServer::Available() { return false; }

#endif

}  // namespace engine
