#include "ui/UIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/Debugger.h"
#include "framework/ZVTool.h"
#include "services/KELTAHelper.h"
#include "ui/UIItem.h"
#include "ui/UIScrollableArea.h"

ENGINE_REGISTER(UIManager, engine::Behaviour, "UIManager")

using Zorvane::Diagnostics::Debugger;

namespace {

engine::Ref<UIManager> instance;
std::vector<engine::Ref<UIScrollableArea>> scrollableAreas;

UITouch FromTouch(const engine::Touch& t) {
    return UITouch{t.phase, t.fingerId, t.position, t.deltaPosition, t.deltaTime};
}

engine::Value SecondsSinceStart() { return engine::Value(static_cast<double>(engine::Time::realtimeSinceStartup())); }

}  // namespace

UIManager* UIManager::Instance() { return instance.get(); }

void UIManager::Awake() {
    if (instance && instance.get() != this) {
        Zorvane::Diagnostics::Debugger::LogWarning("UIManager : a second manager on '" + name() + "' discards itself");
        engine::Destroy(this);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    measured = MeasureScreen();
    if (!measured)
        Debugger::LogError("buttonExpandThreshold is " + std::to_string(buttonExpandThreshold) +
                           ", make sure your mainCamera is properly set");
}

void UIManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// The thresholds in world units of the main camera. A conversion that fails (no
// camera: -1) leaves them at 0, so buttons do not grow rather than shrink.
bool UIManager::MeasureScreen() {
    engine::Camera* cam = engine::Camera::main();
    const float w = cam ? ZVCommon::ZVTool::ConvertMillimeterToWorldLength(cam, 1) : -1;
    const float mmPerPixel = cam ? ZVCommon::ZVTool::ConvertPixelToMillimeter(cam, 1) : -1;
    if (w <= 0 || mmPerPixel <= 0) {
        buttonExpandThreshold = 0;
        scrollBeginThreshold = 0;
        return false;
    }
    buttonExpandThreshold = BUTTON_EXPAND_THRESHOLD_MILLIMETER * w;
    scrollBeginThreshold = SCROLL_BEGIN_THRESHOLD_MILLIMETER * w;
    PIXEL_TO_MILLIMETER = mmPerPixel;
    return true;
}

bool UIManager::RaycastFirst(engine::Vector2 screenPoint, engine::RaycastHit& hit) {
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    // Cameras draw in ascending depth, so the last one drawn lies on top.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        engine::Camera* cam = *it;
        if (!cam->pixelRect().Contains(screenPoint)) continue;
        const engine::Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
        auto hits = engine::Physics::RaycastAll(ray, cam->farClipPlane - cam->nearClipPlane, cam->cullingMask);
        if (!hits.empty()) {
            hit = hits.front();
            return true;
        }
    }
    return false;
}

UIItem* UIManager::RaycastForUIItem(engine::Vector2 screenPoint) {
    engine::RaycastHit hit;
    if (!RaycastFirst(screenPoint, hit) || !hit.gameObject) return nullptr;
    return hit.gameObject->GetComponent<UIItem>();
}

void UIManager::RegisterScrollableArea(UIScrollableArea* area) {
    if (!area) return;
    for (const auto& a : scrollableAreas)
        if (a.get() == area) return;
    scrollableAreas.emplace_back(area);
}

void UIManager::UnRegisterScrollableArea(UIScrollableArea* area) {
    std::erase_if(scrollableAreas, [area](const engine::Ref<UIScrollableArea>& a) { return !a || a.get() == area; });
}

bool UIManager::IsalreadyScrolling(const UIScrollableArea* area) {
    return std::any_of(scrollableAreas.begin(), scrollableAreas.end(), [area](const engine::Ref<UIScrollableArea>& a) {
        return a && a.get() != area && a->IsMovingScroll();
    });
}

void UIManager::OverrideClearAllChildrenPresses(UIItem* item) {
    if (!item) return;
    if (useMultiTouch) {
        for (auto& [finger, pressed] : pressedByFinger)
            if (pressed && item->CheckIsUIItemChildOfMe(pressed.get())) pressed = pressed->CurrentOverUIItem(item);
        return;
    }
    if (UIItem* pressed = pressedItem.get(); pressed && item->CheckIsUIItemChildOfMe(pressed))
        pressedItem = pressed->CurrentOverUIItem(item);
}

