/*
 * Pins the exact text of replies, blanks and line breaks included, because the tests compare whole
 * strings and not parsed JSON. A response object holds a status and a value, which may be a
 * string, an object or an array, and ToJsonText lays both out with the status first. Special
 * characters in string values are escaped on the way by the rule EscapeText shows on its own.
 */
#include <gtest/gtest.h>

#include "automation/JobResponse.h"

using namespace HCP;
using namespace HCP::Responses;

TEST(ResponseText, ErrorResponseIsStatusThirteenWithAnEmptyValueOnFourLines) {
    // A blank stands before the line break after an opening brace and after a comma, but not after
    // the last member. The status is a quoted text, not a number.
    EXPECT_EQ(ErrorResponse().ToJsonText(), "{ \n  \"status\": \"13\", \n  \"value\": \"\"\n  }");
    EXPECT_EQ(ErrorText(), "{ \n  \"status\": \"13\", \n  \"value\": \"\"\n  }");
}

TEST(ResponseText, ObjectValueNestsItsMembersFourBlanksDeep) {
    // A closing brace is indented as deep as the members it closes, here four blanks for the inner
    // and two for the outer one.
    EXPECT_EQ(JSONResponse::FromObject({{"ELEMENT", "123"}}).ToJsonText(),
              "{ \n  \"status\": \"0\", \n  \"value\": { \n    \"ELEMENT\": \"123\"\n    }\n  }");
    EXPECT_EQ(JSONResponse::FromObject({{"x", "10"}, {"y", "50"}, {"z", "0"}}).ToJsonText(),
              "{ \n  \"status\": \"0\", \n  \"value\": { \n    \"x\": \"10\", \n    \"y\": \"50\", \n    \"z\": \"0\"\n    }\n  }");
}

TEST(ResponseText, ArrayValueWritesEachRecordOnItsOwnIndentedLines) {
    // Records open at four blanks and their members stand at six.
    EXPECT_EQ(JSONResponse::FromArray({{{"ELEMENT", "1"}}, {{"ELEMENT", "2"}}}).ToJsonText(),
              "{ \n  \"status\": \"0\", \n  \"value\": [ \n    { \n      \"ELEMENT\": \"1\"\n      }, \n    { \n"
              "      \"ELEMENT\": \"2\"\n      }\n    ]\n  }");
}

TEST(ResponseText, EmptyObjectAndArrayCloseOnTheirOwnLine) {
    // The line break after the opening brace is written even with no members to follow.
    EXPECT_EQ(JSONResponse(ResponseValue::Object({})).ToJsonText(),
              "{ \n  \"status\": \"0\", \n  \"value\": { \n    }\n  }");
    EXPECT_EQ(JSONResponse(ResponseValue::Array({})).ToJsonText(),
              "{ \n  \"status\": \"0\", \n  \"value\": [ \n    ]\n  }");
}

TEST(ResponseText, StringResponseWithoutTextHasTheEmptyValue) {
    EXPECT_EQ(StringResponse().ToJsonText(), "{ \n  \"status\": \"0\", \n  \"value\": \"\"\n  }");
}

TEST(ResponseText, EscapingPutsABackslashBeforeSevenCharactersAndChangesNothingElse) {
    struct Case {
        std::string in, out;
    };
    // The character itself stays behind the backslash: a line feed becomes a backslash and a real
    // line feed, not the letter n. Backslash, bell and the bytes of UTF-8 letters pass through
    // unchanged.
    const Case cases[] = {
        {"a|b", "a\\|b"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"line\nnext", "line\\\nnext"},
        {"cr\r", "cr\\\r"},
        {"tab\t", "tab\\\t"},
        {"bs\b", "bs\\\b"},
        {"ff\f", "ff\\\f"},
        {"back\\slash", "back\\slash"},
        {"bell\a", "bell\a"},
        {"\xED\x95\x9C\xEA\xB8\x80 ok", "\xED\x95\x9C\xEA\xB8\x80 ok"},
        {"{\"items\":\"A,B,\"}", "{\\\"items\\\":\\\"A,B,\\\"}"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeText(c.in), c.out) << c.in;
}

TEST(ResponseText, StatusComesFirstAlsoWhenAFailedCommandCarriesItsMessage) {
    StringResponse failed("method not found : Run|Now");
    // Set after the value, yet written before it; the message is escaped like any other string, so
    // its bar gains a backslash.
    failed.Status(static_cast<int>(JobResponse::EStatus::UnhandledError));
    EXPECT_EQ(failed.ToJsonText(), "{ \n  \"status\": \"13\", \n  \"value\": \"method not found : Run\\|Now\"\n  }");
}

TEST(ResponseText, StatusCodesKeepTheWireProtocolNumbers) {
    // Clients receive these as numbers, so reordering the enum must not shift them.
    EXPECT_EQ(static_cast<int>(JobResponse::EStatus::UnhandledError), 13);
    EXPECT_EQ(static_cast<int>(JobResponse::EStatus::InvalidElementCoordinates), 29);
    EXPECT_EQ(static_cast<int>(JobResponse::EStatus::InvalidSelector), 32);
}
