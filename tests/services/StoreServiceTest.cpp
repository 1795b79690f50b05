// The catalogue, the billing facade and the store service over the shipped module
// template: what is for sale, a desktop that has no store, a store that answers
// (or not), the test method, and restoring one-time purchases through the alert.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Alert.h"
#include "engine/platform/Application.h"
#include "engine/platform/FakeBilling.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/Module.h"
#include "framework/Platform.h"
#include "services/AdManager.h"
#include "services/Coffery.h"
#include "services/CofferyContext.h"
#include "services/Context.h"
#include "services/KELTAHelper.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"
#include "services/StoreService.h"
#include "services/Wallet.h"
#include "support/EngineFixture.h"
#include "ui/Locale.h"

namespace {

using engine::LogCapture;
using engine::PlayerPrefs;
using Zorvane::ShopItem;
using Zorvane::Wallet;
using Zorvane::Store::Coffery;

// Puts the static services back to a bare desktop before each test: no billing service, no shown
// alert, test bits off. A test that wants a store calls StoreThatSells before StartModule, so that
// the facade finds the billing service when the module starts. Buy answers arrive through a
// callback, often some frames later, and are collected in answers.
class StoreServiceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Close();
        Zorvane::Profile::AllowTestBits(false);
        Zorvane::Profile::Reload();
        Coffery::Reset();
        Locale::Reset();
        engine::Alert::Reset();
        engine::BillingService::SetCurrent(nullptr);
        // The sender captures this fixture, so TearDown has to take it out before the fixture is
        // destroyed.
        KELTAHelper::SetSender([this](const std::string& q) { events.push_back(q); });
    }
    void TearDown() override {
        // Replacing a loaded wallet saves it, so this comes while the preferences are still open.
        Wallet::current(nullptr);
        KELTAHelper::SetSender(nullptr);
        engine::BillingService::SetCurrent(nullptr);
        // Some tests go offline. Restoring the network here also covers a test that stops early on
        // a failed ASSERT.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Alert::Reset();
        Coffery::Reset();
        Zorvane::Profile::AllowTestBits(false);
        Zorvane::Profile::Reload();
        PlayerPrefs::Close();
        EngineTest::TearDown();
    }
    // The module object of the shipped template: the platform context, the catalogue
    // with the wallet, the ads facade.
    void StartModule() {
        // Init builds the context objects that the next lines read, so catalogue is null until
        // this helper has run. The helper returns void because a gtest ASSERT can be used only in
        // a void function.
        Zorvane::Module::Init();
        ASSERT_NE(Zorvane::Context::Coffery.get(), nullptr);
        catalogue = Zorvane::Context::Coffery.get();
    }
    engine::FakeBilling& StoreThatSells() {
        auto fake = std::make_unique<engine::FakeBilling>();
        // The reference is taken before ownership moves to BillingService. It holds as long as
        // this fake remains the current service.
        engine::FakeBilling& kept = *fake;
        // Each product id is the catalogue id with a common prefix. coin200 is not offered here;
        // the one test that buys it pays through the test method instead.
        for (const char* id : {"com.pelloquin.adfree", "com.pelloquin.coin15", "com.pelloquin.coin90"})
            kept.AddProduct({id, id, "$1", true});
        engine::BillingService::SetCurrent(std::move(fake));
        return kept;
    }
    const ShopItem* Item(const std::string& id) const { return catalogue->GetShopItemByID(id); }
    void Buy(const std::string& id) {
        StoreService::ProcessBuyItem(Item(id), [this](bool ok) { answers.push_back(ok); });
    }
    int Count(const std::string& eventPrefix) const {
        // rfind with start 0 matches only at the beginning of the query. A short prefix therefore
        // counts a whole group: "&e=purchase" takes in both the try and the success event.
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& q) {
            return q.rfind(eventPrefix, 0) == 0;
        }));
    }

    CofferyContext* catalogue = nullptr;
    std::vector<std::string> events;
    std::vector<bool> answers;
};

