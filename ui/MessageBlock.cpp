/*
 * Pins the card to a camera, sizes its parts to that camera's view and runs the fade and spin
 * tweens. Show activates the object, hangs it under the camera, starts the tweens and then calls
 * UpdateScale. The sizes are worked out just on that call, so UpdateScale must be called again if
 * the camera's size or aspect changes while the card shows. A part that is not assigned is
 * skipped.
 */
#include "ui/MessageBlock.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "framework/Debugger.h"
#include "framework/SceneObjectTweens.h"

ENGINE_REGISTER(MessageBlock, engine::Behaviour, "MessageBlock")

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr int kCircleTurns = 28;
constexpr float kCircleSeconds = 60;
constexpr float kMessageScale = 0.02250006f;

// Null both for an unassigned object and for one without a TextMesh, so callers need a single
// test.
engine::TextMesh* Label(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::TextMesh>() : nullptr;
}

}  // namespace

void MessageBlock::Reflect(engine::TypeBuilder<MessageBlock>& t) {
    t.Field("circle", &MessageBlock::circle)
        .Field("message", &MessageBlock::message)
        .Field("plane", &MessageBlock::plane)
        .Field("fadeTarget", &MessageBlock::fadeTarget);
}

void MessageBlock::Show(engine::Camera* camera) {
    Zorvane::Diagnostics::Debugger::Assert(camera != nullptr);
    if (!camera) return;
    gameObject()->SetActive(true);
    transform()->SetParent(camera->transform(), false);
    if (plane) ZVCommon::SceneObjectTweens::FadeIn(plane.get(), kFadeSeconds, fadeTarget);
    if (circle) ZVCommon::SceneObjectTweens::Round(circle.get(), kCircleTurns, kCircleSeconds, false);
    // The card is a child of the camera by now, so this position is relative to it.
    transform()->SetLocalPosition({0, 0, 1});
    UpdateScale(camera);
}

void MessageBlock::Hide() {
    // The callback holds a Ref and tests it, because the object may be gone by the time the fade
    // ends.
    engine::Ref<engine::GameObject> self(gameObject());
    const auto deactivate = [self] {
        if (self) self->SetActive(false);
    };
    // When FadeOut returns true, the deactivation is left to its callback; with no backdrop, or on
    // false, the card goes inactive at once.
    if (plane && ZVCommon::SceneObjectTweens::FadeOut(plane.get(), kFadeSeconds, false, deactivate)) return;
    deactivate();
}

void MessageBlock::SetPlaneColor(engine::Color color) {
    if (auto* renderer = plane ? plane->GetComponent<engine::Renderer>() : nullptr) renderer->color = color;
}

engine::Vector3 MessageBlock::GetCameraScale(const engine::Camera* camera) {
    if (!camera) return {0, 0, 1};
    // orthographicSize is half the view's height: a size of 5 with an aspect of 0.5 gives a view 5
    // wide and 10 high.
    const float height = 2 * camera->orthographicSize;
    return {height * camera->aspect(), height, 1};
}

void MessageBlock::UpdateScale(engine::Camera* camera) {
    Zorvane::Diagnostics::Debugger::Assert(camera != nullptr);
    if (!camera) return;
    const engine::Vector3 size = GetCameraScale(camera);
    const float w = size.x;
    // Circle and text scale by width alone and so keep their proportions. A width of 4 gives a
    // text scale of about 0.09, placed 0.6 below the centre.
    if (circle) circle->transform()->SetLocalScale({w, w, w});
    if (message) {
        const float s = kMessageScale * w;
        message->transform()->SetLocalScale({s, s, s});
        message->transform()->SetLocalPosition({0, -0.15f * w, 1});
    }
    if (plane) plane->transform()->SetLocalScale({w, size.y, 1});
}

std::string MessageBlock::Text() const {
    const engine::TextMesh* label = Label(message);
    return label ? label->text : std::string();
}

void MessageBlock::Text(const std::string& value) {
    if (engine::TextMesh* label = Label(message)) label->text = value;
}
