/*
 * Table-driven checks of the string helpers: Base64 in several text encodings, splitting of
 * '&'-separated text into pairs, and wildcard matching. The helpers are static and keep no state
 * between the cases, so each row stands alone and a new case needs only a new row. Non-ASCII input
 * is written as UTF-8 byte escapes.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "framework/StringExt.h"

using Zorvane::StringExt;
using Zorvane::TextEncoding;

namespace {

TEST(StringExtTest, Base64EncodesTextInItsEncodingAndDecodesItBack) {
    // Each row is checked in both directions. Unicode means UTF-16 with the low byte first and no
    // byte order mark: "A" becomes the bytes 41 00, hence "QQA=".
    const struct {
        std::string text;
        TextEncoding enc;
        std::string base64;
    } cases[] = {
        {"", TextEncoding::UTF8, ""},
        {"f", TextEncoding::UTF8, "Zg=="},
        {"fo", TextEncoding::UTF8, "Zm8="},
        {"foo", TextEncoding::UTF8, "Zm9v"},
        {"foobar", TextEncoding::UTF8, "Zm9vYmFy"},
        {"ABC", TextEncoding::ASCII, "QUJD"},
        {"h\xC3\xA9", TextEncoding::UTF8, "aMOp"},
        {"A", TextEncoding::Unicode, "QQA="},
        {"h\xC3\xA9", TextEncoding::Unicode, "aADpAA=="},
        {"\xF0\x9F\x98\x80", TextEncoding::Unicode, "PdgA3g=="},  // one character outside the basic plane
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExt::Base64Encode(c.text, c.enc), c.base64) << c.text;
        EXPECT_EQ(StringExt::Base64Decode(c.base64, c.enc), std::optional<std::string>(c.text)) << c.base64;
    }
    // Kept out of the table because it cannot be decoded back. The two UTF-8 bytes form one
    // character and give a single '?', so "h?" is what gets encoded.
    EXPECT_EQ(StringExt::Base64Encode("h\xC3\xA9", TextEncoding::ASCII), "aD8=") << "outside ASCII is '?'";
}

TEST(StringExtTest, Base64DecodeOfBadInputGivesNothing) {
    // Covers wrong lengths, data after padding, too much padding and a character outside the
    // alphabet. The result is nullopt, which stays distinct from the empty string that empty input
    // decodes to.
    for (const char* bad : {"QUJ", "QU=D", "QUJD====", "Q!JD", "=QUJ", "QQ=A", "Q==="})
        EXPECT_EQ(StringExt::Base64Decode(bad), std::nullopt) << bad;
    EXPECT_EQ(StringExt::Base64Decode(" QU\r\nJD\t"), std::optional<std::string>("ABC")) << "blanks are skipped";
}

TEST(StringExtTest, IsBase64StringTrimsAndChecksLengthAndAlphabet) {
    // This check and Base64Decode differ: "Q===" passes here but does not decode, while blanks
    // inside the text fail here but are skipped by the decoder.
    const struct {
        std::string s;
        bool expected;
    } cases[] = {
        {" QUJD ", true}, {"QUJ", false},  {"QUJD", true},   {"QU==", true},     {"Q===", true},
        {"====", false},   {"QUJD=", false}, {"QU=D", false}, {"QUJD====", false}, {"QU JD", false},
        {"", true},       {"a+/9", true},  {"a-_9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExt::IsBase64String(c.s), c.expected) << "'" << c.s << "'";
}

TEST(StringExtTest, QueryStringSplitsIntoKeyValuePairs) {
    using Map = std::map<std::string, std::string>;
    // Keys and values simply alternate between '&' signs, and '=' is ordinary text. A repeated key
    // keeps its last value, and a key without a partner gets an empty one.
    const struct {
        std::string src;
        Map expected;
    } cases[] = {
        {"a&1&b&2", {{"a", "1"}, {"b", "2"}}},
        {"a&1&a&2", {{"a", "2"}}},
        {"a&1&b", {{"a", "1"}, {"b", ""}}},
        {"k", {{"k", ""}}},
        {"a&&b&2", {{"a", ""}, {"b", "2"}}},
        {"x=1&y", {{"x=1", "y"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExt::parseQueryString(c.src), c.expected) << c.src;
}

TEST(StringExtTest, LikeMatchesTheWholeTextIgnoringCase) {
    const struct {
        std::string str, wildcard;
        bool expected;
    } cases[] = {
        {"Level12", "level*", true},
        {"Level12", "Level?", false},
        {"Level1", "LEVEL?", true},
        {"abc", "a*c", true},
        {"abc", "*b", false},
        {"abc", "*b*", true},
        {"ab\ncd", "ab*cd", true},
        {"ab\ncd", "ab?cd", true},
        {"", "*", true},
        {"", "?", false},
        {"", "", true},
        {"a", "", false},
        {"abc", "a.c", false},
        {"a.c", "a.c", true},
        {"a+b(c)", "a+b(c)", true},
        {"[x]", "[x]", true},
        {"\xC3\x89" "cole", "\xC3\xA9" "COLE", true},
        {"\xC5\xBC\xC3\xB3\xC5\x82w", "???w", true},
        {"mississippi", "m*iss*ppi", true},
        {"mississippi", "m*iss*ppx", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExt::Like(c.str, c.wildcard), c.expected) << c.str << " ~ " << c.wildcard;
}

TEST(StringExtTest, LikeOfManyStarsAgainstALongNearMissIsStillAnswered) {
    // The text offers the 30 stars a vast number of ways to match before the final "b" fails, so a
    // matcher that backtracks through all of them would not finish.
    const std::string text(4000, 'a');
    std::string pattern;
    for (int i = 0; i < 30; ++i) pattern += "*a";
    EXPECT_FALSE(StringExt::Like(text, pattern + "b"));
    EXPECT_TRUE(StringExt::Like(text, pattern + "*"));
}

}  // namespace
