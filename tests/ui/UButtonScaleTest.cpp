// A button on the engine UI that grows while held: driven by the pointer through the
// event system and its event trigger, on the manual clock.
#include <gtest/gtest.h>

#include "engine/ui/EventTrigger.h"
#include "support/EngineUIFixture.h"
#include "ui/UButtonScale.h"

using namespace engine;

namespace {

// Takes a button that grows while held from pointer input to the scale it ends at. SetUp puts the
// event trigger and the button on one panel; Move, Press and Release each script one pointer step
// and run one frame, so the step has been played when they return. The tests then run further
// frames on the manual clock to let the tween advance and read the outcome through Scale.
class UButtonScaleTest : public testing_support::EngineUITest {
protected:
    void SetUp() override {
        EngineUITest::SetUp();
        GameObject* g = Panel("button", canvasObject, 100, 100, 100, 100);
        // Added before the button, so that the button finds a trigger already on its object;
        // AButtonWithoutATriggerGetsOne covers the other case.
        g->AddComponent<events::EventTrigger>();
        button = g->AddComponent<UButtonScale>();
    }
    // Reads x alone, which is enough to follow growth; the deactivation test compares the whole
    // vector.
    float Scale() const { return button->transform()->localScale().x; }
    void Move(Vector2 to) {
        ScriptedInput().MoveTo(to);
        Frames(1);
    }
    void Press(Vector2 at) {
        ScriptedInput().Press(at);
        Frames(1);
    }
    void Release(Vector2 at) {
        ScriptedInput().Release(at);
        Frames(1);
    }
    static constexpr Vector2 kInside{150, 150}, kOutside{400, 400};
    UButtonScale* button = nullptr;
};

TEST_F(UButtonScaleTest, ItUsesItsObjectsTriggerAndStartsAtTheScaleItWasMadeWith) {
    EXPECT_EQ(button->et.get(), button->GetComponent<events::EventTrigger>());
    EXPECT_EQ(button->et->triggers.size(), 4u);
    EXPECT_EQ(button->orgScale, (Vector3{1, 1, 1}));
    EXPECT_FALSE(button->IsTweening());
}

TEST_F(UButtonScaleTest, AQuickTapKillsTheGrowthPartWayAndShrinksFromThere) {
    Move(kInside);
    Press(kInside);
    // Press has already run a frame, so the scale is read after three frames: above 1 but short of
    // the full 1.1.
    Frames(2);
    float reached = Scale();
    EXPECT_GT(reached, 1.0f);
    EXPECT_LT(reached, 1.1f);
    Release(kInside);
    Frames(1);
    EXPECT_LT(Scale(), reached) << "the growth stopped and the shrink began from where it stood";
    Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(button->IsTweening());
}

TEST_F(UButtonScaleTest, SlidingOffAndBackOnWhileHeldShrinksAndGrowsAgain) {
    Move(kInside);
    Press(kInside);
    Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    Move(kOutside);
    Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "slid off";
    Move(kInside);
    Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.1f) << "back on, still pressed";
    Release(kInside);
    Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UButtonScaleTest, LettingGoOutsideChangesNothingMore) {
    Move(kInside);
    Press(kInside);
    Frames(10);
    Move(kOutside);
    Frames(10);
    Release(kOutside);
    // Checked straight after the release frame, so a second shrink started by the release would
    // still be running and show here.
    EXPECT_FALSE(button->IsTweening());
    EXPECT_FALSE(button->isDown);
    Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UButtonScaleTest, ADeactivatedButtonComesBackAtItsOwnScale) {
    Move(kInside);
    Press(kInside);
    Frames(3);
    button->gameObject()->SetActive(false);
    EXPECT_EQ(button->transform()->localScale(), button->orgScale);
    EXPECT_FALSE(button->IsTweening());
    button->gameObject()->SetActive(true);
    // Ten more frames would expose a tween that survived the deactivation and went on once the
    // object was active again.
    Frames(10);
    EXPECT_EQ(button->transform()->localScale(), button->orgScale);
}

TEST_F(UButtonScaleTest, AButtonWithoutATriggerGetsOne) {
    GameObject* g = Panel("bare", canvasObject, 0, 0, 10, 10);
    auto* bare = g->AddComponent<UButtonScale>();
    ASSERT_TRUE(bare->et);
    EXPECT_EQ(bare->et.get(), g->GetComponent<events::EventTrigger>());
}

}  // namespace
