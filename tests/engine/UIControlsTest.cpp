// The controls of the engine UI: buttons, toggles and their groups, input fields and
// scroll rects, driven by the pointer through the event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/EngineUIFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UIControlsTest : public testing_support::EngineUITest {};

// The button spans x 100 to 200 and y 100 to 150, so the tap at (150, 120) lands inside it. The
// click counter is not reset between the two taps: staying at 1 after the second proves that the
// blocked tap added nothing.
TEST_F(UIControlsTest, AButtonClicksOnceAndNotAtAllWhenItsGroupTakesNoInput) {
    GameObject* object = Panel("button", canvasObject, 100, 100, 100, 50);
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), object) << "a press selects the button";

    // The group sits on the button's own object, so a group governs the controls beside it on the
    // same object and not just those of its children.
    object->AddComponent<CanvasGroup>()->interactable = false;
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIControlsTest, AButtonTintsItsGraphicWhilePressed) {
    GameObject* object = Panel("button", canvasObject, 0, 0, 100, 50);
    auto* button = object->AddComponent<Button>();
    auto* image = object->GetComponent<ui::Image>();
    // The press is scripted without a release, so the button is still held down when its tint is
    // read.
    ScriptedInput().MoveTo({10, 10}).Press({10, 10});
    Frames(2);
    EXPECT_EQ(image->tint, button->pressedColor);
    // The tint is compared with no frame in between: switching interactable off has to recolour
    // the graphic at once, even in the middle of a press.
    button->SetInteractable(false);
    EXPECT_EQ(image->tint, button->disabledColor);
}

TEST_F(UIControlsTest, TogglesOfAGroupKeepExactlyOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        GameObject* object = Panel("toggle" + std::to_string(i), canvasObject, i * 100.0f, 0, 80, 80);
        auto* toggle = object->AddComponent<Toggle>();
        // The starting state is set silently and before the listener is added, so the list of
        // changes holds just what the taps cause.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        // The index is captured by value because each listener outlives its loop pass; the list is
        // captured by reference and lives until the test ends.
        toggle->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    // Toggle 2 spans x 200 to 280, so x = 250 hits it. Switching it on makes the group switch
    // toggle 0 off.
    Tap({250, 40});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    Tap({250, 40});
    EXPECT_TRUE(toggles[2]->isOn()) << "the only one on stays on without allowSwitchOff";
    // The toggle that goes off reports before the one that comes on. The second tap left no entry,
    // so a refused switch-off raises no event either.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));

    group->allowSwitchOff = true;
    Tap({250, 40});
    EXPECT_FALSE(toggles[2]->isOn());
}

TEST_F(UIControlsTest, AToggleShowsItsGraphicOnlyWhileOn) {
    GameObject* object = Panel("toggle", canvasObject, 0, 0, 80, 80);
    auto* mark = Panel("mark", object, 0, 0, 80, 80)->GetComponent<ui::Image>();
    // The mark covers the whole toggle, so it is taken out of hit testing and the tap lands on the
    // toggle's own panel.
    mark->raycastTarget = false;
    auto* toggle = object->AddComponent<Toggle>();
    toggle->graphic = mark;
    toggle->SetIsOn(false);
    // The mark is hidden through its drawn alpha; the test does not expect its object or component
    // to be switched off.
    EXPECT_EQ(mark->DrawColor().a, 0);
    Tap({40, 40});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(mark->DrawColor().a, 1);
}

TEST_F(UIControlsTest, AnInputFieldShowsItsTextOrItsPlaceholderAndKeepsToItsLimit) {
    GameObject* object = Panel("field", canvasObject, 0, 0, 200, 40);
    auto* label = Rect("text", object, 0, 0, 200, 40)->gameObject()->AddComponent<Text>();
    auto* hint = Rect("hint", object, 0, 0, 200, 40)->gameObject()->AddComponent<Text>();
    auto* field = object->AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = hint;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    // The é takes two bytes in UTF-8, so the expected text is five bytes long. A limit of four
    // bytes would have cut it down to "hél".
    field->SetText("héllo");
    EXPECT_EQ(field->text(), "héll") << "four characters, not four bytes";
    EXPECT_EQ(label->text, "héll");
    EXPECT_FALSE(hint->enabled());
    field->SetText("");
    EXPECT_TRUE(hint->enabled());

    Tap({20, 20});
    EXPECT_TRUE(field->isFocused());
    // Losing the selection is what ends the edit: the field drops its focus and reports its text,
    // empty here, once. The two SetText calls above added no entry of their own.
    eventSystem->SetSelectedGameObject(nullptr);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{""}));
}

