/*
 * Chooses at the start of a drag who gets it, this scroll rect or its ancestors, and keeps to that
 * through OnDrag until OnEndDrag, so a drag that changes direction does not change hands.
 */
#include "ui/UScrollRect.h"

#include <cmath>

ENGINE_REGISTER(UScrollRect, engine::ui::ScrollRect, "UScrollRect")

using namespace engine::events;

void UScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The direction is not known yet, so both sides are prepared.
    DoForParents<IInitializePotentialDragHandler>(
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(eventData); });
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void UScrollRect::OnBeginDrag(PointerEventData& eventData) {
    float dx = std::fabs(eventData.delta.x), dy = std::fabs(eventData.delta.y);
    // With horizontal off, a delta of (8, 3) goes to the ancestors and (3, 8) stays here; equal
    // amounts stay too.
    routeToParent = (!horizontal && dx > dy) || (!vertical && dx < dy);
    if (routeToParent)
        DoForParents<IBeginDragHandler>([&](IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
    else
        ScrollRect::OnBeginDrag(eventData);
}

void UScrollRect::OnDrag(PointerEventData& eventData) {
    if (routeToParent)
        DoForParents<IDragHandler>([&](IDragHandler& h) { h.OnDrag(eventData); });
    else
        ScrollRect::OnDrag(eventData);
}

void UScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (routeToParent)
        DoForParents<IEndDragHandler>([&](IEndDragHandler& h) { h.OnEndDrag(eventData); });
    else
        ScrollRect::OnEndDrag(eventData);
    routeToParent = false;
}
