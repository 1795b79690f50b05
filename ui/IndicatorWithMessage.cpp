/*
 * Keeps one overlay object for the app and draws it through a callback registered with the overlay
 * layer. Show and Hide both reach the object through Instance, which finds or makes it, and then
 * switch it on or off. That switch drives OnEnable and OnDisable, so the callback is registered
 * while the object is active. The callback reads the text as it draws, so a new message needs no
 * new registration.
 */
#include "ui/IndicatorWithMessage.h"

#include "engine/core/GameObject.h"
#include "engine/render/Overlay.h"

ENGINE_REGISTER(IndicatorWithMessage, engine::Behaviour, "IndicatorWithMessage")

namespace {

// Above every screen and veil; only debug text draws later.
constexpr float kOverlayDepth = -900;
const engine::Color kPanelColor{0, 0, 0, 0.8f};

engine::Ref<IndicatorWithMessage> instance;

}  // namespace

IndicatorWithMessage* IndicatorWithMessage::Instance() {
    if (!instance) {
        auto* object = engine::GameObject::Find(kObjectName);
        if (!object) {
            object = new engine::GameObject(kObjectName);
            engine::DontDestroyOnLoad(object);
            // Switched off before the component is added, so that making the overlay does not show
            // it; Show activates it.
            object->SetActive(false);
        }
        instance = object->GetComponent<IndicatorWithMessage>();
        if (!instance) instance = object->AddComponent<IndicatorWithMessage>();
    }
    return instance.get();
}

void IndicatorWithMessage::Show(const std::string& message) {
    IndicatorWithMessage* indicator = Instance();
    indicator->gameObject()->SetActive(true);
    indicator->text = message;
    activityIndicatorOn = true;
}

void IndicatorWithMessage::Hide() {
    IndicatorWithMessage* indicator = Instance();
    activityIndicatorOn = false;
    indicator->gameObject()->SetActive(false);
}

void IndicatorWithMessage::OnEnable() {
    overlayId = engine::Overlay::Add(
        kOverlayDepth,
        [this](engine::OverlayCanvas& canvas) {
            const float w = static_cast<float>(canvas.width());
            const float h = static_cast<float>(canvas.height());
            canvas.FillRect({0, 0, w, h}, kPanelColor);
            // The text height follows the canvas: a height of 960 gives 30.
            canvas.DrawText(text, {w / 2, h / 2}, h / 32, engine::Color::white(), engine::TextAnchor::MiddleCenter,
                            engine::TextAlignment::Center);
        },
        this);
}

void IndicatorWithMessage::OnDisable() {
    // The callback captures this, so its entry must not outlast the active component.
    engine::Overlay::Remove(overlayId);
    overlayId = 0;
}
