/*
 * A press widens the knob, a drag across the centre or a Switch call changes the state, and the
 * release narrows the knob again. While pressed, Update follows the pointer and passes the side it
 * is on to IsOn. Two animations work on the knob independently: a tween slides it, and the
 * ScaleTween coroutine changes its size. InitData has to measure the parts first, since the
 * slide's ends and both knob sizes come from it.
 */
#include "ui/IOSSwitch.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"

ENGINE_REGISTER(IOSSwitch, UIBaseItemControl, "IOSSwitch")

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kDragThreshold = 0.3f;
constexpr float kWideRate = 1.2f;
constexpr float kFrontSec = 0.3f;
}  // namespace

// The instance id keeps switches apart, so completing one's slide leaves the others running.
std::string IOSSwitch::TweenId() const { return "iOSSwitch" + std::to_string(GetInstanceID()); }

// Null when there is no knob or it carries no UI item, so callers check the result.
UIItem* IOSSwitch::HandlerItem() const { return handler ? handler->GetComponent<UIItem>() : nullptr; }

void IOSSwitch::InitData() {
    if (!handler || !bgBack) {
        Zorvane::Diagnostics::Debugger::LogWarning("IOSSwitch : '" + name() + "' needs its knob and back plate");
        return;
    }
    const float a = Scene::GetRenderBound(handler->gameObject()).size().x;
    const float b = Scene::GetRenderBound(bgBack->gameObject()).size().x;
    handlerPos = handler->transform()->localPosition();
    // The slide ends at the wide position, and RestAt then puts the knob at the small one under a
    // side anchor. With a knob 1 wide, a plate 2.5 wide and no offset these are 0.5 and 1.5,
    // negated for off.
    handlerWidePosX = b - 2 * a - 2 * std::fabs(handlerOffsetX);
    handlerSmallPosX = b - a - handlerOffsetX;
    if (bgFront) bgFront->gameObject()->SetActive(showOffScaleTween);
    handlerSmallSize = handler->dimensions();
    handlerWideSize = {handlerSmallSize.x * kWideRate, handlerSmallSize.y};
    tweenTargetScale = tweenStartingScale = handlerSmallSize;
}

// The overlay setting wins over an open popup, and a popup over the scene. With none of them cam
// stays as it was, and GetSwitchState tries again later.
void IOSSwitch::ChooseCamera() {
    if (useOnOverlay) {
        engine::Camera* overlay = Scene::TopOverlayCamera();
        Zorvane::Diagnostics::Debugger::Assert(overlay != nullptr, "You don't have Overlay Camera.");
        cam = overlay;
    } else if (Scene::CurrentPopup()) {
        cam = Scene::PopupCamera();
    } else if (Scene::CurrentScene()) {
        cam = Scene::SceneCamera();
    }
}

void IOSSwitch::Start() {
    if (!cam) ChooseCamera();
}

void IOSSwitch::OnEnable() {
    UIItemListener::Handler up;
    // Without this handler the release is noticed by Update, once the finger is up.
    if (canButtonBeHeldDown) up = [this] { ButtonUp(); };
    listener.Listen(uiItem.get(), [this] { ButtonDown(); }, std::move(up), useOnReleaseInsteadOfOnUp);
    // A flag left set by a ScaleTween that was cut off would keep SizeTo from starting another.
    internalTweenInProgress = false;
    tweenTimeElapsed = 0;
    if (handler) handler->SetDimensions(handlerSmallSize);
}

void IOSSwitch::OnDisable() {
    listener.Stop();
    // A drag cut short by deactivation must not leave the knob's tap switched off.
    if (UIItem* item = HandlerItem()) item->sendMessageTarget = gameObject();
    isPressed = false;
    startTouchPos = OUTOFSCREEN_POS;
}

// A change asked for during a slide is dropped, not queued. A drag asks again each frame, so it
// gets through once the slide has ended.
void IOSSwitch::IsOn(bool value) {
    if ((tweener && tweener.IsActive()) || value == isOn) return;
    isOn = value;
    AnimateSwitchHandler(isOn);
}

// Unlike IsOn this doesn't wait for a slide: the new one replaces it.
void IOSSwitch::Switch() {
    isOn = !isOn;
    AnimateSwitchHandler(isOn);
}

void IOSSwitch::InitWithOnState(bool enable) {
    // Set to the opposite first, or IsOn would see no change and move nothing.
    isOn = !enable;
    IsOn(enable);
    AnimateBgFrontToDownSize(enable);
    // Just the knob's slide carries this id, so it jumps to its end while the plates still take
    // their time.
    engine::Tween::Complete(engine::TweenId(TweenId()));
}

