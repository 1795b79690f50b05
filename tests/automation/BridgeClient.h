#pragma once
// A raw-socket HTTP/1.1 client for the bridge's tests: it sends exactly the bytes a
// test asks for and reads the answer as sent, chunk by chunk.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace bridge_test {

struct Reply {
    bool received = false;
    int status = 0;
    std::string head;  // the status line and headers
    std::string body;  // de-chunked
    std::vector<std::size_t> chunks;
};

// closeSending: shut the sending side once the request is out, as some clients do.
inline Reply Exchange(int port, const std::string& request, bool closeSending = false) {
    Reply reply;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return reply;
    timeval tv{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return reply;
    }
    std::size_t sent = 0;
    while (sent < request.size()) {
        ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    if (closeSending) shutdown(fd, SHUT_WR);
    std::string raw;
    char buf[4096];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) raw.append(buf, static_cast<std::size_t>(n));
    close(fd);
    auto end = raw.find("\r\n\r\n");
    if (end == std::string::npos) return reply;
    reply.received = true;
    reply.head = raw.substr(0, end);
    reply.status = std::stoi(raw.substr(raw.find(' ') + 1, 3));
    std::string rest = raw.substr(end + 4);
    if (reply.head.find("Transfer-Encoding: chunked") == std::string::npos) {
        reply.body = rest;
        return reply;
    }
    std::size_t at = 0;
    while (at < rest.size()) {
        auto lineEnd = rest.find("\r\n", at);
        if (lineEnd == std::string::npos) break;
        std::size_t size = std::stoul(rest.substr(at, lineEnd - at), nullptr, 16);
        if (size == 0) break;
        reply.chunks.push_back(size);
        reply.body += rest.substr(lineEnd + 2, size);
        at = lineEnd + 2 + size + 2;
    }
    return reply;
}

inline std::string Post(const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

inline std::string Get(const std::string& path, const std::string& host = "127.0.0.1",
                       const std::string& extraHeaders = "") {
    return "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\n" + extraHeaders + "Connection: close\r\n\r\n";
}

inline std::string Action(const std::string& action, const std::string& params = "{}") {
    return R"({"cmd":"action","action":")" + action + R"(","params":)" + params + "}";
}

// The exchange runs on a thread of its own, so the test's main thread stays free to
// step frames.
inline std::future<Reply> Send(int port, std::string request, bool closeSending = false) {
    return std::async(std::launch::async,
                      [port, request = std::move(request), closeSending] { return Exchange(port, request, closeSending); });
}

// Waits a bounded time for the reply; an empty reply when none came.
inline Reply Await(std::future<Reply>& reply, std::chrono::seconds limit = std::chrono::seconds(10)) {
    if (reply.wait_for(limit) != std::future_status::ready) return {};
    return reply.get();
}

inline std::string StringReply(const std::string& status, const std::string& value) {
    return "{ \n  \"status\": \"" + status + "\", \n  \"value\": \"" + value + "\"\n  }";
}

}  // namespace bridge_test