void UIManager::Update() {
    if (engine::Time::timeScale() <= 0) return;
    uiDeltaTime = engine::Time::unscaledDeltaTime();
    if (!measured && MeasureScreen()) measured = true;
    if (inputEnabled) {
        if (useMultiTouch) MultiTouchPass();
        else SinglePointerPass();
    }
    if (!UIItem::IsExcuteButton()) OnInputUpdate.Invoke();
    if (const float wheel = engine::Input::mouseScrollDelta().y; wheel != 0) OnScrollWheelChange.Invoke(wheel);
}

void UIManager::LogFirstTouch() {
    if (isFirstTouch) return;
    isFirstTouch = true;
    KELTAHelper::logEvent("firstTouchTime", {SecondsSinceStart()});
}

void UIManager::LogFirstPress() {
    if (isFirstPressingUIItem) return;
    isFirstPressingUIItem = true;
    KELTAHelper::logEvent("firstPressingUIItemTime", {SecondsSinceStart()});
}

void UIManager::SinglePointerPass() {
    std::optional<UITouch> primary;
    std::optional<UITouch> secondary;
    UIItem* pressed = pressedItem.get();
    if (engine::Input::multiTouchEnabled() && engine::Input::touchCount() > 0) {
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            const engine::Touch t = engine::Input::GetTouch(i);
            if (t.phase == engine::TouchPhase::Began) {
                primary = FromTouch(t);
                break;
            }
            if (pressed && t.fingerId == firstPressedTouch.fingerId) secondary = FromTouch(t);
        }
    } else {
        const engine::Vector3 p = engine::Input::mousePosition();
        const engine::Vector2 pointer{p.x, p.y};
        if (engine::Input::GetMouseButtonDown(0)) {
            primary = UITouch{engine::TouchPhase::Began, UITouch::kPointerFingerId, pointer, {0, 0}, 0};
        } else if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0)) {
            // The pointer's delta is its distance from the press point, so a finger
            // that creeps away still counts as moved.
            const engine::Vector2 delta = pressed ? firstPressedTouch.position - pointer : engine::Vector2{0, 0};
            const engine::TouchPhase phase = engine::Input::GetMouseButtonUp(0) ? engine::TouchPhase::Ended
                                             : (delta.x == 0 && delta.y == 0) ? engine::TouchPhase::Stationary
                                                                              : engine::TouchPhase::Moved;
            secondary = UITouch{phase, UITouch::kPointerFingerId, pointer, delta, uiDeltaTime};
        }
    }
    const bool pressBegan = primary.has_value();
    if (!primary && !secondary) {
        if (pressed) {
            pressed->CurrentOverUIItem(nullptr);
            pressed->Release();
        }
        pressedItem = nullptr;
        return;
    }
    const UITouch touch = primary ? *primary : *secondary;
    LogFirstTouch();
    UIItem* hit = RaycastForUIItem(touch.position);
    if (touch.phase == engine::TouchPhase::Began) {
        if (pressed) {
            pressed->CurrentOverUIItem(hit);
            if (pressed != hit) pressed->Release();
        }
        if (hit) {
            LogFirstPress();
            hit->Press(touch);
        }
        pressedItem = hit;
        firstPressedTouch = touch;
    } else if (touch.phase == engine::TouchPhase::Ended) {
        if (pressed) {
            pressed->UpdateTouch(touch);
            pressed->CurrentOverUIItem(hit);
            pressed->Release();
        }
        pressedItem = nullptr;
    } else if (pressed) {
        pressed->UpdateTouch(touch);
        pressedItem = pressed->CurrentOverUIItem(hit);
    }
    if (pressBegan) OnAnyPress.Invoke();
}

void UIManager::MultiTouchPass() {
    bool pressBegan = false;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const UITouch touch = FromTouch(engine::Input::GetTouch(i));
        UIItem* hit = RaycastForUIItem(touch.position);
        engine::Ref<UIItem>& pressed = pressedByFinger[touch.fingerId];
        if (touch.phase == engine::TouchPhase::Began) {
            pressBegan = true;
            if (pressed && pressed.get() != hit) pressed->Release();
            if (hit) hit->Press(touch);
            pressed = hit;
        } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            if (pressed) {
                pressed->UpdateTouch(touch);
                pressed->CurrentOverUIItem(hit);
                pressed->Release();
            }
            pressedByFinger.erase(touch.fingerId);
        } else if (pressed) {
            pressed->UpdateTouch(touch);
            pressed = pressed->CurrentOverUIItem(hit);
        }
    }
    std::erase_if(pressedByFinger, [](const auto& entry) { return !entry.second; });
    if (pressBegan) OnAnyPress.Invoke();
}
