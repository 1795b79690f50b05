#include "ui/UIItem.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER(UIItem, engine::Behaviour, "UIItem")

namespace {

void Raise(const UIItem::Event& event) {
    auto copy = event;
    for (auto& handler : copy)
        if (handler) handler();
}

}  // namespace

bool UIItem::Press() {
    if (isPressed) return false;
    DownUIItem();
    return true;
}

UIItem* UIItem::CurrentOverUIItem(UIItem* over) {
    if (over == this) return this;
    if (isPressed) UpUIItem();
    return nullptr;
}

void UIItem::Release() {
    if (isPressed) {
        UpUIItem();
        Raise(OnClick);
        DoSendMessage(sendMessageOnClickMethodName);
    }
    Raise(OnRelease);
    DoSendMessage(sendMessageOnReleaseMethodName);
}

void UIItem::DownUIItem() {
    isPressed = true;
    Raise(OnDown);
    DoSendMessage(sendMessageOnDownMethodName);
}

void UIItem::UpUIItem() {
    isPressed = false;
    Raise(OnUp);
    DoSendMessage(sendMessageOnUpMethodName);
}

void UIItem::DoSendMessage(const std::string& methodName) {
    if (!sendMessageTarget || methodName.empty() || isExcuteButton) return;
    isExcuteButton = true;
    sendMessageTarget->SendMessage(methodName, engine::Value(static_cast<engine::Object*>(this)), true);
    isExcuteButton = false;
}

void UIItem::Reflect(engine::TypeBuilder<UIItem>& t) {
    t.Field("sendMessageTarget", &UIItem::sendMessageTarget)
        .Field("sendMessageOnDownMethodName", &UIItem::sendMessageOnDownMethodName)
        .Field("sendMessageOnUpMethodName", &UIItem::sendMessageOnUpMethodName)
        .Field("sendMessageOnClickMethodName", &UIItem::sendMessageOnClickMethodName)
        .Field("sendMessageOnReleaseMethodName", &UIItem::sendMessageOnReleaseMethodName);
}
