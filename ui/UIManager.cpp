#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/Debugger.h"
#include "ui/UIItem.h"

ENGINE_REGISTER(UIManager, engine::Behaviour, "UIManager")

namespace {

engine::Ref<UIManager> instance;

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
}

void UIManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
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

void UIManager::Update() {
    if (engine::Time::timeScale() <= 0 || !inputEnabled) return;
    SinglePointerPass();
}

void UIManager::SinglePointerPass() {
    const bool began = engine::Input::GetMouseButtonDown(0);
    const bool ended = !began && engine::Input::GetMouseButtonUp(0);
    const bool held = !began && !ended && engine::Input::GetMouseButton(0);
    if (!began && !ended && !held) {
        if (UIItem* pressed = pressedItem.get()) {
            pressed->CurrentOverUIItem(nullptr);
            pressed->Release();
        }
        pressedItem = nullptr;
        return;
    }
    const engine::Vector3 pointer = engine::Input::mousePosition();
    UIItem* hit = RaycastForUIItem({pointer.x, pointer.y});
    UIItem* pressed = pressedItem.get();
    if (began) {
        if (pressed) {
            pressed->CurrentOverUIItem(hit);
            if (pressed != hit) pressed->Release();
        }
        if (hit) hit->Press();
        pressedItem = hit;
    } else if (ended) {
        if (pressed) {
            pressed->CurrentOverUIItem(hit);
            pressed->Release();
        }
        pressedItem = nullptr;
    } else if (pressed) {
        pressedItem = pressed->CurrentOverUIItem(hit);
    }
}
