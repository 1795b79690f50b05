/*
 * Checks how SceneLoader::ToValue turns parsed JSON into an engine Value: the types plain values
 * come out as, and the nesting depth from which it throws. Nested() writes the deep documents for
 * the second test as text and has them parsed, so ToValue gets a finished JSON tree to walk.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/res/SceneLoader.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

nlohmann::json Nested(int levels, const std::string& open = "[", const std::string& close = "]") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += open;
    text += "1";
    for (int i = 0; i < levels; ++i) text += close;
    return nlohmann::json::parse(text);
}

class SceneLoaderValueTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(SceneLoaderValueTest, PlainJsonBecomesValuesAndNamesStayTexts) {
    Value v = SceneLoader::ToValue(nlohmann::json::parse(R"({"b":true,"i":-3,"d":2.5,"s":"x","n":null,
        "list":[1,"two"],"t":"template:Bubble","a":"asset:ZVSoundSettings","r":"@GameScene"})"));
    EXPECT_EQ(v["b"].AsBool(), std::optional<bool>(true));
    EXPECT_EQ(v["i"].AsInt(), std::optional<std::int64_t>(-3));
    EXPECT_EQ(v["d"].AsNumber(), std::optional<double>(2.5));
    EXPECT_EQ(v["s"].AsString(), std::optional<std::string>("x"));
    EXPECT_TRUE(v["n"].IsNull());
    EXPECT_EQ(v["list"].Size(), 2u);
    EXPECT_EQ(v["list"][1].AsString(), std::optional<std::string>("two"));
    for (const char* key : {"t", "a", "r"}) {
        EXPECT_TRUE(v[key].IsString()) << key << ": a plain value names no template, asset or object";
        EXPECT_FALSE(v[key].IsObject()) << key;
    }
}

TEST_F(SceneLoaderValueTest, AValueNestedTooDeepIsRefusedWithoutRecursingIntoIt) {
    // Arrays and maps are both taken to the limit, as either can nest without the other. std::pair
    // decays the literals to const char*, so both pairs have one type and fit in one braced list.
    for (auto [open, close] : {std::pair{"[", "]"}, std::pair{"{\"k\":", "}"}}) {
        Value fits = SceneLoader::ToValue(Nested(63, open, close));
        const Value* at = &fits;
        int depth = 0;
        while (at->IsArray() || at->IsMap()) {
            // Points into fits and goes one container deeper each time, so 63 steps end on the
            // innermost 1.
            at = at->IsArray() ? &(*at)[0] : &(*at)["k"];
            ++depth;
        }
        EXPECT_EQ(depth, 63) << open;
        EXPECT_THROW(SceneLoader::ToValue(Nested(64, open, close)), std::invalid_argument) << open;
        // Deep enough to overflow the stack of a recursive walk.
        EXPECT_THROW(SceneLoader::ToValue(Nested(200000, open, close)), std::invalid_argument) << open;
    }
}
