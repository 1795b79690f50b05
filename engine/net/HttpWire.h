#pragma once
// The HTTP/1.1 message format of the listener, apart from its sockets: reading a
// request from the bytes received so far, and writing an answer. Pure functions, so
// the parser is tested and fuzzed on bytes alone.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/HttpServer.h"

namespace engine {

struct HttpLimits {
    std::size_t maxTargetBytes = 8192;     // a longer request target is refused with 414
    std::size_t maxHeadBytes = 64 * 1024;  // a longer head, or one of more headers than
    std::size_t maxHeaders = 100;          // this, is refused with 431
    std::size_t maxBodyBytes = 1u << 20;   // a longer body is refused with 413, unread
};

struct HttpParse {
    enum class State { Incomplete, Complete, Refused };
    State state = State::Incomplete;
    // Refused: the status to answer (400, 413, 414, 431, 501 or 505) and why, for the log.
    int status = 0;
    std::string why;
    // Complete: the request (without remote address or stop token) and how many bytes
    // of the input it took; what follows belongs to the next request.
    HttpRequest request;
    std::size_t consumed = 0;
    // The client allows another request on the connection after this one.
    bool keepAlive = false;
    // Incomplete with its head in: the client waits for "100 Continue" before its body.
    bool expectsContinue = false;
};

// Reads one request from the start of bytes. Incomplete asks for more bytes; leading
// empty lines are skipped. More than one Host header, or Content-Length headers that
// disagree or stand beside a Transfer-Encoding, are refused (400).
HttpParse ParseHttpRequest(std::string_view bytes, const HttpLimits& limits = {});

// The answer as it goes on the wire: status line, headers, the body framed by
// Content-Length or in chunks of response.chunkSize. headOnly (a HEAD request) keeps
// the headers and leaves the body out.
std::string FormatHttpResponse(const HttpResponse& response, bool headOnly, bool keepAlive);

const char* HttpReason(int status);

}  // namespace engine
