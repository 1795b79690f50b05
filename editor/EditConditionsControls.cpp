/*
 * Keeps a set of UI controls and the fields of an EditLevelConditions panel in step, in both
 * directions. Start binds listeners that parse typed text and write it to the panel, while the
 * click handlers change panel fields or call the panel's methods. LateUpdate then copies the
 * panel's values back to the controls, quietly, so that the refresh is not taken for an edit. The
 * panel owns the level's conditions; this component holds just the swap and copy numbers.
 */
#include "editor/EditConditionsControls.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "editor/EditLevelConditions.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

ENGINE_REGISTER(EditConditionsControls, engine::Behaviour, "EditConditionsControls")

using engine::ui::InputField;

namespace {

// Takes the whole text or nothing: "-3" gives -3, while "", "12a", " 5" and a number too large for
// an int give no value.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Digits 0-5, one colour each; every other character is passed over.
std::vector<BubbleColor> Colors(const std::string& text) {
    std::vector<BubbleColor> colors;
    // Order and repeats are kept, so "0a95" gives colours 0 and 5, and "00" gives colour 0 twice.
    for (char c : text)
        if (c >= '0' && c <= '5') colors.push_back(static_cast<BubbleColor>(c - '0'));
    return colors;
}

std::string Digits(const std::vector<BubbleColor>& colors) {
    std::string text;
    for (BubbleColor c : colors) {
        const int v = static_cast<int>(c);
        // Brackets keep a value of two digits apart from two colours: 10 shows as "(10)", not
        // "10". Negative values are bracketed too.
        text += v >= 0 && v <= 9 ? std::string(1, static_cast<char>('0' + v)) : "(" + std::to_string(v) + ")";
    }
    return text;
}

// Zero stands for a number not yet entered, so its field stays blank.
std::string NumberText(int value) { return value == 0 ? std::string() : std::to_string(value); }

void Put(InputField* field, const std::string& text) {
    // A focused field is left alone, or half-typed text would be overwritten at once: clearing
    // "25" leaves the panel's value at 25, and a refresh would put it straight back. The quiet
    // setter keeps the refresh from running the edit handlers.
    if (field && !field->isFocused() && field->text() != text) field->SetTextWithoutNotify(text);
}

}  // namespace

// Registers the controls and the button handlers by name. The value-change handlers are not listed
// because Start binds them in code.
void EditConditionsControls::Reflect(engine::TypeBuilder<EditConditionsControls>& t) {
    t.Field("conditions", &EditConditionsControls::conditions)
        .Field("levelNumber", &EditConditionsControls::levelNumber)
        .Field("move", &EditConditionsControls::move)
        .Field("colors", &EditConditionsControls::colors)
        .Field("startColors", &EditConditionsControls::startColors)
        .Field("star1", &EditConditionsControls::star1)
        .Field("star2", &EditConditionsControls::star2)
        .Field("star3", &EditConditionsControls::star3)
        .Field("rubberDuckCount", &EditConditionsControls::rubberDuckCount)
        .Field("shapeSize", &EditConditionsControls::shapeSize)
        .Field("swapLevel1", &EditConditionsControls::swapLevel1)
        .Field("swapLevel2", &EditConditionsControls::swapLevel2)
        .Field("copyTo", &EditConditionsControls::copyTo)
        .Field("copyFrom", &EditConditionsControls::copyFrom)
        .Field("spinner", &EditConditionsControls::spinner)
        .Field("clearTypeLabel", &EditConditionsControls::clearTypeLabel)
        .Field("shapeLabel", &EditConditionsControls::shapeLabel)
        .Field("generatorLabel", &EditConditionsControls::generatorLabel)
        .Message("OnClickLoad", &EditConditionsControls::OnClickLoad)
        .Message("OnClickPrevious", &EditConditionsControls::OnClickPrevious)
        .Message("OnClickNext", &EditConditionsControls::OnClickNext)
        .Message("OnClickChangeLevel", &EditConditionsControls::OnClickChangeLevel)
        .Message("OnClickCopyLevel", &EditConditionsControls::OnClickCopyLevel)
        .Message("OnClickClearType", &EditConditionsControls::OnClickClearType)
        .Message("OnClickShape", &EditConditionsControls::OnClickShape)
        .Message("OnClickGeneratorName", &EditConditionsControls::OnClickGeneratorName);
}

