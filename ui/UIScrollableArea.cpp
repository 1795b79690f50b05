/*
 * Scrolls a content container along one axis by drag, glide, wheel or a value set from code. A
 * press on the background item hooks InputUpdate into the manager's input event; while the finger
 * is down, TrackSwipe turns its position into a wanted offset and a speed, and MoveContent applies
 * them. After the release MoveContent alone runs the glide or spring until it is slow enough, then
 * unhooks. The shared state is percent, which leaves 0 to 1 while the content is stretched, and
 * the container's position. SetValue is the path for everything outside a swipe, and a changed
 * value ends a swipe in progress.
 */
#include "ui/UIScrollableArea.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"
#include "ui/UIScrollbarExt.h"

ENGINE_REGISTER(UIScrollableArea, engine::Behaviour, "UIScrollableArea")

using Zorvane::Diagnostics::Debugger;

namespace {

// Approaches limit as v grows, so the band never stretches past it.
float RubberBand(float v, float limit) { return limit * (1 - 1 / (v / limit + 1)); }

}  // namespace

// The wheel is hooked according to the flag at this moment; switching allowScrollWheel on later
// takes effect at the next activation.
void UIScrollableArea::OnEnable() {
    Subscribe();
    if (allowScrollWheel) wheelToken = UIManager::OnScrollWheelChange.Add([this](float amount) { OnScrollWheel(amount); });
}

// The manager's events are static and the handlers capture this, so they have to be removed here,
// or they would go on calling an inactive or destroyed area.
void UIScrollableArea::OnDisable() {
    Unsubscribe();
    if (wheelToken) UIManager::OnScrollWheelChange.Remove(wheelToken);
    wheelToken = 0;
    if (isBackgroundButtonDown || isSwipeScrollingInProgress) {
        EndTracking();
        swipeCurrVelocity = 0;
    }
}

// The item is remembered so that Unsubscribe returns the tokens to the one that issued them, even
// if backgroundUIItem has been changed since.
void UIScrollableArea::Subscribe() {
    UIItem* item = backgroundUIItem.get();
    if (!item) return;
    subscribedItem = item;
    downToken = item->OnDown.Add([this] { OnBackgroundDown(); });
    releaseToken = item->OnRelease.Add([this] { OnBackgroundRelease(); });
}

void UIScrollableArea::Unsubscribe() {
    if (UIItem* item = subscribedItem.get()) {
        item->OnDown.Remove(downToken);
        item->OnRelease.Remove(releaseToken);
    }
    subscribedItem = nullptr;
    downToken = releaseToken = 0;
}

void UIScrollableArea::Start() {
    // References of a scene file are in place only now, after the first activation.
    if (!subscribedItem && isActiveAndEnabled()) Subscribe();
    if (autoContentAndVisibleLength) CalculateContentAndVisibleLength(0, 0);
    // A bar already assigned or found among the children is used before a new one is made.
    if (createAutoScrollBar) {
        if (!scrollBar) scrollBar = gameObject()->GetComponentInChildren<UIScrollbarExt>(true);
        if (!scrollBar) {
            auto* bar = new engine::GameObject("AutoScrollBar");
            bar->transform()->SetParent(transform(), false);
            bar->transform()->SetLocalPosition({0, 0, 0});
            bar->transform()->SetLocalEulerAngles({0, 0, 0});
            scrollBar = bar->AddComponent<UIScrollbarExt>();
            scrollBar->scrollAxes = scrollAxes;
            scrollBar->SetBarData(visibleAreaLength, contentLength);
            scrollBar->CreateThumb();
        }
    }
    UpdateScrollBarVisibility();
    // The bar takes over the current position silently, so start-up raises no scroll event.
    if (scrollBar) scrollBar->SetScrollPercentWithoutEvent(percent);
}

void UIScrollableArea::UpdateScrollBarVisibility() {
    if (UIScrollbarExt* bar = scrollBar.get()) bar->gameObject()->SetActive(contentLength > visibleAreaLength);
}

// The offset says how far the view has scrolled and grows from 0 to the range on both axes.
// Scrolling right moves the content left, so x changes sign: a container at x = -3 has an offset
// of 3. Scrolling down moves it up, so y stays. SetContentContainerOffset reverses this.
engine::Vector3 UIScrollableArea::ContentContainerOffset() const {
    if (!contentContainer) return {};
    engine::Vector3 p = contentContainer->transform()->localPosition();
    p.x = -p.x;
    return p;
}

