/*
 * Turns a scroll position into the thumb's local position, storing the raw and clamped values
 * before the thumb is placed.
 */
#include "ui/UIScrollbar.h"

#include "engine/math/Math.h"

ENGINE_REGISTER(UIScrollbar, engine::Behaviour, "UIScrollbar")

void UIScrollbar::SetScrollPercentWithoutEvent(float value) {
    rawPercent = value;
    percent = engine::Clamp01(value);
    PositionThumb();
}

void UIScrollbar::PositionThumb() {
    engine::Transform* thumb = thumbTransform.get();
    if (!thumb) return;
    // The thumb travels the bar less its own length: bar 1, thumb 0.1 and percent 0.5 give 0.45,
    // negated on the y axis so it moves down.
    const float along = (scrollBarLength - thumbLength) * percent;
    engine::Vector3 p = thumb->localPosition();
    if (scrollAxes == UIScrollAxes::YAxis)
        p.y = -along;
    else
        p.x = along;
    thumb->SetLocalPosition(p);
}

void UIScrollbar::Reflect(engine::TypeBuilder<UIScrollbar>& t) {
    t.Field("scrollBarLength", &UIScrollbar::scrollBarLength)
        .Field("thumbLength", &UIScrollbar::thumbLength)
        .Field("thumbTransform", &UIScrollbar::thumbTransform)
        .Field("scrollAxes", &UIScrollbar::scrollAxes)
        .Field("percent", &UIScrollbar::percent);
}