void IOSSwitch::Update() {
    if (!isPressed) return;
    // An item gives up its press when the finger leaves it, and then no release
    // comes: once the finger is up the press is over all the same.
    if (!engine::Input::GetMouseButton(0)) {
        ButtonUp();
        return;
    }
    TrackingTouchForSwitch();
}

void IOSSwitch::TrackingTouchForSwitch() {
    const SWITCH_STATE s = GetSwitchState();
    if (isOn && s == SWITCH_STATE::OFF) IsOn(false);
    else if (!isOn && s == SWITCH_STATE::ON) IsOn(true);
}

IOSSwitch::SWITCH_STATE IOSSwitch::GetSwitchState() {
    if (!cam) ChooseCamera();
    if (!cam) return SWITCH_STATE::NOTHING;
    const Vector3 pointer = engine::Input::mousePosition();
    const Vector3 p = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    // The first look after a press records where the drag began; the off-screen value means none
    // is recorded yet.
    if (startTouchPos == OUTOFSCREEN_POS) startTouchPos = p;
    // Sideways travel of up to 0.3 world units doesn't count as a drag. Beyond that the side of
    // the centre decides, not the direction: with the centre at 0, a drag from 1 to 0.4 still
    // reads ON, and at -0.1 it reads OFF.
    if (std::fabs(p.x - startTouchPos.x) <= kDragThreshold) return SWITCH_STATE::NOTHING;
    const float centre = transform()->position().x;
    if (p.x == centre) return SWITCH_STATE::NOTHING;
    // The release that ends this drag must not also tap the switch.
    if (UIItem* item = HandlerItem()) item->sendMessageTarget = nullptr;
    return p.x > centre ? SWITCH_STATE::ON : SWITCH_STATE::OFF;
}

void IOSSwitch::SizeTo(Vector2 target) {
    if (!handler) return;
    tweenStartingScale = handler->dimensions();
    tweenTargetScale = target;
    // A running ScaleTween reads the two sizes from the fields each frame, so new values are
    // enough and a second coroutine would fight over the knob.
    if (!internalTweenInProgress) {
        internalTweenInProgress = true;
        StartCoroutine(ScaleTween());
    }
}

void IOSSwitch::ButtonDown() {
    isPressed = true;
    _handlerScaleTweenSec = handlerScaleTweenSec;
    if (handler) {
        if (_handlerScaleTweenSec <= 0) {
            handler->SetDimensions(handlerWideSize);
        } else {
            // Back to the rest size, so a press during an unfinished shrink widens from the same
            // start.
            handler->SetDimensions(handlerSmallSize);
            SizeTo(handlerWideSize);
        }
    }
    // The front plate shrinks away on a press in either state; ButtonUp brings it back if the
    // switch is off.
    AnimateBgFrontToDownSize(true);
}

void IOSSwitch::ButtonUp() {
    // Both the item's event and Update's check can end a press; clearing this keeps Update from
    // ending the same one again.
    isPressed = false;
    startTouchPos = OUTOFSCREEN_POS;
    FixHandlerColliderBounds();
    if (UIItem* item = HandlerItem()) item->sendMessageTarget = gameObject();
    _handlerScaleTweenSec = handlerScaleTweenSec * SCALE_UP_TWEEN_MULTIPLE;
    if (_handlerScaleTweenSec <= 0) {
        if (handler) handler->SetDimensions(handlerSmallSize);
        RestAt(isOn);
    } else {
        SizeTo(handlerSmallSize);
    }
    if (!isOn) AnimateBgFrontToDownSize(false);
}

// Changes anchor and position together, as the small position belongs to the side anchor. Height
// and depth stay as InitData found them.
void IOSSwitch::RestAt(bool on) {
    if (!handler) return;
    handler->SetAnchor(on ? anchorMR : anchorML);
    handler->transform()->SetLocalPosition({on ? handlerSmallPosX : -handlerSmallPosX, handlerPos.y, handlerPos.z});
}

