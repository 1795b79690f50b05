// A start of the game that uses a control-center reply with two gifts runs in a child
// process and is SIGKILLed just before its first commit, then before its second, and
// so on until it gets through. Whatever commit it died at, the store it leaves holds
// each gift either granted and used up or neither; and the next start, given the same
// reply, ends with each gift granted exactly once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Module.h"
#include "services/ControlCenter.h"
#include "services/Wallet.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using Zorvane::ControlCenter;

namespace {

constexpr int kNeverKill = 0;
constexpr int kCoins = 100, kBombs = 2;
const std::string kReply =
    R"({"protocolVer":"2.1","userLv":1024,"message":[)"
    R"({"idx":"coins-1","title":"t","desc":"Thanks","item":"gamemoney","amount":"100","needAck":"0","url":""},)"
    R"({"idx":"bombs-1","title":"t","desc":"","item":"bomb","amount":"2","needAck":"0","url":""}]})";

// The child's count of the store's commits since it was armed; it dies at killAt.
int killAt = kNeverKill;
int commits = 0;
bool armed = false;

int OnCommit(void*) {
    if (armed && ++commits == killAt) raise(SIGKILL);
    return 0;
}

int HookConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, OnCommit, nullptr);
    return SQLITE_OK;
}

// One start: the module is made, the reply handled, its alerts answered by script
// (OK), and the process ends. Exits 0 when it got through without reaching killAt.
[[noreturn]] void RunStart(const std::string& dir, int killAtCommit, const std::string& reply) {
    alarm(30);  // never outlive a parent that stopped waiting
    killAt = killAtCommit;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(HookConnection));
    engine::Log::SetStderr(false);
    // A wallet of an earlier test in this process would be saved into the store on replacement.
    Zorvane::Wallet::current(nullptr);
    ControlCenter::Reset();
    auto game = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
    if (!PlayerPrefs::Open(dir)) _exit(2);
    Zorvane::Module::Init();
    if (!Zorvane::Wallet::IsValid()) _exit(3);
    armed = true;
    ControlCenter::OnInfoReply(reply);
    game->RunFrames(3);
    armed = false;
    _exit(0);
}

enum class End { GotThrough, Killed, Failed };

End Start(const std::string& dir, int killAtCommit, const std::string& reply = kReply) {
    const pid_t child = fork();
    if (child == 0) RunStart(dir, killAtCommit, reply);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return End::GotThrough;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return End::Killed;
    return End::Failed;
}

struct Stored {
    int coins = 0, bombs = 0;
    bool coinsUsed = false, bombsUsed = false;
};

// What the store holds, read as the next start would find it.
Stored Read(const std::string& dir) {
    Stored s;
    EXPECT_TRUE(PlayerPrefs::Open(dir));
    const auto inventory = nlohmann::json::parse(PlayerPrefs::GetString(Zorvane::Wallet::kInventoryKey, "[]"), nullptr, false);
    for (std::size_t i = 0; inventory.is_array() && i + 1 < inventory.size(); i += 2) {
        if (inventory[i] == "coin") s.coins = inventory[i + 1].get<int>();
        if (inventory[i] == "bomb") s.bombs = inventory[i + 1].get<int>();
    }
    s.coinsUsed = ControlCenter::IsUsed("coins-1");
    s.bombsUsed = ControlCenter::IsUsed("bombs-1");
    PlayerPrefs::Close();
    return s;
}

TEST(GiftKillTest, AKillAtAnyCommitLeavesEachGiftGivenAndUsedUpOrNeitherAndTheNextStartGivesItOnce) {
    const fs::path root = fs::temp_directory_path() / ("pelloquin-gift-kill-" + std::to_string(getpid()));
    fs::remove_all(root);
    // What a new player holds before any gift.
    ASSERT_EQ(Start((root / "none").string(), kNeverKill, R"({"protocolVer":"2.1","userLv":1024})"), End::GotThrough);
    const Stored before = Read((root / "none").string());
    int kills = 0;
    for (int k = 1; k <= 40; ++k) {
        SCOPED_TRACE("killed before commit " + std::to_string(k));
        const std::string dir = (root / std::to_string(k)).string();
        const End end = Start(dir, k);
        ASSERT_NE(end, End::Failed);
        if (end == End::GotThrough) break;
        ++kills;
        const Stored left = Read(dir);
        EXPECT_TRUE(left.coins == before.coins || left.coins == before.coins + kCoins) << left.coins;
        EXPECT_EQ(left.coins == before.coins + kCoins, left.coinsUsed) << "coins " << left.coins;
        EXPECT_TRUE(left.bombs == before.bombs || left.bombs == before.bombs + kBombs) << left.bombs;
        EXPECT_EQ(left.bombs == before.bombs + kBombs, left.bombsUsed) << "bombs " << left.bombs;

        ASSERT_EQ(Start(dir, kNeverKill), End::GotThrough);
        const Stored next = Read(dir);
        EXPECT_EQ(next.coins, before.coins + kCoins) << "the next start gives the coins once";
        EXPECT_EQ(next.bombs, before.bombs + kBombs);
        EXPECT_TRUE(next.coinsUsed && next.bombsUsed);
    }
    EXPECT_GE(kills, 2) << "each gift commits at least once";
    fs::remove_all(root);
}

}  // namespace
