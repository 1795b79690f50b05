// A child process saves batches of preferences in a loop and is SIGKILLed in the
// middle; the store it leaves must open whole and hold a consistent saved state.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;

namespace {

// Batch n (one Save) writes k<n>_0..k<n>_9 = n*10+i, rewrites shared_0..shared_9 = n
// and blob = Blob(n) (several pages, so a commit spans many writes), deletes d<n-1>,
// sets d<n> = n, and sets batch = n. Batch 0 is the base save with base_* values.
std::string Key(const char* prefix, int n, int i = -1) {
    return prefix + std::to_string(n) + (i >= 0 ? "_" + std::to_string(i) : "");
}
std::string Blob(int n) { return std::string(12000, static_cast<char>('a' + n % 26)); }

// Reports n through the pipe; never blocks (a full pipe drops the report).
void Report(int fd, int n) { (void)!write(fd, &n, sizeof n); }

[[noreturn]] void RunChild(const std::string& dir, int fd) {
    alarm(60);  // never outlive a parent that failed to kill us
    if (!PlayerPrefs::Open(dir)) {
        Report(fd, -1);
        _exit(2);
    }
    int last = PlayerPrefs::GetInt("batch", -1);
    if (last < 0) {
        for (int i = 0; i < 10; ++i) PlayerPrefs::SetInt(Key("base_", i), 1000 + i);
        PlayerPrefs::SetString("base_s", "first");
        PlayerPrefs::SetFloat("base_f", 0.5f);
        for (int i = 0; i < 10; ++i) PlayerPrefs::SetInt(Key("shared_", i), 0);
        PlayerPrefs::SetString("blob", Blob(0));
        PlayerPrefs::SetInt("d0", 0);
        PlayerPrefs::SetInt("batch", 0);
        if (!PlayerPrefs::Save()) {
            Report(fd, -1);
            _exit(3);
        }
        last = 0;
    }
    Report(fd, last);
    for (int n = last + 1;; ++n) {
        for (int i = 0; i < 10; ++i) PlayerPrefs::SetInt(Key("k", n, i), n * 10 + i);
        for (int i = 0; i < 10; ++i) PlayerPrefs::SetInt(Key("shared_", i), n);
        PlayerPrefs::SetString("blob", Blob(n));
        PlayerPrefs::DeleteKey(Key("d", n - 1));
        PlayerPrefs::SetInt(Key("d", n), n);
        PlayerPrefs::SetInt("batch", n);
        if (!PlayerPrefs::Save()) {
            Report(fd, -1);
            _exit(4);
        }
        Report(fd, n);
    }
}

// Reads reports until one is >= target (or EOF / timeout). Returns the largest seen.
int ReadReports(int fd, int target, int timeoutMs) {
    int best = -2;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (best < target || target == INT32_MAX) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, left) <= 0) break;
        int n = 0;
        ssize_t got = read(fd, &n, sizeof n);
        if (got != sizeof n) break;  // EOF: the child is gone
        if (n == -1) return -1;
        best = std::max(best, n);
    }
    return best;
}

std::map<std::string, std::string> RawRows(const std::string& path, std::string& integrity) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT key, type FROM prefs", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Checks the store in dir holds a whole saved state at batch >= minBatch; returns the batch.
int CheckConsistent(const std::string& dir, int minBatch) {
    const std::string store = dir + "/prefs.sqlite3";
    std::string integrity;
    auto rows = RawRows(store, integrity);
    EXPECT_EQ(integrity, "ok");

    LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();

    const int batch = PlayerPrefs::GetInt("batch", -1);
    EXPECT_GE(batch, minBatch);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(PlayerPrefs::GetInt(Key("base_", i)), 1000 + i);
    EXPECT_EQ(PlayerPrefs::GetString("base_s"), "first");
    EXPECT_EQ(PlayerPrefs::GetFloat("base_f"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("blob"), Blob(batch));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(PlayerPrefs::GetInt(Key("shared_", i), -1), batch) << i;
    int badBatches = 0;
    for (int n = 1; n <= batch; ++n)
        for (int i = 0; i < 10; ++i)
            if (PlayerPrefs::GetInt(Key("k", n, i), -1) != n * 10 + i) ++badBatches;
    EXPECT_EQ(badBatches, 0);
    // Nothing of a later batch, and exactly one d key: the one of this batch.
    int kKeys = 0, dKeys = 0;
    for (auto& [key, type] : rows) {
        if (key[0] == 'k') ++kKeys;
        if (key[0] == 'd') ++dKeys;
    }
    EXPECT_EQ(kKeys, 10 * batch);
    EXPECT_EQ(dKeys, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Key("d", batch), -1), batch);
    EXPECT_EQ(static_cast<int>(rows.size()), 10 + 2 + 10 + 1 + 1 + 1 + 10 * batch);
    PlayerPrefs::Close();
    return batch;
}

TEST(PlayerPrefsCrash, AKilledSaverLeavesTheLastSaveWhole) {
    PlayerPrefs::Close();  // the child must not inherit an open connection
    std::string dir = (fs::temp_directory_path() / "prefs-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);

    // Each round continues on the store the previous kill left behind.
    const int targets[] = {0, 1, 3, 10, 25, 40};
    int lastBatch = -1;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        fcntl(fds[1], F_SETFL, O_NONBLOCK);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunChild(dir, fds[1]);
        }
        close(fds[1]);
        const int target = lastBatch + 1 + targets[round];
        int seen = ReadReports(fds[0], target, 20000);
        // Kill at a varying point inside the following save.
        std::this_thread::sleep_for(std::chrono::microseconds((round * 397) % 1500));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        seen = std::max(seen, ReadReports(fds[0], INT32_MAX, 1000));  // reports written before the kill
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself, status " << status;
        ASSERT_GE(seen, target) << "the child did not reach its target before the kill";

        lastBatch = CheckConsistent(dir, seen);
        std::printf("round %d: killed after reported batch %d, store holds batch %d\n", round, seen, lastBatch);
        if (::testing::Test::HasFailure()) break;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
