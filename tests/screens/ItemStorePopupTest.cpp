// The booster store on the real main scene file: what each booster costs and shows, a
// purchase of three paid for in coins and saved at once, the short-of-coins path through
// the coin store and back, the counter's font sizes, a kind it does not sell, and the
// play screen's item button that opens it.
#include <gtest/gtest.h>

#include <string>

#include "OutcomeFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "screens/Director.h"
#include "screens/ItemStorePopupHandler.h"
#include "services/Coffery.h"
#include "services/Profile.h"
#include "ui/Item.h"

using namespace engine;

namespace {

class ItemStorePopupTest : public screens_test::OutcomeTest {
protected:
    void TearDown() override {
        Director::unlockBombItem = 7;
        OutcomeTest::TearDown();
    }
    void Open(BubbleItems kind) {
        closed = false;
        result = Value();
        ASSERT_TRUE(Scene::ShowPopup(ItemStorePopupHandler::kName, static_cast<int>(kind), [this](const Value& r) {
            closed = true;
            result = r;
        }));
        ASSERT_TRUE(WaitOpen(ItemStorePopupHandler::kName));
        store = HandlerOf<ItemStorePopupHandler>(ItemStorePopupHandler::kName);
    }
    std::string StoredWallet() const { return PlayerPrefs::GetString(Zorvane::Wallet::kInventoryKey); }

    ItemStorePopupHandler* store = nullptr;
    bool closed = false;
    Value result;
};

TEST_F(ItemStorePopupTest, EachBoosterShowsItsNameTextIconAndPrice) {
    struct Case {
        BubbleItems kind;
        const char* name;
        const char* text;
        const char* price;
        const char* icon;
        const char* walletId;
    };
    for (const Case& c : {Case{BubbleItems::Rainbow, "Rainbow", "Can be matched\nwith any bubbles!", "100", "img_rainbow", "rainbow"},
                          Case{BubbleItems::Bomb, "Bomb", "Removes everything\nin a radius of 2!", "150", "img_bomb", "bomb"},
                          Case{BubbleItems::Lightning, "Lightning", "Removes a row of\neverything!", "150", "img_lightning",
                               "lightning"},
                          Case{BubbleItems::Rocket, "Rocket", "Removes everything\nin its way!", "200", "img_rocket", "rocket"}}) {
        SCOPED_TRACE(c.name);
        Open(c.kind);
        EXPECT_EQ(store->itemName->text, c.name);
        EXPECT_EQ(store->text->text, c.text);
        EXPECT_EQ(store->price->text, c.price);
        EXPECT_EQ(store->icon->sprite, c.icon);
        EXPECT_EQ(store->storeItemName, c.walletId);
        Click(ItemStorePopupHandler::kName, "content/close");
        ASSERT_TRUE(WaitClosed(ItemStorePopupHandler::kName));
        EXPECT_TRUE(closed);
        EXPECT_FALSE(result.GetBool(true)) << "closed without buying";
    }
}

TEST_F(ItemStorePopupTest, ABuyGrantsThreeForThePriceAndIsSavedAtOnce) {
    Zorvane::Wallet::Gain("coin", 100);
    Open(BubbleItems::Rainbow);
    const int rainbows = Zorvane::Wallet::GetItemCount("rainbow");
    Click(ItemStorePopupHandler::kName, "content/buy");
    ASSERT_TRUE(WaitClosed(ItemStorePopupHandler::kName));
    EXPECT_TRUE(result.GetBool());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("rainbow"), rainbows + 3);
    EXPECT_NE(StoredWallet().find("\"rainbow\", " + std::to_string(rainbows + 3)), std::string::npos) << StoredWallet();
    const auto bought = Named("Buy_Item");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].values, (std::vector<std::string>{"rainbow", "3"}));
}

TEST_F(ItemStorePopupTest, ShortOfCoinsThePlayerBuysCoinsInTheCoinStoreAndThenTheBooster) {
    Zorvane::Wallet::Gain("coin", 149);
    Open(BubbleItems::Bomb);
    EXPECT_EQ(store->coinCount->text, "149");
    Click(ItemStorePopupHandler::kName, "content/buy");
    ASSERT_TRUE(WaitOpen("StorePopup")) << "the coin store opens on top";
    EXPECT_TRUE(Scene::IsPopupOpen(ItemStorePopupHandler::kName)) << "the booster store stays beneath";
    EXPECT_EQ(Coins(), 149) << "nothing spent";
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("bomb"), 0);

    // A coin pack bought as a paying player would.
    Zorvane::Profile::AllowTestBits(true);
    Zorvane::Profile::SetUserLv(Zorvane::Profile::UserLv() | Zorvane::Profile::DUMMY_IAP);
    Zorvane::Store::Coffery::Reset();
    Click("StorePopup", "content/list/coin15/buy");
    ASSERT_TRUE(RunUntil([] { return !Scene::IsLocked(); }, 900));
    Zorvane::Profile::SetUserLv(0);
    Zorvane::Profile::AllowTestBits(false);
    Zorvane::Store::Coffery::Reset();
    EXPECT_EQ(Coins(), 1649);
    EXPECT_EQ(store->coinCount->text, "1,649") << "the counter beneath follows the wallet";
    EXPECT_EQ(store->coinCount->fontSize, 4.7f);
    Click("StorePopup", "content/close");
    ASSERT_TRUE(WaitOpen(ItemStorePopupHandler::kName));

    Click(ItemStorePopupHandler::kName, "content/buy");
    ASSERT_TRUE(WaitClosed(ItemStorePopupHandler::kName));
    EXPECT_TRUE(result.GetBool());
    EXPECT_EQ(Coins(), 1499);
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("bomb"), 3);
}

