#pragma once
// A small HTTP/1.1 listener for tools inside the game (the automation bridge): GET
// and POST handlers on exact paths that get the request's headers and body, a read
// timeout, a cap on the body, and a listener thread of its own. Handlers run on the
// server's worker threads (or on the listener thread itself), never on the main
// thread; a handler that waits for the main thread waits on the request's stop token
// too, so Stop never hangs.
//
// By default only loopback addresses may be bound.
#include <functional>
#include <map>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace engine {

struct HeaderNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using HttpHeaders = std::multimap<std::string, std::string, HeaderNameLess>;

struct HttpRequest {
    std::string method;
    std::string path;  // without the query
    std::map<std::string, std::string> query;
    HttpHeaders headers;
    std::string body;
    std::string remoteAddress;
    // Fires when the server begins to stop: a handler still waiting must give up.
    std::stop_token stop;

    bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
    std::string Header(const std::string& name) const;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    // Empty: the library's default (text/plain).
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;
    // 0 sends the body with a Content-Length; n > 0 sends it chunked, n bytes at most
    // in each chunk.
    std::size_t chunkSize = 0;
};

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port (see HttpServer::port)
    double readTimeoutSeconds = 5;
    double writeTimeoutSeconds = 5;
    std::size_t maxBodyBytes = 1u << 20;  // a larger request is answered 413 unread
    // 0: each connection is served on the listener thread, one at a time.
    int workerThreads = 1;
    bool keepAlive = false;
    // Binding an address other than loopback must be asked for.
    bool allowRemote = false;
};

class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    using ErrorResponder = std::function<HttpResponse(int status)>;

    HttpServer();
    ~HttpServer();  // stops
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Handlers may be set before or while the server runs.
    void Get(const std::string& path, Handler handler);
    void Post(const std::string& path, Handler handler);
    // Every request no handler takes (any method, any path). Default: 404, no body.
    void SetFallback(Handler handler);
    // The answer to requests refused before any handler: 400 (malformed), 413 (body
    // too large), 414 (address too long). Default: the status with no body.
    void SetErrorResponder(ErrorResponder responder);

    // Binds and starts listening on a thread of its own. False, with a logged error,
    // when the address is refused or cannot be bound, or the server already runs.
    bool Start(const HttpServerOptions& options = {});
    // Wakes waiting handlers, stops listening and joins the threads. Returns once
    // every handler has returned and every connection is closed; a client that is
    // still sending holds it at most the read timeout.
    void Stop();
    bool isRunning() const;
    // The bound port (the one chosen when 0 was asked for); 0 when not running.
    int port() const;

    // False when this build has no listener library; Start then always fails.
    static bool Available();

private:
    struct Impl;
    std::shared_ptr<Impl> impl;
};

}  // namespace engine
