/*
 * Presses and releases UI items and checks how the button's scale answers: an elastic spring to
 * 0.9 on a press and back to 1 on the release, or a change at once when the duration is zero.
 * Button wires the item and the squash on an inactive object and activates it last, so activation
 * finds the setup complete. Running squashes are shared by object name, so an event on one button
 * can complete the squash of another.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/ButtonTween.h"
#include "ui/UIItem.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Buttons pressed and released through their UI item, on frames of 0.1 s.
class ButtonTweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().SetDelta(0.1);
    }
    // The default of 1.3 s is 13 frames, which is how long the tests wait for a squash to end. A
    // duration of 0 leaves out the tween, for tests about which events change the scale.
    ButtonTween* Button(const char* name = "PlayButton", float duration = 1.3f, bool onRelease = false) {
        auto* go = new GameObject(name);
        go->SetActive(false);
        auto* item = go->AddComponent<UIItem>();
        auto* squash = go->AddComponent<ButtonTween>();
        squash->uiItem = item;
        squash->tweenDuration = duration;
        squash->InternalSetUseOnReleaseInsteadOfOnUp(onRelease);
        go->SetActive(true);
        return squash;
    }
    static UIItem* Item(ButtonTween* b) { return b->uiItem.get(); }
    static float Scale(ButtonTween* b) { return b->transform()->localScale().x; }
};

TEST_F(ButtonTweenTest, PressSpringsToTheDownScalePastItAndReleaseSpringsBack) {
    ButtonTween* button = Button();
    Item(button)->Press();
    // The overshoot is over before the squash ends, so the smallest scale of all frames is kept;
    // the final one would not show it.
    float lowest = 1;
    for (int i = 0; i < 13; ++i) {
        Frames(1);
        lowest = std::min(lowest, Scale(button));
    }
    EXPECT_LT(lowest, 0.89f) << "the elastic ease overshoots";
    EXPECT_EQ(button->transform()->localScale(), (Vector3{0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(button->tweenTargetScale, (Vector3{0.9f, 0.9f, 0.9f}));

    Item(button)->Release();
    Frames(13);
    EXPECT_EQ(button->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(ButtonTweenTest, ASecondPressCompletesTheRunningSquashFirst) {
    ButtonTween* button = Button();
    Item(button)->Press();
    Frames(2);
    Item(button)->Release();
    Frames(1);
    ASSERT_NE(Scale(button), 1);
    Item(button)->Press();
    // No frame has passed since the press, so this is the end value of the old tween before the
    // new one has moved anything.
    EXPECT_EQ(Scale(button), 1) << "the spring back ended at once";
    Frames(13);
    EXPECT_FLOAT_EQ(Scale(button), 0.9f);
}

TEST_F(ButtonTweenTest, WithoutADurationTheScalesAreSetAtOnce) {
    ButtonTween* button = Button("PlayButton", 0);
    Item(button)->Press();
    EXPECT_EQ(Scale(button), 0.9f);
    Item(button)->Release();
    EXPECT_EQ(Scale(button), 1);
}

TEST_F(ButtonTweenTest, ReleaseModeKeepsTheSquashWhenTheFingerSlidesOff) {
    ButtonTween* button = Button("PlayButton", 0, true);
    EXPECT_TRUE(button->UseOnReleaseInsteadOfOnUp());
    Item(button)->Press();
    // With null, the item is told that nothing lies under the finger any more; in this mode only
    // the release ends the squash.
    Item(button)->CurrentOverUIItem(nullptr);
    EXPECT_EQ(Scale(button), 0.9f);
    Item(button)->Release();
    EXPECT_EQ(Scale(button), 1);
}

TEST_F(ButtonTweenTest, AnInactiveButtonDoesNotSquashAndActivationRestoresItsUpScale) {
    ButtonTween* button = Button("PlayButton", 0);
    Item(button)->Press();
    button->gameObject()->SetActive(false);
    // This release reaches an inactive button and changes nothing, so 0.9 stays until activation.
    Item(button)->Release();
    EXPECT_EQ(Scale(button), 0.9f);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(Scale(button), 1);
    Item(button)->Press();
    EXPECT_EQ(Scale(button), 0.9f) << "one answer per press after activating again";
}

TEST_F(ButtonTweenTest, SameNamedButtonsShareTheSquashAndOtherNamesDoNot) {
    ButtonTween* a = Button("Button");
    ButtonTween* b = Button("Button");
    ButtonTween* other = Button("OtherButton");
    Item(a)->Press();
    Item(b)->Press();
    Item(other)->Press();
    // Two frames let the squashes get under way. The assert shows that b's press did not already
    // end a's squash, so the jump to 0.9 comes from b's release.
    Frames(2);
    ASSERT_NE(Scale(a), 0.9f);
    Item(b)->Release();
    EXPECT_FLOAT_EQ(Scale(a), 0.9f) << "b's next squash completes a's running one";
    EXPECT_NE(Scale(other), 0.9f) << "another name keeps its own squash running";
}

}  // namespace