void UIScrollableArea::SetContentContainerOffset(engine::Vector3 offset) {
    if (!contentContainer) return;
    offset.x = -offset.x;
    contentContainer->transform()->SetLocalPosition(offset);
}

engine::Vector3 UIScrollableArea::WithAlongAxis(engine::Vector3 offset, float value) const {
    (scrollAxes == UIScrollAxes::YAxis ? offset.y : offset.x) = value;
    return offset;
}

// Moves bar and content without raising OnScroll or ending a swipe. The lower limit of 0 covers
// content shorter than the view: lengths of 4 and 6 would otherwise give a negative offset.
void UIScrollableArea::SetScrollPercentWithoutEvent(float value) {
    percent = engine::Clamp01(value);
    if (scrollBar) scrollBar->SetScrollPercentWithoutEvent(percent);
    SetContentContainerOffset(WithAlongAxis(ContentContainerOffset(), std::max(0.0f, Range() * Value())));
}

void UIScrollableArea::SetValue(float value) {
    value = engine::Clamp01(value);
    const bool changed = value != percent;
    percent = value;
    // The content moves before anyone hears of it, so listeners read where it is.
    if (scrollBar) scrollBar->SetScrollPercentWithoutEvent(percent);
    SetContentContainerOffset(WithAlongAxis(ContentContainerOffset(), std::max(0.0f, Range() * Value())));
    // The content has been placed again even for an equal value, which matters after a length
    // change, when the same value means another offset. Listeners are told just of real changes.
    if (!changed) return;
    OnScroll.Invoke(this);
    // MoveContent writes percent itself instead of calling SetValue, so a swipe does not end
    // itself here; a value set from elsewhere takes over from the finger or the glide.
    if (isBackgroundButtonDown || isSwipeScrollingInProgress) EndTracking();
    Changed();
}

void UIScrollableArea::Changed() {
    if (!scrollMessageName.empty())
        if (engine::GameObject* target = scrollMessageTarget.get()) target->SendMessage(scrollMessageName);
}

void UIScrollableArea::SetContentLength(float value) {
    ContentLengthVisibleAreaLengthChange(contentLength, value, visibleAreaLength, visibleAreaLength);
}

void UIScrollableArea::SetVisibleAreaLength(float value) {
    ContentLengthVisibleAreaLengthChange(contentLength, contentLength, visibleAreaLength, value);
}

// Keeps the content where it is when a length changes, by converting the old offset to the new
// range. With content 30, view 10 and value 0.5 the offset is 10; content 50 makes the range 40
// and the value 0.25, again 10. A range of zero gives 0, and a value past either end is clamped by
// SetValue.
void UIScrollableArea::ContentLengthVisibleAreaLengthChange(float prevContent, float newContent, float prevVisible,
                                                            float newVisible) {
    const float newRange = newContent - newVisible;
    const float value = newRange == 0 ? 0 : (prevContent - prevVisible) * Value() / newRange;
    contentLength = newContent;
    visibleAreaLength = newVisible;
    UpdateScrollBarVisibility();
    // A bar the area made for itself follows the lengths it measures.
    if (createAutoScrollBar && scrollBar) {
        scrollBar->SetBarData(visibleAreaLength, contentLength);
        scrollBar->UpdateScrollBarAppearance();
    }
    SetValue(value);
}

// The box starts as a point at the container's own position, so space between that and the first
// renderer counts as content. One percent is added on top: a size of 20 measures 20.2.
float UIScrollableArea::MeasureContentLength() const {
    if (!contentContainer) return 0;
    engine::Bounds box(contentContainer->transform()->position(), {0, 0, 0});
    for (auto* r : contentContainer->GetComponentsInChildren<engine::Renderer>(false)) box.Encapsulate(r->bounds());
    const engine::Vector3 size = box.size();
    return (scrollAxes == UIScrollAxes::YAxis ? size.y : size.x) * 1.01f;
}

