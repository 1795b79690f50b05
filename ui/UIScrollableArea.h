#pragma once
// Scrolls a content object along one axis under a background UI item: the finger
// drags the content, it glides on with decaying speed after release, and past either
// end it stretches on a rubber band (at most 0.4 visible lengths) and springs back.
// The pointer wheel scrolls it too while the pointer is over it.
//
// Offset 0 shows the content's start, offset contentLength - visibleAreaLength its
// end; the content object's local position is the offset (x negated), so content
// runs downward (or rightward) from the area's origin. Only one area scrolls at a
// time: a swipe does not start while another registered area is being dragged, and
// once it starts the buttons inside lose their press.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "ui/UIScrollbar.h"

class UIItem;
class UIScrollbarExt;

class UIScrollableArea : public engine::Behaviour {
public:
    static constexpr float BOUNCEBACKTIME = 0.2f;
    static constexpr float SCROLLDAMPING = 2.0f;
    static constexpr float SWIPE_VEL_LIMIT = 7.0f;
    // The rubber band never shows more than this share of the window past an end.
    static constexpr float kRubberBandLimit = 0.4f;
    static constexpr float kGlideStopSpeed = 0.005f;
    // A finger held still this long has no speed left to fling with.
    static constexpr float kStillSeconds = 0.1f;
    // One notch of the wheel, as a share of the window.
    static constexpr float kWheelStep = 0.15f;

    float contentLength = 1;
    float visibleAreaLength = 1;
    engine::Ref<engine::GameObject> contentContainer;
    engine::Ref<UIScrollbarExt> scrollBar;
    engine::Ref<UIItem> backgroundUIItem;
    UIScrollAxes scrollAxes = UIScrollAxes::YAxis;
    bool allowSwipeScrolling = true;
    bool allowScrollWheel = true;
    bool createAutoScrollBar = false;
    bool autoContentAndVisibleLength = false;
    bool limitScrollRange = false;
    // The object and message by name told of every change of the scroll position.
    engine::Ref<engine::GameObject> scrollMessageTarget;
    std::string scrollMessageName;

    // Every change of the scroll position.
    engine::Event<UIScrollableArea*> OnScroll;

    // The scroll position 0..1; setting it ends a press or swipe in progress.
    float Value() const { return engine::Clamp01(percent); }
    void SetValue(float value);
    float Percent() const { return percent; }
    float ContentLength() const { return contentLength; }
    void SetContentLength(float value);
    float VisibleAreaLength() const { return visibleAreaLength; }
    void SetVisibleAreaLength(float value);
    engine::Vector3 ContentContainerOffset() const;
    void SetContentContainerOffset(engine::Vector3 offset);
    bool IsMovingScroll() const { return isMovingScroll; }
    bool IsSwipeScrollingInProgress() const { return isSwipeScrollingInProgress; }
    bool IsBackgroundButtonDown() const { return isBackgroundButtonDown; }
    float SwipeCurrVelocity() const { return swipeCurrVelocity; }

    // Clamps, moves the scrollbar and the content; raises nothing.
    void SetScrollPercentWithoutEvent(float value);
    // Takes new lengths while the content keeps its absolute offset.
    void ContentLengthVisibleAreaLengthChange(float prevContent, float newContent, float prevVisible, float newVisible);
    // The content's extent along the axis, from its renderers, with a margin of 1 %.
    float MeasureContentLength() const;
    // Measures both lengths: the window runs from the area's origin to the screen's edge.
    void CalculateContentAndVisibleLength(float contentOffset, float visibleOffset);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UIScrollableArea>& t);

private:
    void OnBackgroundDown();
    void OnBackgroundRelease();
    void OnScrollWheel(float amount);
    void InputUpdate();
    void TrackSwipe();
    void MoveContent();
    void BeginTracking();
    void EndTracking();
    void Changed();
    void UpdateScrollBarVisibility();
    bool IsPointerOver() const;
    float Range() const { return contentLength - visibleAreaLength; }
    float AlongAxis(engine::Vector3 offset) const { return scrollAxes == UIScrollAxes::YAxis ? offset.y : offset.x; }
    engine::Vector3 WithAlongAxis(engine::Vector3 offset, float value) const;
    engine::Vector3 FingerLocalPosition() const;
    void Subscribe();
    void Unsubscribe();

protected:
    float percent = 0;
    bool isBackgroundButtonDown = false;
    bool isSwipeScrollingInProgress = false;
    bool isMovingScroll = false;
    engine::Vector3 swipeScrollingPressDownStartLocalPos;
    engine::Vector3 swipeScrollingContentStartLocalPos;
    engine::Vector3 swipeScrollingContentDestLocalPos;
    engine::Vector3 swipePrevScrollingContentPressLocalPos;
    float swipeCurrVelocity = 0;
    int swipeFingerId = 0;
    float stillSeconds = 0;

private:
    engine::Ref<UIItem> subscribedItem;
    int downToken = 0, releaseToken = 0, wheelToken = 0, inputToken = 0;
};