TEST_F(ItemStorePopupTest, TheCounterShrinksItsFontAsTheCoinsGrow) {
    Open(BubbleItems::Rocket);
    struct Case {
        int coins;
        float fontSize;
        const char* text;
    };
    int held = 0;
    for (const Case& c : {Case{999, 5.6f, "999"}, Case{1000, 4.7f, "1,000"}, Case{9999, 4.7f, "9,999"}, Case{10000, 4.0f, "10,000"}}) {
        SCOPED_TRACE(c.coins);
        Zorvane::Wallet::Gain("coin", c.coins - held);
        held = c.coins;
        EXPECT_EQ(store->coinCount->text, c.text);
        EXPECT_EQ(store->coinCount->fontSize, c.fontSize);
    }
}

TEST_F(ItemStorePopupTest, AKindTheStoreDoesNotSellIsRefused) {
    Zorvane::Wallet::Gain("coin", 500);
    log.Clear();
    closed = false;
    Scene::ShowPopup(ItemStorePopupHandler::kName, static_cast<int>(BubbleItems::None), [this](const Value& r) {
        closed = true;
        result = r;
    });
    ASSERT_TRUE(RunUntil([this] { return closed && !Scene::IsPopupClosing(); }, 200)) << "it closes by itself";
    EXPECT_FALSE(result.GetBool(true));
    EXPECT_EQ(Coins(), 500) << "nothing sold for nothing";
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("rainbow"), 0);
    EXPECT_TRUE(log.Contains("ItemStorePopup : no booster of kind 0 is for sale"));
}

TEST_F(ItemStorePopupTest, ABombTapWithoutBombsOpensTheStoreAndABuyArmsOneWithItsCancel) {
    Director::unlockBombItem = 1;
    handler->CheckUnlockItem();
    handler->SetItemActive();
    Zorvane::Wallet::Gain("coin", 150);
    handler->bomb->GetComponent<UIItem>()->SimulateClick();
    ASSERT_TRUE(WaitOpen(ItemStorePopupHandler::kName));
    store = HandlerOf<ItemStorePopupHandler>(ItemStorePopupHandler::kName);
    EXPECT_EQ(store->item, BubbleItems::Bomb);
    Click(ItemStorePopupHandler::kName, "content/buy");
    ASSERT_TRUE(WaitClosed(ItemStorePopupHandler::kName));
    EXPECT_EQ(pc->CurrentItemType(), static_cast<int>(BubbleType::Bomb));
    EXPECT_TRUE(pc->btnCancel->activeSelf()) << "a bought bomb can be put back";
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("bomb"), 3) << "spent only when it is shot";
}

TEST(ItemSlotTest, TheSlotShowsLockPlusCountOrUnlimited) {
    engine::Engine world(std::make_unique<ManualClock>());
    auto* go = new GameObject("slot");
    auto* slot = go->AddComponent<Item>();
    auto part = [&](const char* name) {
        auto* child = new GameObject(name);
        child->transform()->SetParent(go->transform(), false);
        return child;
    };
    slot->item = part("icon")->AddComponent<SpriteRenderer>();
    slot->itemBg = part("bg")->AddComponent<SpriteRenderer>();
    slot->itemPlus = part("plus")->AddComponent<SpriteRenderer>();
    slot->itemUnlimit = part("unlimit")->AddComponent<SpriteRenderer>();
    slot->itemLock = part("lock");
    slot->itemCountBg = part("badge");
    slot->itemCount = part("count")->AddComponent<TextMesh>();
    const auto shown = [](Component* c) { return c->gameObject()->activeSelf(); };
    struct Case {
        bool isUnlock, isUnlimit;
        int count;
        bool lock, icon, plus, unlimit, badge;
    };
    for (const Case& c : {Case{true, false, 0, false, true, true, false, false}, Case{false, false, 5, true, false, false, false, false},
                          Case{true, true, 0, false, true, false, true, false}, Case{true, false, 4, false, true, false, false, true}}) {
        slot->SetItemActive(true, c.isUnlock, c.isUnlimit, c.count);
        EXPECT_EQ(slot->itemLock->activeSelf(), c.lock);
        EXPECT_EQ(shown(slot->item.get()), c.icon);
        EXPECT_EQ(shown(slot->itemPlus.get()), c.plus);
        EXPECT_EQ(shown(slot->itemUnlimit.get()), c.unlimit);
        EXPECT_EQ(slot->itemCountBg->activeSelf(), c.badge);
    }
    EXPECT_EQ(slot->itemCount->text, "4");
}

}  // namespace
