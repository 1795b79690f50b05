/*
 * Converts text between UTF-8, other encodings and Base64, and matches it against wildcards. Text
 * passes through code points: DecodeUtf8 turns bytes into char32_t values, replacing malformed
 * input, and EncodeUtf8 turns them back. Base64Encode runs ToBytes and then packs groups of three
 * bytes; Base64Decode unpacks the digits and hands the bytes to FromBytes, so both sides must name
 * the same encoding. Like compares code points rather than bytes, while parseQueryString and
 * IsBase64String work on the raw characters.
 */
#include "framework/StringExt.h"

#include <cstdint>
#include <vector>

namespace Zorvane {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of UTF-8 text; a broken sequence reads as one replacement character.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        // The high bits of the lead byte give the number of continuation bytes, and its low bits
        // start the code point. E2 82 AC has lead E2, so extra is 2 and cp starts at 2; the next
        // bytes make it 0x82 and then 0x20AC, the euro sign.
        if (lead < 0x80) {
            extra = 0;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from F8 up, cannot start a character;
            // it is replaced alone and reading resumes at the next byte.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the text. When it does not, ok starts false
        // and the loop reads nothing past the end.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            // Only the lead is skipped, so a byte after it that starts its own character is kept:
            // E2 41 gives a replacement and then A.
            ++i;
            continue;
        }
        // A well-formed sequence can still carry a forbidden value. C0 80 is a two-byte form of 0,
        // ED A0 80 gives the surrogate D800, and F4 90 80 80 gives 0x110000; each is replaced as a
        // whole.
        const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(overlong || invalid ? kReplacement : cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Writes one to four bytes depending on the range of the code point. Nothing is checked here:
// callers must pass valid code points, as DecodeUtf8 and the UTF-16 branch of FromBytes produce.
std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Every encoding starts from decoded code points, so malformed input comes out as U+FFFD in UTF-8
// and UTF-16 and as a question mark in ASCII. A non-ASCII character costs one question mark,
// however many UTF-8 bytes it had.
std::vector<std::uint8_t> ToBytes(const std::string& text, TextEncoding enc) {
    std::vector<std::uint8_t> bytes;
    switch (enc) {
        case TextEncoding::UTF8:
            for (char32_t cp : DecodeUtf8(text)) {
                for (char c : EncodeUtf8(std::u32string(1, cp))) bytes.push_back(static_cast<std::uint8_t>(c));
            }
            break;
        case TextEncoding::ASCII:
            for (char32_t cp : DecodeUtf8(text)) bytes.push_back(cp < 0x80 ? static_cast<std::uint8_t>(cp) : '?');
            break;
        case TextEncoding::Unicode:
            for (char32_t cp : DecodeUtf8(text)) {
                auto unit = [&bytes](std::uint32_t u) {
                    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
                    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
                };
                if (cp < 0x10000) {
                    unit(cp);
                } else {
                    // Code points above FFFF become a surrogate pair holding ten bits in each
                    // half. For U+1F600 v is F600, the units are D83D and DE00, and the bytes are
                    // 3D D8 00 DE.
                    const std::uint32_t v = cp - 0x10000;
                    unit(0xD800 | (v >> 10));
                    unit(0xDC00 | (v & 0x3FF));
                }
            }
            break;
    }
    return bytes;
}

std::string FromBytes(const std::vector<std::uint8_t>& bytes, TextEncoding enc) {
    switch (enc) {
        case TextEncoding::UTF8:
            // Decoding and encoding again leaves valid text unchanged and turns malformed bytes
            // into replacement characters, so the result is always valid UTF-8.
            return EncodeUtf8(DecodeUtf8(std::string(bytes.begin(), bytes.end())));
        case TextEncoding::ASCII: {
            std::string out;
            for (std::uint8_t b : bytes) out += b < 0x80 ? static_cast<char>(b) : '?';
            return out;
        }
        case TextEncoding::Unicode: {
            std::u32string text;
            std::size_t i = 0;
            for (; i + 1 < bytes.size(); i += 2) {
                const char32_t unit = bytes[i] | (bytes[i + 1] << 8);
                // A high surrogate needs a whole second unit behind it, hence the check on i + 3
                // before those bytes are read.
                if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
                    const char32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        // Reverses the split in ToBytes: D83D and DE00 give 10000 + F400 + 200 in
                        // hex, which is 1F600.
                        text.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                        // Together with the step of the loop this skips all four bytes of the
                        // pair.
                        i += 2;
                        continue;
                    }
                }
                // A surrogate without its partner is replaced, and the unit after it is then read
                // on its own.
                text.push_back(unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
            }
            if (i < bytes.size()) text.push_back(kReplacement);  // half a unit left over
            return EncodeUtf8(text);
        }
    }
    return {};
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The result is the character's index in kAlphabet, so the two must agree. Any other character
// gives -1, the padding sign included.
int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Simple case folding for the scripts whose capitals sit at a fixed distance.
char32_t FoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // D7 is left out because it is the multiplication sign and D7 + 32 is the division sign, which
    // are not a case pair.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    // Other characters fold to themselves, so Like matches them only exactly.
    return c;
}

}  // namespace

