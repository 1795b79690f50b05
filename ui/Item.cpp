/*
 * Turns a booster slot's state into which of its parts are visible. SetItemActive sets the
 * visibility of each part on every call, so no earlier look has to be undone first. SetBooster
 * leaves the icon, plate and unlimited mark as visible as they were. Parts that are not assigned
 * are skipped.
 */
#include "ui/Item.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

ENGINE_REGISTER(Item, engine::Behaviour, "Item")

namespace {

void Show(engine::GameObject* go, bool isOn) {
    if (go) go->SetActive(isOn);
}
void Show(engine::Component* c, bool isOn) {
    if (c) c->gameObject()->SetActive(isOn);
}

}  // namespace

void Item::SetItemActive(bool /*isActive*/, bool isUnlock, bool isUnlimit, int count) {
    Show(itemLock.get(), !isUnlock);
    Show(item.get(), isUnlock);
    Show(itemBg.get(), isUnlock);
    Show(itemUnlimit.get(), isUnlock && isUnlimit);
    // Once unlocked, one of three marks shows: unlimited wins over any count, otherwise a count of
    // 3 shows the badge with "3", and 0 or less shows the plus.
    const bool counted = isUnlock && !isUnlimit && count > 0;
    Show(itemPlus.get(), isUnlock && !isUnlimit && count <= 0);
    Show(itemCountBg.get(), counted);
    if (counted && itemCount) itemCount->text = std::to_string(count);
}

void Item::SetBooster() {
    if (item) item->color = engine::Color::white();
    if (itemBg) itemBg->color = engine::Color::white();
    Show(itemLock.get(), false);
    Show(itemPlus.get(), false);
    Show(itemCountBg.get(), false);
}

void Item::Reflect(engine::TypeBuilder<Item>& t) {
    t.Field("item", &Item::item)
        .Field("itemBg", &Item::itemBg)
        .Field("itemPlus", &Item::itemPlus)
        .Field("itemUnlimit", &Item::itemUnlimit)
        .Field("itemCount", &Item::itemCount)
        .Field("itemLock", &Item::itemLock)
        .Field("itemCountBg", &Item::itemCountBg);
}