// The visible length runs from the area's origin to the right or lower edge of the camera view: an
// origin at x = -4 and an edge at 5 make 9. Without a camera both lengths stay as they were.
void UIScrollableArea::CalculateContentAndVisibleLength(float contentOffset, float visibleOffset) {
    const float content = MeasureContentLength();
    engine::Camera* cam = Scene::FindCameraForObject(gameObject());
    if (!cam) {
        Debugger::LogError("UIScrollableArea : the scene camera of '" + name() + "' was not found");
        return;
    }
    const engine::Vector3 corner = cam->ViewportToWorldPoint({1, 0, cam->nearClipPlane});
    const engine::Vector3 origin = transform()->position();
    const float visible = scrollAxes == UIScrollAxes::YAxis ? origin.y - corner.y : corner.x - origin.x;
    ContentLengthVisibleAreaLengthChange(contentLength, content + contentOffset, visibleAreaLength,
                                         visible + visibleOffset);
}

// The touch is projected to the background item's depth and expressed in the area's own space,
// which does not move with the content, so differences between two results are pure finger
// movement. Without an item or a camera the result is the zero vector.
engine::Vector3 UIScrollableArea::FingerLocalPosition() const {
    const UIItem* item = backgroundUIItem.get();
    engine::Camera* cam = Scene::FindCameraForObject(gameObject());
    if (!cam) cam = engine::Camera::main();
    if (!item || !cam) return {};
    const engine::Vector2 screen = item->Touch().position;
    const float distance = item->transform()->position().z - cam->transform()->position().z;
    const engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, distance});
    return transform()->InverseTransformPoint(world);
}

// The token test keeps InputUpdate from being hooked twice. Registering lets other areas see
// through IsalreadyScrolling that this one may be dragged.
void UIScrollableArea::BeginTracking() {
    if (!inputToken) inputToken = UIManager::OnInputUpdate.Add([this] { InputUpdate(); });
    UIManager::RegisterScrollableArea(this);
}

void UIScrollableArea::EndTracking() {
    if (inputToken) UIManager::OnInputUpdate.Remove(inputToken);
    inputToken = 0;
    UIManager::UnRegisterScrollableArea(this);
    isBackgroundButtonDown = false;
    isSwipeScrollingInProgress = false;
    isMovingScroll = false;
}

// Content that fits the view does not react. A press during a glide keeps the existing hook, stops
// the content by zeroing the speed, and must pass the begin threshold again before it drags.
void UIScrollableArea::OnBackgroundDown() {
    if (!allowSwipeScrolling || contentLength <= visibleAreaLength) return;
    if (!isBackgroundButtonDown && !isSwipeScrollingInProgress) BeginTracking();
    const engine::Vector3 finger = FingerLocalPosition();
    swipeScrollingPressDownStartLocalPos = finger;
    swipePrevScrollingContentPressLocalPos = finger;
    swipeScrollingContentStartLocalPos = ContentContainerOffset();
    swipeScrollingContentDestLocalPos = swipeScrollingContentStartLocalPos;
    isSwipeScrollingInProgress = false;
    isBackgroundButtonDown = true;
    swipeCurrVelocity = 0;
    stillSeconds = 0;
}

// After a real swipe just the button flag falls, and the hook stays so MoveContent can run the
// glide. A press that never became a swipe unhooks at once, unless it caught the content stretched
// past an end.
void UIScrollableArea::OnBackgroundRelease() {
    if (!allowSwipeScrolling || !isBackgroundButtonDown) return;
    if (!isSwipeScrollingInProgress) {
        if (percent < 0 || percent > 1) {
            isSwipeScrollingInProgress = true;  // springs back into range
        } else {
            if (inputToken) UIManager::OnInputUpdate.Remove(inputToken);
            inputToken = 0;
            UIManager::UnRegisterScrollableArea(this);
            // A glide caught by this press ended here, and its bar goes with it.
            if (createAutoScrollBar && scrollBar) scrollBar->AnimateHide();
        }
    }
    isBackgroundButtonDown = false;
    isMovingScroll = false;
}

// Tracking comes first, so the finger's movement reaches the content in the same frame.
void UIScrollableArea::InputUpdate() {
    if (isBackgroundButtonDown) TrackSwipe();
    if (isSwipeScrollingInProgress) MoveContent();
}

