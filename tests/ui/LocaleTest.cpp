// The string table: the language chosen from the system (or the setting), the two
// CSV tables in their own dialect, and what a broken table still gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/res/Resources.h"
#include "ui/CSVReader.h"
#include "ui/Locale.h"
#include "ui/LocaleString.h"

namespace {

using engine::SystemLanguage;

// A scratch resources folder holding only the tables a test writes.
class LocaleTest : public ::testing::Test {
protected:
    // Points the global resource root at a new folder with a random suffix, so that test runs side
    // by side don't share files. The old root is saved first, and the language variable is cleared
    // before Reset so that the next lookup starts from the system language.
    void SetUp() override {
        engine::Log::SetStderr(false);
        std::random_device seed;
        root = std::filesystem::temp_directory_path() / ("pelloquin-locale-" + std::to_string(seed()));
        std::filesystem::create_directories(root);
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(root.string());
        unsetenv(Locale::kLanguageSetting);
        Locale::Reset();
    }
    // Environment, system language and resource root are global to the process, so each is put
    // back. Reset comes after the root is restored, so nothing read from the scratch folder is
    // kept. Errors in deleting the folder are ignored so that they can't throw out of the
    // teardown.
    void TearDown() override {
        unsetenv(Locale::kLanguageSetting);
        engine::Device::SetSystemLanguage(std::nullopt);
        engine::Resources::SetRoot(previousRoot);
        Locale::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        engine::Log::SetStderr(true);
    }
    void Write(const std::string& name, const std::string& csv) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before Rescan looks for it. Binary mode keeps the CR and LF bytes the tests
        // write.
        std::ofstream(root / (name + ".csv"), std::ios::binary) << csv;
        engine::Resources::Rescan();
    }
    // The tables differ in their rows on purpose: the first has no SE row, so Swedish finds its
    // title in the second but has to make do with the last row, DE, in the first.
    void WriteBoth() {
        Write("platformCommonText", "LANGUAGE,restore_message,ok\nEN,Restore?,OK\nDE,Wiederherstellen?,Gut\n");
        Write("StringTable", "LANGUAGE,store_title\nEN,Store\nSE,Butik\nDE,Shop\n");
    }

    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(LocaleTest, TheSystemLanguagePicksTheRowsAndAnyOtherLanguageReadsEnglish) {
    WriteBoth();
    struct Case {
        SystemLanguage language;
        const char* name;
        const char* restore;
        const char* title;
    };
    const Case cases[] = {
        {SystemLanguage::German, "DE", "Wiederherstellen?", "Shop"},
        {SystemLanguage::Swedish, "SE", "Wiederherstellen?", "Butik"},  // no SE row: the last row stands in
        {SystemLanguage::French, "EN", "Restore?", "Store"},
        {SystemLanguage::English, "EN", "Restore?", "Store"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The chosen language and the loaded tables are kept between calls; without Reset the
        // later cases would still read in German.
        Locale::Reset();
        engine::Device::SetSystemLanguage(c.language);
        EXPECT_STREQ(Locale::name(), c.name);
        EXPECT_EQ(Locale::GetString("restore_message"), c.restore);
        EXPECT_EQ(Locale::GetString("store_title"), c.title);
        LocaleString text;
        // The other languages are filled with a dash, so reading the wrong one shows at once.
        text.SetAll("-");
        text.Set(c.name, c.title);
        EXPECT_EQ(std::string(text), c.title) << "a LocaleString reads as the current language";
    }
}

TEST_F(LocaleTest, TheSettingChoosesTheLanguageOverTheSystemAndAWrongOneIsIgnored) {
    WriteBoth();
    engine::Device::SetSystemLanguage(SystemLanguage::German);
    setenv(Locale::kLanguageSetting, "SE", 1);
    EXPECT_EQ(Locale::current(), LocaleType::SE);
    // The language was settled by the first call, so the new setting is seen only after a Reset.
    Locale::Reset();
    engine::LogCapture log;
    setenv(Locale::kLanguageSetting, "Klingon", 1);
    // An unknown name is logged and the system language decides, here German, not the English
    // default.
    EXPECT_EQ(Locale::current(), LocaleType::DE);
    EXPECT_TRUE(log.Contains("PELLOQUIN_LANGUAGE 'Klingon' is not one of EN, SE, DK, NO, DE"));
}

TEST_F(LocaleTest, AKeyNoTableHoldsComesBackUnchanged) {
    WriteBoth();
    EXPECT_EQ(Locale::GetString("no_such_key"), "no_such_key");
    EXPECT_EQ(Locale::GetString(""), "");
}

TEST_F(LocaleTest, CellsReadInTheTablesOwnDialect) {
    struct Case {
        const char* line;
        std::vector<std::string> cells;
    };
    // A backslash and n in the file become a line break, and doubled quotes inside a quoted cell
    // become one. Whatever follows a closing quote up to the comma is dropped. Spaces are kept,
    // and an empty cell between commas counts, but a comma at the end of the line adds no further
    // cell.
    const Case cases[] = {
        {"EN,Two\\nlines", {"EN", "Two\nlines"}},
        {"EN,\"say \"\"hi\"\"\"", {"EN", "say \"hi\""}},
        {"EN,\"a, b\",c", {"EN", "a, b", "c"}},
        {"EN,\"quoted\"dropped,next", {"EN", "quoted", "next"}},
        {"EN, spaced ,", {"EN", " spaced "}},
        {"EN,,empty", {"EN", "", "empty"}},
    };
    for (const auto& c : cases) {
        std::string text = c.line;
        CSVReader reader(text);
        std::vector<std::string> row;
        ASSERT_TRUE(reader.ReadRow(row));
        EXPECT_EQ(row, c.cells) << c.line;
    }
    const std::string ends = "a,b\r\nc\rd\ne";
    CSVReader reader(ends);
    std::vector<std::vector<std::string>> rows;
    // The same vector is passed each time and not cleared here, so ReadRow has to replace its
    // contents: after {a, b} the next row is {c} alone.
    for (std::vector<std::string> row; reader.ReadRow(row);) rows.push_back(row);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}, {"d"}, {"e"}})) << "CRLF, CR and LF";
}

