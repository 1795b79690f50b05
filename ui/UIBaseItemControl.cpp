#include "ui/UIBaseItemControl.h"

ENGINE_REGISTER(UIBaseItemControl, engine::Behaviour, "UIBaseItemControl")

void UIBaseItemControl::Listen(ItemEvent event, std::function<void()> handler) {
    UIItem* item = uiItem.get();
    if (!item) return;
    if (listened.get() != item) StopListening();
    listened = item;
    tokens.emplace_back(event, (item->*event).Add(std::move(handler)));
}

void UIBaseItemControl::StopListening() {
    if (UIItem* item = listened.get())
        for (const auto& [event, token] : tokens) (item->*event).Remove(token);
    tokens.clear();
    listened = nullptr;
}
