// The press-feedback controls on buttons driven through the real UI manager: the
// colour on press (exact on the target, multiplied below it, renewed by a theme
// change), the scale while held, the sounds per event and the sprite swap, also for
// a quick tap on a nested button, which fires up without down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PortraitScreenFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/RecordingAudio.h"
#include "ui/ButtonScaleUp.h"
#include "ui/UIColorUpDown.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"
#include "ui/UISound.h"
#include "ui/UISpriteButton.h"
#include "ui/UITweenItem.h"

using namespace engine;
using testing_support::ExpectVector;

namespace {

// Channels are compared within 1e-4, because the colours come out of tweens and multiplications.
// EXPECT rather than ASSERT lets a failure report all four channels under the same text.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// A case calls Button, queues a gesture with ScriptedInput, runs frames and reads the look from
// the component pointers below. The gesture plays out as Frames advances, so where a check stands
// between two Frames calls decides which phase of the press it sees.
class PressFeedbackTest : public ui_test::PortraitScreenTest {
protected:
    void SetUp() override {
        PortraitScreenTest::SetUp();
        ScriptedInput::ClearAll();
        // Half the view's height is 8 units, so 960 pixels show 16 units, or 60 pixels a unit. A 2
        // x 2 button at the origin therefore covers 120 x 120 pixels around the middle of the
        // screen.
        MainCamera(8);
        (new GameObject("UIManager"))->AddComponent<UIManager>();
        // The backend is handed the address of the fixture's own vector, so what it records can be
        // read from sounds without asking the backend.
        Audio::SetBackend(std::make_unique<testing_support::RecordingBackend>(&sounds));
    }
    void TearDown() override {
        // Gestures still queued are dropped before the base fixture tears down, so that none of
        // them plays into the next case.
        ScriptedInput::ClearAll();
        PortraitScreenTest::TearDown();
    }

    // A 2 x 2 button at the origin with a sprite and a label below it, and its controls.
    GameObject* Button(GameObject* parent = nullptr) {
        auto* b = new GameObject("button");
        if (parent) {
            b->transform()->SetParent(parent->transform(), false);
            b->transform()->SetLocalPosition({0, 0, -0.5f});  // in front of the area behind it
        }
        // The object stays inactive while it is put together, so the controls are first enabled
        // with uiItem and their colours, sounds and sprites already set.
        b->SetActive(false);
        b->AddComponent<BoxCollider>()->SetSize({2, 2, 1});
        item = b->AddComponent<UIItem>();
        // The flag follows the parent argument, so a caller that passes a parent is expected to
        // have put a UIItem on it, as the nested case does with its area.
        item->isChildOfAnotherUIItem = parent != nullptr;
        sprite = b->AddComponent<SpriteRenderer>();
        sprite->sprite = "white";
        auto* label = new GameObject("label");
        label->transform()->SetParent(b->transform(), false);
        text = label->AddComponent<TextMesh>();
        // Pure red makes multiplying distinguishable from replacing: grey 0.5 times red gives
        // (0.5, 0, 0), while a plain copy of downColor would give (0.5, 0.5, 0.5).
        text->color = {1, 0, 0, 1};
        color = b->AddComponent<UIColorUpDown>();
        color->isChildTween = true;
        color->downColor = {0.5f, 0.5f, 0.5f, 1};
        scale = b->AddComponent<ButtonScaleUp>();
        scale->uiItem = item;
        sound = b->AddComponent<UISound>();
        sound->uiItem = item;
        // By position: the first name is heard on the press and the fourth on the release.
        sound->buttonSounds = {"button", "", "", "common_button"};
        swap = b->AddComponent<UISpriteButton>();
        swap->uiItem = item;
        swap->buttonDownSprite = "circle";
        swap->buttonUpSprite = "white";
        b->SetActive(true);
        // One frame with everything active lets the controls start before a case reads or changes
        // them.
        Frames(1);
        return b;
    }
    // Screen pixels, half of 540 x 960. The world origin, and so the button, lies here because the
    // camera looks straight at it.
    Vector2 Centre() const { return {270, 480}; }

