#pragma once
// A tappable thing of the toolkit-built screens: an object with a box collider that
// UIManager's ray cast finds under the pointer. It raises its events and sends its
// bound handlers by name to sendMessageTarget, with the item as the argument.
// (Nesting, the held-back press of nested items and the collider that grows while
// held come with the full toolkit; an item here is a plain, top-level button.)
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class UIItem : public engine::Behaviour {
public:
    using Event = std::vector<std::function<void()>>;

    engine::Ref<engine::GameObject> sendMessageTarget;
    // Names of the bound handlers; an empty name sends nothing.
    std::string sendMessageOnDownMethodName;
    std::string sendMessageOnUpMethodName;
    std::string sendMessageOnClickMethodName;
    std::string sendMessageOnReleaseMethodName;

    Event OnDown, OnUp, OnClick, OnRelease;

    // False when already pressed.
    bool Press();
    // Which item keeps the touch while the pointer is over `over` (null: over nothing).
    // A pressed item that the pointer leaves gives up its press (up without click).
    UIItem* CurrentOverUIItem(UIItem* over);
    // The end of the touch: click only when still pressed, then release.
    void Release();

    bool IsPressed() const { return isPressed; }
    // A bound handler is running; others are dropped meanwhile.
    static bool IsExcuteButton() { return isExcuteButton; }

    void OnDisable() override { isPressed = false; }

    static void Reflect(engine::TypeBuilder<UIItem>& t);

private:
    void DownUIItem();
    void UpUIItem();
    void DoSendMessage(const std::string& methodName);

    bool isPressed = false;
    static inline bool isExcuteButton = false;
};
