/*
 * Turns JSON text into nlohmann values, and turns the library's parse and number-range failures
 * into one exception type built from a message, a zero-based character index, the text and a
 * source name. Linked texts take the same route: the name is checked, the text is fetched through
 * JsonFileSystem, and Parse does the rest. GetLineAndColumn converts the index into a position
 * counted from 1.
 */
#include "data/JsonReader.h"

#include <algorithm>

#include "data/AuthoringTexts.h"
#include "data/JsonFileSystem.h"

namespace {

// The reader's own wording for the common faults, the library's for the rest.
std::string DescribeParseError(const std::string& what) {
    auto contains = [&](const char* text) { return what.find(text) != std::string::npos; };
    if (contains("while parsing object key")) return "Expected JSON object property name.";
    if (contains("while parsing object separator")) return "Expected JSON object property name delimiter.";
    if (contains("while parsing object -")) return "Unterminated JSON object.";
    if (contains("while parsing array -")) return "Unterminated JSON array.";
    // What precedes this point is the library's own line and column, which the exception's index
    // already covers.
    auto at = what.find("syntax error");
    if (at != std::string::npos) return what.substr(at);
    auto bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

void JsonDeserializationException::GetLineAndColumn(const std::string& sourceText, int& line, int& column) const {
    line = 1;
    long long lastFeed = -1;
    const long long end = std::min<long long>(index, static_cast<long long>(sourceText.size()));
    for (long long i = 0; i < end; ++i) {
        if (sourceText[static_cast<std::size_t>(i)] == '\n') {
            ++line;
            lastFeed = i;
        }
    }
    column = static_cast<int>(index - lastFeed);
}

JsonReader::JsonReader(std::string text) : text(std::move(text)) {}

nlohmann::json JsonReader::Parse(const std::string& text, const std::string& sourceName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts bytes from 1, the index from 0; the guard keeps a byte of 0 from
        // becoming -1.
        long long index = e.byte > 0 ? static_cast<long long>(e.byte) - 1 : 0;
        throw JsonDeserializationException(DescribeParseError(e.what()), index, text, sourceName);
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for a double ("1e999"): the library names the number, not where it is.
        const std::string what = e.what();
        const auto open = what.find('\'');
        const auto close = what.rfind('\'');
        long long index = 0;
        if (open != std::string::npos && close > open) {
            const auto at = text.find(what.substr(open + 1, close - open - 1));
            if (at != std::string::npos) index = static_cast<long long>(at);
        }
        throw JsonDeserializationException(DescribeParseError(what), index, text, sourceName);
    }
}

nlohmann::json JsonReader::ReadLinked(const std::string& linkName) {
    // A link names a text beside the one that holds it, never a path elsewhere.
    if (!AuthoringTexts::IsSafeLinkName(linkName))
        throw JsonFileNotFoundException("Refused the file link \"" + linkName + "\": a link names no folder");
    // Passing the link name as source name makes a parse error point at the linked text.
    return Parse(JsonFileSystem::Read(linkName), linkName);
}
