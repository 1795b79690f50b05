/*
 * Keeps the text of an input control and its label in step. Both setters go through Assign, which
 * cuts the text to the limit, ignores an unchanged result, updates the label and then notifies if
 * asked. Focus follows selection: OnSelect starts it, and OnDeselect ends it and reports the final
 * text.
 */
#include "engine/ui/InputField.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// The first `limit` UTF-8 characters (continuation bytes never start one).
std::string Truncate(const std::string& text, int limit) {
    if (limit <= 0) return text;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. With limit 2, "aéb"
        // (four bytes) is cut at the third character, byte 3, which keeps both bytes of the é.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters++ == limit) return text.substr(0, i);
    }
    return text;
}

}  // namespace

void InputField::SetText(const std::string& text) { Assign(text, true); }

void InputField::SetTextWithoutNotify(const std::string& text) { Assign(text, false); }

void InputField::Assign(const std::string& text, bool notify) {
    std::string next = Truncate(text, characterLimit);
    // Compared after the cut, so text that differs only beyond the limit raises no event.
    if (next == value) return;
    value = std::move(next);
    // The label comes before the event, so listeners find it already showing the new text.
    UpdateLabel();
    if (notify) onValueChanged.Invoke(value);
}

void InputField::UpdateLabel() {
    if (textComponent) textComponent->text = value;
    if (placeholder) placeholder->SetEnabled(value.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Assign touches the label only when the text changes; this brings components attached since
    // then in line.
    UpdateLabel();
}

void InputField::OnSelect(events::BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    focused = true;
}

void InputField::OnDeselect(events::BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    if (!focused) return;
    // Cleared before the event, so a listener sees the field unfocused and a nested deselect does
    // not report twice.
    focused = false;
    onEndEdit.Invoke(value);
}

void InputField::OnPointerClick(events::PointerEventData& eventData) {
    if (eventData.button != events::PointerEventData::InputButton::Left) return;
    if (isActiveAndEnabled() && IsInteractable()) Select();
}

void InputField::Reflect(TypeBuilder<InputField>& t) {
    // Reflection writes the text through the silent setter, so restoring a field does not call
    // onValueChanged.
    t.Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Property(
            "onValueChanged", [](const InputField& f) { return f.onValueChanged.persistentCalls; },
            [](InputField& f, const std::vector<PersistentCall>& calls) { f.onValueChanged.persistentCalls = calls; })
        .Property(
            "onEndEdit", [](const InputField& f) { return f.onEndEdit.persistentCalls; },
            [](InputField& f, const std::vector<PersistentCall>& calls) { f.onEndEdit.persistentCalls = calls; });
}

ENGINE_REGISTER_FULL(InputField, Selectable, "InputField", "engine.ui.InputField")

}  // namespace engine::ui
