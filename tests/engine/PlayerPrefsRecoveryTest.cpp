// The store's files damaged the ways a disk, a sync tool or a cut-off copy damage
// them, after a real kill: each restart keeps the progress of the last save point
// (or more, never less), keeps the damaged files aside and logs an error naming them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PrefsFolderTest.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using prefs_test::PrefsFolderTest;
using prefs_test::ReadFile;
using prefs_test::WriteFile;

namespace {

std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng());
    return s;
}

// Names in dir that start with prefix.
std::vector<std::string> Named(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

// The first column of the first row of sql on a database file, read without the store's code.
std::string Query(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string result = "(none)";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}
int CountRows(const std::string& path) {
    const std::string n = Query(path, "SELECT COUNT(*) FROM prefs");
    return n == "(none)" ? -1 : std::stoi(n);
}

// The player's progress: the save point holds level 10; each later save (levels 11
// to 20) is one transaction that moves level, coins and blob on and adds late<n>.
constexpr int kSavePointLevel = 10, kLastLevel = 20, kRecords = 30;
std::string Blob(int level) { return std::string(3000, static_cast<char>('a' + level % 26)); }
std::string Record(int i) { return R"({"locked":false,"isClear":true,"starCount":)" + std::to_string(i % 4) + "}"; }

void SaveLevel(int level) {
    PlayerPrefs::SetInt("level", level);
    PlayerPrefs::SetInt("coins", 10 * level);
    PlayerPrefs::SetString("blob", Blob(level));
    if (level > kSavePointLevel) PlayerPrefs::SetInt("late" + std::to_string(level), level);
}

// A child process plays up to the save point, saves ten more times without one and
// is killed, leaving the store, its log and the log's index as a crash leaves them.
void PlayAndGetKilled(const std::string& dir) {
    PlayerPrefs::Close();  // the child must not inherit an open connection
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(30);
        if (!PlayerPrefs::Open(dir)) _exit(2);
        for (int i = 0; i < kRecords; ++i) PlayerPrefs::SetString("packages.Episode1.levels." + std::to_string(i), Record(i));
        SaveLevel(kSavePointLevel);
        if (!PlayerPrefs::Checkpoint()) _exit(3);
        for (int level = kSavePointLevel + 1; level <= kLastLevel; ++level) {
            SaveLevel(level);
            if (!PlayerPrefs::Save()) _exit(4);
        }
        kill(getpid(), SIGKILL);
        _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

// What the restarted store holds: a whole saved state at level() (or nothing).
void ExpectWholeState(int level) {
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 10 * level);
    EXPECT_EQ(PlayerPrefs::GetString("blob"), Blob(level));
    for (int n = kSavePointLevel + 1; n <= kLastLevel; ++n)
        EXPECT_EQ(PlayerPrefs::HasKey("late" + std::to_string(n)), n <= level) << "late" << n << " at level " << level;
    for (int i = 0; i < kRecords; ++i)
        EXPECT_EQ(PlayerPrefs::GetString("packages.Episode1.levels." + std::to_string(i)), Record(i)) << i;
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& store)> damage;
    int minLevel, maxLevel;               // 0, 0: a fresh store
    std::vector<std::string> namedFiles;  // suffixes of the store's path an error line names
    std::vector<std::string> keptAside;   // name prefixes that must be in the folder afterwards
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

void Truncate(const std::string& path, long long size) { fs::resize_file(path, static_cast<uintmax_t>(size)); }

const std::string kStore = "prefs.sqlite3";
const std::string kAside = "prefs.sqlite3.damaged-";
const std::string kCopyAside = "prefs.sqlite3.last-good.damaged-";

const DamageCase kCases[] = {
    {"KilledWithoutDamage", [](const std::string&) {}, kLastLevel, kLastLevel, {}, {}},
    {"MainFileCutToZeroBesideAFullLog", [](const std::string& s) { Truncate(s, 0); }, kSavePointLevel,
     kSavePointLevel, {""}, {kAside}},
    {"LogCutToZero", [](const std::string& s) { Truncate(s + "-wal", 0); }, kSavePointLevel, kSavePointLevel,
     {"-wal"}, {kAside}},
    {"LogCutInHalf", [](const std::string& s) { Truncate(s + "-wal", fs::file_size(s + "-wal") / 2); },
     kSavePointLevel, kLastLevel - 1, {"-wal"}, {kAside}},
    {"LogOverwrittenWithGarbage",
     [](const std::string& s) { WriteFile(s + "-wal", RandomBytes(fs::file_size(s + "-wal"), 7)); }, kSavePointLevel,
     kSavePointLevel, {"-wal"}, {kAside}},
    {"BytesFlippedInTheLog",
     [](const std::string& s) {
         std::string wal = ReadFile(s + "-wal");
         for (size_t i = wal.size() / 2; i < wal.size() / 2 + 16; ++i) wal[i] = static_cast<char>(~wal[i]);
         WriteFile(s + "-wal", wal);
     },
     kSavePointLevel, kLastLevel - 1, {"-wal"}, {kAside}},
    // The later saves rewrote every page, so the log alone still holds the whole store.
    {"MainFileOverwrittenWithGarbage",
     [](const std::string& s) { WriteFile(s, RandomBytes(fs::file_size(s), 11)); }, kSavePointLevel, kLastLevel,
     {""}, {kAside}},
    {"MainFileAndLogOverwrittenWithGarbage",
     [](const std::string& s) {
         WriteFile(s, RandomBytes(fs::file_size(s), 11));
         WriteFile(s + "-wal", RandomBytes(fs::file_size(s + "-wal"), 12));
     },
     kSavePointLevel, kSavePointLevel, {"", "-wal"}, {kAside}},
    {"StoreLostWhileTheCopyHoldsData",
     [](const std::string& s) {
         for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(s + suffix);
     },
     kSavePointLevel, kSavePointLevel, {""}, {}},
    {"StoreAndCopyBothDamaged",
     [](const std::string& s) {
         WriteFile(s, RandomBytes(fs::file_size(s), 13));
         WriteFile(s + "-wal", RandomBytes(fs::file_size(s + "-wal"), 14));
         WriteFile(s + ".last-good", RandomBytes(fs::file_size(s + ".last-good"), 17));
     },
     0, 0, {"", ".last-good"}, {kAside, kCopyAside}},
};

class PlayerPrefsRecoveryTest : public PrefsFolderTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    PlayerPrefsRecoveryTest() : PrefsFolderTest("prefs-recovery-") {}
    void SetUp() override {
        PrefsFolderTest::SetUp();
        store = dir + "/" + kStore;
    }
    std::string store;
};

