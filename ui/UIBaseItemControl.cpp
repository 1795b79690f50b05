#include "ui/UIBaseItemControl.h"

ENGINE_REGISTER(UIBaseItemControl, engine::Behaviour, "UIBaseItemControl")

void UIItemListener::Listen(UIItem* item, Handler onDown, Handler onUp, bool upOnRelease) {
    if (!item) return;
    if (state->item.get() != item) {
        state->item = item;
        std::weak_ptr<State> weak = state;
        auto answering = [weak, item]() -> std::shared_ptr<State> {
            auto s = weak.lock();
            return s && s->listening && s->item.get() == item ? s : nullptr;
        };
        item->OnDown.Add([answering] {
            if (auto s = answering(); s && s->down) s->down();
        });
        item->OnUp.Add([answering] {
            if (auto s = answering(); s && s->up && !s->upOnRelease) s->up();
        });
        item->OnRelease.Add([answering] {
            if (auto s = answering(); s && s->up && s->upOnRelease) s->up();
        });
    }
    state->listening = true;
    state->upOnRelease = upOnRelease;
    state->down = std::move(onDown);
    state->up = std::move(onUp);
}
