#pragma once
// The engine UI's scroll rect, except that a drag along the axis it does not scroll
// goes to the drag handlers of its ancestors: a vertical list inside a horizontal
// pager (or the other way round) lets both respond.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ScrollRect.h"

class UScrollRect : public engine::ui::ScrollRect {
public:
    // The drag under way belongs to the ancestors.
    bool routeToParent = false;

    // For every ancestor from the parent up to the root, every component of it that
    // handles T, in component order.
    template <typename T>
    void DoForParents(const std::function<void(T&)>& action) {
        for (engine::Transform* t = transform()->parent(); t; t = t->parent())
            for (const auto& c : t->gameObject()->Components())
                if (auto* handler = dynamic_cast<T*>(c.get())) action(*handler);
    }

    void OnInitializePotentialDrag(engine::events::PointerEventData& eventData) override;
    void OnBeginDrag(engine::events::PointerEventData& eventData) override;
    void OnEndDrag(engine::events::PointerEventData& eventData) override;
    void OnDrag(engine::events::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<UScrollRect>&) {}
};
