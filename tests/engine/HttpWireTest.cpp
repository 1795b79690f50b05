/*
 * Pins down how raw bytes become an HTTP request and how an answer becomes bytes again.
 * ParseHttpRequest gets whatever a buffer holds so far and tells whether to read on, use the
 * request or refuse it with a status; FormatHttpResponse writes head and body back out. The
 * expectations are tables and literal wire text, so a changed byte in the framing shows up as a
 * failure. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/HttpWire.h"

using namespace engine;
using State = HttpParse::State;

namespace {

// Gives the states as words, so that a failed comparison prints a name instead of a raw enum
// value. The return after the switch covers a value outside the enumerators.
const char* Name(State s) {
    switch (s) {
        case State::Incomplete: return "Incomplete";
        case State::Complete: return "Complete";
        case State::Refused: return "Refused";
    }
    return "?";
}

// Caps low enough for short literals to cross: a body of 17 bytes is over 16, and five headers are
// over four. The head cap has to stay above 205 bytes, the length of the endless request line
// below, so that this row trips the target cap alone and gets 414, not 431.
HttpLimits Small() {
    HttpLimits limits;
    limits.maxTargetBytes = 32;
    limits.maxHeadBytes = 256;
    limits.maxHeaders = 4;
    limits.maxBodyBytes = 16;
    return limits;
}

}  // namespace

TEST(HttpWire, WhatABufferHoldsDecidesTheOutcome) {
    // One buffer and its expected outcome. Rows that are not refused carry a status of 0, which is
    // not compared.
    struct Case {
        const char* what;
        std::string bytes;
        State state;
        int status;  // when refused
    };
    const std::string get = "GET /alive/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // A cap is judged as soon as it is sure to be crossed, not when the message is whole. With
    // nine bytes read, a second chunk size of 9 makes 18, over 16, so it is refused before its
    // data arrives; the endless request line gets its 414 without a line end. The binary row
    // passes its length of 9 because it holds a zero byte, where a plain C string would stop.
    const Case cases[] = {
        {"nothing yet", "", State::Incomplete, 0},
        {"half a request line", "GET /ali", State::Incomplete, 0},
        {"a head without its empty line", "GET / HTTP/1.1\r\nHost: x\r\n", State::Incomplete, 0},
        {"a whole GET", get, State::Complete, 0},
        {"lines ended by LF alone", "GET / HTTP/1.1\nHost: x\n\n", State::Complete, 0},
        {"empty lines before it", "\r\n\r\n" + get, State::Complete, 0},
        {"HTTP/1.0 without a Host", "GET /alive/ HTTP/1.0\r\n\r\n", State::Complete, 0},
        {"a body still coming", "POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", State::Incomplete, 0},
        {"a whole body", "POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nabcde", State::Complete, 0},
        {"a chunked body still coming", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n",
         State::Incomplete, 0},
        {"two Host headers", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: evil.example\r\n\r\n", State::Refused, 400},
        {"two Host headers in other cases", "GET / HTTP/1.1\r\nhost: a\r\nHOST: a\r\n\r\n", State::Refused, 400},
        {"lengths that disagree", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", State::Refused,
         400},
        {"a length beside chunks",
         "POST / HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", State::Refused, 400},
        {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", State::Refused, 400},
        {"a coding other than chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", State::Refused, 501},
        {"a malformed chunk size", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", State::Refused, 400},
        {"a chunk without its line end", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nabc\r\n",
         State::Refused, 400},
        {"a body over the cap", "POST / HTTP/1.1\r\nContent-Length: 17\r\n\r\n", State::Refused, 413},
        {"chunks over the cap", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n123456789\r\n9\r\n",
         State::Refused, 413},
        {"a target over the cap", "GET /" + std::string(40, 'a') + " HTTP/1.1\r\n\r\n", State::Refused, 414},
        {"a request line that never ends", "GET /" + std::string(200, 'a'), State::Refused, 414},
        {"too many headers", "GET / HTTP/1.1\r\na: 1\r\nb: 2\r\nc: 3\r\nd: 4\r\ne: 5\r\n\r\n", State::Refused, 431},
        {"a head over the cap", "GET / HTTP/1.1\r\nX: " + std::string(300, 'a'), State::Refused, 431},
        {"another HTTP version", "GET / HTTP/2.0\r\n\r\n", State::Refused, 505},
        {"no version", "GET /\r\n\r\n", State::Refused, 400},
        {"a blank in the target", "GET /a b HTTP/1.1\r\n\r\n", State::Refused, 400},
        {"a target that is no path", "GET alive HTTP/1.1\r\n\r\n", State::Refused, 400},
        {"a folded header", "GET / HTTP/1.1\r\nX: a\r\n b\r\n\r\n", State::Refused, 400},
        {"a blank before the colon", "GET / HTTP/1.1\r\nHost : x\r\n\r\n", State::Refused, 400},
        {"a header without a colon", "GET / HTTP/1.1\r\nHost\r\n\r\n", State::Refused, 400},
        {"binary noise", std::string("\x16\x03\x01\x02\x00\r\n\r\n", 9), State::Refused, 400},
    };
    for (const Case& c : cases) {
        HttpParse p = ParseHttpRequest(c.bytes, Small());
        EXPECT_EQ(Name(p.state), Name(c.state)) << c.what << ": " << p.why;
        // Status and reason have a meaning for refusals alone. The row's text goes into the
        // messages because all rows fail on the same source lines.
        if (c.state == State::Refused) {
            EXPECT_EQ(p.status, c.status) << c.what << ": " << p.why;
            EXPECT_FALSE(p.why.empty()) << c.what;
        }
    }
}

TEST(HttpWire, ACompleteRequestCarriesItsPartsAndLeavesTheNextOne) {
    // The target is 50 bytes long, so this test parses with the default limits; the 32 bytes of
    // Small() would refuse it.
    const std::string first =
        "POST /action/%7Ex?mode=fast+run&empty&k=%3D&mode=second HTTP/1.1\r\n"
        "Host: 127.0.0.1\r\nContent-Length: 4\r\nX-Spaced:   padded value  \r\n\r\nbody";
    const std::string second = "GET / HTTP/1.1\r\n\r\n";
    HttpParse p = ParseHttpRequest(first + second);
    ASSERT_EQ(p.state, State::Complete) << p.why;
    // The count ends right after the four body bytes, so a caller can drop that many and parse the
    // next request from what is left.
    EXPECT_EQ(p.consumed, first.size());
    EXPECT_EQ(p.request.method, "POST");
    // The query is cut off the path, and %7E is decoded to a tilde.
    EXPECT_EQ(p.request.path, "/action/~x");
    EXPECT_EQ(p.request.query.at("mode"), "fast run") << "the first of a repeated key counts";
    // A key without an equals sign is present with an empty value; at() would throw if the key
    // were missing.
    EXPECT_EQ(p.request.query.at("empty"), "");
    EXPECT_EQ(p.request.query.at("k"), "=");
    // The name is found in another letter case, and the blanks around the value are dropped while
    // the one inside it stays.
    EXPECT_EQ(p.request.Header("x-spaced"), "padded value");
    EXPECT_EQ(p.request.body, "body");
    EXPECT_TRUE(p.keepAlive);

    // Chunks of 4 and 5 bytes join into the nine letters of the body. The extension after the
    // semicolon and the trailer after the zero chunk count as consumed but do not reach the body.
    // The GET appended below belongs to the next request and stays out of the count.
    const std::string chunks =
        "POST /c HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n4;ext=1\r\nWiki\r\n5\r\npedia\r\n0\r\nTrailer: t\r\n\r\n";
    HttpParse chunked = ParseHttpRequest(chunks + "GET");
    ASSERT_EQ(chunked.state, State::Complete) << chunked.why;
    EXPECT_EQ(chunked.request.body, "Wikipedia");
    EXPECT_EQ(chunked.consumed, chunks.size());
}

TEST(HttpWire, TheConnectionHeaderAndTheVersionDecideKeepAliveAndContinue) {
    // HTTP/1.1 keeps the connection unless the header lists close, in any case or place in the
    // list; HTTP/1.0 drops it unless keep-alive is asked for.
    struct Case {
        std::string head;
        bool keepAlive;
        bool expectsContinue;
    } cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", true, false},
        {"GET / HTTP/1.1\r\nConnection: Close\r\n\r\n", false, false},
        {"GET / HTTP/1.1\r\nConnection: upgrade, close\r\n\r\n", false, false},
        {"GET / HTTP/1.0\r\n\r\n", false, false},
        {"GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true, false},
        {"POST / HTTP/1.1\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n", true, true},
        {"POST / HTTP/1.0\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n", false, false},
        {"POST / HTTP/1.1\r\nContent-Length: 0\r\nExpect: 100-continue\r\n\r\n", true, false},
    };
    for (const Case& c : cases) {
        HttpParse p = ParseHttpRequest(c.head);
        // Checked in any state, because the two POSTs of length 3 have sent no body yet and are
        // still incomplete when the answer is needed. A length of 0 leaves nothing to wait for, so
        // that row expects false.
        EXPECT_EQ(p.expectsContinue, c.expectsContinue) << c.head;
        if (p.state == State::Complete) {
            EXPECT_EQ(p.keepAlive, c.keepAlive) << c.head;
        }
    }
}

TEST(HttpWire, AnAnswerIsFramedByLengthOrInChunksAndAHeadLeavesTheBodyOut) {
    HttpResponse plain{200, "hello", "text/plain", {{"X-A", "1"}}, 0};
    EXPECT_EQ(FormatHttpResponse(plain, false, false),
              "HTTP/1.1 200 OK\r\nX-A: 1\r\nContent-Type: text/plain\r\nContent-Length: 5\r\nConnection: close\r\n\r\n"
              "hello");
    // With both flags set the body is left out, yet Content-Length still says 5, the size it would
    // have had.
    EXPECT_EQ(FormatHttpResponse(plain, true, true),
              "HTTP/1.1 200 OK\r\nX-A: 1\r\nContent-Type: text/plain\r\nContent-Length: 5\r\nConnection: "
              "keep-alive\r\n\r\n");
    HttpResponse chunked{200, std::string(2500, 'x'), "", {}, 1000};
    std::string wire = FormatHttpResponse(chunked, false, false);
    EXPECT_EQ(wire.substr(0, wire.find("\r\n\r\n") + 4),
              "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    // 2500 bytes in pieces of 1000 leave 500 for the third chunk. The sizes are written in hex, so
    // 1000 is 3e8 and 500 is 1f4, and a zero chunk closes the body.
    EXPECT_EQ(wire.substr(wire.find("\r\n\r\n") + 4),
              "3e8\r\n" + std::string(1000, 'x') + "\r\n3e8\r\n" + std::string(1000, 'x') + "\r\n1f4\r\n" +
                  std::string(500, 'x') + "\r\n0\r\n\r\n");
    // An empty body in chunks is just the closing zero chunk. An empty content type writes no
    // Content-Type line.
    HttpResponse empty{413, "", "", {}, 1000};
    EXPECT_EQ(FormatHttpResponse(empty, false, false),
              "HTTP/1.1 413 Payload Too Large\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n0\r\n\r\n");
    // Pins only that the line break does not survive as one, not what becomes of the rest of the
    // value.
    HttpResponse injected{200, "", "", {{"X-B", "a\r\nSet-Cookie: evil"}}, 0};
    EXPECT_EQ(FormatHttpResponse(injected, false, false).find("\r\nSet-Cookie"), std::string::npos)
        << "a header value cannot start a header of its own";
}