TEST_F(LocaleTest, AShortRowNamesItsFirstKeyWithoutTextAndAnEmptyLineEndsTheTable) {
    engine::LogCapture log;
    // The EN row fills only the first of three keys. The first key without text, two, is the one
    // named in the log, and looking it up gives the key back. The empty line ends the table, so
    // the second EN row with late is not read.
    Write("platformCommonText", "LANGUAGE,one,two,three\r\nEN,1\r\n\r\nEN,late,late,late\r\n");
    Write("StringTable", "LANGUAGE,four\nEN,\"4\"\n");
    EXPECT_EQ(Locale::GetString("one"), "1");
    EXPECT_EQ(Locale::GetString("two"), "two");
    EXPECT_EQ(Locale::GetString("four"), "4");
    EXPECT_TRUE(log.Contains("Miss match Locale String Table : two"));
}

TEST_F(LocaleTest, AMissingTableIsWarnedAboutAndTheOtherStillLoads) {
    engine::LogCapture log;
    Write("platformCommonText", "LANGUAGE,ok\nEN,OK\n");
    // The first lookup loads both tables, so the warning about the other one is already logged
    // after it.
    EXPECT_EQ(Locale::GetString("ok"), "OK");
    EXPECT_TRUE(log.Contains("stringTable [StringTable] not found"));
    EXPECT_FALSE(Locale::LoadStringTable("NoSuchTable"));
}

TEST_F(LocaleTest, TheShippedTablesSpeakEveryLanguage) {
    // Back to the resources that were in use before SetUp, since this test reads the real tables
    // and not scratch ones.
    engine::Resources::SetRoot(previousRoot);
    for (const char* name : {"EN", "SE", "DK", "NO", "DE"}) {
        SCOPED_TRACE(name);
        setenv(Locale::kLanguageSetting, name, 1);
        Locale::Reset();
        // Set up after Reset and before the first lookup, which loads the tables, so that anything
        // logged while loading is counted for this language.
        engine::LogCapture log;
        for (const char* key : {"restore_message", "store_title", "store_not_available", "ok"})
            EXPECT_NE(Locale::GetString(key), key) << key;
        EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Warning), 0);
    }
    setenv(Locale::kLanguageSetting, "DK", 1);
    Locale::Reset();
    // One text is compared whole, so the Danish letter has to come through loading and parsing
    // byte for byte.
    EXPECT_EQ(Locale::GetString("restore_message"), "Vil du gendanne de køb, der er foretaget med denne konto?");
}

}  // namespace