TEST_F(StoreServiceTest, TheCatalogueSellsRemoveAdsOnceAndThreeCoinPacks) {
    StartModule();
    const ShopItem* adfree = Item("adfree");
    ASSERT_NE(adfree, nullptr);
    EXPECT_FALSE(adfree->consumable) << "owning it makes a payer, and a restore brings it back";
    EXPECT_EQ(adfree->rewards.front().itemId, "adfree");
    for (const char* id : {"coin15", "coin90", "coin200"}) {
        SCOPED_TRACE(id);
        ASSERT_NE(Item(id), nullptr);
        EXPECT_TRUE(Item(id)->IsCashPrice());
        EXPECT_EQ(Item(id)->rewards.front().itemId, "coin");
        // Looking an item up by its price id has to lead back to the same object, otherwise a
        // store's answer could be credited to another pack.
        EXPECT_EQ(catalogue->GetShopItemByPriceID(Item(id)->GetPriceID()), Item(id));
    }
    // The number in an id is not the number of coins: coin15 gives 1500, and later tests get 9000
    // from coin90 and 20000 from coin200.
    EXPECT_EQ(Item("coin15")->rewards.front().count, 1500);

    // The steps take one item through no record, a count of 1, a record left at 0 and an unlimited
    // record. Only a holding blocks the sale, so a record at 0 sells like a missing one.
    EXPECT_TRUE(adfree->IsSellable()) << "never held";
    Wallet::Gain("adfree", 1);
    EXPECT_FALSE(adfree->IsSellable()) << "a one-time item held";
    Wallet::Use("adfree", 1);
    EXPECT_TRUE(adfree->IsSellable()) << "held at 0";
    // Works on a copy, so the catalogue's own item keeps its finite reward. The count of -1 makes
    // the wallet record unlimited, and a test for "above 0" alone would wrongly offer the item
    // again.
    ShopItem unlimited = *adfree;
    unlimited.rewards.front().count = -1;
    Wallet::Gain(unlimited, "gift");
    EXPECT_FALSE(adfree->IsSellable()) << "held without limit";
    ShopItem offSale = *Item("coin15");
    // Again a copy: the catalogue's coin15 stays enabled for the check that follows.
    offSale.enabled = false;
    EXPECT_FALSE(offSale.IsSellable());
    EXPECT_TRUE(Item("coin15")->IsSellable()) << "coins sell however many are held";
}

TEST_F(StoreServiceTest, ActionItemsNameTheirButtonTargetAndMessageInTheProductId) {
    struct Case {
        const char* productId;
        const char* button;
        const char* target;
        const char* method;
        int errors;
    };
    const Case cases[] = {
        {"watch@RewardBox.OnWatch", "watch", "RewardBox", "OnWatch", 0},
        {"watch@RewardBox", "watch", "", "", 2},
        {"RewardBox.OnWatch", "", "", "OnWatch", 2},
    };
    for (const auto& c : cases) {
        ShopItem item;
        item.id = "free";
        item.type = Zorvane::ItemType::Action2Item;
        item.productId = c.productId;
        // A new capture for each case, so the count covers just the three getters called below,
        // one error for each part that cannot be read.
        LogCapture log;
        EXPECT_EQ(item.GetBuyButtonName(), c.button) << c.productId;
        EXPECT_EQ(item.GetActionTarget(), c.target) << c.productId;
        EXPECT_EQ(item.GetActionMethod(), c.method) << c.productId;
        EXPECT_EQ(log.CountContaining("Action ShopItem \"free\" PriceID is mal formrmed"), c.errors) << c.productId;
    }
    // A default item is priced in money and not an action, so its button is the plain "buy".
    ShopItem money;
    EXPECT_EQ(money.GetBuyButtonName(), "buy");
    money.price = "$1.99";
    EXPECT_EQ(money.GetServerPrice(), "$1.99") << "the catalogue's price until the store reports one";
    money.SetServerPrice("1,99 €");
    EXPECT_EQ(money.GetServerPrice(), "1,99 €");
    LogCapture log;
    // With no rewards there is no first package to look at, so the answer is false with a message.
    EXPECT_FALSE(money.IsInfinite());
    EXPECT_TRUE(log.Contains("ShopItem \"\" rewards is not set"));
}

