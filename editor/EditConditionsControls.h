#pragma once
// The condition panel's controls on the engine UI: input fields, a toggle and
// buttons that edit the panel's fields and call its raising methods, so that a
// designer with the mouse and a UI test driver through the bridge work the same
// panel. The controls show the panel's values whenever they are not being edited.
//
// Colour lists are typed as digits, one colour each (0 red, 1 green, 2 blue, 3 yellow,
// 4 purple, 5 orange): "0125". While a field is selected, digit keys type into it,
// Backspace takes the last character back and Return ends the edit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui {
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui
class EditLevelConditions;

class EditConditionsControls : public engine::Behaviour {
public:
    engine::Ref<EditLevelConditions> conditions;
    engine::Ref<engine::ui::InputField> levelNumber, move, colors, startColors, star1, star2, star3, rubberDuckCount,
        shapeSize, swapLevel1, swapLevel2, copyTo, copyFrom;
    engine::Ref<engine::ui::Toggle> spinner;
    engine::Ref<engine::ui::Text> clearTypeLabel, shapeLabel, generatorLabel;

    // The numbers the swap and copy controls hold (not conditions of the level).
    int level1 = 0, level2 = 0, toLevelNumber = 0, fromLevelNumber = 0;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Buttons.
    void OnClickLoad();
    void OnClickPrevious();
    void OnClickNext();
    void OnClickChangeLevel();
    void OnClickCopyLevel();
    void OnClickClearType();
    void OnClickShape();
    void OnClickGeneratorName();

    // Field edits, also bound in code at Start.
    void OnLevelNumberChanged(const std::string& text);
    void OnMoveChanged(const std::string& text);
    void OnColorsChanged(const std::string& text);
    void OnStartColorsChanged(const std::string& text);
    void OnStarChanged(int star, const std::string& text);
    void OnRubberDuckCountChanged(const std::string& text);
    void OnShapeSizeChanged(const std::string& text);
    void OnSpinnerChanged(bool isOn);

    // Shows the panel's values on every control that is not being edited.
    void Show();

    static void Reflect(engine::TypeBuilder<EditConditionsControls>& t);

private:
    void ClampShapeSize();
};
