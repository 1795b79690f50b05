/*
 * Sells one coin pack: finds its catalogue item, fills in the coin count and runs the purchase
 * through StoreService. BuyCoin notes the amount held, locks the screens, and in the answer
 * records the purchase and checks that the amount grew by count. ReportFirstPurchase is static, so
 * other sellers can use it too.
 */
#include "screens/StoreItem.h"

#include "data/DataContainer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "screens/Director.h"
#include "services/CofferyContext.h"
#include "services/Context.h"
#include "services/KELTAHelper.h"
#include "services/ShopItem.h"
#include "services/StoreService.h"
#include "screens/WalletWatch.h"

ENGINE_REGISTER(StoreItem, engine::Behaviour, "StoreItem")

namespace {

int HeldOf(const Zorvane::ShopItem* item) {
    return item && !item->rewards.empty() ? WalletWatch::Held(item->rewards.front().itemId) : 0;
}

}  // namespace

void StoreItem::ReportFirstPurchase(const std::string& what) {
    auto root = Root::Data();
    if (!root || !root->userdata->record().isFirstBuyIAP) return;
    // A levelNumber of 4 is logged as Level_5; without a current level the last level number is
    // used as it is.
    const int level = root->currentLevel ? root->currentLevel->levelNumber + 1 : Director::GetLastLevelNumber();
    KELTAHelper::logEvent("FirstBuyIAP", {"Level_" + std::to_string(level), what});
    root->userdata->record().isFirstBuyIAP = false;
    root->userdata->SaveContext();
}

const Zorvane::ShopItem* StoreItem::ShopItem() const {
    CofferyContext* catalogue = Zorvane::Context::Coffery.get();
    return catalogue ? catalogue->GetShopItemByID(iap) : nullptr;
}

void StoreItem::SetForm() {
    const Zorvane::ShopItem* item = ShopItem();
    // Only a count of 0 is filled in, so one set in the scene stays.
    if (count == 0 && item && !item->rewards.empty()) count = item->rewards.front().count;
}

void StoreItem::BuyCoin(std::function<void(bool)> callback) {
    const Zorvane::ShopItem* item = ShopItem();
    const int before = HeldOf(item);
    // SetForm has to run before this when the scene leaves count at 0, or the check in the answer
    // would expect no new coins.
    const int adds = count;
    Scene::Lock("Loading");
    engine::Ref<StoreItem> self = this;
    // Copied so that the log and the report in the answer don't depend on the object.
    const std::string id = iap;
    StoreService::ProcessBuyItem(item, [self, id, before, adds, callback = std::move(callback)](bool isBought) {
        if (isBought) {
            if (self && !self->key.empty()) {
                engine::PlayerPrefs::SetInt(self->key, 1);
                engine::PlayerPrefs::Save();
            }
            if (self) self->SetForm();
            KELTAHelper::logEvent("Buy_Coin", {id, ""});
            ReportFirstPurchase(id);
            const int now = self ? HeldOf(self->ShopItem()) : before + adds;
            Zorvane::Diagnostics::Debugger::Assert(now == before + adds, id + " purchase error");
        }
        // Runs for either answer and before the unlock, so whatever it starts begins while the
        // screens are still locked.
        if (callback) callback(isBought);
        Scene::Unlock();
    });
}

void StoreItem::Reflect(engine::TypeBuilder<StoreItem>& t) {
    t.Field("icon", &StoreItem::icon)
        .Field("iap", &StoreItem::iap)
        .Field("count", &StoreItem::count)
        .Field("key", &StoreItem::key);
}