void EditConditionsControls::Start() {
    // An unassigned field is skipped, so a panel may leave out some of its controls.
    auto listen = [this](InputField* field, void (EditConditionsControls::*edit)(const std::string&)) {
        if (field) field->onValueChanged.AddListener([this, edit](const std::string& text) { (this->*edit)(text); });
    };
    listen(levelNumber.get(), &EditConditionsControls::OnLevelNumberChanged);
    listen(move.get(), &EditConditionsControls::OnMoveChanged);
    listen(colors.get(), &EditConditionsControls::OnColorsChanged);
    listen(startColors.get(), &EditConditionsControls::OnStartColorsChanged);
    listen(rubberDuckCount.get(), &EditConditionsControls::OnRubberDuckCountChanged);
    listen(shapeSize.get(), &EditConditionsControls::OnShapeSizeChanged);
    InputField* stars[] = {star1.get(), star2.get(), star3.get()};
    // The index is captured by value, so each listener keeps its own star; a captured reference
    // would outlive the loop variable.
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->onValueChanged.AddListener([this, i](const std::string& text) { OnStarChanged(i, text); });
    // Builds a listener that writes straight into one of this component's own numbers. The slot is
    // held by reference, so it has to be a member, not a local. Unlike the level's conditions,
    // text that is no number resets the slot to 0.
    auto number = [](int& slot) { return [&slot](const std::string& text) { slot = Number(text).value_or(0); }; };
    if (swapLevel1) swapLevel1->onValueChanged.AddListener(number(level1));
    if (swapLevel2) swapLevel2->onValueChanged.AddListener(number(level2));
    if (copyTo) copyTo->onValueChanged.AddListener(number(toLevelNumber));
    if (copyFrom) copyFrom->onValueChanged.AddListener(number(fromLevelNumber));
    if (spinner) spinner->onValueChanged.AddListener([this](bool isOn) { OnSpinnerChanged(isOn); });
    Show();
}

void EditConditionsControls::Update() {
    using engine::Input;
    using engine::KeyCode;
    auto* events = engine::events::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    // Keys are taken just for a focused field that belongs to this component, so typing elsewhere
    // in the UI leaves these values alone.
    if (!field || !field->isFocused() || selected->GetComponentInParent<EditConditionsControls>() != this) return;
    std::string text = field->text();
    for (int d = 0; d <= 9; ++d)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d))) text += static_cast<char>('0' + d);
    if (Input::GetKeyDown(KeyCode::Backspace) && !text.empty()) text.pop_back();
    // The frame's key presses are gathered first and set once, through the setter that notifies,
    // so that the edit reaches the panel.
    if (text != field->text()) field->SetText(text);
    // Comes last so that a digit pressed in the same frame as Return is still taken.
    if (Input::GetKeyDown(KeyCode::Return)) events->SetSelectedGameObject(nullptr);
}

// Runs after Update, so edits and panel changes made there show in the same frame.
void EditConditionsControls::LateUpdate() { Show(); }

void EditConditionsControls::Show() {
    const EditLevelConditions* panel = conditions.get();
    if (!panel) return;
    Put(levelNumber.get(), std::to_string(panel->levelNumber));
    Put(move.get(), std::to_string(panel->move));
    Put(colors.get(), Digits(panel->color));
    Put(startColors.get(), Digits(panel->fixedBubble));
    InputField* stars[] = {star1.get(), star2.get(), star3.get()};
    for (std::size_t i = 0; i < 3; ++i)
        Put(stars[i], i < panel->starCount.size() ? std::to_string(panel->starCount[i]) : std::string());
    Put(rubberDuckCount.get(), std::to_string(panel->rubberDuckCount));
    Put(shapeSize.get(), std::to_string(panel->shapeSize));
    Put(swapLevel1.get(), NumberText(level1));
    Put(swapLevel2.get(), NumberText(level2));
    Put(copyTo.get(), NumberText(toLevelNumber));
    Put(copyFrom.get(), NumberText(fromLevelNumber));
    if (spinner && spinner->isOn() != panel->isSpinner) spinner->SetIsOnWithoutNotify(panel->isSpinner);
    if (clearTypeLabel) clearTypeLabel->text = ToString(panel->clearType);
    if (shapeLabel) shapeLabel->text = ToString(panel->shape);
    if (generatorLabel) generatorLabel->text = ToString(panel->selectGeneratorPackageName);
}

void EditConditionsControls::OnLevelNumberChanged(const std::string& text) {
    // Text that is no number, such as a field emptied in mid-edit, keeps the previous value. The
    // other numeric conditions follow the same rule.
    if (auto n = Number(text); n && conditions) conditions->levelNumber = *n;
}

