/*
 * Sets the world height of an object from the bottom of its camera's view, the strip and a margin.
 * Activation and orientation changes go through a coroutine that waits a frame, while a new banner
 * flag places the anchors directly. These come from a static list that anchors join on enable and
 * leave on disable.
 */
#include "ui/BannerAnchor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVTool.h"
#include "ui/Stretcher.h"

ENGINE_REGISTER(BannerAnchor, engine::Behaviour, "BannerAnchor")

void BannerAnchor::BannerActive(bool value) {
    if (value == bannerActive) return;
    bannerActive = value;
    // Walks a copy, so the loop stays valid if the list changes meanwhile.
    for (BannerAnchor* anchor : std::vector<BannerAnchor*>(bannerAnchors)) anchor->Place();
}

void BannerAnchor::OnEnable() {
    engine::Ref<BannerAnchor> self(this);
    // The token is kept for OnDisable, and the reference check skips the call once the anchor is
    // gone.
    changeSubscription = OrientationObserver::onChange.Add([self](ScreenOrientation o) {
        if (self) self->UpdatePosition(o);
    });
    UpdatePosition();
    bannerAnchors.push_back(this);
}

void BannerAnchor::OnDisable() {
    OrientationObserver::onChange.Remove(changeSubscription);
    changeSubscription = 0;
    std::erase(bannerAnchors, this);
}

void BannerAnchor::UpdatePosition() { StartCoroutine(CoPlace()); }

void BannerAnchor::UpdatePosition(ScreenOrientation) { UpdatePosition(); }

engine::Routine BannerAnchor::CoPlace() {
    co_yield nullptr;
    Place();
}

void BannerAnchor::Place() {
    engine::Camera* camera = Scene::FindCameraForObject(gameObject());
    if (!camera) {
        Zorvane::Diagnostics::Debugger::Assert(false, "BannerAnchor.UpdatePosition() Camera is null : Go[" + name() + "]");
        return;
    }
    const float offset = std::max(0.0f, ZVCommon::ZVTool::ConvertMillimeterToWorldLength(camera, offsetMilli));
    const float banner =
        bannerActive ? std::max(0.0f, ZVCommon::ZVTool::ConvertPixelToWorldLength(camera, kBannerHeightPixels)) : 0;
    const ToolkitCameraView view = ToolkitCameraView::Of(camera);
    const float cameraY = camera->transform()->position().y;
    // The bottom depends on where the view has its origin. Centred at y 0 with height 20 it is
    // -10, so a margin of 0.5 and no strip give -9.5.
    const float bottom = view.originBottomLeft ? cameraY + view.extents.y : cameraY - view.extents.height * 0.5f;
    engine::Vector3 p = transform()->position();
    p.y = bottom + banner + offset;
    transform()->SetPosition(p);
}