void UIScrollableArea::TrackSwipe() {
    const engine::Vector3 p = FingerLocalPosition();
    // When another finger takes over, the start point is shifted by the jump, so the drag distance
    // carries on. With start 2, last point 5 and new point 9, the start becomes 6 and the distance
    // stays 3.
    if (const UIItem* item = backgroundUIItem.get(); item && item->Touch().fingerId != swipeFingerId) {
        swipeScrollingPressDownStartLocalPos += p - swipePrevScrollingContentPressLocalPos;
        swipeFingerId = item->Touch().fingerId;
    }
    const engine::Vector3 d = p - swipeScrollingPressDownStartLocalPos;
    const engine::Vector3 frameStep = p - swipePrevScrollingContentPressLocalPos;
    const bool yAxis = scrollAxes == UIScrollAxes::YAxis;
    // Positive means towards a larger offset: finger up on the y axis, finger left on the x axis.
    const float move = yAxis ? d.y : -d.x;
    const float step = yAxis ? frameStep.y : -frameStep.x;
    const float dt = UIManager::UIDeltaTime();
    // A frame of no time gives no speed to measure. A frame without movement keeps the
    // last speed (touches come less often than frames), unless the finger rests.
    if (move != 0 && dt > 0) {
        const float speed = step / dt;
        if (speed != 0) {
            // The limit scales with the visible length, so a large and a small area glide alike
            // relative to their size.
            const float limit = SWIPE_VEL_LIMIT * visibleAreaLength;
            swipeCurrVelocity = std::clamp(speed, -limit, limit);
            stillSeconds = 0;
        } else if ((stillSeconds += dt) >= kStillSeconds) {
            swipeCurrVelocity = 0;
        }
    }
    // Of several areas under one finger, the first to pass the threshold keeps the drag. From here
    // on the touch belongs to scrolling, so buttons inside the background item give up their
    // press.
    if (!isSwipeScrollingInProgress && !UIManager::IsalreadyScrolling(this) &&
        std::fabs(move) > UIManager::scrollBeginThreshold) {
        isSwipeScrollingInProgress = true;
        isMovingScroll = true;
        if (createAutoScrollBar && scrollBar) scrollBar->AnimateShow();
        if (UIManager* manager = UIManager::Instance()) manager->OverrideClearAllChildrenPresses(backgroundUIItem.get());
    }
    if (isSwipeScrollingInProgress) {
        const engine::Vector3 current = ContentContainerOffset();
        // The target is the offset at the press plus the whole drag, not a sum of frame steps: an
        // offset of 3 and a finger 2 to the left give 5. The other axis keeps its current value.
        engine::Vector3 dest = swipeScrollingContentStartLocalPos + engine::Vector3{-d.x, d.y, d.z};
        dest = yAxis ? engine::Vector3{current.x, dest.y, current.z} : engine::Vector3{dest.x, current.y, current.z};
        swipeScrollingContentDestLocalPos = dest;
        swipePrevScrollingContentPressLocalPos = p;
    }
}

// While held, TrackSwipe has just set the wanted offset from the finger, so the stretch below is
// applied afresh each frame and does not build up. After the release the offset left by the
// previous frame is carried on.
void UIScrollableArea::MoveContent() {
    const float range = Range();
    const float dt = UIManager::UIDeltaTime();
    float x = AlongAxis(swipeScrollingContentDestLocalPos);
    bool ended = false;
    if (isBackgroundButtonDown) {
        if (limitScrollRange || visibleAreaLength <= 0) {
            x = std::clamp(x, 0.0f, std::max(range, 0.0f));
        } else if (x < 0) {
            // The overshoot is eased a little before the band limits it: with a view of 10, an x
            // of -2 becomes -2 + 0.2 * 0.5 = -1.9. The band keeps the result short of
            // kRubberBandLimit view lengths.
            const float y = x + (-x / visibleAreaLength) * 0.5f;
            x = y < 0 ? -RubberBand(-y, kRubberBandLimit * visibleAreaLength) : 0;
        } else if (x > range) {
            const float y = std::max(range, x - ((x - range) / visibleAreaLength) * 0.5f);
            x = range + RubberBand(y - range, kRubberBandLimit * visibleAreaLength);
        }
    } else {
        // Inside the range the speed fades and carries the content on; past an end SmoothDamp
        // pulls it back to that end, using the same speed so the turn is smooth.
        swipeCurrVelocity += (0 - swipeCurrVelocity) * SCROLLDAMPING * dt;
        if (x >= 0 && x <= range)
            x += swipeCurrVelocity * dt;
        else
            x = engine::SmoothDamp(x, x < 0 ? 0 : range, swipeCurrVelocity, BOUNCEBACKTIME, dt);
        // With limited scrolling the glide stops dead at the end, and the zero speed lets the
        // check below finish it.
        if (limitScrollRange && (x < 0 || x > range)) {
            x = std::clamp(x, 0.0f, std::max(range, 0.0f));
            swipeCurrVelocity = 0;
        }
        if (std::fabs(swipeCurrVelocity) < kGlideStopSpeed) {
            // The spring has all but arrived: the content rests on the end itself.
            x = std::clamp(x, 0.0f, std::max(range, 0.0f));
            ended = true;
        }
    }
    swipeScrollingContentDestLocalPos = WithAlongAxis(swipeScrollingContentDestLocalPos, x);
    // Not clamped, so a stretch shows as a value below 0 or above 1; OnBackgroundRelease relies on
    // that to spring back.
    const float newPercent = range > 0 ? x / range : 0;
    // Tracking ends before the last OnScroll, so a listener that sets a new value then finds no
    // swipe to cancel.
    if (ended) {
        EndTracking();
        swipeCurrVelocity = 0;
        if (createAutoScrollBar && scrollBar) scrollBar->AnimateHide();
    }
    if (newPercent != percent) {
        percent = newPercent;
        SetContentContainerOffset(swipeScrollingContentDestLocalPos);
        OnScroll.Invoke(this);
        Changed();
    }
    if (scrollBar) scrollBar->SetScrollPercentWithoutEvent(range > 0 ? AlongAxis(ContentContainerOffset()) / range : 0);
}

