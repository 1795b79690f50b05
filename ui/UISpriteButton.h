#pragma once
// Swaps its sprite between an up and a down image as its item is pressed and let go
// (let go: up, or release when useOnReleaseInsteadOfOnUp).
#include <string>

#include "ui/UIBaseItemControl.h"

namespace engine {
class SpriteRenderer;
}

class UISpriteButton : public UIBaseItemControl {
public:
    std::string buttonDownSprite;
    std::string buttonUpSprite;
    bool isDown = false;
    engine::Ref<engine::SpriteRenderer> sprite;

    bool UseOnReleaseInsteadOfOnUp() const { return useOnReleaseInsteadOfOnUp; }
    void InternalSetUseOnReleaseInsteadOfOnUp(bool value) { useOnReleaseInsteadOfOnUp = value; }

    void ButtonDown();
    void ButtonUp();
    void SetState();

    void OnEnable() override;
    void OnDisable() override { listener.Stop(); }
    void Start() override;

    static void Reflect(engine::TypeBuilder<UISpriteButton>& t);

private:
    bool useOnReleaseInsteadOfOnUp = false;
};
