/*
 * Exercises the preference store through its static calls against a real SQLite file in a per-test
 * scratch folder. Most cases follow one path: Open on the folder, set or delete keys in memory,
 * Save to write them, then Reopen to see what the file holds. The store is process-wide state, so
 * the fixture closes it around each case. Other cases plant a broken or odd file before Open and
 * check what is moved aside, what is logged and that the store still works. The last case covers
 * the choice of default folder from environment variables.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "PrefsFolderTest.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using prefs_test::PrefsFolderTest;
using prefs_test::ReadFile;
using prefs_test::WriteFile;

namespace {

// Files in dir whose name contains "damaged".
std::vector<std::string> DamagedFiles(const std::string& dir) {
    std::vector<std::string> found;
    // Looks at the top level of dir, not at subfolders, and in an unspecified order. Callers
    // therefore compare contents as a set or expect a single match.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("damaged") != std::string::npos) found.push_back(e.path().string());
    return found;
}

// Runs SQL directly on a database file (for building odd files and looking inside).
void Exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT here returns from this helper but not from the calling test, which runs on
    // with the failure recorded. sqlite3_open creates the file if it is missing, which is how the
    // tests plant a database before the first Open.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // err is still null after a successful statement, and sqlite3_free accepts null.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Counts through a second connection, so it sees committed rows and not changes held in memory.
// Returns -1 if the table cannot be read, which cannot be mistaken for an empty table.
int CountRows(const std::string& path) {
    sqlite3* db = nullptr;
    // Without the CREATE flag a missing file is an error; a plain open would quietly make an empty
    // database. It is EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

class PlayerPrefsTest : public PrefsFolderTest {
protected:
    PlayerPrefsTest() : PrefsFolderTest("prefs-test-") {}
    // Close does not save, so this drops whatever was not saved and loads the file's contents
    // again. Tests use it both to prove that a save reached the disk and to prove that unsaved
    // changes did not.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
    }
};

TEST_F(PlayerPrefsTest, RoundTripOfTheThreeTypesAcrossCloseOpen) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::DataDir(), dir);
    EXPECT_EQ(PlayerPrefs::StorePath(), dir + "/prefs.sqlite3");
    // The length is given because construction from the literal alone would stop at the NUL and
    // yield "a". The value checks that strings are stored and read by length.
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetInt("level", 42);
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetFloat("volume", 0.75f);
    // Compared exactly after the reopen, so a store that wrote a fixed number of decimals would
    // turn this into 0 and fail.
    PlayerPrefs::SetFloat("tiny", 1.0e-30f);
    PlayerPrefs::SetFloat("inf", INFINITY);
    PlayerPrefs::SetFloat("nan", NAN);
    PlayerPrefs::SetString("name", "Zoé ☃");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("nul", withNul);
    PlayerPrefs::SetString("key with spaces 'and' \"quotes\"", "ok");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 42);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1.0e-30f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), INFINITY);
    // NaN is not equal to itself, so EXPECT_EQ could not pass here. The default is 1.0f so that a
    // lost value shows up as a failure.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoé ☃");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The non-empty default separates a stored empty string from a missing key: a missing key
    // would return "default".
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    EXPECT_EQ(PlayerPrefs::GetString("key with spaces 'and' \"quotes\""), "ok");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
}

TEST_F(PlayerPrefsTest, GetSeesUnsavedSetsAndUnsavedChangesAreLostOnClose) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("coins", 10);
    PlayerPrefs::SetString("kept", "yes");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Three kinds of unsaved change follow: an overwrite, a new key and a deletion. Gets must see
    // them at once, and the reopen without a save must undo them, so coins goes from 99 back to
    // 10.
    PlayerPrefs::SetInt("coins", 99);
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::DeleteKey("kept");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 99);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
    EXPECT_FALSE(PlayerPrefs::HasKey("fresh"));
    EXPECT_EQ(PlayerPrefs::GetString("kept"), "yes");
}

TEST_F(PlayerPrefsTest, DeleteKeyIsSaved) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist is allowed and does not make the next Save fail.
    PlayerPrefs::DeleteKey("never-there");
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::DeleteKey("c");  // set and deleted before a save: never written
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    // HasKey alone would not notice a row left behind for a deleted key. Of a, b and c, only b may
    // still have a row in the file.
    EXPECT_EQ(CountRows(PlayerPrefs::StorePath()), 1);
}

TEST_F(PlayerPrefsTest, DeleteAllIsSavedTogetherWithLaterSets) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Reopen();  // not saved: all back
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // Order matters within one save: the wipe has to reach the file before the set that came after
    // it. Done the other way round, c would be deleted too; if the wipe were forgotten, a and b
    // would return.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
    EXPECT_EQ(CountRows(PlayerPrefs::StorePath()), 1);
}

enum class Kind { Int, Float, String };

const char* KindName(Kind k) { return k == Kind::Int ? "Int" : k == Kind::Float ? "Float" : "String"; }

// One pairing of the type a key is written with and the type it is read as.
struct MismatchCase {
    Kind stored;
    Kind read;
};
// GoogleTest finds this overload by its parameter type. Its text also becomes the test name
// suffix, so it must stay alphanumeric and unique per case: Int stored and Float read gives
// "IntReadFloat".
void PrintTo(const MismatchCase& c, std::ostream* os) { *os << KindName(c.stored) << "Read" << KindName(c.read); }

class PlayerPrefsTypeTest : public PlayerPrefsTest, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(PlayerPrefsTypeTest, AGetOfAnotherTypeReturnsTheDefault) {
    const MismatchCase c = GetParam();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // The values invite conversion: the int 5 could be widened to 5.0f and the string "5" could be
    // parsed as a number. Neither may happen.
    auto store = [&] {
        switch (c.stored) {
            case Kind::Int: PlayerPrefs::SetInt("k", 5); break;
            case Kind::Float: PlayerPrefs::SetFloat("k", 5.5f); break;
            case Kind::String: PlayerPrefs::SetString("k", "5"); break;
        }
    };
    // The key exists whichever type is asked for; only the getter of the stored type returns the
    // value. With Int stored and Float read, HasKey is true and GetFloat gives -1.0f, not 5.0f. It
    // runs before and after the reopen, so the file must record the type as well.
    auto check = [&] {
        const bool same = c.stored == c.read;
        EXPECT_TRUE(PlayerPrefs::HasKey("k"));
        switch (c.read) {
            case Kind::Int: EXPECT_EQ(PlayerPrefs::GetInt("k", -1), same ? 5 : -1); break;
            case Kind::Float: EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), same ? 5.5f : -1.0f); break;
            case Kind::String: EXPECT_EQ(PlayerPrefs::GetString("k", "def"), same ? "5" : "def"); break;
        }
    };
    store();
    check();  // in memory
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    check();  // the type survives the file
}

// Three types stored times three types read: three matching pairs and six mismatches.
INSTANTIATE_TEST_SUITE_P(AllPairs, PlayerPrefsTypeTest,
                         ::testing::Values(MismatchCase{Kind::Int, Kind::Int}, MismatchCase{Kind::Int, Kind::Float},
                                           MismatchCase{Kind::Int, Kind::String}, MismatchCase{Kind::Float, Kind::Int},
                                           MismatchCase{Kind::Float, Kind::Float}, MismatchCase{Kind::Float, Kind::String},
                                           MismatchCase{Kind::String, Kind::Int}, MismatchCase{Kind::String, Kind::Float},
                                           MismatchCase{Kind::String, Kind::String}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST_F(PlayerPrefsTest, ASetOfAnotherTypeReplacesTheType) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetFloat("k", 1.5f);
    ASSERT_TRUE(PlayerPrefs::Save());
    // A key holds one value of one type. The saved float must vanish both from memory and, after
    // the next save, from the file, or the old 1.5f could come back on reopening.
    PlayerPrefs::SetInt("k", 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
    PlayerPrefs::SetString("k", "s");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "s");
}

TEST_F(PlayerPrefsTest, BeforeOpenTheStoreIsInMemoryAndSaveWarnsOnce) {
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::StorePath(), "");
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "two");
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
    // Three failed saves may add at most one entry between them, so a game that saves often
    // without a store does not flood the log.
    EXPECT_LE(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(PlayerPrefsTest, OpenCreatesAMissingFolder) {
    // None of the three levels exists yet, so Open has to create the parents too.
    const std::string nested = dir + "/a/b/c";
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    PlayerPrefs::SetInt("x", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(nested + "/prefs.sqlite3"));
}

TEST_F(PlayerPrefsTest, WhenNoStoreCanBeOpenedTheGameRunsInMemory) {
    // A regular file stands where the folder should be, so no folder can be made at this path.
    // Open must report one error naming the path, leave the file untouched and keep sets and gets
    // working in memory.
    const std::string notAFolder = dir + "/file";
    WriteFile(notAFolder, "I am a file");
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(notAFolder));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(notAFolder));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(notAFolder), "I am a file");
}

// The bytes are a std::string because they may contain NULs; name labels the case in test names
// and messages.
struct GarbageCase {
    const char* name;
    std::string bytes;
};
// Prints the label, which keeps raw binary out of the test output.
void PrintTo(const GarbageCase& c, std::ostream* os) { *os << c.name; }

class PlayerPrefsGarbageTest : public PlayerPrefsTest, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(PlayerPrefsGarbageTest, AGarbageFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string store = dir + "/prefs.sqlite3";
    WriteFile(store, GetParam().bytes);
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));

    // Exactly one file is set aside, with its bytes unchanged, so its contents can still be
    // examined or recovered.
    auto damaged = DamagedFiles(dir);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadFile(damaged[0]), GetParam().bytes);  // kept as it was
    // rfind with position 0 can match only at the start, so this is a prefix test: the new name is
    // the store path plus ".damaged-" and a suffix.
    EXPECT_EQ(damaged[0].rfind(store + ".damaged-", 0), 0u) << damaged[0];
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // The damaged path begins with the store path, so an entry naming the first also contains the
    // second. A count of one therefore means a single entry tells both what was wrong and where
    // the file went.
    EXPECT_EQ(log.CountContaining(store), 1);
    EXPECT_TRUE(log.Contains(damaged[0]));

    // The fresh store works.
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Forgets the error from the first Open, so that the zero below speaks for the reopen alone.
    log.Clear();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(DamagedFiles(dir).size(), 1u);
}

std::string RandomBytes(size_t n) {
    // The fixed seed makes the bytes the same in every run, so a failure can be repeated. The cast
    // keeps the low eight bits of each number.
    std::mt19937 rng(1234);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng());
    return s;
}

INSTANTIATE_TEST_SUITE_P(Files, PlayerPrefsGarbageTest,
                         ::testing::Values(GarbageCase{"RandomBytes", RandomBytes(10000)},
                                           GarbageCase{"TextFile", "coins=10\nlevel=3\n"},
                                           GarbageCase{"FakeHeader", "SQLite format 3" + std::string(1, '\0') +
                                                                         RandomBytes(8192)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, ADamagedDatabaseIsMovedAside) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(PlayerPrefs::Save());
    // Taken before Close, since StorePath is empty while no store is open.
    const std::string store = PlayerPrefs::StorePath();
    PlayerPrefs::Close();
    {  // scribble over the middle of the file, past the header
        std::string bytes = ReadFile(store);
        // 400 values of 100 bytes come to 40000 bytes, so the file must be larger than this and
        // the range overwritten below lies inside it.
        ASSERT_GT(bytes.size(), 20000u);
        for (size_t i = 4096; i < 12288; ++i) bytes[i] = static_cast<char>(i * 7);
        WriteFile(store, bytes);
    }
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // Nothing is salvaged from the damaged file: the new store starts empty.
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    EXPECT_EQ(DamagedFiles(dir).size(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(PlayerPrefsTest, ADatabaseOfAnotherShapeIsMovedAside) {
    const std::string store = dir + "/prefs.sqlite3";
    // This is a sound database, but its prefs table lacks the key, type and value columns. It is
    // treated like a damaged file, and the save at the end shows that a usable table took its
    // place.
    Exec(store, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);");
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(DamagedFiles(dir).size(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, MalformedRowsAreSkippedWithAWarning) {
    const std::string store = dir + "/prefs.sqlite3";
    Exec(store,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES ('good', 'i', 3), ('badType', 'x', 1), ('textInt', 'i', 'abc'),"
         " ('huge', 'i', 9999999999), ('f', 'f', 2.5), ('s', 's', 'str');");
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "str");
    EXPECT_FALSE(PlayerPrefs::HasKey("badType"));
    EXPECT_FALSE(PlayerPrefs::HasKey("textInt"));
    EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
    EXPECT_TRUE(DamagedFiles(dir).empty());
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // One warning carries the count for all the bad rows, and the file stays in place because the
    // good rows remain usable.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("3 malformed"));
}

TEST_F(PlayerPrefsTest, TwoDamagedFilesInARowKeepDistinctNames) {
    WriteFile(dir + "/prefs.sqlite3", "first garbage");
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::Close();
    WriteFile(dir + "/prefs.sqlite3", "second garbage");
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    auto damaged = DamagedFiles(dir);
    // The second move follows moments after the first, so a suffix that changed only once a second
    // could collide and overwrite the first file.
    ASSERT_EQ(damaged.size(), 2u);
    std::set<std::string> contents{ReadFile(damaged[0]), ReadFile(damaged[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first garbage", "second garbage"}));
}

TEST_F(PlayerPrefsTest, ALogListenerMayUsePrefs) {
    WriteFile(dir + "/prefs.sqlite3", "garbage");
    std::atomic<int> calls{0};
    int id = engine::Log::AddListener([&](const std::string&, const std::string&, LogType) {
        PlayerPrefs::HasKey("x");  // would deadlock if Open logged under its lock
        ++calls;
    });
    EXPECT_TRUE(PlayerPrefs::Open(dir));
    // The listener refers to the local calls counter, so it must be removed before the test
    // returns.
    engine::Log::RemoveListener(id);
    // Without at least one call the test would prove nothing about locking.
    EXPECT_GE(calls.load(), 1);
}

TEST_F(PlayerPrefsTest, ThreadsMayReadWhileTheMainThreadWritesAndSaves) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // Set before the readers start, so the default of -1 can only mean that the key went missing
    // for a moment.
    PlayerPrefs::SetInt("counter", 0);
    std::atomic<bool> stop{false};
    std::atomic<bool> sawBadValue{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&] {
            while (!stop) {
                int v = PlayerPrefs::GetInt("counter", -1);
                // Readers may catch any step of the loop, so every value from 0 to 500 is valid.
                if (v < 0 || v > 500) sawBadValue = true;
                PlayerPrefs::HasKey("other");
                PlayerPrefs::GetString("name");
            }
        });
    for (int i = 1; i <= 500; ++i) {
        PlayerPrefs::SetInt("counter", i);
        PlayerPrefs::SetString("name", "n" + std::to_string(i));
        if (i % 50 == 0) {
            // Saves fall on 50, 100 and so on up to 500, so the last one covers the final values.
            // It is EXPECT because an ASSERT would return while the threads are still joinable,
            // and destroying a joinable std::thread ends the process.
            EXPECT_TRUE(PlayerPrefs::Save());
        }
    }
    // Must come before the joins, as the readers loop until they see it.
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_FALSE(sawBadValue);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("counter"), 500);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "n500");
}

// Puts an environment variable back as it was when the scope ends, also when an assertion leaves
// the test early.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name(name) {
        // Copies the text, since a later setenv may invalidate the pointer from getenv.
        if (const char* v = getenv(name)) old = v;
    }
    ~EnvGuard() {
        // An empty optional means the variable was not set, which differs from set to "", so it is
        // removed again in that case.
        if (old) setenv(name, old->c_str(), 1);
        else unsetenv(name);
    }

private:
    // Holds the pointer, not a copy; the name must outlive the guard, as a string literal does.
    const char* name;
    std::optional<std::string> old;
};

TEST(PlayerPrefsDataDir, XdgDataHomeThenHome) {
    // Created before the first setenv so that they record the real values.
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(engine::DefaultDataDir(), "/data/xdg/pelloquin");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::DefaultDataDir(), "/home/player/.local/share/pelloquin");
    // A variable set to an empty string counts as unset and falls back to HOME.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(engine::DefaultDataDir(), "/home/player/.local/share/pelloquin");
    setenv("XDG_DATA_HOME", "relative/dir", 1);  // XDG ignores a relative XDG_DATA_HOME
    EXPECT_EQ(engine::DefaultDataDir(), "/home/player/.local/share/pelloquin");
}

}  // namespace
