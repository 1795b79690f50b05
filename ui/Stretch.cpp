#include "ui/Stretch.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/Scene.h"

ENGINE_REGISTER(Stretch, engine::Behaviour, "Stretch")

void Stretch::StretchScale() {
    transform()->SetLocalScale({1, 1, 1});
    if (!cam) return;
    const engine::Vector3 content = Scene::GetRenderBound(gameObject()).size();
    const engine::Vector2 view = Scene::GetCameraSizeInWorldSpace(cam.get());
    // Nothing drawn, or no view to cover: a scale from a zero size would be infinite.
    if (content.x <= 0 || content.y <= 0 || view.x <= 0 || view.y <= 0) return;
    const float factor = view.x / view.y < content.x / content.y ? view.y / content.y : view.x / content.x;
    transform()->SetLocalScale({factor, factor, factor});
}