std::string StringExt::Base64Encode(const std::string& src, TextEncoding enc) {
    const std::vector<std::uint8_t> bytes = ToBytes(src, enc);
    std::string out;
    // Each started group of three bytes gives four characters: 2 bytes need 4, and 4 bytes need 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes count as zero bits, and the digits they would fill are written as padding.
        // The bytes 48 69 make 486900, whose six-bit groups 18, 6 and 36 give SGk, followed by one
        // padding sign.
        const std::uint32_t chunk = bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += left > 1 ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

std::optional<std::string> StringExt::Base64Decode(const std::string& src, TextEncoding enc) {
    std::string digits;
    for (char c : src)
        if (!IsBlank(c)) digits += c;
    // Counted after the blanks are dropped. An empty or blank input passes and decodes to empty
    // text, not to nullopt.
    if (digits.size() % 4 != 0) return std::nullopt;
    // At most two signs count as padding. A third one stays among the data digits, where
    // Base64Digit rejects it.
    std::size_t padding = 0;
    while (padding < digits.size() && padding < 2 && digits[digits.size() - 1 - padding] == '=') ++padding;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 4 * 3);
    std::uint32_t chunk = 0;
    const std::size_t dataDigits = digits.size() - padding;
    for (std::size_t i = 0; i < dataDigits; ++i) {
        const int d = Base64Digit(digits[i]);
        if (d < 0) return std::nullopt;
        chunk = chunk << 6 | static_cast<std::uint32_t>(d);
        // Four digits fill 24 bits, which are three bytes; chunk is then cleared so that a shorter
        // last group starts from zero.
        if (i % 4 == 3) {
            bytes.push_back(static_cast<std::uint8_t>(chunk >> 16));
            bytes.push_back(static_cast<std::uint8_t>(chunk >> 8));
            bytes.push_back(static_cast<std::uint8_t>(chunk));
            chunk = 0;
        }
    }
    // With two padding signs 12 bits are left over, and dropping the low 4 leaves one byte. With
    // one sign 18 bits are left, giving two bytes after the low 2 are dropped: the digits 18, 6
    // and 36 make 74148, which yields 72 and 105.
    if (padding == 2) {
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 4));
    } else if (padding == 1) {
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 10));
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 2));
    }
    return FromBytes(bytes, enc);
}

bool StringExt::IsBase64String(const std::string& s) {
    // Only blanks at the two ends are trimmed. One in the middle fails the test here, though
    // Base64Decode would drop it. An empty or blank string passes.
    std::size_t begin = 0, end = s.size();
    while (begin < end && IsBlank(s[begin])) ++begin;
    while (end > begin && IsBlank(s[end - 1])) --end;
    if ((end - begin) % 4 != 0) return false;
    // ^[a-zA-Z0-9\+/]*={0,3}$
    std::size_t i = begin;
    while (i < end && Base64Digit(s[i]) >= 0) ++i;
    const std::size_t tail = end - i;
    if (tail > 3) return false;
    for (; i < end; ++i)
        if (s[i] != '=') return false;
    return true;
}

std::map<std::string, std::string> StringExt::parseQueryString(const std::string& src) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t amp = src.find('&', start);
        parts.push_back(src.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    std::map<std::string, std::string> result;
    // The equals sign has no meaning here: a&1&b gives a the value 1 and b an empty value, while
    // a=1&b=2 gives the single key a=1 with the value b=2. An empty src still has one part, so the
    // result holds one empty key.
    for (std::size_t i = 0; i < parts.size(); i += 2) result[parts[i]] = i + 1 < parts.size() ? parts[i + 1] : "";
    return result;
}

bool StringExt::Like(const std::string& str, const std::string& wildcard) {
    // Decoding first makes a question mark take one whole code point, not one byte of it.
    const std::u32string text = DecodeUtf8(str);
    const std::u32string pattern = DecodeUtf8(wildcard);
    // One pass over the text; on a mismatch after a star, the star takes one more
    // character and matching resumes just after it.
    std::size_t t = 0, p = 0;
    std::size_t star = std::u32string::npos, resume = 0;
    while (t < text.size()) {
        // Tested before the literal comparison, so a star in the pattern stays a wildcard even
        // when the text has a star there. It begins by taking no characters, with resume marking
        // where its run could grow.
        if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == U'?' || FoldCase(pattern[p]) == FoldCase(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::u32string::npos) {
            // Only the latest star is retried, as it can absorb whatever an earlier one would
            // have. For the pattern *ab on aab, the second a fails against b, so the star takes
            // the first a and ab then matches from index 1.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    // The text is used up here, so anything but stars left in the pattern means no match. An empty
    // pattern matches only empty text.
    return p == pattern.size();
}

}  // namespace Zorvane