// Uses the same ray order as touches, so an item lying over the area from elsewhere keeps the
// wheel from scrolling it.
bool UIScrollableArea::IsPointerOver() const {
    UIItem* background = backgroundUIItem.get();
    if (!background) return false;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    UIItem* hit = UIManager::RaycastForUIItem({pointer.x, pointer.y});
    return hit && background->CheckIsUIItemChildOfMe(hit);
}

void UIScrollableArea::OnScrollWheel(float amount) {
    if (!allowScrollWheel || amount == 0 || contentLength <= visibleAreaLength || isBackgroundButtonDown) return;
    if (!IsPointerOver()) return;
    // A turn away from the player moves the view up the screen, however the area is turned.
    const engine::Vector3 localAxis = scrollAxes == UIScrollAxes::YAxis ? engine::Vector3{0, 1, 0} : engine::Vector3{-1, 0, 0};
    const engine::Vector3 worldAxis = transform()->TransformDirection(localAxis);
    // In an area turned by 180 degrees the local axis points the other way in the world, so the
    // sign flips and the wheel keeps its direction on screen.
    const float facing = (scrollAxes == UIScrollAxes::YAxis ? worldAxis.y : worldAxis.x) >= 0 ? 1.0f : -1.0f;
    // A positive amount lowers the offset, towards the start of the content. The length test above
    // keeps the range positive for the division, and SetValue clamps at the ends.
    const float offset = AlongAxis(ContentContainerOffset()) - facing * amount * kWheelStep * visibleAreaLength;
    SetValue(offset / Range());
}

// The two lengths are bound as plain fields, so loading them does not rescale the value. Value
// goes through SetValue, which clamps it and places the content.
void UIScrollableArea::Reflect(engine::TypeBuilder<UIScrollableArea>& t) {
    t.Field("contentLength", &UIScrollableArea::contentLength)
        .Field("visibleAreaLength", &UIScrollableArea::visibleAreaLength)
        .Field("contentContainer", &UIScrollableArea::contentContainer)
        .Field("scrollBar", &UIScrollableArea::scrollBar)
        .Field("backgroundUIItem", &UIScrollableArea::backgroundUIItem)
        .Field("scrollAxes", &UIScrollableArea::scrollAxes)
        .Field("allowSwipeScrolling", &UIScrollableArea::allowSwipeScrolling)
        .Field("allowScrollWheel", &UIScrollableArea::allowScrollWheel)
        .Field("createAutoScrollBar", &UIScrollableArea::createAutoScrollBar)
        .Field("autoContentAndVisibleLength", &UIScrollableArea::autoContentAndVisibleLength)
        .Field("limitScrollRange", &UIScrollableArea::limitScrollRange)
        .Field("scrollMessageTarget", &UIScrollableArea::scrollMessageTarget)
        .Field("scrollMessageName", &UIScrollableArea::scrollMessageName)
        .Property("Value", &UIScrollableArea::Value, &UIScrollableArea::SetValue);
}
