#pragma once
// Text helpers: Base64 of text in a chosen encoding, a splitter of "k&v&k&v"
// texts, and a wildcard match.
#include <map>
#include <optional>
#include <string>

namespace Zorvane {

// How text (held as UTF-8) turns into bytes.
enum class TextEncoding {
    UTF8,
    ASCII,    // every character outside ASCII becomes '?'
    Unicode,  // UTF-16, little-endian
};

class StringExt {
public:
    static std::string Base64Encode(const std::string& src, TextEncoding enc = TextEncoding::UTF8);
    // Nothing when src is not Base64 (blanks and line breaks are skipped).
    static std::optional<std::string> Base64Decode(const std::string& src, TextEncoding enc = TextEncoding::UTF8);
    // Trimmed, a multiple of 4 long, and of the Base64 alphabet with up to three
    // '=' at the end.
    static bool IsBase64String(const std::string& s);

    // Splits at every "&" into key, value, key, value ...; a later key replaces the
    // value of an earlier one, and a key left without a value gets the empty text.
    static std::map<std::string, std::string> parseQueryString(const std::string& src);

    // Whether str matches wildcard as a whole, ignoring case: "*" stands for any run
    // of characters (line breaks too), "?" for exactly one.
    static bool Like(const std::string& str, const std::string& wildcard);
};

}  // namespace Zorvane