    // Names in the order they were played, over the whole case; nothing clears it between the
    // press and the release.
    std::vector<std::string> sounds;
    // These point into the button made last; another call to Button overwrites them all. The
    // objects belong to the engine, not to the fixture.
    UIItem* item = nullptr;
    SpriteRenderer* sprite = nullptr;
    TextMesh* text = nullptr;
    UIColorUpDown* color = nullptr;
    ButtonScaleUp* scale = nullptr;
    UISound* sound = nullptr;
    UISpriteButton* swap = nullptr;
};

TEST_F(PressFeedbackTest, HeldTheButtonDarkensGrowsSwapsAndSoundsAndComesBackOnRelease) {
    Button();
    // The hold of 20 outlasts the 16 frames that follow, so the first group of checks sees the
    // finished press. The next 20 frames pass the release and leave time for the way back.
    ScriptedInput().Press(Centre()).Wait(20).Release(Centre());
    Frames(16);
    ExpectColor(sprite->color, {0.5f, 0.5f, 0.5f, 1}, "the target takes exactly downColor");
    ExpectColor(text->color, {0.5f, 0, 0, 1}, "a red label below turns dark red");
    // The fixture sets no size on ButtonScaleUp, so 1.1 is the control's own default.
    ExpectVector(item->transform()->localScale(), {1.1f, 1.1f, 1.1f}, "held large");
    EXPECT_EQ(sprite->sprite, "circle");
    EXPECT_EQ(sounds, std::vector<std::string>{"button"}) << "the down sound; no up or click sound is named";
    Frames(20);
    ExpectColor(sprite->color, Color::white(), "back to upColor");
    ExpectColor(text->color, {1, 0, 0, 1}, "red again");
    ExpectVector(item->transform()->localScale(), {1, 1, 1}, "its own size again");
    EXPECT_EQ(sprite->sprite, "white");
    EXPECT_EQ(sounds, (std::vector<std::string>{"button", "common_button"})) << "and the release sound";
}

TEST_F(PressFeedbackTest, AQuickTapOnANestedButtonFiresUpWithoutDownAndEndsInTheUpLook) {
    auto* area = new GameObject("area");
    area->AddComponent<BoxCollider>()->SetSize({8, 8, 1});
    // With this flag the area takes part in presses that land on the button inside it, which is
    // the arrangement where a quick tap yields an up with no down before it.
    area->AddComponent<UIItem>()->registerPressFromChildren = true;
    Button(area);
    ScriptedInput().Tap(Centre());
    Frames(20);
    // An up without a down must not be undone against a state that was never entered: colour,
    // scale and sprite have to end where they began.
    ExpectColor(sprite->color, Color::white(), "the up colour it had");
    ExpectColor(text->color, {1, 0, 0, 1}, "the label's own colour");
    ExpectVector(item->transform()->localScale(), {1, 1, 1}, "its own size");
    EXPECT_EQ(sprite->sprite, "white");
    EXPECT_EQ(sounds, std::vector<std::string>{"common_button"}) << "no down sound without a down";
}

TEST_F(PressFeedbackTest, AThemeChangeTakesNewColoursOnceAndReleaseEndsOnTheNewUpColour) {
    Button();
    color->upColor = {0.2f, 0.6f, 1, 1};
    color->downColor = {0.1f, 0.3f, 0.5f, 1};
    color->gameObject()->SendMessage("OnChangeTheme");
    // No frame runs between the message and this check, so the new colour has to be set within the
    // call itself.
    ExpectColor(sprite->color, {0.2f, 0.6f, 1, 1}, "the target takes the theme's up colour at once");
    // The second message must refresh the existing record. A further one would list the sprite
    // twice.
    color->gameObject()->SendMessage("OnChangeTheme");
    EXPECT_EQ(color->colorSprites.size(), 1u) << "one record per sprite, however often the theme changes";
    ScriptedInput().Press(Centre()).Wait(20).Release(Centre());
    Frames(16);
    ExpectColor(sprite->color, {0.1f, 0.3f, 0.5f, 1}, "pressed");
    // The label's record keeps its own red through the theme change: (0.1, 0.3, 0.5) times (1, 0,
    // 0) leaves 0.1 in red and nothing elsewhere.
    ExpectColor(text->color, {0.1f * 1, 0, 0, 1}, "the label: downColor times its own red");
    Frames(20);
    ExpectColor(sprite->color, {0.2f, 0.6f, 1, 1}, "released: the new up colour");
}

TEST_F(PressFeedbackTest, ATwoColourLabelTakesItsLowerColourDownAndBackToo) {
    GameObject* b = Button();
    text->useGradient = true;
    text->color2 = {0, 0, 1, 1};
    // A second two-colour label on the target itself: its upper colour is the target's.
    auto* own = b->AddComponent<TextMesh>();
    own->useGradient = true;
    own->color2 = {0, 1, 0, 1};
    // Button has already run a frame, before the gradients and the second label existed. Emptying
    // both lists and setting the up colour again collects the texts anew with their present
    // colours; the count of two confirms that before the press.
    color->colorSprites.clear();
    color->colorBitmapTexts.clear();
    color->SetColor(false);
    ASSERT_EQ(color->colorBitmapTexts.size(), 2u);

    ScriptedInput().Press(Centre()).Wait(20).Release(Centre());
    Frames(16);
    ExpectColor(text->color, {0.5f, 0, 0, 1}, "the child's upper colour: downColor times red");
    ExpectColor(text->color2, {0, 0, 0.5f, 1}, "its lower colour: downColor times blue");
    ExpectColor(own->color, {0.5f, 0.5f, 0.5f, 1}, "the target's upper colour: exactly downColor");
    // Only the upper colour of a text on the target is replaced. The lower one is multiplied as on
    // a child: 0.5 times green gives (0, 0.5, 0).
    ExpectColor(own->color2, {0, 0.5f, 0, 1}, "its lower colour multiplied, on the target too");
    Frames(20);
    ExpectColor(text->color2, {0, 0, 1, 1}, "blue again");
    ExpectColor(own->color2, {0, 1, 0, 1}, "green again");
    ExpectColor(own->color, Color::white(), "upColor again");
}

TEST_F(PressFeedbackTest, WithoutAnItemTheControlsStayInert) {
    Button();
    scale->uiItem = nullptr;
    sound->uiItem = nullptr;
    // Switching off and on again makes both controls go through enabling with no item, which they
    // have to survive. The button's UIItem is still there and still receives the press.
    scale->SetEnabled(false);
    scale->SetEnabled(true);
    sound->SetEnabled(false);
    sound->SetEnabled(true);
    ScriptedInput().Press(Centre()).Wait(20).Release(Centre());
    Frames(16);
    ExpectVector(item->transform()->localScale(), {1, 1, 1}, "no growth");
    EXPECT_TRUE(sounds.empty());
}

}  // namespace