class ScrollRectTest : public UIControlsTest {
protected:
    // A 200 x 200 view at (100, 100) over a 200 x 600 column whose top lies at the view's top.
    void SetUp() override {
        UIControlsTest::SetUp();
        view = Panel("view", canvasObject, 100, 100, 200, 200);
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = Rect("content", view, 0, 0, 200, 600);
        // With anchors and pivot all at the upper-left corner, position (0, 0) lines up the tops
        // of content and view. A positive y then moves the column up and brings its lower part
        // into sight; 600 - 200 = 400 units are hidden.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vector2 v) { positions.push_back(v.y); });
        Frames(1);
    }
    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, ADragMovesTheContentAlongItsAxisOnly) {
    // Without inertia the content stays where the drag left it, so its position can be checked
    // exactly.
    scroll->inertia = false;
    Drag({200, 150}, {260, 250}, 10);
    // The content follows from where the drag passed the threshold (10 px on) to the
    // last move before the release (10 px short).
    EXPECT_EQ(content->anchoredPosition().x, 0);
    // The pointer rises 100 px, of which 10 are lost at each end: 100 - 10 - 10 = 80. Its 60 px
    // sideways count for nothing, because horizontal is off.
    EXPECT_NEAR(content->anchoredPosition().y, 80, 1e-3);
    ASSERT_FALSE(positions.empty());
    // The reported value is 1 at the top and falls as the column scrolls: 1 - 80 / 400 = 0.8.
    EXPECT_NEAR(positions.back(), 0.8f, 1e-3) << "80 of the 400 hidden units scrolled from the top";
}

TEST_F(ScrollRectTest, PastTheEndElasticGivesAndSpringsBackWhileClampedStops) {
    scroll->inertia = false;
    // The column already rests at its top, so pulling it down by 100 px leads straight past the
    // end and y turns negative.
    Drag({200, 250}, {200, 150}, 10);
    float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -100) << "the rubber band gives less than the finger moved";
    // The spring needs frames to work in; after sixty of them the content is back at the top,
    // which is also where the clamped drag below starts.
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-2);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({200, 250}, {200, 150}, 10);
    // No frames are run to settle this time: a clamped view must not leave the end even during the
    // drag.
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-4);
}

TEST_F(ScrollRectTest, ContentOutsideTheViewIsNotThereToTouch) {
    // The image gives the column something that a raycast can hit.
    content->gameObject()->AddComponent<ui::Image>();
    auto top = [](Vector2 p) {
        auto hits = events::EventSystem::RaycastAll(p);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    };
    EXPECT_EQ(top({150, 150}), "content");
    // The column's top is at y = 300 and it is 600 tall, so it runs down to y = -300. The point at
    // y = 50 lies within it but below the view's lower edge at 100.
    EXPECT_EQ(top({150, 50}), "") << "the column reaches below the view; the pointer does not find it there";
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsDown) {
    // Inertia is left as it comes, so the speed of this quick drag carries on after the release.
    Drag({200, 150}, {200, 230}, 4);
    float released = content->anchoredPosition().y;
    Frames(5);
    float later = content->anchoredPosition().y;
    EXPECT_GT(later, released);
    Frames(300);
    // The comparison is exact: the glide has to come to a full stop and not just grow very slow.
    EXPECT_EQ(scroll->velocity.y, 0);
    EXPECT_LE(content->anchoredPosition().y, 400 + 1e-2) << "and springs back inside the content";
}

}  // namespace
