#pragma once
// The base of controls bound to one UI item (`uiItem`) whose events they answer, and
// the listener they answer through. The item's events keep their handlers, so a
// listener subscribes once per item and answers only between Listen and Stop (its
// owner's activation and deactivation), taking the up answer from the item's up or
// release event as chosen at Listen.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "ui/UIItem.h"

class UIItemListener {
public:
    using Handler = std::function<void()>;

    // onUp may be empty: the up goes unanswered.
    void Listen(UIItem* item, Handler onDown, Handler onUp, bool upOnRelease);
    void Stop() { state->listening = false; }

private:
    struct State {
        engine::Ref<UIItem> item;
        bool listening = false;
        bool upOnRelease = false;
        Handler down, up;
    };
    // The item's handlers hold it weakly: they fall silent when the owner goes.
    std::shared_ptr<State> state = std::make_shared<State>();
};

class UIBaseItemControl : public engine::Behaviour {
public:
    engine::Ref<UIItem> uiItem;

    static void Reflect(engine::TypeBuilder<UIBaseItemControl>& t) { t.Field("uiItem", &UIBaseItemControl::uiItem); }

protected:
    UIItemListener listener;
};