// A finger-tracking button under the toolkit's press scaling: the grown collider keeps
// its size on screen while the object grows, and the button is its own size after.
TEST_F(PressFeedbackTest, ThePressScalingKeepsATrackingButtonsGrownColliderTheSameOnScreen) {
    // Built by hand instead of through Button, so UITweenItem is the one control that scales it.
    // The fixture's item pointer stays null here.
    auto* b = new GameObject("tracked");
    b->SetActive(false);
    auto* box = b->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 1});
    auto* tracked = b->AddComponent<UIItem>();
    tracked->isHoverEnabled = true;
    auto* tween = b->AddComponent<UITweenItem>();
    b->SetActive(true);
    Frames(1);
    // The margin is added on both sides, hence twice the threshold on the width of 2.
    const float grow = 2 * UIManager::buttonExpandThreshold;

    ScriptedInput().Press(Centre()).Wait(30).Release(Centre());
    // Checked on each frame since the collider has to be corrected while the tween runs. At scale
    // 1 its local width must be (2 + grow) times upScale.x; once the scale reaches upScale.x it
    // must be down to 2 + grow. The product stays the same throughout.
    for (int f = 0; f < 12; ++f) {
        Frames(1);
        const float scale = b->transform()->localScale().x;
        EXPECT_NEAR(box->size().x * scale, (2 + grow) * tween->upScale.x, 1e-3f) << "frame " << f << " held";
    }
    ExpectVector(b->transform()->localScale(), tween->upScale, "held at its up scale");
    Frames(40);
    ExpectVector(b->transform()->localScale(), {1, 1, 1}, "its own size after the up");
    EXPECT_FALSE(tracked->IsPressed());
}
