#pragma once
// A slide switch of sprites: a back plate whose colour tells the state (grey off,
// green on), a white front plate that shrinks away while the switch is held and grows
// back on release when off, and a knob (a sliced sprite with its own UI item) that
// widens while held and slides from end to end. Dragging the finger sideways more
// than 0.3 world units throws the switch to the side of its centre the finger is on;
// a tap on the knob reaches the switch through the knob item's handler ("Switch").
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/TiledSlicedGeometry.h"
#include "engine/tween/Tween.h"
#include "ui/UIBaseItemControl.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

class IOSSwitch : public UIBaseItemControl {
public:
    static constexpr engine::Vector3 OUTOFSCREEN_POS{-9999, -9999, -9999};
    static constexpr float SCALE_UP_TWEEN_MULTIPLE = 8.0f;
    static constexpr float ANIMATION_SEC = 0.15f;
    enum class SWITCH_STATE { NOTHING = 0, ON = 1, OFF = 2 };

    bool canButtonBeHeldDown = true;
    engine::Ref<engine::SpriteRenderer> bgFront, bgBack;
    engine::Ref<engine::SpriteRenderer> handler;  // the knob: sliced, with its own UIItem and box collider
    engine::Color bgBackOffColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color bgBackOnColor{0.29803923f, 0.84313726f, 0.39215687f, 1};
    bool showOffScaleTween = true;
    bool useOnOverlay = false;
    float handlerMovingTweenSec = 0.2f;
    float handlerOffsetX = 0.1f;
    engine::Ref<engine::Camera> cam;
    float handlerScaleTweenSec = 0.05f;

    bool UseOnReleaseInsteadOfOnUp() const { return useOnReleaseInsteadOfOnUp; }
    void InternalSetUseOnReleaseInsteadOfOnUp(bool value) { useOnReleaseInsteadOfOnUp = value; }

    bool IsOn() const { return isOn; }
    // Ignored while the knob slides or when unchanged.
    void IsOn(bool value);
    // Flips and slides, also while a slide runs.
    void Switch();
    // Shows the state at once: the knob jumps to its end.
    void InitWithOnState(bool enable);
    SWITCH_STATE GetSwitchState();
    void TrackingTouchForSwitch();
    void ButtonDown();
    void ButtonUp();
    void AnimateSwitchHandler(bool on);
    void AnimateBgFrontToDownSize(bool state);
    void FixHandlerColliderBounds();
    engine::Routine ScaleTween();

    bool IsPressed() const { return isPressed; }
    // The slide's tween id, this switch's own.
    std::string TweenId() const;

    void Awake() override { InitData(); }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<IOSSwitch>& t);

private:
    void InitData();
    void ChooseCamera();
    void SizeTo(engine::Vector2 target);
    void RestAt(bool on);
    UIItem* HandlerItem() const;

    bool useOnReleaseInsteadOfOnUp = true;
    bool internalTweenInProgress = false;
    float tweenTimeElapsed = 0;
    engine::Vector2 handlerSmallSize, handlerWideSize, tweenTargetScale, tweenStartingScale;
    engine::Vector3 handlerPos;
    engine::Vector3 startTouchPos = OUTOFSCREEN_POS;
    engine::SpriteAnchor anchorML = engine::SpriteAnchor::MiddleLeft;
    engine::SpriteAnchor anchorMR = engine::SpriteAnchor::MiddleRight;
    engine::TweenHandle tweener;
    bool isOn = false;
    bool isPressed = false;
    float handlerWidePosX = 0, handlerSmallPosX = 0;
    float _handlerScaleTweenSec = 0.05f;
};
