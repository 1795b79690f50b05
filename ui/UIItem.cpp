#include "ui/UIItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/Scheduler.h"
#include "framework/Debugger.h"
#include "framework/TaskRunner.h"
#include "ui/UIManager.h"

ENGINE_REGISTER(UIItem, engine::Behaviour, "UIItem")

using Zorvane::Diagnostics::Debugger;

// Holds IsExcuteButton up for as long as it lives: a dispatch routine that is
// stopped or destroyed mid-way still lets the other buttons go again.
class ExecutingButton {
public:
    ExecutingButton() { UIItem::isExcuteButton = true; }
    ~ExecutingButton() { UIItem::isExcuteButton = false; }
    ExecutingButton(const ExecutingButton&) = delete;
    ExecutingButton& operator=(const ExecutingButton&) = delete;
};

namespace {

bool IsRoutineHandler(const std::string& name) { return name.rfind("CoOn", 0) == 0; }

engine::Value ItemValue(UIItem* item) { return engine::Value(static_cast<engine::Object*>(item)); }

}  // namespace

void UIItem::Awake() {
    UpdateDefaultColliderSize();
    colliderDownSize = colliderSize;
    if (IsNested()) FindParentUIItem();
}

void UIItem::Start() {
    // Parents built after this item (a scene file's later siblings) exist by now.
    if (IsNested() && !parentUIItem) FindParentUIItem();
}

void UIItem::OnDisable() {
    EndTracking();
    isPressed = false;
    stationarySec = 0;
}

void UIItem::FindParentUIItem() {
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* item = t->gameObject()->GetComponent<UIItem>()) {
            parentUIItem = item;
            return;
        }
}

bool UIItem::Press(const UITouch& pressTouch, UIItem* sentFromChild) {
    if (isPressed) return false;
    touch = pressTouch;
    if ((registerPressFromChildren || !sentFromChild) && enabled()) {
        if (!IsNested() || TracksFinger()) {
            DownUIItem(true);
        } else {
            isPressed = true;
            stationarySec = 0;
        }
    }
    if (UIItem* parent = parentUIItem.get()) parent->Press(pressTouch, this);
    return true;
}

void UIItem::UpdateTouch(const UITouch& newTouch) {
    if (enabled() && isPressed && IsNested() && !TracksFinger() && stationarySec < DELAYED_PRESS_THRESHOLD) {
        const float movedMm =
            std::sqrt(newTouch.deltaPosition.x * newTouch.deltaPosition.x +
                      newTouch.deltaPosition.y * newTouch.deltaPosition.y) *
            UIManager::PIXEL_TO_MILLIMETER;
        const bool still = newTouch.phase == engine::TouchPhase::Stationary ||
                           (newTouch.phase == engine::TouchPhase::Moved && movedMm < kStillMillimeters);
        if (still) {
            stationarySec += UIManager::UIDeltaTime();
            if (stationarySec + 1e-6f >= DELAYED_PRESS_THRESHOLD) {
                isPressed = false;
                DownUIItem(true);
            }
        } else {
            stationarySec = 0;
        }
    }
    touch = newTouch;
    if (UIItem* parent = parentUIItem.get()) parent->UpdateTouch(newTouch);
}

void UIItem::Release() {
    for (engine::Ref<UIItem> item = this; item; item = item ? item->parentUIItem : nullptr) {
        item->EndTracking();
        if (item && item->isPressed) {
            item->UpUIItem(false, nullptr);
            if (!item) return;
            item->OnClick.Invoke();
            item->OnClickUIItem.Invoke(item.get());
            if (item) item->DoSendMessage(item->sendMessageOnClickMethodName);
        }
        if (!item) return;
        item->OnRelease.Invoke();
        item->OnReleaseUIItem.Invoke(item.get());
        if (item) item->DoSendMessage(item->sendMessageOnReleaseMethodName);
    }
}

UIItem* UIItem::CurrentOverUIItem(UIItem* over) {
    UIItem* result = this;
    if (over == this) {
        if (!isPressed && TracksFinger()) DownUIItem(false);
    } else if (!isPressed) {
        if (UIItem* parent = parentUIItem.get()) result = parent->CurrentOverUIItem(over);
    } else if (!CheckIsUIItemChildOfMe(over)) {
        UIItem* parent = parentUIItem.get();
        UIItem* next = parent ? parent->CurrentOverUIItem(over) : nullptr;
        UpUIItem(false, next);
        result = next;
    }
    // A tracking item holds the touch to its end, wherever the finger goes.
    return TracksFinger() ? this : result;
}

void UIItem::DownUIItem(bool updateCollider) {
    for (engine::Ref<UIItem> item = this; item && !item->isPressed; item = item ? item->parentUIItem : nullptr) {
        item->isPressed = true;
        if (updateCollider) item->BeginTracking();
        item->OnDown.Invoke();
        item->OnDownUIItem.Invoke(item.get());
        if (item) item->DoSendMessage(item->sendMessageOnDownMethodName);
    }
}