void IOSSwitch::AnimateSwitchHandler(bool on) {
    if (handler) {
        // A slide under way gives way, so two never pull the knob at once.
        if (tweener.IsActive()) tweener.Kill();
        engine::Ref<IOSSwitch> self(this);
        const Vector3 to{on ? handlerWidePosX : -handlerWidePosX, handlerPos.y, handlerPos.z};
        tweener = engine::Tween::LocalMove(handler->transform(), to, handlerMovingTweenSec)
                      .SetEase(engine::Ease::InOutQuad)
                      .SetId(engine::TweenId(TweenId()))
                      .OnStart([self] {
                          if (self) self->FixHandlerColliderBounds();
                      })
                      .OnComplete([self, on] {
                          if (!self) return;
                          // The new anchor shifts the drawn knob against its transform, so the
                          // collider is centred again afterwards, not before.
                          self->RestAt(on);
                          self->FixHandlerColliderBounds();
                      });
    }
    if (bgBack) engine::Tween::Color(bgBack.get(), on ? bgBackOnColor : bgBackOffColor, ANIMATION_SEC).SetEase(engine::Ease::InOutQuad);
}

void IOSSwitch::AnimateBgFrontToDownSize(bool state) {
    if (!showOffScaleTween || !bgFront) return;
    const Vector3 to = state ? Vector3{0, 0, 0} : Vector3{1, 1, 1};
    engine::Tween::Scale(bgFront->transform(), to, kFrontSec).SetEase(engine::Ease::OutQuad);
}

void IOSSwitch::FixHandlerColliderBounds() {
    if (!handler) return;
    auto* box = handler->GetComponent<engine::BoxCollider>();
    if (!box) return;
    // The bounds are in world space and the collider's centre is local, hence the conversion.
    box->SetCenter(handler->transform()->InverseTransformPoint(handler->bounds().center));
}

// Resizes the knob over _handlerScaleTweenSec. The knob is checked again after each yield because
// it can be gone by the next frame.
engine::Routine IOSSwitch::ScaleTween() {
    float elapsed = 0;
    while (handler) {
        tweenTimeElapsed = elapsed;
        // A time of zero or less skips this loop, which also avoids dividing by it, and the target
        // size is set at once.
        while (elapsed < _handlerScaleTweenSec && handler) {
            // After 0.05 s of 0.2 s t is 0.25, so a knob growing from 1 to 1.2 is 1.05 wide.
            const float t = elapsed / _handlerScaleTweenSec;
            handler->SetDimensions(tweenStartingScale + (tweenTargetScale - tweenStartingScale) * t);
            co_yield nullptr;
            // Unscaled time, so the knob still resizes while the game's time scale is zero.
            elapsed += engine::Time::unscaledDeltaTime();
            tweenTimeElapsed = elapsed;
        }
        if (!handler) break;
        // The loop stops short of t = 1, so the exact target is set here.
        handler->SetDimensions(tweenTargetScale);
        internalTweenInProgress = false;
        // A knob that can't be held shrinks back by itself, once.
        const bool atRest = tweenTargetScale.x == handlerSmallSize.x && tweenTargetScale.y == handlerSmallSize.y;
        if (canButtonBeHeldDown || atRest) co_return;
        if (_handlerScaleTweenSec <= 0) {
            handler->SetDimensions(handlerSmallSize);
            co_return;
        }
        // Goes round once more toward the rest size; that pass ends with atRest true and returns.
        tweenStartingScale = handler->dimensions();
        tweenTargetScale = handlerSmallSize;
        internalTweenInProgress = true;
        elapsed = 0;
    }
    internalTweenInProgress = false;
}

// Switch is registered as a message as well, so it can be called by name.
void IOSSwitch::Reflect(engine::TypeBuilder<IOSSwitch>& t) {
    t.Field("canButtonBeHeldDown", &IOSSwitch::canButtonBeHeldDown)
        .Property("useOnReleaseInsteadOfOnUp", &IOSSwitch::UseOnReleaseInsteadOfOnUp,
                  &IOSSwitch::InternalSetUseOnReleaseInsteadOfOnUp)
        .Field("bgFront", &IOSSwitch::bgFront)
        .Field("bgBack", &IOSSwitch::bgBack)
        .Field("handler", &IOSSwitch::handler)
        .Field("bgBackOffColor", &IOSSwitch::bgBackOffColor)
        .Field("bgBackOnColor", &IOSSwitch::bgBackOnColor)
        .Field("showOffScaleTween", &IOSSwitch::showOffScaleTween)
        .Field("useOnOverlay", &IOSSwitch::useOnOverlay)
        .Field("handlerMovingTweenSec", &IOSSwitch::handlerMovingTweenSec)
        .Field("handlerOffsetX", &IOSSwitch::handlerOffsetX)
        .Field("cam", &IOSSwitch::cam)
        .Field("handlerScaleTweenSec", &IOSSwitch::handlerScaleTweenSec)
        .Message("Switch", &IOSSwitch::Switch);
}