void EditConditionsControls::OnMoveChanged(const std::string& text) {
    if (auto n = Number(text); n && conditions) conditions->move = *n;
}

void EditConditionsControls::OnColorsChanged(const std::string& text) {
    if (conditions) conditions->color = Colors(text);
}

void EditConditionsControls::OnStartColorsChanged(const std::string& text) {
    if (conditions) conditions->fixedBubble = Colors(text);
}

void EditConditionsControls::OnStarChanged(int star, const std::string& text) {
    auto n = Number(text);
    if (!n || !conditions) return;
    auto& stars = conditions->starCount;
    // Makes the index below valid whichever star is edited first: with no scores yet, typing 500
    // for the second star gives 0, 500, 0.
    if (stars.size() < 3) stars.resize(3, 0);
    stars[static_cast<std::size_t>(star)] = *n;
}

void EditConditionsControls::OnRubberDuckCountChanged(const std::string& text) {
    // A negative count is taken as 0.
    if (auto n = Number(text); n && conditions) conditions->rubberDuckCount = std::max(0, *n);
}

void EditConditionsControls::OnShapeSizeChanged(const std::string& text) {
    if (auto n = Number(text); n && conditions) {
        conditions->shapeSize = *n;
        // Applied at every change of the text, but the field keeps what was typed until it loses
        // focus; then Show puts the clamped size there.
        ClampShapeSize();
    }
}

void EditConditionsControls::OnSpinnerChanged(bool isOn) {
    if (!conditions) return;
    conditions->isSpinner = isOn;
    conditions->SetSpinner(isOn);
}

void EditConditionsControls::ClampShapeSize() {
    const int low = EditLevelConditions::GetMinShapeSize(conditions->shape);
    const int high = EditLevelConditions::GetMaxShapeSize(conditions->shape);
    // A shape whose maximum is not above 0 keeps its size unclamped. std::clamp needs low to be no
    // greater than high.
    if (high > 0) conditions->shapeSize = std::clamp(conditions->shapeSize, low, high);
}

void EditConditionsControls::OnClickLoad() {
    if (conditions) conditions->LoadLevel(conditions->levelNumber);
}

void EditConditionsControls::OnClickPrevious() {
    // Level numbers start at 1, so at the first level the button does nothing.
    if (!conditions || conditions->levelNumber <= 1) return;
    --conditions->levelNumber;
    conditions->LoadLevel(conditions->levelNumber);
}

void EditConditionsControls::OnClickNext() {
    // Adding one to the largest int would overflow, which is undefined for signed numbers.
    if (!conditions || conditions->levelNumber == std::numeric_limits<int>::max()) return;
    ++conditions->levelNumber;
    conditions->LoadLevel(conditions->levelNumber);
}

void EditConditionsControls::OnClickChangeLevel() {
    // A blank field arrives here as 0.
    if (conditions) conditions->ChangeLevel(level1, level2);
}

void EditConditionsControls::OnClickCopyLevel() {
    if (conditions) conditions->CopyLevel(toLevelNumber, fromLevelNumber);
}

void EditConditionsControls::OnClickClearType() {
    if (!conditions) return;
    // Steps 0, 1, 2 and back to 0. The count is a literal, so a further clear type would need it
    // raised to be reachable from this button.
    conditions->clearType = static_cast<EditClearType>((static_cast<int>(conditions->clearType) + 1) % 3);
    // Called after the field is set, so that the panel works from the new type.
    conditions->ChangeClearType();
}

void EditConditionsControls::OnClickShape() {
    if (!conditions) return;
    const int count = static_cast<int>(BOARD_SHAPE::MAX_COUNT);
    conditions->shape = static_cast<BOARD_SHAPE>((static_cast<int>(conditions->shape) + 1) % count);
    // The allowed sizes depend on the shape, so a size valid for the old shape may have to move
    // into the new range.
    ClampShapeSize();
}

void EditConditionsControls::OnClickGeneratorName() {
    if (!conditions) return;
    // Takes TRI_VER as the last name; one added after it would not come up until this count is
    // changed.
    const int count = static_cast<int>(GENERATOR_PACKAGE_NAME::TRI_VER) + 1;
    conditions->selectGeneratorPackageName =
        static_cast<GENERATOR_PACKAGE_NAME>((static_cast<int>(conditions->selectGeneratorPackageName) + 1) % count);
}
