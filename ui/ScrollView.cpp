/*
 * Turns pointer input into movement of itemRoot and keeps currentIndex and targetIndex in step
 * with it. Update sends a press, drag and release to the three OnMouseButton methods: the first
 * records where the drag began, the second moves the root from there and picks a neighbour, and
 * the third chooses where to rest. SetScrollIndex is the shared way to settle on an item, for
 * Start, a drag past a neighbour and a release. Awake must come before it, since every resting
 * place is measured from initPosition.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "ui/Equality.h"

ENGINE_REGISTER(ScrollView, engine::Behaviour, "ScrollView")

using engine::Vector3;

namespace {

// Lists that run down the screen rest one unit higher on every item but the first
// (and on the first when it lies far down): the offset the list's screens were laid
// out against.
Vector3 RestingLift(Vector3 v, int index) {
    // At index 2 a y of 4 becomes 5; at index 0 it stays 4. An offset with x below 0 is left
    // alone, whatever the index.
    if ((v.y > 10 || index > 0) && v.x >= 0) v.y += 1;
    return v;
}

}  // namespace

void ScrollView::Awake() {
    using Zorvane::Diagnostics::Debugger;
    // These checks only warn and correct nothing. The position sums below mix world and local
    // coordinates and rely on this parenting and unit scale.
    if (itemRoot && itemRoot->transform()->parent() != transform())
        Debugger::LogWarning("Item Root's Parent must be ScrollView!!!");
    if (itemRoot && !(itemRoot->transform()->localScale() == Vector3::one()))
        Debugger::LogWarning("Item Root's local scale must be one!!!");
    for (const auto& item : items)
        if (item && (!itemRoot || item->transform()->parent() != itemRoot->transform()))
            Debugger::LogWarning("Scroll Items Root's Parent must be ItemRoot!!!");
    if (!viewCamera) viewCamera = engine::Camera::main();
    // Taken before anything moves the root: this is where the current item comes to rest.
    if (itemRoot) initPosition = itemRoot->transform()->localPosition();
}

Vector3 ScrollView::ItemLocal(int index) const {
    // The index must be valid, as it is not checked here; an empty slot counts as lying at the
    // origin.
    const auto& item = items[index];
    return item ? item->transform()->localPosition() : Vector3{};
}

void ScrollView::Notify(const std::string& message, const Listener& listener) {
    // The message goes out before the callback and carries this game object, while the callback
    // gets the view itself.
    if (targetObject && !message.empty()) targetObject->SendMessage(message, engine::Value(static_cast<engine::Object*>(gameObject())));
    if (listener) listener(this);
}

void ScrollView::ScrollEnd() { Notify(messageScrollEnd, onScrollEnd); }

void ScrollView::SetScrollIndex(int index, float time) {
    // A glide still running would go on moving the root against the new position.
    if (itemRoot) engine::Tween::CompleteTarget(itemRoot->transform());
    const int count = static_cast<int>(items.size());
    // A negative index means the first item, not an item before the list.
    const int i = std::max(0, std::min(count - 1, index));
    // Listeners are told before the index changes, so GetScrollIndex still gives them the old one.
    if (i != currentIndex) Scroll();
    currentIndex = targetIndex = i;
    // With no items i is 0, which must not be used as an index. An empty list or slot takes the
    // new index but moves nothing and reports no scroll end.
    if (count == 0 || !itemRoot || !items[i]) return;

    engine::Transform* root = itemRoot->transform();
    // Root minus item is the item's local position reversed. With items at x 0, 3 and 6 and the
    // start at 0, index 2 puts the root at -6, which brings that item to the start point.
    Vector3 v = root->position() - items[i]->transform()->position() + initPosition;
    // This comes before the lift, so the lowered y is the one tested there: at index 0 a y of 11
    // drops to 9 and gets no lift.
    if (haveExpendSlot) v += Vector3{0, -2, 0};
    v = RestingLift(v, i);
    if (time <= 0) {
        root->SetLocalPosition(v);
        ScrollEnd();
        return;
    }
    // The glide belongs to the root and may end after this view is gone, so the callback checks
    // the reference first.
    engine::Ref<ScrollView> self(this);
    engine::Tween::LocalMove(root, v, time).SetEase(engine::Ease::InOutCubic).OnComplete([self] {
        if (self) self->ScrollEnd();
    });
}

void ScrollView::Update() {
    if (engine::Time::timeScale() == 0 || engine::Time::deltaTime() == 0) return;
    engine::Camera* cam = viewCamera.get();
    if (!cam || !cam->gameObject()->activeInHierarchy() || !cam->enabled()) return;
    engine::Collider* collider = GetComponent<engine::Collider>();
    if (!collider || !collider->enabled()) return;

    // The flag pairs each release with a press seen here, so a button already held when the view
    // starts handling input does not drag it.
    if (engine::Input::GetMouseButtonDown(0) && !buttonDown) {
        buttonDown = true;
        OnMouseButtonDown();
    }
    // The frame of the release is left out, so the drag ends at the last position held.
    if (engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonUp(0) && buttonDown) OnMouseButtonPress();
    if (engine::Input::GetMouseButtonUp(0) && buttonDown) {
        buttonDown = false;
        OnMouseButtonUp();
    }
}

bool ScrollView::PointerHitsView(Vector3& world) const {
    engine::Camera* cam = viewCamera.get();
    engine::Collider* collider = GetComponent<engine::Collider>();
    if (!cam || !collider) return false;
    const Vector3 pointer = engine::Input::mousePosition();
    engine::RaycastHit hit;
    // The first collider hit must be the view's own, so another one in front of it blocks the
    // drag.
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(pointer), hit) || hit.collider != collider) return false;
    world = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    return true;
}

void ScrollView::OnMouseButtonDown() {
    Vector3 p;
    if (!PointerHitsView(p) || !itemRoot) return;
    // The glide is finished before rootPosition is read, so the drag starts from a settled root.
    engine::Tween::CompleteTarget(itemRoot->transform());
    marginLock = true;
    downPosition = p;
    rootPosition = itemRoot->transform()->localPosition();
    ScrollBegin();
}

void ScrollView::OnMouseButtonPress() {
    Vector3 p;
    if (!PointerHitsView(p) || !itemRoot) return;
    currentPosition = p;
    Vector3 d = (p - downPosition) * scrollSensitivity;
    d.z = 0;
    // Too short a drag has no usable direction, and it is normalised below.
    if (d.SqrMagnitude() < 1e-10f) return;
    if (d.Magnitude() > margin) {
        // Scroll is reported once as the drag leaves the dead zone. With margin 0.5 a drag of 0.3
        // does nothing and 0.6 releases the lock; moving back to 0.3 then still drags.
        if (marginLock) Scroll();
        marginLock = false;
    } else if (marginLock) {
        return;
    }
    const int count = static_cast<int>(items.size());
    if (count == 0) return;
    currentIndex = std::max(0, std::min(count - 1, currentIndex));
    const Vector3 c = ItemLocal(currentIndex);
    const Vector3 dn = d.Normalized();

    if (count > 1) {
        if (currentIndex == 0) {
            targetIndex = 1;
        } else if (currentIndex == count - 1) {
            targetIndex = count - 2;
        } else {
            // For a row running right, a is (-1, 0) and b is (1, 0). A drag to the left gives b +
            // dn = 0 and a + dn = (-2, 0), so the next item is chosen.
            const Vector3 a = (ItemLocal(currentIndex - 1) - c).Normalized();
            const Vector3 b = (ItemLocal(currentIndex + 1) - c).Normalized();
            // A drag the way the next item lies brings the previous one in.
            targetIndex = (b + dn).SqrMagnitude() > (a + dn).SqrMagnitude() ? currentIndex - 1 : currentIndex + 1;
        }
    }

    Vector3 e{defaultDirection.x, defaultDirection.y, 0};
    // Turned against the drag, so without a neighbour f is never positive and the list follows at
    // half distance.
    if (Vector3::Dot(e, d) > 0) e = -e;
    // This is the way the root must travel to bring the target to rest, opposite to the way the
    // target lies.
    if (targetIndex != currentIndex) e = c - ItemLocal(targetIndex);
    float f = Vector3::Dot(e.Normalized(), dn);
    if (std::fabs(f) < 0.5f) return;  // more than 60 degrees off the axis
    if (f < 0) f *= 0.5f;              // away from the target, or past an end
    // The cosine times the drag length keeps just the part along the line. With e pointing left, a
    // drag of 2 to the left moves the root 2, and one to the right moves it 1. Starting from
    // rootPosition each time keeps frames from adding up.
    itemRoot->transform()->SetLocalPosition(rootPosition + e.Normalized() * (f * d.Magnitude()));

    // A drag longer than the gap steps on to the neighbour, and the drag then starts afresh from
    // here. With items 3 apart a drag of 3.2 steps on and the extra 0.2 is dropped. The jump also
    // reports a scroll end if the slot is filled, though the finger is still down.
    if (f > 0 && e.SqrMagnitude() < d.SqrMagnitude()) {
        SetScrollIndex(targetIndex, 0);
        downPosition = p;
        rootPosition = itemRoot->transform()->localPosition();
    }
}

void ScrollView::OnMouseButtonUp() {
    const int count = static_cast<int>(items.size());
    if (count == 0 || !itemRoot) return;
    // The list may have become shorter since these were set.
    currentIndex = std::max(0, std::min(count - 1, currentIndex));
    targetIndex = std::max(0, std::min(count - 1, targetIndex));
    int index = currentIndex;
    const Vector3 o = ItemLocal(currentIndex) - ItemLocal(targetIndex);
    const Vector3 d = (currentPosition - downPosition) * scrollSensitivity;
    // The drag must point at the target and exceed its share of the gap: with items 4 apart and a
    // rate of 0.25, more than 1 unit. With no neighbour o is zero and the index stays.
    if (Vector3::Dot(d, o) > 0 && d.Magnitude() > o.Magnitude() * bounceBackRate) index = targetIndex;
    float time = 0;
    // The sum is the root's distance from the position that centres the item on initPosition: 4
    // units at speed 2 take 1 second. A speed of zero or less leaves the time at 0, which jumps.
    if (bounceBackSpeed > 0)
        time = std::sqrt((itemRoot->transform()->localPosition() - initPosition + ItemLocal(index)).Magnitude()) /
               bounceBackSpeed;
    SetScrollIndex(index, time);
}

void ScrollView::Reflect(engine::TypeBuilder<ScrollView>& t) {
    // A stored currentIndex decides the opening item, because Start passes it to SetScrollIndex,
    // which also sets targetIndex.
    t.Field("viewCamera", &ScrollView::viewCamera)
        .Field("haveExpendSlot", &ScrollView::haveExpendSlot)
        .Field("itemRoot", &ScrollView::itemRoot)
        .Field("items", &ScrollView::items)
        .Field("margin", &ScrollView::margin)
        .Field("scrollSensitivity", &ScrollView::scrollSensitivity)
        .Field("bounceBackSpeed", &ScrollView::bounceBackSpeed)
        .Field("bounceBackRate", &ScrollView::bounceBackRate)
        .Field("defaultDirection", &ScrollView::defaultDirection)
        .Field("targetObject", &ScrollView::targetObject)
        .Field("messageScrollBegin", &ScrollView::messageScrollBegin)
        .Field("messageScroll", &ScrollView::messageScroll)
        .Field("messageScrollEnd", &ScrollView::messageScrollEnd)
        .Field("currentIndex", &ScrollView::currentIndex);
}