void UIItem::UpUIItem(bool updateCollider, UIItem* upRoot) {
    for (engine::Ref<UIItem> item = this; item && item->isPressed && item.get() != upRoot;
         item = item ? item->parentUIItem : nullptr) {
        item->isPressed = false;
        if (updateCollider) item->EndTracking();
        item->OnUp.Invoke();
        item->OnUpUIItem.Invoke(item.get());
        if (item) item->DoSendMessage(item->sendMessageOnUpMethodName);
    }
}

void UIItem::SimulateClick() {
    engine::Ref<UIItem> self(this);
    BeginTracking();
    OnDown.Invoke();
    OnDownUIItem.Invoke(this);
    if (self) DoSendMessage(sendMessageOnDownMethodName);
    if (!self) return;
    EndTracking();
    OnUp.Invoke();
    OnUpUIItem.Invoke(this);
    if (self) DoSendMessage(sendMessageOnUpMethodName);
    if (!self) return;
    OnClick.Invoke();
    OnClickUIItem.Invoke(this);
    if (self) DoSendMessage(sendMessageOnClickMethodName);
    if (!self) return;
    OnRelease.Invoke();
    OnReleaseUIItem.Invoke(this);
    if (self) DoSendMessage(sendMessageOnReleaseMethodName);
}

void UIItem::BeginTracking() {
    if (!TracksFinger()) return;
    auto* box = gameObject()->GetComponent<engine::BoxCollider>();
    if (!box) return;
    // Growth is 0 while the manager could not measure the screen: the button keeps its size.
    const float grow = 2 * UIManager::buttonExpandThreshold;
    box->SetSize(colliderSize + engine::Vector3{grow, grow, 0});
    colliderDownSize = box->size();
    // Nearer the camera, so the grown box wins the ray cast over its neighbours.
    box->SetCenter(colliderCenter + engine::Vector3{0, 0, -0.1f});
}

void UIItem::EndTracking() {
    if (!TracksFinger()) return;
    auto* box = gameObject()->GetComponent<engine::BoxCollider>();
    if (!box) return;
    box->SetCenter(colliderCenter);
    box->SetSize(colliderSize);
    colliderDownSize = colliderSize;
}

void UIItem::SetColliderSize(float rate) {
    auto* box = gameObject()->GetComponent<engine::BoxCollider>();
    if (!box) return;
    box->SetSize({colliderDownSize.x * rate, colliderDownSize.y * rate, box->size().z});
}

void UIItem::UpdateDefaultColliderSize() {
    auto* box = gameObject()->GetComponent<engine::BoxCollider>();
    if (!box) return;
    colliderCenter = box->center();
    colliderSize = box->size();
}

bool UIItem::CheckIsUIItemChildOfMe(const UIItem* item) const {
    for (const UIItem* i = item; i; i = i->parentUIItem.get())
        if (i == this) return true;
    return false;
}

void UIItem::DoSendMessage(const std::string& methodName) {
    if (!sendMessageTarget || methodName.empty() || isExcuteButton) return;
    TaskManager::StartRoutine(CoDispatch(engine::Ref<UIItem>(this), methodName));
}

engine::Routine UIItem::CoDispatch(engine::Ref<UIItem> item, std::string methodName) {
    ExecutingButton executing;
    if (!item) co_return;
    if (!IsRoutineHandler(methodName)) {
        if (engine::GameObject* target = item->sendMessageTarget.get())
            target->SendMessage(methodName, ItemValue(item.get()), true);
        co_return;
    }
    engine::Behaviour* component = item->sendMessageTargetComponent.get();
    const engine::TypeInfo* type = component ? engine::TypeRegistry::Of(*component) : nullptr;
    const engine::MessageInfo* message = type ? type->FindMessage(methodName) : nullptr;
    if (!message) {
        Debugger::LogError("UIItem '" + item->name() + "' : no routine " + methodName +
                           (component ? " on its sendMessageTargetComponent" : " (sendMessageTargetComponent is not set)"));
        co_return;
    }
    // Routines take their argument by reference: it lives here, as long as they run.
    const engine::Value argument = ItemValue(item.get());
    std::optional<engine::Routine> routine = message->invoke(*component, argument);
    if (!routine) co_return;
    engine::Coroutine running = component->StartCoroutine(std::move(*routine), methodName);
    if (running) co_yield running;
}

void UIItem::Reflect(engine::TypeBuilder<UIItem>& t) {
    t.Field("sendMessageTarget", &UIItem::sendMessageTarget)
        .Field("sendMessageTargetComponent", &UIItem::sendMessageTargetComponent)
        .Field("sendMessageOnDownMethodName", &UIItem::sendMessageOnDownMethodName)
        .Field("sendMessageOnUpMethodName", &UIItem::sendMessageOnUpMethodName)
        .Field("sendMessageOnClickMethodName", &UIItem::sendMessageOnClickMethodName)
        .Field("sendMessageOnReleaseMethodName", &UIItem::sendMessageOnReleaseMethodName)
        .Field("isChildOfAnotherUIItem", &UIItem::isChildOfAnotherUIItem)
        .Field("registerPressFromChildren", &UIItem::registerPressFromChildren)
        .Field("isHoverEnabled", &UIItem::isHoverEnabled);
}
