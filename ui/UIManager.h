#pragma once
// The one touch path of the toolkit-built screens: every frame the pointer is cast
// as a ray through the enabled cameras from the highest depth down, and the first
// collider hit wins. When that collider carries a UIItem, the item gets the press,
// release and click; when it does not (a raised curtain), the touch is swallowed
// and nothing below it is reached. One live manager, kept across scene-file loads.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

class UIItem;

class UIManager : public engine::Behaviour {
public:
    // Input is processed at all.
    bool inputEnabled = true;

    // The live manager, or none.
    static UIManager* Instance();

    // The first collider under a screen point (pixels from the bottom-left corner):
    // through each camera whose view holds the point, highest depth first, nearest hit first.
    static bool RaycastFirst(engine::Vector2 screenPoint, engine::RaycastHit& hit);
    // The item of that first hit; none when nothing is hit or the hit collider has no item.
    static UIItem* RaycastForUIItem(engine::Vector2 screenPoint);

    UIItem* PressedItem() const { return pressedItem.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UIManager>& t) { t.Field("inputEnabled", &UIManager::inputEnabled); }

private:
    void SinglePointerPass();

    engine::Ref<UIItem> pressedItem;
};
