#pragma once
// The toolkit's base of controls that follow a UI item's events without changing
// what the item does: uiItem names the item; without one the control is inert. What
// a control listens to is left again when it is disabled.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "ui/UIItem.h"

class UIBaseItemControl : public engine::Behaviour {
public:
    engine::Ref<UIItem> uiItem;

    void OnDisable() override { StopListening(); }

    static void Reflect(engine::TypeBuilder<UIBaseItemControl>& t) { t.Field("uiItem", &UIBaseItemControl::uiItem); }

protected:
    using ItemEvent = UIItem::Event UIItem::*;

    // Subscribes to one of the item's events until StopListening.
    void Listen(ItemEvent event, std::function<void()> handler);
    void StopListening();

private:
    engine::Ref<UIItem> listened;
    std::vector<std::pair<ItemEvent, int>> tokens;
};
