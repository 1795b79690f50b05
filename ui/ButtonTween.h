#pragma once
// Squashes a button while it is held: on press its UI item springs to
// `onDownScale`, on release (or up) back to `onUpScale`, with an elastic ease. A
// second press completes the running squash first, so its end shows at once.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "ui/UIItem.h"

class ButtonTween : public engine::Behaviour {
public:
    engine::Ref<UIItem> uiItem;
    engine::Vector3 onDownScale{0.9f, 0.9f, 0.9f};
    float tweenDuration = 1.3f;
    engine::Vector3 tweenTargetScale{1, 1, 1};

    bool UseOnReleaseInsteadOfOnUp() const { return useOnReleaseInsteadOfOnUp; }
    void InternalSetUseOnReleaseInsteadOfOnUp(bool value) { useOnReleaseInsteadOfOnUp = value; }

    void ButtonDown();
    void ButtonUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<ButtonTween>& t);

private:
    void TweenTo(engine::Vector3 target);

    engine::Vector3 onUpScale{1, 1, 1};
    bool useOnReleaseInsteadOfOnUp = false;
    bool internalTweenInProgress = false;
    // The item's events have no unsubscribe: the handlers are added once and
    // answer only while this control is enabled with these choices.
    engine::Ref<UIItem> subscribedItem;
    bool listening = false;
    bool upOnRelease = false;
};
