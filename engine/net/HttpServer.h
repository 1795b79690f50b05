#pragma once
// A small HTTP/1.1 listener for tools inside the game (the automation bridge): GET
// and POST handlers on exact paths that get the request's headers and body, a
// deadline on each request, a cap on the body, and threads of its own. One listener
// thread reads and writes every connection at once, so a slow or idle client holds
// no other; a complete request goes to a handler thread (or runs on the listener
// thread itself), never to the main thread. A handler that waits for the main
// thread waits on the request's stop token too, so Stop never hangs.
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
    // Empty: no Content-Type header.
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;
    // 0 sends the body with a Content-Length; n > 0 sends it chunked, n bytes at most
    // in each chunk.
    std::size_t chunkSize = 0;
};

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port (see HttpServer::port)
    // A whole request (head and body) must arrive within this long of its first
    // byte, or it is answered 408; a connection that sends nothing for this long
    // after it opened (or after its last answer) is closed.
    double readTimeoutSeconds = 5;
    // An answer the client does not take within this long is dropped with its connection.
    double writeTimeoutSeconds = 5;
    std::size_t maxBodyBytes = 1u << 20;  // a larger request is answered 413 unread
    // The most handlers that run at once, each on a thread made when first needed;
    // 0: handlers run on the listener thread, which reads nothing else meanwhile.
    int workerThreads = 4;
    // Connections open at once; further clients wait to be accepted.
    int maxConnections = 64;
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
    // The answer to requests refused before any handler: 400 (malformed, or more than
    // one Host), 408 (not complete in time), 413 (body too large), 414 (target too
    // long), 431 (head too large), 501 (transfer coding), 505 (HTTP version).
    // Default: the status with no body.
    void SetErrorResponder(ErrorResponder responder);

    // Binds and starts listening on a thread of its own. False, with a logged error,
    // when the address is refused or cannot be bound, or the server already runs.
    bool Start(const HttpServerOptions& options = {});
    // Wakes waiting handlers, stops listening and joins the threads. Requests still
    // arriving are dropped; the answers of running handlers are written first (each
    // within the write timeout). Never call it from a handler.
    void Stop();
    bool isRunning() const;
    // The bound port (the one chosen when 0 was asked for); 0 when not running.
    int port() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl;
};

}  // namespace engine