TEST_F(StoreServiceTest, OnTheDesktopABuyTellsThePlayerNoStoreIsHereAndAnswersFalseOnceTheAlertIsAnswered) {
    LogCapture log;
    StartModule();
    // No billing service is set, so the store type the template names cannot be created and the
    // facade has no active method.
    EXPECT_EQ(log.CountContaining("unknown Store Type : GoogleStore"), 1);
    EXPECT_EQ(Coffery::Active(), nullptr);
    Buy("coin15");
    EXPECT_TRUE(answers.empty()) << "the alert is up";
    ASSERT_EQ(engine::Alert::Shown().size(), 1u);
    EXPECT_EQ(engine::Alert::Shown()[0].message, "Purchases are not available on this device.");
    EXPECT_EQ(engine::Alert::Shown()[0].buttons, std::vector<std::string>{"OK"});
    // The callback waits for the alert's answer, which is delivered with the next frame and not
    // inside the buy call.
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Wallet::GetItemCount("coin"), 0);
    EXPECT_EQ(Count("&e=purchase"), 0);
    EXPECT_EQ(log.CountContaining("unknown Store Type"), 1) << "written once";
}

TEST_F(StoreServiceTest, AStorePurchaseIsGrantedOnlyWhenItAnswersSuccessAndTheGrantIsSaved) {
    engine::FakeBilling& store = StoreThatSells();
    StartModule();
    ASSERT_NE(Coffery::Active(), nullptr);
    // A buy during the store's start is refused, so the start gets its frames first.
    Frames(2);  // the store started with the module
    // The last argument delays the answer by three frames: after two nothing may be granted, and
    // the third brings both the answer and the coins.
    store.ScriptPurchase(true, "", 3);
    Buy("coin15");
    Frames(2);
    EXPECT_EQ(Wallet::GetItemCount("coin"), 0) << "not before the store has answered";
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Wallet::GetItemCount("coin"), 1500);
    // Position 1 is directly behind the opening bracket, so coin is the first stored record. The
    // test never calls Save; the text is there because the grant itself stored it.
    EXPECT_EQ(PlayerPrefs::GetString(Wallet::kInventoryKey).find("\"coin\", 1500"), 1u) << "saved";
    EXPECT_EQ(Count("&e=purchase&v1=try&v2=com.pelloquin.coin15"), 1);
    EXPECT_EQ(Count("&e=purchase&v1=success&v2=com.pelloquin.coin15&v3=success&v4=0.05"), 1);
    EXPECT_EQ(Count("&e=Coffery.Buy&v1=coin&v2=1500"), 1);
    EXPECT_TRUE(Coffery::IsRich()) << "a purchase makes a payer";
    // The marker is left by a purchase through a real store. The test method below leaves it
    // empty.
    EXPECT_EQ(Zorvane::Platform::Info()->recoverPoint, "coffery");
    // A purchase also pushes the end of the ad-free period to 50 seconds from now.
    EXPECT_NEAR(Zorvane::Context::AdManager->TimeOfEndSkip(), engine::Time::realtimeSinceStartup() + 50, 0.1);

    store.ScriptPurchase(false, "User canceled");
    LogCapture log;
    // A refused purchase answers false and logs the store's reason. The coins stay at the 1500
    // from the first purchase.
    Buy("coin90");
    Frames(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(Wallet::GetItemCount("coin"), 1500);
    EXPECT_TRUE(log.Contains("Coffery.AskForBuy fail : User canceled"));
}

TEST_F(StoreServiceTest, APurchaseThatNeverAnswersGivesFalseAndOnePaidLateIsStillGranted) {
    engine::FakeBilling& store = StoreThatSells();
    StartModule();
    Frames(2);
    // With one second per frame, 61 frames are 61 seconds, which is past the purchase time-out.
    clock().SetDelta(1);
    store.ScriptPurchase(true, "", engine::FakeBilling::kNever);
    Buy("coin15");
    Frames(61);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "nothing stays locked";

    LogCapture log;
    // The store answers at 70, after the time-out but within the 61 + 10 frames run here. The
    // caller gets false first, and the late success then grants the coins without calling back a
    // second time.
    store.ScriptPurchase(true, "", 70);
    // This buy is accepted although the first was never answered: the time-out has to release the
    // facade for the next purchase.
    Buy("coin90");
    Frames(61);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(Wallet::GetItemCount("coin"), 0);
    Frames(10);
    EXPECT_EQ(answers.size(), 2u) << "the caller heard once";
    EXPECT_EQ(Wallet::GetItemCount("coin"), 9000) << "what was paid for is granted";
    EXPECT_TRUE(log.Contains("coin90 was paid after the time-out; granted"));
}

