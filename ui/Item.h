#pragma once
// One booster slot of the play screen: the icon on its plate with a lock, a plus mark that
// invites a purchase, an unlimited mark or a count badge. The play screen decides the
// state; the slot only shows it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class Item : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> item;
    engine::Ref<engine::SpriteRenderer> itemBg;
    engine::Ref<engine::SpriteRenderer> itemPlus;
    engine::Ref<engine::SpriteRenderer> itemUnlimit;
    engine::Ref<engine::TextMesh> itemCount;
    engine::Ref<engine::GameObject> itemLock;
    engine::Ref<engine::GameObject> itemCountBg;

    // The look follows isUnlock, isUnlimit and itemCount; isActive is the caller's own
    // reading of whether a tap can arm the item and changes nothing shown.
    void SetItemActive(bool isActive, bool isUnlock, bool isUnlimit, int itemCount);
    // The look of a charged booster: icon and plate at full colour, no lock, plus or count.
    void SetBooster();

    static void Reflect(engine::TypeBuilder<Item>& t);
};