TEST_P(PlayerPrefsRecoveryTest, ARestartKeepsTheLastSavePointAndTheDamagedFiles) {
    const DamageCase& c = GetParam();
    PlayAndGetKilled(dir);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(fs::file_size(store + "-wal"), 0u) << "the later saves are in the log";
    c.damage(store);
    const std::string damagedMain = ReadFile(store), damagedWal = ReadFile(store + "-wal");

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    const int level = PlayerPrefs::GetInt("level", 0);
    if (c.maxLevel == 0) {
        EXPECT_FALSE(PlayerPrefs::HasKey("level")) << "a fresh store";
        EXPECT_FALSE(PlayerPrefs::HasKey("packages.Episode1.levels.0"));
    } else {
        EXPECT_GE(level, c.minLevel);
        EXPECT_LE(level, c.maxLevel);
        ExpectWholeState(level);
    }

    if (c.namedFiles.empty()) {
        EXPECT_EQ(log.Count(LogType::Error), 0);
    }
    for (const std::string& suffix : c.namedFiles) {
        int naming = 0;
        for (auto& e : log.Entries())
            if (e.type == LogType::Error && e.message.find(store + suffix + " ") != std::string::npos) ++naming;
        EXPECT_GE(naming, 1) << "an error names " << store + suffix;
    }
    for (const std::string& prefix : c.keptAside) EXPECT_FALSE(Named(dir, prefix).empty()) << prefix << "*";
    if (c.keptAside.empty()) {
        EXPECT_TRUE(Named(dir, kAside).empty());
    }
    // What was found is kept byte for byte.
    for (const std::string& aside : Named(dir, kAside)) {
        if (aside.find("-wal") != std::string::npos || aside.find("-shm") != std::string::npos) continue;
        EXPECT_EQ(ReadFile(dir + "/" + aside), damagedMain) << aside;
        if (!damagedWal.empty()) {
            EXPECT_EQ(ReadFile(dir + "/" + aside + "-wal"), damagedWal) << aside;
        }
    }

    // The store goes on working, and the next start finds nothing wrong.
    PlayerPrefs::SetInt("after", 1);
    ASSERT_TRUE(PlayerPrefs::Checkpoint());
    log.Clear();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("level", 0), level);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Damage, PlayerPrefsRecoveryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayerPrefsCheckpointTest : public PrefsFolderTest {
protected:
    PlayerPrefsCheckpointTest() : PrefsFolderTest("prefs-recovery-") {}
};

ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(PlayerPrefsCheckpointTest, ACheckpointLeavesTheMainFileWholeAndASingleFileCopy) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    const std::string store = PlayerPrefs::StorePath(), copy = PlayerPrefs::LastGoodCopyPath();
    EXPECT_EQ(copy, store + ".last-good");
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(200, 'x'));
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_GT(fs::file_size(store + "-wal"), 0u);
    EXPECT_FALSE(fs::exists(copy)) << "a plain save makes no copy";

    ASSERT_TRUE(PlayerPrefs::Checkpoint());
    EXPECT_EQ(fs::file_size(store + "-wal"), 0u);
    // The main file alone holds every entry.
    const std::string alone = dir + "/alone.sqlite3";
    fs::copy_file(store, alone);
    EXPECT_EQ(CountRows(alone), 200);
    EXPECT_EQ(CountRows(copy), 200);
    EXPECT_EQ(Query(copy, "PRAGMA journal_mode"), "delete") << "the copy needs no log beside it";
    EXPECT_TRUE(Named(dir, "prefs.sqlite3.last-good.").empty()) << "no temporary file is left";

    // Nothing saved since: the copy stays the same file; a change replaces it whole.
    const ino_t first = Inode(copy);
    ASSERT_TRUE(PlayerPrefs::Checkpoint());
    EXPECT_EQ(Inode(copy), first);
    PlayerPrefs::DeleteKey("k0");
    ASSERT_TRUE(PlayerPrefs::Checkpoint());
    EXPECT_NE(Inode(copy), first);
    EXPECT_EQ(CountRows(copy), 199);
}

TEST_F(PlayerPrefsCheckpointTest, AnEmptiedStoreStaysEmptyAfterARestart) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("level", 7);
    ASSERT_TRUE(PlayerPrefs::Checkpoint());
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    LogCapture log;
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_TRUE(Named(dir, kAside).empty());
}

TEST_F(PlayerPrefsCheckpointTest, ANewPlayerStartsFreshWithoutAnError) {
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    ASSERT_TRUE(PlayerPrefs::Checkpoint());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));  // an empty store beside an empty copy
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    EXPECT_TRUE(Named(dir, kAside).empty());
}

}  // namespace
