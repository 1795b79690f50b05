/*
 * Checks how the JSON body of an action request becomes typed parameters, and which bodies are
 * turned away. Most tests pass a params object through Params, which wraps it in a valid request,
 * parses it and hands back the data to be read as text, number, boolean or JSON. The readers do
 * not throw on a missing or unfit value but fall back to false, zero or no text. The remaining
 * tests call the parser directly for refused bodies, and build a request without data to see its
 * constructor throw.
 */
#include <gtest/gtest.h>

#include "automation/JobRequest.h"

using namespace HCP;

namespace {

// The argument is pasted in unquoted, so it must be complete JSON. If parsing fails, the failure
// is recorded and empty data returned, which spares the caller from dereferencing a null pointer.
RequestData Params(const std::string& paramsJson) {
    ActionRequest r = ParseActionRequest(R"({"cmd":"action","action":"X","params":)" + paramsJson + "}");
    EXPECT_TRUE(r.ok) << r.error;
    return r.ok ? *r.data : RequestData();
}

}  // namespace

TEST(RequestParams, BooleansReadTrueForAnyNonEmptyTextButFalse) {
    struct Case {
        const char* params;
        bool expected;
    };
    // The value is judged by its text: "0" and the number 0 are non-empty and so true, while FALSE
    // and a padded false are recognised whatever their case and blanks. Null, arrays and missing
    // keys have no text and read false.
    const Case cases[] = {
        {R"({"multiple":"0"})", true},       {R"({"multiple":"yes"})", true},
        {R"({"multiple":"FALSE"})", false},  {R"({"multiple":" false "})", false},
        {R"({"multiple":"True"})", true},    {R"({})", false},
        {R"({"multiple":""})", false},       {R"({"multiple":true})", true},
        {R"({"multiple":false})", false},    {R"({"multiple":0})", true},
        {R"({"multiple":null})", false},     {R"({"multiple":["true"]})", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Params(c.params).Bool("multiple"), c.expected) << c.params;
}

TEST(RequestParams, NumbersReadFromTextOrTokenAndZeroOtherwise) {
    struct Case {
        const char* params;
        float expected;
    };
    // The whole text must be a number: blanks around it are dropped, but the px in "12.5px" spoils
    // it and gives 0 rather than 12.5.
    const Case cases[] = {
        {R"({"x":"12.5"})", 12.5f}, {R"({"x":12.5})", 12.5f}, {R"({"x":"abc"})", 0.0f},
        {R"({})", 0.0f},            {R"({"x":-3})", -3.0f},   {R"({"x":"1e2"})", 100.0f},
        {R"({"x":"12.5px"})", 0.0f}, {R"({"x":true})", 0.0f},  {R"({"x":" 7 "})", 7.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Params(c.params).Number("x"), c.expected) << c.params;
}

TEST(RequestParams, TextKeepsTheWrittenTokenOfNumbersAndBooleans) {
    RequestData d = Params(R"({"s":"a|b","f":1.50,"i":42,"b":true,"n":null,"o":{"k":1},"a":[1]})");
    EXPECT_EQ(d.Text("s"), "a|b");
    // The token must survive as written; printing the parsed value again would lose the trailing
    // zero.
    EXPECT_EQ(d.Text("f"), "1.50");
    EXPECT_EQ(d.Text("i"), "42");
    EXPECT_EQ(d.Text("b"), "true");
    EXPECT_EQ(d.Text("n"), std::nullopt);
    EXPECT_EQ(d.Text("o"), std::nullopt);
    EXPECT_EQ(d.Text("a"), std::nullopt);
    EXPECT_EQ(d.Text("missing"), std::nullopt);
}

TEST(RequestParams, NestedNumbersDoNotLeakIntoTopLevelTexts) {
    RequestData d = Params(R"({"param":{"f":2.50},"f":"top"})");
    // Both members are called f, so a token recorded without regard to depth would put 2.50 in
    // place of the outer text.
    EXPECT_EQ(d.Text("f"), "top");
    EXPECT_DOUBLE_EQ(d.Json("param")["f"].get<double>(), 2.5);
}

TEST(RequestParams, BodiesThatAreNotAnActionWithParamsAreRefused) {
    // The list goes from malformed text and a non-object body, through a wrong or absent cmd and
    // params that are absent or no object, to a missing closing brace and text after the end.
    const char* bodies[] = {
        "not json",
        "",
        "[1,2]",
        R"({"cmd":"element","action":"GetAdConfig","params":{}})",
        R"({"action":"GetAdConfig","params":{}})",
        R"({"cmd":"action","action":"GetAdConfig"})",
        R"({"cmd":"action","action":"GetAdConfig","params":[]})",
        R"({"cmd":"action","action":"GetAdConfig","params":"x"})",
        R"({"cmd":"action","action":"GetAdConfig","params":{})",
        R"({"cmd":"action","action":"GetAdConfig","params":{}} trailing)",
    };
    for (const char* body : bodies) EXPECT_FALSE(ParseActionRequest(body).ok) << body;
}

TEST(RequestParams, AWrongCmdNamesItInTheRefusal) {
    EXPECT_EQ(ParseActionRequest(R"({"cmd":"shell","action":"A","params":{}})").error,
              "Server: Cannot queue an action of unknown command type: shell");
}

TEST(RequestParams, ARequestWithoutDataIsRefused) {
    struct Probe : JobRequest {
        using JobRequest::JobRequest;
        // Never called: the constructor throws before a Probe exists.
        std::unique_ptr<JobResponse> Process() override { return nullptr; }
        std::string TypeName() const override { return "Probe"; }
    };
    try {
        Probe probe(nullptr);
        // Reached only when the constructor accepts null data.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "JobRequest cannot assign null data");
    }
}
