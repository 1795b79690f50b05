/*
 * Checks how the wallet loads, changes, stores and reports item counts. Most tests run on a real
 * preference store in a scratch folder: they set a stored text, make a new WalletInstance current,
 * load it and then use the static Wallet calls, which act on that current instance. The fixture
 * records change events, reports and log lines, and because loading causes some of its own, a test
 * clears them before the call it examines. Replacing a loaded wallet saves it, so it has to be
 * dropped before a test plants its own stored text or closes the store. The last two tests need no
 * store and look at encoding and at building records.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/Coffery.h"
#include "services/InventoryItem.h"
#include "services/KELTAHelper.h"
#include "services/Profile.h"
#include "services/Wallet.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using Zorvane::InventoryCatalogue;
using Zorvane::InventoryItem;
using Zorvane::ShopItem;

// Sets only what the wallet tests need, the id and the packages; the remaining fields keep their
// defaults.
ShopItem Shop(const std::string& id, std::vector<ShopItem::Package> rewards) {
    ShopItem item;
    item.id = id;
    item.rewards = std::move(rewards);
    return item;
}
using Zorvane::Wallet;
using Zorvane::WalletInstance;

InventoryItem Template(const std::string& id, int count, bool consumable) {
    InventoryItem item;
    item.id = id;
    item.name = id + " name";
    item.count = count;
    item.consumable = consumable;
    // Set on purpose, because a default item is hidden.
    item.hidden = false;
    return item;
}

// The game's catalogue in small: coins, the ad-removal item and four boosters.
std::shared_ptr<InventoryCatalogue> GameCatalogue() {
    // The nonzero counts tell a template value from a stored one. adfree, the one non-consumable,
    // stands among the consumables, so its place in a saved text shows whether it came from the
    // catalogue or was added later.
    return std::make_shared<InventoryCatalogue>(std::vector<InventoryItem>{
        Template("coin", 0, true),
        Template("adfree", 0, false),
        Template("rainbow", 1, true),
        Template("bomb", 2, true),
        Template("lightning", 0, true),
        Template("rocket", 3, true),
    });
}

// Both templates start at 0, so a nonzero count can come only from the stored text or from a
// change in the test. Both are consumable, so both records exist from the start.
std::shared_ptr<InventoryCatalogue> CoinsAndBombs() {
    return std::make_shared<InventoryCatalogue>(
        std::vector<InventoryItem>{Template("coin", 0, true), Template("bomb", 0, true)});
}

// countSeen is read inside the callback, so a comparison also proves that the record already held
// its new count when the event was raised.
struct Change {
    std::string id;
    int delta;
    int countSeen;
    bool operator==(const Change&) const = default;
};

// A preference store in a scratch folder, the event log and the item-change event
// recorded, and a wallet made current the way the catalogue context makes it.
class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two random numbers in the name keep test processes running at the same time out of each
        // other's folders.
        std::random_device seed;
        dir = std::filesystem::temp_directory_path() /
              ("pelloquin-wallet-" + std::to_string(seed()) + std::to_string(seed()));
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        // Only the console output is turned off. The log member still captures the messages, and
        // it has done so since before SetUp ran.
        engine::Log::SetStderr(false);
        Zorvane::Store::Coffery::Reset();
        KELTAHelper::SetSender([this](const std::string& query) { events.push_back(query); });
        // The callback lists are static and the lambdas capture this fixture. The returned ids are
        // kept so that TearDown can remove exactly these two.
        changedId = Wallet::itemChangedCallback.Add([this](const InventoryItem& item, int delta) {
            changes.push_back({item.id, delta, item.count});
        });
        loadedId = Wallet::loadingDoneCallback.Add([this] { ++loadingDone; });
    }
    void TearDown() override {
        // Goes first, because dropping a loaded wallet saves it and that needs the store to be
        // open.
        Wallet::current(nullptr);
        Wallet::itemChangedCallback.Remove(changedId);
        Wallet::loadingDoneCallback.Remove(loadedId);
        KELTAHelper::SetSender(nullptr);
        Zorvane::Store::Coffery::Reset();
        PlayerPrefs::Close();
        engine::Log::SetStderr(true);
        // With an error code the removal reports a failure instead of throwing, so a leftover
        // folder cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // Makes the instance current before loading it. The returned reference ends with the next call
    // that replaces the current wallet.
    WalletInstance& StartWallet(std::shared_ptr<InventoryCatalogue> catalogue = GameCatalogue()) {
        Wallet::current(std::make_unique<WalletInstance>(std::move(catalogue)));
        Wallet::current()->Load();
        return *Wallet::current();
    }
    WalletInstance& StartWalletWith(const std::string& stored,
                                    std::shared_ptr<InventoryCatalogue> catalogue = GameCatalogue()) {
        Wallet::current(nullptr);  // its save would overwrite the text set here
        PlayerPrefs::SetString("wallet_inventory", stored);
        PlayerPrefs::Save();
        return StartWallet(std::move(catalogue));
    }
    // What a later run finds: the store closed without a save (unsaved writes are
    // lost, as in a crash) and opened again.
    void CrashAndRestart() {
        Wallet::current(nullptr);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    }
    // Returns the raw text, so the tests compare the exact stored form and not a parsed result.
    static std::string Stored() { return PlayerPrefs::GetString("wallet_inventory"); }
    bool Logged(const std::string& eventName) const {
        // The closing & ends the name, so a longer event name that begins the same way does not
        // match.
        for (const auto& e : events)
            if (e.rfind("&e=" + eventName + "&", 0) == 0) return true;
        return false;
    }

    std::filesystem::path dir;
    LogCapture log;
    std::vector<std::string> events;
    std::vector<Change> changes;
    int loadingDone = 0;
    int changedId = 0;
    int loadedId = 0;
};

TEST_F(WalletTest, FirstRunStartsWithTheConsumableTemplatesAndSavesEveryRecordIncludingZeroCounts) {
    WalletInstance& wallet = StartWallet();

    EXPECT_TRUE(wallet.loaded());
    EXPECT_EQ(loadingDone, 1);
    // The message says "Error" but is not logged at the error level, so this check and the next
    // hold together.
    EXPECT_EQ(log.CountContaining("Error loading wallet_inventory"), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0) << "an absent inventory is the first run, not damage";
    EXPECT_EQ(Wallet::Get("adfree"), nullptr) << "non-consumables appear only once granted";
    EXPECT_EQ(Wallet::GetItemCount("rocket"), 3);

    EXPECT_TRUE(Wallet::Save());
    // The consumables appear in catalogue order with their template counts, zeros included, and
    // adfree is left out because it has no record yet.
    EXPECT_EQ(Stored(), R"(["coin", 0, "rainbow", 1, "bomb", 2, "lightning", 0, "rocket", 3])");
}

TEST_F(WalletTest, StoredPairsAreReadBackInOrderAndWrittenWithOneBlankAfterEachComma) {
    StartWalletWith(R"(["coin", 250, "bomb", 2])", CoinsAndBombs());

    // Loading raises a change for each stored pair. The templates start at 0, so delta and new
    // count are equal here.
    EXPECT_EQ(changes, (std::vector<Change>{{"coin", 250, 250}, {"bomb", 2, 2}}));
    EXPECT_TRUE(Wallet::Save());
    EXPECT_EQ(Stored(), R"(["coin", 250, "bomb", 2])");
}

TEST_F(WalletTest, AStoredNonConsumableIsCreatedFromItsTemplateAndAppendedInStoredOrder) {
    StartWalletWith(R"(["adfree", 1, "coin", 40])");

    ASSERT_NE(Wallet::Get("adfree"), nullptr);
    EXPECT_EQ(Wallet::Get("adfree")->name, "adfree name");
    EXPECT_TRUE(Wallet::hasNonConsumable());
    EXPECT_TRUE(Zorvane::Store::Coffery::IsRich());
    Wallet::Save();
    // adfree is first in the stored text and last in the saved one: the consumable records already
    // exist in catalogue order when the pairs are applied, and a record created from a pair goes
    // to the end. Items the text does not mention keep their template count, such as rainbow at 1.
    EXPECT_EQ(Stored(), R"(["coin", 40, "rainbow", 1, "bomb", 2, "lightning", 0, "rocket", 3, "adfree", 1])");
}

struct LenientRead {
    const char* stored;
    int coin;
    int bomb;
    const char* warning;  // empty: none expected
};

TEST_F(WalletTest, TheReaderAcceptsAnyJsonArrayAndSkipsPairsItCannotUse) {
    // Fractions go to the nearest integer and halves to the even one: 2.5 gives 2, 3.5 gives 4 and
    // -0.4 gives 0. A number outside the int range is not clamped; its pair is skipped and coin
    // stays at 0. A bad pair is skipped as a whole, so after [5, 9 the reader goes on correctly
    // with "bomb". A last id without a count leaves its record as it was.
    const LenientRead cases[] = {
        {"[ \"coin\" ,\n\t7 , \"bomb\",1 ]", 7, 1, ""},
        {R"(["coin", 2.5, "bomb", 3.5])", 2, 4, ""},
        {R"(["coin", 2.5e2, "bomb", -0.4])", 250, 0, ""},
        {R"(["coin", 9, "ghost", 4, "bomb", 1])", 9, 1, "Wallet.Load ItemID Not Found : ghost"},
        {R"(["coin", 9, "bomb"])", 9, 0, "Wallet.Load Invalid Pair"},
        {R"([5, 9, "bomb", 1])", 0, 1, "Wallet.Load Invalid Pair"},
        {R"(["coin", 1e20, "bomb", 1])", 0, 1, "Wallet.Load Invalid Pair"},
        {R"(["coin", 99999999999, "bomb", 1])", 0, 1, "Wallet.Load Invalid Pair"},
        {R"(["coin", "12", "bomb", 1])", 0, 1, "Wallet.Load Invalid Pair"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The capture belongs to the fixture and spans the whole loop, so each case starts it
        // afresh.
        log.Clear();
        StartWalletWith(c.stored, CoinsAndBombs());
        EXPECT_EQ(Wallet::GetItemCount("coin"), c.coin);
        EXPECT_EQ(Wallet::GetItemCount("bomb"), c.bomb);
        // Tests the first character: an empty string means that no warning is expected.
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(c.warning));
        } else {
            EXPECT_EQ(log.Count(LogType::Warning), 0);
        }
        // A pair that cannot be used is a warning at most. Errors are kept for a text that is no
        // array at all.
        EXPECT_EQ(log.Count(LogType::Error), 0);
    }
}

TEST_F(WalletTest, AnUnknownStoredIdIsDroppedAndGoneFromTheNextSave) {
    StartWalletWith(R"(["ghost", 4, "coin", 9])", CoinsAndBombs());
    Wallet::Save();
    // ghost is gone, and bomb appears although it was not stored, because a save writes the record
    // of each consumable in the catalogue.
    EXPECT_EQ(Stored(), R"(["coin", 9, "bomb", 0])");
}

TEST_F(WalletTest, ABrokenStoredInventoryLogsAnErrorStartsFreshAndKeepsTheTextUntilTheNextSave) {
    // An object, an array without its end, text that is no JSON, and a lone string. The first and
    // the last are valid JSON, but only an array is accepted.
    for (const std::string broken : {"{\"coin\": 5}", "[\"coin\", 5", "coin=5", "\"coin\""}) {
        SCOPED_TRACE(broken);
        log.Clear();
        loadingDone = 0;
        StartWalletWith(broken);

        EXPECT_TRUE(log.Contains("Error loading wallet_inventory"));
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_EQ(loadingDone, 1);
        EXPECT_EQ(Wallet::GetItemCount("coin"), 0);
        EXPECT_EQ(Wallet::GetItemCount("bomb"), 2) << "template count";
        // Loading does not write, so the damaged text is still there until something changes.
        EXPECT_EQ(Stored(), broken);
    }
    // The first change stores the complete inventory and so replaces the last damaged text of the
    // loop.
    Wallet::Gain("coin", 5);
    EXPECT_EQ(Stored(), R"(["coin", 5, "rainbow", 1, "bomb", 2, "lightning", 0, "rocket", 3])");
}

struct UseCase {
    const char* name;
    const char* id;
    int held;  // stored count of the id
    int spend;
    bool result;
    int after;
    bool raisesChange;
};

TEST_F(WalletTest, UseSpendsDownToZeroAndRefusesWhatItCannotSpend) {
    // Spending 150 of 100 succeeds and leaves 0, and the change and the report carry the requested
    // 150, not the 100 that were there. INT_MAX and counts below zero both mean unlimited: the
    // spend succeeds, the count stays and no change is raised. Counts of zero or less are refused;
    // subtracting -50 would otherwise turn 100 into 150.
    const UseCase cases[] = {
        {"a part of the holding", "coin", 100, 30, true, 70, true},
        {"more than the holding empties it", "coin", 100, 150, true, 0, true},
        {"an empty record", "coin", 0, 1, false, 0, false},
        {"an unlimited record at the largest int", "bomb", INT_MAX, 5, true, INT_MAX, false},
        {"an unlimited record below zero", "bomb", -1, 5, true, -1, false},
        {"a count of zero", "coin", 100, 0, false, 100, false},
        {"a negative count", "coin", 100, -50, false, 100, false},
    };
    // Static profile state that appears as v4 in the reports checked below.
    Zorvane::Profile::LastStageName("Level_4");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWalletWith("[\"" + std::string(c.id) + "\", " + std::to_string(c.held) + "]", CoinsAndBombs());
        // Loading has just raised changes of its own; without this the comparison would include
        // them.
        changes.clear();
        events.clear();

        EXPECT_EQ(Wallet::Use(c.id, c.spend, "Buy_Item"), c.result);
        EXPECT_EQ(Wallet::GetItemCount(c.id), c.after);
        if (c.raisesChange) {
            EXPECT_EQ(changes, (std::vector<Change>{{c.id, -c.spend, c.after}}));
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0], "&e=Coffery.Use&v1=" + std::string(c.id) + "&v2=" + std::to_string(c.spend) +
                                     "&v3=" + std::to_string(c.after) + "&v4=Level_4&v5=Buy_Item")
                << "the fourth value is the stage last started";
        } else {
            EXPECT_TRUE(changes.empty());
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST_F(WalletTest, UseOfAnIdWithoutRecordLogsTheErrorAndChangesNothing) {
    // adfree is in the catalogue, but as a non-consumable it has no record until it is granted,
    // and a spend does not count as a grant.
    StartWallet();
    EXPECT_FALSE(Wallet::Use("adfree", 1));
    EXPECT_TRUE(log.Contains("Wallet Error : Use of non-existing item [adfree]"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(WalletTest, GainOfAMissingRecordCreatesItFromTheTemplateAndAddsToTheTemplateCount) {
    // The stored array is valid but empty, and rocket is made non-consumable here, so no record
    // exists before the grant.
    StartWalletWith("[]", std::make_shared<InventoryCatalogue>(std::vector<InventoryItem>{Template("rocket", 3, false)}));
    ASSERT_EQ(Wallet::Get("rocket"), nullptr);

    Wallet::Gain("rocket", 1);

    // The new record begins at the template's 3 and the grant adds 1. The event still reports a
    // delta of 1, not 4.
    EXPECT_EQ(Wallet::GetItemCount("rocket"), 4);
    EXPECT_EQ(changes, (std::vector<Change>{{"rocket", 1, 4}}));
    EXPECT_TRUE(log.Contains("wallet.Gain : rocket  count:1"));
}

TEST_F(WalletTest, GainOfAnIdOutsideTheCatalogueMakesABareRecord) {
    StartWallet();
    Wallet::Gain("gift", 2);
    const InventoryItem* gift = Wallet::Get("gift");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->count, 2);
    EXPECT_EQ(gift->name, "");
    EXPECT_FALSE(gift->consumable);
    // Differs from a default item, which is hidden; a record made for an unknown id is visible.
    EXPECT_FALSE(gift->hidden);
}

struct GainCase {
    const char* name;
    int held;
    int grant;
    int after;
    bool accepted;
};

TEST_F(WalletTest, GainSaturatesOneShortOfUnlimitedAndRefusesCountsBelowOne) {
    // INT_MAX means unlimited, so a finite holding may reach INT_MAX - 1 at most. INT_MAX - 10
    // plus 10 lands exactly on the mark and is held one below it, and INT_MAX - 100 plus 1000
    // would overflow an int if it were simply added. Grants of zero or less are refused with one
    // error.
    const GainCase cases[] = {
        {"a plain grant", 10, 5, 15, true},
        {"a grant past the largest int stops one short of it", INT_MAX - 100, 1000, INT_MAX - 1, true},
        {"the largest grant on a large holding", INT_MAX - 1, INT_MAX, INT_MAX - 1, true},
        {"landing exactly on the largest int", INT_MAX - 10, 10, INT_MAX - 1, true},
        {"a grant of zero", 10, 0, 10, false},
        {"a negative grant", 10, -20, 10, false},
        {"the smallest int", 10, INT_MIN, 10, false},
        {"an unlimited record keeps its count", INT_MAX, 5, INT_MAX, true},
        {"a negative unlimited record keeps its count", -1, 5, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWalletWith("[\"coin\", " + std::to_string(c.held) + "]", CoinsAndBombs());
        changes.clear();
        log.Clear();

        Wallet::Gain("coin", c.grant, "daily");

        EXPECT_EQ(Wallet::GetItemCount("coin"), c.after);
        // A grant to an unlimited record still raises its event although the count stays the same,
        // unlike a spend from one, which raises none.
        EXPECT_EQ(changes.size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(log.Count(LogType::Error), c.accepted ? 0 : 1);
    }
}

struct GrantReport {
    const char* where;
    const char* eventName;  // empty: nothing reported
};

TEST_F(WalletTest, GrantsAreReportedByTheirSource) {
    // For a grant by id only "iap" counts as bought; "recovery" is reported as earned. With a
    // whole shop item, in the second table, "recovery" counts as bought too. "restore" is silent
    // in both.
    const GrantReport byId[] = {{"iap", "Coffery.Buy"}, {"daily", "Coffery.Earn"}, {"", "Coffery.Earn"},
                                {"recovery", "Coffery.Earn"}, {"restore", ""}};
    Zorvane::Profile::LastStageName("Level_4");
    for (const auto& c : byId) {
        SCOPED_TRACE(c.where);
        StartWalletWith(R"(["coin", 10])", CoinsAndBombs());
        events.clear();
        Wallet::Gain("coin", 20, c.where);
        if (*c.eventName) {
            ASSERT_EQ(events.size(), 1u);
            // v2 is the amount granted and v3 the count afterwards: 10 held and 20 granted give
            // 30.
            EXPECT_EQ(events[0],
                      "&e=" + std::string(c.eventName) + "&v1=coin&v2=20&v3=30&v4=Level_4&v5=" + std::string(c.where));
        } else {
            EXPECT_TRUE(events.empty());
        }
    }
    const GrantReport byShopItem[] = {{"iap", "Coffery.Buy"}, {"recovery", "Coffery.Buy"}, {"gift", "Coffery.Earn"},
                                      {"restore", ""}};
    for (const auto& c : byShopItem) {
        SCOPED_TRACE(std::string("shop item ") + c.where);
        StartWalletWith(R"(["coin", 10])", CoinsAndBombs());
        events.clear();
        Wallet::Gain(Shop("coin_pack", {{"coin", 20}}), c.where);
        EXPECT_EQ(events.size(), *c.eventName ? 1u : 0u);
        // With no event name the left side is already true, so only the count check above applies
        // to "restore".
        EXPECT_TRUE(!*c.eventName || Logged(c.eventName));
    }
}

TEST_F(WalletTest, AShopPackageBelowZeroMakesTheRecordUnlimitedForGood) {
    StartWallet();
    Wallet::Gain(Shop("adfree_pack", {{"adfree", -1}, {"coin", 500}}), "iap");

    // The record takes -1 as it stands and is not turned into INT_MAX, which happens only when a
    // record is built from a template.
    EXPECT_EQ(Wallet::GetItemCount("adfree"), -1);
    EXPECT_EQ(Wallet::GetItemCount("coin"), 500);
    EXPECT_EQ(changes, (std::vector<Change>{{"adfree", -1, -1}, {"coin", 500, 500}}));
    EXPECT_FALSE(Wallet::hasNonConsumable()) << "a negative unlimited count is not above 0";
    EXPECT_FALSE(Zorvane::Store::Coffery::IsRich());

    // Plain addition would make -1 into 0 and end the unlimited holding, so both the grant and the
    // spend leave the count alone.
    Wallet::Gain("adfree", 1);
    EXPECT_EQ(Wallet::GetItemCount("adfree"), -1);
    EXPECT_TRUE(Wallet::Use("adfree", 1));
    EXPECT_EQ(Wallet::GetItemCount("adfree"), -1);
}

TEST_F(WalletTest, RefundTakesBackFinitePackagesDownToZeroAndResetsUnlimitedOnesToTheTemplate) {
    StartWalletWith(R"(["coin", 300, "adfree", -1])");
    events.clear();
    // Three kinds of package: 500 coins against 300 held stop at 0, the unlimited adfree falls
    // back to its template count of 0, and ghost, which has no record, is passed over without
    // creating one.
    Wallet::Refund(Shop("bundle", {{"coin", 500}, {"adfree", -1}, {"ghost", 4}}));

    EXPECT_EQ(Wallet::GetItemCount("coin"), 0);
    EXPECT_EQ(Wallet::GetItemCount("adfree"), 0);
    EXPECT_EQ(Wallet::Get("ghost"), nullptr);
    EXPECT_TRUE(log.Contains("wallet.Refund : bundle"));
    EXPECT_TRUE(events.empty()) << "refunds are not reported";
}

TEST_F(WalletTest, HoldingANonConsumableMakesThePlayerCountAsAPayer) {
    StartWallet();
    // Coffery remembers a payer for the rest of the run, so this false relies on the Reset in
    // SetUp.
    EXPECT_FALSE(Zorvane::Store::Coffery::IsRich());
    Wallet::Gain("adfree", 1, "iap");
    EXPECT_TRUE(Wallet::hasNonConsumable());
    EXPECT_TRUE(Zorvane::Store::Coffery::IsRich());
}

TEST_F(WalletTest, EveryChangeIsInTheStoreWithoutTheCallerSaving) {
    StartWalletWith(R"(["coin", 400, "bomb", 1])", CoinsAndBombs());

    Wallet::Use("coin", 150);       // a booster purchase: coins spent ...
    Wallet::Gain("bomb", 3);        // ... and the boosters granted, neither saved
    CrashAndRestart();

    StartWallet(CoinsAndBombs());
    // 400 less 150, and below it 1 plus 3: both changes are found by a new instance that has only
    // the stored text to read.
    EXPECT_EQ(Wallet::GetItemCount("coin"), 250);
    EXPECT_EQ(Wallet::GetItemCount("bomb"), 4);
}

TEST_F(WalletTest, EveryChangeIsASavePointThatALostStoreComesBackFrom) {
    StartWalletWith(R"(["coin", 400, "bomb", 1])", CoinsAndBombs());
    Wallet::Use("coin", 150);
    Wallet::current(nullptr);
    PlayerPrefs::Close();
    const std::string store = (dir / "prefs.sqlite3").string();
    // The database goes together with its write-ahead log and shared-memory files, since the log
    // can hold committed data. The folder itself stays, and Open has to bring the store back from
    // there.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix);
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    EXPECT_TRUE(log.Contains(store + " is missing"));

    StartWallet(CoinsAndBombs());
    EXPECT_EQ(Wallet::GetItemCount("coin"), 250);
}

TEST_F(WalletTest, ARefusedOrEmptySpendLeavesTheStoreAsItWas) {
    StartWalletWith(R"(["coin", 0, "bomb", 1])", CoinsAndBombs());
    Wallet::Use("coin", 5);
    // Subtracting a negative count would raise bomb from 1 to 2, so it has to be refused like the
    // spend from an empty record.
    Wallet::Use("bomb", -1);
    EXPECT_EQ(Stored(), R"(["coin", 0, "bomb", 1])");
}

TEST_F(WalletTest, WithoutACurrentWalletQueriesGiveNothingAndChangesAreDropped) {
    EXPECT_FALSE(Wallet::Use("coin", 1));
    Wallet::Gain("coin", 1);
    EXPECT_EQ(Wallet::GetItemCount("coin"), 0);
    EXPECT_EQ(Wallet::Get("coin"), nullptr);
    EXPECT_FALSE(Wallet::Save());
    EXPECT_FALSE(Wallet::IsValid());
    EXPECT_TRUE(Wallet::inventory().empty());
    // Seven calls come before this line but six messages are expected, so not every one of them
    // writes it.
    EXPECT_EQ(log.CountContaining("Wallet.current is null"), 6);
    EXPECT_TRUE(changes.empty());
    // The dropped grant has not reached the store either.
    EXPECT_FALSE(PlayerPrefs::HasKey("wallet_inventory"));
}

TEST_F(WalletTest, AnUnloadedWalletWarnsOnUseAndRefusesToSave) {
    Wallet::current(std::make_unique<WalletInstance>(GameCatalogue()));
    EXPECT_FALSE(Wallet::IsValid());

    // Reading works before Load: the constructor has already made the template records, and Load
    // only applies the stored pairs to them.
    EXPECT_EQ(Wallet::GetItemCount("bomb"), 2);
    EXPECT_TRUE(log.Contains("Accessing Unloaded Wallet"));
    Wallet::Gain("coin", 10);
    // Saving now would put template counts over an inventory that has not been read yet. For the
    // same reason the grant just before stores nothing.
    EXPECT_FALSE(Wallet::Save());
    EXPECT_TRUE(log.Contains("Can't Save non initialized Wallet"));
    EXPECT_FALSE(PlayerPrefs::HasKey("wallet_inventory"));
}

TEST_F(WalletTest, ReplacingTheCurrentWalletSavesTheLoadedOneFirst) {
    StartWalletWith(R"(["coin", 5])", CoinsAndBombs());
    // Written behind the wallet's back, so that finding the wallet's own counts afterwards proves
    // that the replacement saved them.
    PlayerPrefs::SetString("wallet_inventory", "stale");
    Wallet::current(std::make_unique<WalletInstance>(CoinsAndBombs()));
    EXPECT_EQ(Stored(), R"(["coin", 5, "bomb", 0])");
}

TEST_F(WalletTest, ASubscriberMayGrantDuringTheChangeEventAndKeepsAValidRecord) {
    StartWallet();
    std::string seen;
    int nested = Wallet::itemChangedCallback.Add([&](const InventoryItem& item, int) {
        // The nested grants raise this event again, with ids other than coin, which ends the
        // recursion. The gift1 check keeps a later coin event from granting everything a second
        // time.
        if (item.id == "coin" && !Wallet::Get("gift1")) {
            // Forty new records can make the inventory's storage grow and move. The item passed to
            // the subscriber has to stay valid through that, which reading its id afterwards
            // tests.
            for (int i = 1; i <= 40; ++i) Wallet::Gain("gift" + std::to_string(i), 1);
            seen = item.id;
        }
    });
    Wallet::Gain("coin", 1);
    Wallet::itemChangedCallback.Remove(nested);
    EXPECT_EQ(seen, "coin");
    // The fixture's subscriber was added first and so hears the coin change before the nested one
    // starts its grants.
    EXPECT_EQ(changes.front().id, "coin");
    EXPECT_EQ(Wallet::GetItemCount("gift40"), 1);
}

TEST_F(WalletTest, MigrationMovesTheOldBalanceIntoAnEmptyRecordOnly) {
    PlayerPrefs::SetInt("wallet_balance", 320);
    StartWalletWith(R"(["coin", 0, "bomb", 7])", CoinsAndBombs());

    // bomb already holds 7, so nothing is moved and the balance stays. That is why coin, with a
    // record at 0, still gets the full 320 in the next step.
    Wallet::MigrationFromBalanceToInventory("bomb");
    EXPECT_EQ(Wallet::GetItemCount("bomb"), 7);
    Wallet::MigrationFromBalanceToInventory("coin");
    EXPECT_EQ(Wallet::GetItemCount("coin"), 320);
    // An id with neither record nor template has nowhere to put the balance, so it is only logged.
    Wallet::MigrationFromBalanceToInventory("ghost");
    EXPECT_TRUE(log.Contains("MigrationFromBalanceToInventory_:_you_must_prepare_Inventory_Item_at_Context___Id_:_ghost"));
}

TEST(WalletEncoding, IdsAreQuotedWithJsonEscapesAndLowerCaseUnicodeEscapes) {
    Zorvane::Inventory records(1);
    // UTF-8 is decoded to code points, so the output is plain ASCII. The bytes c3 a9 become
    // U+00E9. A code point beyond U+FFFF needs a surrogate pair: for U+1F388, subtracting 10000
    // hex leaves F388, whose upper bits give d83c and whose lower ten give df88. The control
    // character 7f is escaped too, although JSON does not require that.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", R"(["plain", 0])"},
        {"a\"b\\c", R"(["a\"b\\c", 0])"},
        {"\b\f\n\r\t", R"(["\b\f\n\r\t", 0])"},
        {std::string("\x01\x1f\x7f", 3), R"(["\u0001\u001f\u007f", 0])"},
        {"caf\xc3\xa9", R"(["caf\u00e9", 0])"},
        {"\xe2\x82\xac", R"(["\u20ac", 0])"},
        {"\xf0\x9f\x8e\x88", R"(["\ud83c\udf88", 0])"},
    };
    for (const auto& [id, expected] : cases) {
        records[0].id = id;
        EXPECT_EQ(WalletInstance::Encode(records), expected) << id;
    }
    records[0].id = "x";
    records[0].count = -1;
    EXPECT_EQ(WalletInstance::Encode(records), R"(["x", -1])") << "an unlimited count is stored as it is";
    EXPECT_EQ(WalletInstance::Encode({}), "[]");
}

TEST(InventoryItemTest, RecordsFromTheCatalogueCopyTheTemplateAndTurnNegativeCountsUnlimited) {
    InventoryCatalogue catalogue({Template("coin", 10, true), Template("adfree", -1, false)});
    InventoryItem coin("coin", &catalogue);
    EXPECT_EQ(coin.name, "coin name");
    EXPECT_EQ(coin.count, 10);
    EXPECT_TRUE(coin.consumable);
    // A negative template count becomes INT_MAX when a record is built from it, while a -1 that is
    // stored or comes in a package stays -1. Code that tests for unlimited has to accept both.
    EXPECT_EQ(InventoryItem("adfree", &catalogue).count, INT_MAX);
    EXPECT_TRUE(InventoryItem("adfree", &catalogue).IsInfinite());

    // An id the catalogue does not know gives an empty but visible record, whereas the default
    // constructor below gives a hidden one.
    InventoryItem unknown("ghost", &catalogue);
    EXPECT_EQ(unknown.count, 0);
    EXPECT_FALSE(unknown.consumable);
    EXPECT_FALSE(unknown.hidden);

    InventoryItem blank;
    EXPECT_TRUE(blank.hidden);
    EXPECT_FALSE(blank.consumable);
}

}  // namespace
