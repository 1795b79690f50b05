/*
 * Checks the mapping between data objects and JSON text in both directions. Types list their
 * members in DescribeJson, and the writer and reader work from that list. Writing also changes the
 * objects, since it stamps each context holder's key from its place in the tree, and it sends
 * file-linked members through the installed hook as separate texts. Reading follows those links
 * back and reports a fault with its position. Tests that touch linked members install a memory
 * hook first, and its scope takes it away again.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "data/DataContainer.h"
#include "data/JsonMembers.h"
#include "data/Root.h"
#include "DataTestSupport.h"
#include "engine/log/Log.h"

namespace {

using datatest::MemoryFileSystem;
using datatest::ScopedFileSystem;

// Holds one member for each case the writer tells apart: filled and empty text, a null pointer,
// false, zero, a list and a map.
struct Sample {
    std::string name;
    std::string empty;
    std::shared_ptr<Sample> none;
    bool flag = false;
    int zero = 0;
    std::vector<int> values;
    std::map<std::string, std::string> tags;

    // The order of these calls is the order of the members in the written text.
    static void DescribeJson(JsonMembers<Sample>& m) {
        m.TypeName("Sample");
        m.Field("name", &Sample::name);
        m.Field("empty", &Sample::empty);
        m.Field("none", &Sample::none);
        m.Field("flag", &Sample::flag);
        m.Field("zero", &Sample::zero);
        m.Field("values", &Sample::values);
        m.Field("tags", &Sample::tags);
    }
};

// Links to its own type, so a test can nest it as deep as it likes.
struct Chain {
    std::shared_ptr<Chain> next;
    static void DescribeJson(JsonMembers<Chain>& m) {
        m.TypeName("Chain");
        m.Field("next", &Chain::next);
    }
};

// Declares itself a context holder but has no key member, which the writer must refuse.
struct Keyless {
    std::string name;
    static void DescribeJson(JsonMembers<Keyless>& m) {
        m.TypeName("Keyless");
        m.ContextHolder();
        m.Field("name", &Keyless::name);
    }
};

// Leaves all keys unset, so any key seen after writing was stamped by the writer.
std::shared_ptr<Data::Root> RootWithPackage(const std::string& name, int levels) {
    auto root = std::make_shared<Data::Root>();
    auto package = std::make_shared<Data::Package>();
    package->name = name;
    package->levelCount = levels;
    for (int i = 0; i < levels; ++i) package->levels.push_back(std::make_shared<Data::Level>());
    root->packages.push_back(package);
    return root;
}

TEST(JsonWriter, LeavesOutEmptyTextsAndNullsButWritesFalseAndZero) {
    Sample s;
    s.name = "a\"b";
    s.values = {1, 2};
    s.tags = {{"k", "v"}};
    // Pretty printing gives each object member a line of its own but keeps a list of numbers on
    // one line.
    EXPECT_EQ(JsonWriter::Serialize(s), "{\n\t\"name\":\"a\\\"b\",\n\t\"flag\":false,\n\t\"zero\":0,\n\t\"values\":[1,2],"
                                        "\n\t\"tags\":{\n\t\t\"k\":\"v\"\n\t}\n}");
    JsonWriterSettings compact;
    compact.prettyPrint = false;
    std::string text;
    JsonWriter(&text, &compact).Write(s);
    EXPECT_EQ(text, "{\"name\":\"a\\\"b\",\"flag\":false,\"zero\":0,\"values\":[1,2],\"tags\":{\"k\":\"v\"}}");

    text.clear();
    // The empty braces after none make a null JSON value. In a free-form value null is written
    // out, while a null member of a described type is left out.
    JsonWriter(&text, &compact).Write(nlohmann::ordered_json{{"status", 0}, {"value", {1.5, "a", nullptr, true}}, {"none", {}}});
    EXPECT_EQ(text, "{\"status\":0,\"value\":[1.5,\"a\",null,true],\"none\":null}") << "free-form values keep their order";
}

TEST(JsonWriter, RefusesMissingArgumentsCyclesAndKeylessHolders) {
    std::string text;
    JsonWriterSettings settings;
    EXPECT_THROW(JsonWriter(nullptr, &settings), std::invalid_argument);
    EXPECT_THROW(JsonWriter(&text, nullptr), std::invalid_argument);

    Chain deep;
    Chain* at = &deep;
    // Thirty links pass the limit of 25. The chain has no cycle: the guard counts depth, so it
    // stops a very deep tree just as it stops a loop.
    for (int i = 0; i < 30; ++i) {
        at->next = std::make_shared<Chain>();
        at = at->next.get();
    }
    try {
        JsonWriter::Serialize(deep);
        FAIL() << "a nesting beyond the limit must fail";
    } catch (const JsonSerializationException& e) {
        EXPECT_STREQ(e.what(), "The maxiumum depth of 25 was exceeded. Check for cycles in object graph.");
    }
    try {
        JsonWriter::Serialize(Keyless{});
        FAIL();
    } catch (const JsonSerializationException& e) {
        EXPECT_STREQ(e.what(), "JsonContextHolder class should have a \"key\" Field! on Type(Keyless)");
    }
}

TEST(JsonWriter, WritingADataSetStampsKeysAndWritesLinkedTexts) {
    auto fs = std::make_shared<MemoryFileSystem>();
    ScopedFileSystem scoped(fs);
    auto root = RootWithPackage("N", 2);

    const std::string text = JsonWriter::Serialize(*root);

    // The root text holds only the name of the linked text in place of the packages; the list
    // itself goes to the hook.
    EXPECT_EQ(text, "{\n\t\"userdata\":{\n\t\t\"key\":\"userdata\"\n\t},\n\t\"packages\":\"packages\"\n}");
    EXPECT_EQ(root->userdata->key, "userdata");
    EXPECT_EQ(root->packages[0]->key, "packages.N");
    EXPECT_EQ(root->packages[0]->levels[0]->key, "packages.N.levels.0");
    EXPECT_EQ(root->packages[0]->levels[1]->key, "packages.N.levels.1");
    // The name N_package stands inside the packages text, and the nested text is finished first,
    // so it comes first in the list of writes.
    EXPECT_EQ(fs->writes, (std::vector<std::string>{"N_package", "packages"}))
        << "a package's levels are written while the package list is";
    EXPECT_NE(fs->texts["packages"].find("\"levels\":\"N_package\""), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(fs->texts["N_package"].rfind("[{\n\t\"key\":\"packages.N.levels.0\"", 0), 0u) << fs->texts["N_package"];
}

TEST(JsonWriter, AHolderWrittenAloneHasAnEmptyKey) {
    Data::Level level;
    // The key comes from the path to the object, and a level written on its own has no path. The
    // old value is overwritten with an empty text, which is then left out like any other empty
    // text.
    level.key = "stale";
    const std::string text = JsonWriter::Serialize(level);
    EXPECT_EQ(level.key, "");
    EXPECT_EQ(text.find("\"key\""), std::string::npos);

    auto fs = std::make_shared<MemoryFileSystem>();
    ScopedFileSystem scoped(fs);
    Data::Package package;
    package.name = "Solo";
    JsonWriter::Serialize(package);
    EXPECT_EQ(package.key, "") << "outside an array the name does not replace a path entry";
}

TEST(JsonFileLink, PlaceholdersAreFilledFromTheOwnersFields) {
    std::map<std::string, std::string> fields = {{"x", "left"}, {"y", "right"}};
    // Returning no value marks a field as unknown, which makes the link name fail with that
    // field's name instead of leaving a gap.
    auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        auto it = fields.find(name);
        if (it == fields.end()) return std::nullopt;
        return it->second;
    };
    EXPECT_EQ(JsonFileLinkAttribute::GetJsonLinkName("$x$_$y$", lookup), "left_right");
    EXPECT_EQ(JsonFileLinkAttribute::GetJsonLinkName("$x$_package", lookup), "left_package");
    EXPECT_EQ(JsonFileLinkAttribute::GetJsonLinkName("plain", lookup), "plain");
    try {
        JsonFileLinkAttribute::GetJsonLinkName("$x$_$z$", lookup);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Custom Field z is not found");
    }
}

TEST(JsonReader, MissingMembersKeepDefaultsAndUnknownOrMistypedOnesAreIgnored) {
    auto level = JsonReader::Deserialize<Data::Level>(
        R"({"num":"three","isSpinner":true,"extra":{"a":[1]},"boardCondition":{"color":[1,2]},"bubbles":[{"x":4,"t":9}]})");
    // The text "three" does not fit an integer member, so num keeps its default of 0 and reading
    // goes on with the next member.
    EXPECT_EQ(level.num, 0);
    EXPECT_TRUE(level.isSpinner);
    // A nested object that is only partly given keeps its other defaults: color is read, and
    // moveCount stays at 40.
    EXPECT_EQ(level.boardCondition.moveCount, 40);
    EXPECT_EQ(level.boardCondition.color, (std::vector<int>{1, 2}));
    ASSERT_EQ(level.bubbles.size(), 1u);
    EXPECT_EQ(level.bubbles[0].x, 4);
    EXPECT_EQ(level.bubbles[0].t, 9);
}

TEST(JsonReader, FaultsNameWhatAndWhere) {
    struct Case {
        std::string text;
        std::string message;
        int line;
        int column;
    };
    // Lines and columns count from 1. In the first case the second line has five characters and
    // the fault is at the end of the text, hence column 6; in the last, the 1 found in place of
    // the colon is the sixth character.
    const std::vector<Case> cases = {
        {"{\"a\":1,\n\"b\":2", "Unterminated JSON object.", 2, 6},
        {"{\n  1:2}", "Expected JSON object property name.", 2, 3},
        {"{\"a\" 1}", "Expected JSON object property name delimiter.", 1, 6},
    };
    for (const auto& c : cases) {
        try {
            JsonReader::Deserialize<Sample>(c.text);
            FAIL() << c.text;
        } catch (const JsonDeserializationException& e) {
            EXPECT_EQ(e.what(), c.message) << c.text;
            int line = 0, column = 0;
            // The position is worked out from the text passed in here, so it must be the same text
            // that was read.
            e.GetLineAndColumn(c.text, line, column);
            EXPECT_EQ(line, c.line) << c.text;
            EXPECT_EQ(column, c.column) << c.text;
        }
    }
}

TEST(JsonReader, ANumberTooLargeForADoubleIsAFaultAtTheNumber) {
    const std::string text = "{\n \"a\": 1,\n \"bestScore\":1e999}";
    try {
        JsonReader::Deserialize<Sample>(text);
        FAIL() << "an out-of-range number must be reported";
    } catch (const JsonDeserializationException& e) {
        int line = 0, column = 0;
        e.GetLineAndColumn(text, line, column);
        EXPECT_EQ(line, 3);
        EXPECT_EQ(column, 14);
    }
}

TEST(JsonReader, FileLinkedMembersAreFetchedThroughTheHook) {
    auto fs = std::make_shared<MemoryFileSystem>();
    ScopedFileSystem scoped(fs);
    auto root = RootWithPackage("N", 2);
    root->packages[0]->levels[1]->boardCondition.moveCount = 12;
    // Serialize returns the root text, which is stored by hand under the name Load asks for; the
    // linked texts have already reached the hook during the call.
    fs->texts["Data.Root"] = JsonWriter::Serialize(*root);

    auto loaded = Root::Load();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->packages.size(), 1u);
    EXPECT_EQ(loaded->packages[0]->key, "packages.N");
    ASSERT_EQ(loaded->packages[0]->levels.size(), 2u);
    EXPECT_EQ(loaded->packages[0]->levels[1]->key, "packages.N.levels.1");
    // The value 12 differs from the default of 40, so it can only have come from the linked level
    // text.
    EXPECT_EQ(loaded->packages[0]->levels[1]->boardCondition.moveCount, 12);
}

TEST(DataContainerAuthoring, MissingOrBrokenTextsAreLoggedAndTheGameGoesOn) {
    auto fs = std::make_shared<MemoryFileSystem>();
    ScopedFileSystem scoped(fs);
    {
        engine::LogCapture log;
        auto loaded = Root::Load();
        ASSERT_NE(loaded, nullptr) << "a missing root text makes an empty data set";
        EXPECT_TRUE(loaded->packages.empty());
        EXPECT_TRUE(log.Contains("Data.Root.Load() Fail, Making empty one"));
        EXPECT_TRUE(log.Contains("Data.Root Loading done - "));
    }
    {
        // A missing root text gives an empty data set, but a broken text gives null, so callers of
        // Load have to handle both. Here the root text is sound and the linked list lacks its
        // closing bracket.
        fs->texts["Data.Root"] = "{\"packages\":\"packages\"}";
        fs->texts["packages"] = "[{\"name\":\"A\",\n\"levels\":\"A_package\"}";
        engine::LogCapture log;
        EXPECT_EQ(Root::Load(), nullptr);
        EXPECT_TRUE(log.Contains("JsonDeserializationException : Unterminated JSON array.  on packages.txt Line:2  Col:"))
            << "the fault is placed in the text that holds it";
    }
}

}  // namespace
