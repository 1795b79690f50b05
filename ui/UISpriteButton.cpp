/*
 * Shows one of two sprites according to isDown, which the listener's press and release handlers
 * set before SetState picks the name.
 */
#include "ui/UISpriteButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER(UISpriteButton, UIBaseItemControl, "UISpriteButton")

void UISpriteButton::Start() {
    sprite = GetComponent<engine::SpriteRenderer>();
    // A press arriving before the renderer is found only records isDown, so the sprite is brought
    // into line here.
    SetState();
}

void UISpriteButton::OnEnable() {
    listener.Listen(uiItem.get(), [this] { ButtonDown(); }, [this] { ButtonUp(); }, useOnReleaseInsteadOfOnUp);
}

void UISpriteButton::ButtonDown() {
    isDown = true;
    SetState();
}

void UISpriteButton::ButtonUp() {
    isDown = false;
    SetState();
}

void UISpriteButton::SetState() {
    const std::string& name = isDown ? buttonDownSprite : buttonUpSprite;
    // An empty name leaves the current sprite showing instead of blanking the button.
    if (sprite && !name.empty()) sprite->SetSprite(name);
}

void UISpriteButton::Reflect(engine::TypeBuilder<UISpriteButton>& t) {
    t.Field("buttonDownSprite", &UISpriteButton::buttonDownSprite)
        .Field("buttonUpSprite", &UISpriteButton::buttonUpSprite)
        .Property("useOnReleaseInsteadOfOnUp", &UISpriteButton::UseOnReleaseInsteadOfOnUp,
                  &UISpriteButton::InternalSetUseOnReleaseInsteadOfOnUp);
}