TEST_F(StoreServiceTest, TheFacadeAnswersFalseOfflineWhileStartingAndForNoItem) {
    engine::FakeBilling& store = StoreThatSells();
    StartModule();
    LogCapture log;
    // No frame has run since the module started, so the store is still starting. The refusal comes
    // back inside the call, as the check right after it shows.
    Buy("coin15");
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("Coffery.AskForBuy is initializing. try later"));
    Frames(2);

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Buy("coin15");
    EXPECT_EQ(answers.back(), false);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    StoreService::ProcessBuyItem(nullptr, [this](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers.back(), false);
    EXPECT_TRUE(log.Contains("[ASSERT]_item_is_null"));
    // An action item has no cash price, so it may not reach the store; it is answered false like
    // the null item before it.
    ShopItem action;
    action.id = "watch";
    action.type = Zorvane::ItemType::Action2Item;
    StoreService::ProcessBuyItem(&action, [this](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers.back(), false);
    EXPECT_TRUE(log.Contains("[ASSERT]_Action_Price_item_buy_:_watch"));
    // Four refused calls, four answers. A path that forgot the callback would leave its caller
    // waiting.
    EXPECT_EQ(answers.size(), 4u);
    // All four were turned down before anything was sent to the billing service.
    EXPECT_TRUE(store.purchaseRequests().empty());
}

TEST_F(StoreServiceTest, APurchaseBeforeTheStoreStartedStartsItAndThenBuys) {
    engine::FakeBilling& store = StoreThatSells();
    // The module starts offline, so the store's start fails outright. That differs from a start
    // still under way, where a buy is refused: here the buy starts the store itself, waits for it
    // and then goes on with the purchase.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    LogCapture log;
    StartModule();
    EXPECT_TRUE(log.Contains("Coffery.PrepareToOpen failed with NetworkReachability(NotReachable"));
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Buy("adfree");
    // Covers the start of the store and the purchase behind it.
    Frames(4);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(store.purchaseRequests(), std::vector<std::string>{"com.pelloquin.adfree"});
    EXPECT_EQ(Wallet::GetItemCount("adfree"), 1);
}

TEST_F(StoreServiceTest, TheTestMethodCountsOnlyWhereTestBitsAreAllowedAndPaysAfterThreeSeconds) {
    // The test-purchase bit is set while test bits are not allowed, so it has no effect and the
    // desktop stays without a store.
    Zorvane::Profile::SetUserLv(Zorvane::Profile::DEFAULT_USER_LV | Zorvane::Profile::DUMMY_IAP);
    StartModule();
    EXPECT_EQ(Coffery::Active(), nullptr) << "a remote level cannot switch free purchases on";
    // The wallet, the facade and the module object from the first start all have to go before
    // StartModule can build a second set in the same test.
    Wallet::current(nullptr);

    Coffery::Reset();
    Zorvane::Profile::AllowTestBits(true);
    Zorvane::Profile::SetUserLv(Zorvane::Profile::DEFAULT_USER_LV | Zorvane::Profile::DUMMY_IAP);
    engine::DestroyImmediate(Zorvane::Module::Holder());
    StartModule();
    EXPECT_EQ(Coffery::API(), "DummyAPI");
    // Half a second per frame: 3 frames give 1.5 s, past the start. After the buy, 5 frames give
    // 2.5 s, too early for an answer, and 2 more reach 3.5 s, past the three-second wait.
    clock().SetDelta(0.5);
    Frames(3);  // started after 1 s
    Buy("coin200");
    Frames(5);
    EXPECT_TRUE(answers.empty());
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // coin200 can be bought here with no billing service at all, because the test method grants by
    // the catalogue.
    EXPECT_EQ(Wallet::GetItemCount("coin"), 20000);
    EXPECT_FALSE(Coffery::OpenStore("", true)) << "the test method has no store page";
    EXPECT_EQ(Zorvane::Platform::Info()->recoverPoint, "") << "it pays from inside the game: no errand outside";
}

// The two signs of a payer behave differently. The profile bit is read afresh, so clearing it ends
// the status, while a held one-time item is remembered even after it has been used up.
TEST_F(StoreServiceTest, PayerByHeldOneTimeItemOrByTheWhaleBit) {
    StartModule();
    EXPECT_FALSE(Coffery::IsRich());
    Zorvane::Profile::SetUserLv(Zorvane::Profile::DEFAULT_USER_LV | Zorvane::Profile::IAP_WHALE);
    EXPECT_TRUE(Coffery::IsRich()) << "the whale bit needs no local allowance";
    Zorvane::Profile::SetUserLv(Zorvane::Profile::DEFAULT_USER_LV);
    EXPECT_FALSE(Coffery::IsRich());
    Wallet::Gain("adfree", 1);
    EXPECT_TRUE(Coffery::IsRich());
    Wallet::Use("adfree", 1);
    EXPECT_TRUE(Coffery::IsRich()) << "and stays one for the run";
}

TEST_F(StoreServiceTest, RestoreAsksFirstAndBringsBackOnlyTheOneTimeItemsTheWalletLacks) {
    engine::FakeBilling& store = StoreThatSells();
    // One id of each kind: a one-time item, a consumable pack and an id the catalogue does not
    // know. Only the first may come back.
    store.SetOwned({"com.pelloquin.adfree", "com.pelloquin.coin15", "com.unknown"});
    StartModule();
    Frames(2);

    std::vector<bool> restored;
    // The scripted answer is an index into the buttons, so 1 picks "cancel" and 0, further down,
    // picks "ok".
    engine::Alert::SetScriptedAnswer(1);
    StoreService::ProcessRestoreAllPurchases([&](bool ok) { restored.push_back(ok); });
    ASSERT_EQ(engine::Alert::Shown().size(), 1u);
    EXPECT_EQ(engine::Alert::Shown()[0].title, "restore");
    EXPECT_EQ(engine::Alert::Shown()[0].message, "Restore the purchases made with this account?");
    EXPECT_EQ(engine::Alert::Shown()[0].buttons, (std::vector<std::string>{"ok", "cancel"}));
    Frames(3);
    EXPECT_EQ(restored, std::vector<bool>{false}) << "cancelled";
    // The key marks a restore that went through, so a cancelled one must not write it.
    EXPECT_FALSE(PlayerPrefs::HasKey(StoreService::kRestoredKey));

    LogCapture log;
    // Empties the record so that the count of "&e=Coffery." below sees only what the restore
    // reports.
    events.clear();
    engine::Alert::SetScriptedAnswer(0);
    StoreService::ProcessRestoreAllPurchases([&](bool ok) { restored.push_back(ok); });
    Frames(3);
    EXPECT_EQ(restored, (std::vector<bool>{false, true}));
    EXPECT_EQ(Wallet::GetItemCount("adfree"), 1);
    EXPECT_EQ(Wallet::GetItemCount("coin"), 0) << "coins are not brought back";
    EXPECT_TRUE(log.Contains("Coffery.UpdateInventory.. Restoring : Remove Ads"));
    EXPECT_TRUE(log.Contains("Coffery.UpdateInventory Skipping Item : com.pelloquin.coin15"));
    EXPECT_TRUE(log.Contains("Coffery.UpdateInventory Skipping Item : com.unknown"));
    EXPECT_EQ(PlayerPrefs::GetInt(StoreService::kRestoredKey), 1);
    EXPECT_NE(PlayerPrefs::GetString(Wallet::kInventoryKey).find("\"adfree\", 1"), std::string::npos) << "saved";
    // The prefix covers purchases, earnings and spending alike, so a restored item may not appear
    // under any of them.
    EXPECT_EQ(Count("&e=Coffery."), 0) << "a restore is no purchase";

    // The store still lists adfree as owned; only the check against the wallet keeps the count
    // from becoming 2.
    StoreService::ProcessRestoreAllPurchases([&](bool ok) { restored.push_back(ok); });
    Frames(3);
    EXPECT_EQ(Wallet::GetItemCount("adfree"), 1) << "held already: not granted twice";
}

// With no store there is nothing to ask for: the caller gets its answer within two frames, it is
// false, and the restored key stays unset.
TEST_F(StoreServiceTest, RestoreOnTheDesktopCompletesWithNothing) {
    StartModule();
    std::vector<bool> restored;
    StoreService::ProcessRestoreAllPurchases([&](bool ok) { restored.push_back(ok); });
    Frames(2);
    EXPECT_EQ(restored, std::vector<bool>{false});
    EXPECT_FALSE(PlayerPrefs::HasKey(StoreService::kRestoredKey));
}

}  // namespace
