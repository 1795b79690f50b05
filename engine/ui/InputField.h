#pragma once
// A control that holds an editable text, shown through its text component, with a
// placeholder while empty. A press selects it (it is focused while selected).
// characterLimit 0 means no limit; the limit counts characters, not bytes.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;
class Text;

class InputField : public Selectable, public events::IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    UIEvent<std::string> onValueChanged;
    // When the field loses focus, with the text it ends with.
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return value; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return focused; }

    void OnEnable() override;
    void OnSelect(events::BaseEventData& eventData) override;
    void OnDeselect(events::BaseEventData& eventData) override;
    void OnPointerClick(events::PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<InputField>& t);

private:
    void Assign(const std::string& text, bool notify);
    void UpdateLabel();

    std::string value;
    bool focused = false;
};

}  // namespace engine::ui
