#include "ui/IndicatorWithMessage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Debugger.h"

ENGINE_REGISTER(IndicatorWithMessage, engine::Behaviour, "IndicatorWithMessage")

namespace {

const engine::Color kPanelColor{0, 0, 0, 0.8f};
// Above every other overlay canvas.
constexpr int kSortingOrder = 1000;
constexpr int kLargestTextSize = 30;

engine::Ref<IndicatorWithMessage> instance;

engine::ui::RectTransform* AddChild(const std::string& name, engine::GameObject* parent) {
    auto* child = new engine::GameObject(name);
    child->transform()->SetParent(parent->transform(), false);
    return engine::ui::RectTransform::Of(child);
}

}  // namespace

void IndicatorWithMessage::Initialize() {
    if (instance) return;
    // The object may outlive the handle (a handle of an earlier run), so look for it first.
    auto* root = engine::GameObject::Find(kObjectName);
    if (!root) {
        root = new engine::GameObject(kObjectName);
        engine::DontDestroyOnLoad(root);
        engine::ui::RectTransform::Of(root);
        auto* canvas = root->AddComponent<engine::ui::Canvas>();
        canvas->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
        canvas->sortingOrder = kSortingOrder;
    }
    instance = root->GetComponent<IndicatorWithMessage>();
    if (!instance) instance = root->AddComponent<IndicatorWithMessage>();
}

IndicatorWithMessage* IndicatorWithMessage::Instance() {
    Initialize();
    return instance.get();
}

void IndicatorWithMessage::Awake() {
    if (!message) BuildContent();
}

void IndicatorWithMessage::BuildContent() {
    engine::ui::RectTransform* panel = AddChild("Panel", gameObject());
    panel->SetPivot({0.5f, 0.5f});
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetOffsetMin({0, 0});
    panel->SetOffsetMax({0, 0});
    auto* backdrop = panel->gameObject()->AddComponent<engine::ui::Image>();
    backdrop->color = kPanelColor;

    engine::ui::RectTransform* row = AddChild("Text", panel->gameObject());
    row->SetPivot({0.5f, 0.5f});
    row->SetAnchorMin({0, 0.5f});
    row->SetAnchorMax({1, 0.5f});
    auto* label = row->gameObject()->AddComponent<engine::ui::Text>();
    label->font = "SystemFont";
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = kLargestTextSize;
    label->color = engine::Color::white();
    message = label;
}

std::string IndicatorWithMessage::Text() const { return message ? message->text : std::string(); }

void IndicatorWithMessage::SetText(const std::string& text) {
    Zorvane::Diagnostics::Debugger::Assert(message.get() != nullptr, "IndicatorWithMessage.Text : Message is null.");
    if (message) message->text = text;
}

void IndicatorWithMessage::Show(const std::string& text) {
    IndicatorWithMessage* overlay = Instance();
    overlay->gameObject()->SetActive(true);
    overlay->SetText(text);
    activityIndicatorOn = true;
}

void IndicatorWithMessage::Hide() {
    IndicatorWithMessage* overlay = Instance();
    activityIndicatorOn = false;
    overlay->gameObject()->SetActive(false);
}
