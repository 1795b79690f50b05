#pragma once
// Squashes a button while it is held: on press its UI item springs to
// `onDownScale`, on release (or up) back to `onUpScale`, with an elastic ease. A
// second press completes the running squash first, so its end shows at once. The
// tween id is the object's name, so buttons of one name complete each other's squash.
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
    // The item and events subscribed to while enabled, left again on disable.
    engine::Ref<UIItem> subscribedItem;
    int downToken = 0;
    int upToken = 0;
    bool upOnRelease = false;
};
