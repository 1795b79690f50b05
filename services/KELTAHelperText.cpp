// The event log's text forms that other services share: URL escaping and the keyed
// XOR encoding. Kept apart from the log's sending so that they stand alone.
#include <string>

#include "engine/core/Hex.h"
#include "framework/Debugger.h"
#include "services/KELTAHelper.h"

using Zorvane::Diagnostics::Debugger;

namespace {

// A blank would pass this test, so EscapeDataString has to deal with it first.
bool StaysUnescaped(unsigned char c) {
    if (c < 32 || c > 126) return false;
    static const std::string escaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return escaped.find(static_cast<char>(c)) == std::string::npos;
}

}  // namespace

std::string KELTAHelper::EscapeDataString(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c == ' ') {
            out += '+';
        } else if (StaysUnescaped(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The byte must be unsigned for both halves to index 0 to 15. "/" is 0x2f and becomes
            // "%2f"; a two-byte UTF-8 character becomes two such groups.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Reverses EscapeDataString: "a%2fb+c" gives "a/b c". A "%" without two hex digits after it, as in
// "5%" or "%2" at the end, is copied unchanged.
std::string KELTAHelper::UnEscapeDataString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && engine::HexDigit(text[i + 1]) >= 0 && engine::HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(engine::HexDigit(text[i + 1]) * 16 + engine::HexDigit(text[i + 2]));
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string KELTAHelper::EncodeWithKey(const std::string& text, const std::string& key) {
    Debugger::Assert(!key.empty(), "KELTAHelper.EncodeWithKey needs a key");
    // An empty key would make the modulo below divide by zero.
    if (key.empty()) return "";
    std::string bytes(text.size(), '\0');
    // The XOR can yield any byte, even zero, hence the Base64 step. Text "a" (0x61) with key "K"
    // (0x4b) gives 0x2a, encoded as "Kg==".
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<char>(text[i] ^ key[i % key.size()]);
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        // Missing bytes of the last group count as zero bits in v and show as "=", so the length
        // is a multiple of four.
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    }
    return out;
}
