/*
 * Turns the raw bytes of a connection into an HttpRequest and an HttpResponse back into bytes,
 * with no socket work and no state kept between calls. ParseHttpRequest reads the request line,
 * the headers and the body in that order; it answers with a complete request, a refusal carrying a
 * status, or a result that asks for more bytes. Since nothing is remembered, a caller passes the
 * whole unconsumed buffer again once more has arrived, and parsing restarts at its first byte.
 * FormatHttpResponse builds the complete answer as one string, taking its reason phrase from
 * HttpReason.
 */
#include "engine/net/HttpWire.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t npos = std::string_view::npos;
// Method, blanks and version around the target of a request line.
constexpr std::size_t kRequestLineSlack = 64;
// Bounds a chunk-size line or trailer line, also while its LF is still missing, so a line that
// never ends is refused instead of waited for.
constexpr std::size_t kMaxChunkLine = 1024;

bool IsTokenChar(unsigned char c) {
    // strchr also finds the terminating NUL of its string, so without the test for 0 a NUL byte
    // would count as a token character.
    return c != 0 && (std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

bool IsToken(std::string_view s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!IsTokenChar(c)) return false;
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes from 0x80 up.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The line from at up to its LF, without the CR before it; npos in next when no LF
// has come yet.
std::string_view LineAt(std::string_view bytes, std::size_t at, std::size_t& next) {
    std::size_t lf = bytes.find('\n', at);
    if (lf == npos) {
        // An empty result alone is ambiguous: it is both "no LF yet" and "a blank line". Callers
        // must look at next before they look at the line.
        next = npos;
        return {};
    }
    next = lf + 1;
    std::string_view line = bytes.substr(at, lf - at);
    // A bare LF ends a line as well as CR LF does. Only one CR is taken off, so any further CR
    // stays in the line for the caller to judge.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX becomes its byte; a "%" without two hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view s, bool plusIsBlank) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Decoding is a single pass: the bytes it produces are not looked at again, so "%2541"
        // becomes "%41" and not "A". "%2F" gives 2 * 16 + 15 = 47, a slash.
        if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else if (s[i] == '+' && plusIsBlank) {
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

HttpParse Refuse(int status, std::string why) {
    HttpParse p;
    p.state = HttpParse::State::Refused;
    p.status = status;
    p.why = std::move(why);
    return p;
}

// Decimal digits only, at most what fits; false otherwise.
bool ParseLength(std::string_view s, std::uint64_t& out) {
    s = TrimBlanks(s);
    // Eighteen digits stay below 10^18, which fits in 64 bits, so the loop needs no overflow test.
    // Leading zeros count toward the eighteen.
    if (s.empty() || s.size() > 18) return false;
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    out = v;
    return true;
}

// Incomplete makes the parser wait for more bytes; Malformed ends as a 400 and TooLarge as a 413.
enum class Chunks { Incomplete, Done, Malformed, TooLarge };

// Decodes a chunked body from the start of bytes; used is the bytes it took,
// trailers included (they are read and dropped).
Chunks DecodeChunked(std::string_view bytes, std::size_t maxBody, std::string& body, std::size_t& used) {
    // Each call decodes from the first chunk again, so what an earlier attempt left in body must
    // go. used is set only when the result is Done.
    body.clear();
    std::size_t at = 0;
    for (;;) {
        std::size_t next;
        std::string_view line = LineAt(bytes, at, next);
        if (next == npos) return bytes.size() - at > kMaxChunkLine ? Chunks::Malformed : Chunks::Incomplete;
        if (line.size() > kMaxChunkLine) return Chunks::Malformed;
        // Anything after a semicolon is a chunk extension and is ignored: "1A;x=y" gives 1 * 16 +
        // 10 = 26 bytes.
        std::string_view digits = TrimBlanks(line.substr(0, line.find(';')));
        // Fifteen hexadecimal digits are 60 bits, so size cannot overflow below.
        if (digits.empty() || digits.size() > 15) return Chunks::Malformed;
        std::uint64_t size = 0;
        for (char c : digits) {
            int v = HexValue(c);
            if (v < 0) return Chunks::Malformed;
            size = size * 16 + static_cast<std::uint64_t>(v);
        }
        at = next;
        if (size == 0) {
            // After the zero-size chunk come optional trailer lines, ended by an empty line. The
            // body is not Done until that empty line is here; otherwise its bytes would be taken
            // for the start of the next request.
            for (std::size_t trailers = 0;; ++trailers) {
                std::string_view trailer = LineAt(bytes, at, next);
                if (next == npos) return bytes.size() - at > kMaxChunkLine ? Chunks::Malformed : Chunks::Incomplete;
                at = next;
                if (trailer.empty()) break;
                if (trailers > 100 || trailer.size() > kMaxChunkLine) return Chunks::Malformed;
            }
            used = at;
            return Chunks::Done;
        }
        // body never grows past maxBody, so the subtraction cannot wrap, whereas adding size to
        // the body's length could exceed a narrower size_t. The announced size is enough to
        // refuse; the chunk's data need not have arrived.
        if (size > maxBody - body.size()) return Chunks::TooLarge;
        if (bytes.size() - at < size) return Chunks::Incomplete;
        body.append(bytes.substr(at, size));
        at += size;
        std::string_view end = LineAt(bytes, at, next);
        // Only a CR may stand between the chunk's data and its LF. With one byte waiting the LF
        // may still come; with two or more and no LF, the data did not end where its size said.
        if (next == npos) return bytes.size() - at > 1 ? Chunks::Malformed : Chunks::Incomplete;
        if (!end.empty()) return Chunks::Malformed;
        at = next;
    }
}

// Splits the target into its decoded path and query; false when it is no target.
bool ReadTarget(std::string_view target, HttpRequest& request) {
    if (target == "*") {
        request.path = "*";
        return true;
    }
    std::string lower = Lower(target.substr(0, 8));
    for (std::string_view scheme : {"http://", "https://"}) {
        if (lower.rfind(scheme, 0) == 0) {
            std::size_t slash = target.find('/', scheme.size());
            target = slash == npos ? std::string_view("/") : target.substr(slash);
            break;
        }
    }
    if (target.empty() || target.front() != '/') return false;
    target = target.substr(0, target.find('#'));
    std::size_t question = target.find('?');
    // The target is split before it is decoded, so an encoded "%3F" ends up as a question mark
    // within the path and starts no query. A plus sign stays a plus here, but becomes a blank in
    // the query.
    request.path = PercentDecode(target.substr(0, question), false);
    if (question == npos) return true;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        std::size_t eq = pair.find('=');
        // emplace keeps an existing entry, so the first of repeated names wins: "a=1&a=2" yields a
        // = 1. A name without "=" gets an empty value.
        request.query.emplace(PercentDecode(pair.substr(0, eq), true),
                              eq == npos ? std::string() : PercentDecode(pair.substr(eq + 1), true));
    }
    return true;
}

// Looks through every header of that name and each comma-separated item in it. Only the header's
// side is lowered, so token must be passed in lower case.
bool HasToken(const HttpHeaders& headers, const char* name, const char* token) {
    auto [from, to] = headers.equal_range(name);
    for (auto it = from; it != to; ++it) {
        std::string_view list = it->second;
        while (!list.empty()) {
            std::size_t comma = list.find(',');
            if (Lower(TrimBlanks(list.substr(0, comma))) == token) return true;
            list = comma == npos ? std::string_view() : list.substr(comma + 1);
        }
    }
    return false;
}

}  // namespace

HttpParse ParseHttpRequest(std::string_view bytes, const HttpLimits& limits) {
    // Line ends left over before the request line are skipped, but they count toward the head
    // limit, so a stream of nothing but blank lines is refused in the end.
    std::size_t start = 0;
    while (start < bytes.size() && (bytes[start] == '\r' || bytes[start] == '\n')) ++start;
    if (start > limits.maxHeadBytes) return Refuse(431, "the head is longer than " + std::to_string(limits.maxHeadBytes) + " bytes");

    // The head: the request line and the header lines up to the empty line.
    std::size_t next;
    std::string_view requestLine = LineAt(bytes, start, next);
    if (next == npos) {
        // With no LF yet, the target's length is unknown, so this is a coarse bound with room for
        // the rest of the line. The exact limit is tested once the line is split.
        if (bytes.size() - start > limits.maxTargetBytes + kRequestLineSlack)
            return Refuse(414, "the request line is longer than " + std::to_string(limits.maxTargetBytes) + " bytes");
        return {};
    }
    std::vector<std::string_view> headerLines;
    std::size_t headEnd = npos;
    for (std::size_t at = next;;) {
        std::string_view line = LineAt(bytes, at, next);
        if (next == npos) break;
        if (line.empty()) {
            headEnd = next;
            break;
        }
        // Tested before the line is stored, so an excess header is refused as soon as its line is
        // complete, even if the end of the head has not come.
        if (headerLines.size() >= limits.maxHeaders)
            return Refuse(431, "the head has more than " + std::to_string(limits.maxHeaders) + " headers");
        headerLines.push_back(line);
        at = next;
    }
    // While the head is unfinished, all the bytes belong to it; once its end is known only headEnd
    // counts, because body bytes may already follow in the same buffer.
    if (headEnd == npos ? bytes.size() > limits.maxHeadBytes : headEnd > limits.maxHeadBytes)
        return Refuse(431, "the head is longer than " + std::to_string(limits.maxHeadBytes) + " bytes");
    if (headEnd == npos) return {};

    HttpParse p;
    HttpRequest& request = p.request;
    std::size_t sp1 = requestLine.find(' ');
    std::size_t sp2 = sp1 == npos ? npos : requestLine.find(' ', sp1 + 1);
    // Exactly two blanks are required, so "GET  / HTTP/1.1" with a doubled blank is refused rather
    // than read with an empty target.
    if (sp2 == npos || requestLine.find(' ', sp2 + 1) != npos) return Refuse(400, "a malformed request line");
    std::string_view method = requestLine.substr(0, sp1);
    std::string_view target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string_view version = requestLine.substr(sp2 + 1);
    if (!IsToken(method)) return Refuse(400, "a malformed method");
    if (target.size() > limits.maxTargetBytes)
        return Refuse(414, "the target is longer than " + std::to_string(limits.maxTargetBytes) + " bytes");
    for (unsigned char c : target)
        if (c <= ' ' || c == 0x7f) return Refuse(400, "a control character in the target");
    bool http10 = version == "HTTP/1.0";
    if (!http10 && version != "HTTP/1.1") {
        // A well-formed version that is not served, such as "HTTP/2.0", gets 505, while "HTTP/2"
        // or other text gets 400.
        bool looksLikeHttp = version.size() == 8 && version.substr(0, 5) == "HTTP/" &&
                             std::isdigit(static_cast<unsigned char>(version[5])) && version[6] == '.' &&
                             std::isdigit(static_cast<unsigned char>(version[7]));
        return looksLikeHttp ? Refuse(505, "HTTP version " + std::string(version.substr(5))) : Refuse(400, "a malformed version");
    }
    request.method = std::string(method);
    if (!ReadTarget(target, request)) return Refuse(400, "a target that is no path");

    for (std::string_view line : headerLines) {
        // front() is valid here because an empty line ended the head and was never stored.
        if (line.front() == ' ' || line.front() == '\t') return Refuse(400, "a folded header line");
        std::size_t colon = line.find(':');
        // The name must be a token right up to the colon, so "Host : x" is refused, as is a line
        // that begins with the colon.
        if (colon == npos || !IsToken(line.substr(0, colon))) return Refuse(400, "a malformed header line");
        std::string_view value = TrimBlanks(line.substr(colon + 1));
        for (char c : value)
            if (c == '\r' || c == '\0') return Refuse(400, "a control character in a header");
        request.headers.emplace(std::string(line.substr(0, colon)), std::string(value));
    }

    if (request.headers.count("Host") > 1) return Refuse(400, "more than one Host header");
    bool chunked = false;
    std::uint64_t length = 0;
    if (request.HasHeader("Transfer-Encoding")) {
        // Two ways to measure one body could disagree on where it ends, and the bytes after it
        // would then be misread as another request.
        if (request.HasHeader("Content-Length")) return Refuse(400, "both Content-Length and Transfer-Encoding");
        std::string coding;
        auto [from, to] = request.headers.equal_range("Transfer-Encoding");
        // Repeated headers are joined into one list, so "gzip" and "chunked" on separate lines
        // become "gzip,chunked" and get the 501 too.
        for (auto it = from; it != to; ++it) coding += (coding.empty() ? "" : ",") + it->second;
        if (Lower(TrimBlanks(coding)) != "chunked") return Refuse(501, "the transfer coding " + coding);
        chunked = true;
    } else {
        bool first = true;
        auto [from, to] = request.headers.equal_range("Content-Length");
        for (auto it = from; it != to; ++it) {
            std::uint64_t v = 0;
            if (!ParseLength(it->second, v)) return Refuse(400, "a malformed Content-Length");
            // Repeated lengths are accepted when equal: 5 and 5 give 5, 5 and 6 are refused. A
            // single value "5, 5" already fails in ParseLength.
            if (!first && v != length) return Refuse(400, "Content-Length headers that disagree");
            length = v;
            first = false;
        }
        // Decided from the head alone, before the body arrives. Past this test length is at most
        // maxBodyBytes, so the later casts to size_t lose nothing.
        if (length > limits.maxBodyBytes)
            return Refuse(413, "a body of " + std::to_string(length) + " bytes, over the cap of " +
                                   std::to_string(limits.maxBodyBytes));
    }
    // HTTP/1.1 stays open unless "close" is listed; HTTP/1.0 closes unless "keep-alive" is. When
    // both are listed, "close" wins.
    p.keepAlive = !HasToken(request.headers, "Connection", "close") &&
                  (!http10 || HasToken(request.headers, "Connection", "keep-alive"));
    const bool bodyFollows = chunked || length > 0;
    const bool wantsContinue =
        !http10 && bodyFollows && Lower(TrimBlanks(request.Header("Expect"))) == "100-continue";

    std::string_view rest = bytes.substr(headEnd);
    if (chunked) {
        std::size_t used = 0;
        switch (DecodeChunked(rest, limits.maxBodyBytes, request.body, used)) {
            case Chunks::Incomplete: {
                // A fresh result is returned instead of p, so no half-filled request leaves the
                // parser; it carries only whether the client awaits a 100 before sending its body.
                HttpParse waiting;
                waiting.expectsContinue = wantsContinue;
                return waiting;
            }
            case Chunks::Malformed: return Refuse(400, "a malformed chunked body");
            case Chunks::TooLarge:
                return Refuse(413, "a chunked body over the cap of " + std::to_string(limits.maxBodyBytes) + " bytes");
            case Chunks::Done: p.consumed = headEnd + used; break;
        }
    } else {
        if (rest.size() < length) {
            HttpParse waiting;
            waiting.expectsContinue = wantsContinue;
            return waiting;
        }
        request.body = std::string(rest.substr(0, static_cast<std::size_t>(length)));
        // consumed counts from the start of bytes, skipped blank lines included: a head ending at
        // 40 with a body of 5 gives 45. Bytes after that belong to the next request.
        p.consumed = headEnd + static_cast<std::size_t>(length);
    }
    p.state = HttpParse::State::Complete;
    return p;
}

const char* HttpReason(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 204: return "No Content";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
        // For an unlisted status the status line keeps the blank after the number and has no
        // phrase.
        default: return "";
    }
}

std::string FormatHttpResponse(const HttpResponse& response, bool headOnly, bool keepAlive) {
    // A header line must not be able to start another.
    auto clean = [](const std::string& s) {
        std::string out;
        for (char c : s)
            if (c != '\r' && c != '\n') out += c;
        return out;
    };
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + HttpReason(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) out += clean(name) + ": " + clean(value) + "\r\n";
    // These statuses never carry a body, so neither a length nor a transfer coding is announced
    // and response.body is ignored.
    const bool noBody = response.status < 200 || response.status == 204 || response.status == 304;
    const bool chunked = response.chunkSize > 0;
    if (!response.contentType.empty()) out += "Content-Type: " + clean(response.contentType) + "\r\n";
    if (!noBody) out += chunked ? "Transfer-Encoding: chunked\r\n" : "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    // With headOnly the head still announces the length or coding of the body that is left out, as
    // an answer to HEAD should.
    if (noBody || headOnly) return out;
    if (!chunked) return out + response.body;
    static const char digits[] = "0123456789abcdef";
    // A body of 10 bytes with chunkSize 4 goes out as chunks of 4, 4 and 2. An empty body skips
    // the loop, which matters because a chunk of size zero marks the end of the body.
    for (std::size_t at = 0; at < response.body.size(); at += response.chunkSize) {
        std::size_t n = std::min(response.chunkSize, response.body.size() - at);
        std::string hex;
        // The digits come lowest first, so each goes in at the front: 26 gives "a", then "1a". n
        // is at least 1 here, so hex is never empty.
        for (std::size_t v = n; v > 0; v /= 16) hex.insert(hex.begin(), digits[v % 16]);
        out += hex + "\r\n";
        out.append(response.body, at, n);
        out += "\r\n";
    }
    return out + "0\r\n\r\n";
}

}  // namespace engine
