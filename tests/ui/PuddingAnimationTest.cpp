/*
 * Steps a jelly-like scale swing frame by frame and checks where x and y stand at the turning
 * points. PuddingAnimation is started either by Do or by activating an object that carries it, and
 * deactivation ends it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/PuddingAnimation.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Frames of 0.05 s: a half swing of 0.6 s is 12 frames, the y delay 2.
class PuddingAnimationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().SetDelta(0.05);
        jelly = new GameObject("Jelly");
        // Starting from 2 tells a return to the original scale apart from a reset to 1.
        jelly->transform()->SetLocalScale({2, 2, 2});
    }
    Vector3 Scale() const { return jelly->transform()->localScale(); }
    GameObject* jelly = nullptr;
};

TEST_F(PuddingAnimationTest, WidensAndThenFlattensATenthLaterSwingingForEver) {
    PuddingAnimation::Do(jelly);
    // Timeline in frames: x reaches its target at 12 and is back at 24; y runs two behind, at 14
    // and 26; x is out again at 36. The targets are absolute scales, so x goes from 2 to 1.02, not
    // to 2.04.
    Frames(12);
    EXPECT_FLOAT_EQ(Scale().x, 1.02f) << "to the target itself";
    EXPECT_LT(Scale().y, 2);
    Frames(2);
    EXPECT_FLOAT_EQ(Scale().y, 0.97f);
    Frames(10);
    EXPECT_FLOAT_EQ(Scale().x, 2) << "back on the yoyo";
    Frames(2);
    EXPECT_FLOAT_EQ(Scale().y, 2);
    Frames(10);
    EXPECT_FLOAT_EQ(Scale().x, 1.02f);
    EXPECT_EQ(Scale().z, 2);
}

TEST_F(PuddingAnimationTest, PlayOnceIsBackAtTheOriginalScaleOnePointThreeSecondsAfterActivation) {
    jelly->SetActive(false);
    auto* pudding = jelly->AddComponent<PuddingAnimation>();
    pudding->playOnce = true;
    jelly->SetActive(true);
    // 0.1 s of delay and two half swings of 0.6 s make 1.3 s, or 26 frames; at 25 y is still on
    // its way.
    Frames(25);
    EXPECT_NE(Scale(), (Vector3{2, 2, 2}));
    Frames(1);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
    Frames(30);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
}

TEST_F(PuddingAnimationTest, DoAgainRestartsTheSwingRatherThanRunningASecondOne) {
    PuddingAnimation::Do(jelly);
    Frames(6);
    PuddingAnimation::Do(jelly);
    // Counted from the second Do. A first swing still running would be 18 frames in and already
    // heading back.
    Frames(12);
    EXPECT_FLOAT_EQ(Scale().x, 1.02f);
    Frames(2);
    EXPECT_FLOAT_EQ(Scale().y, 0.97f);
}

TEST_F(PuddingAnimationTest, DeactivationStopsTheSwingAndRestoresTheOriginalScale) {
    PuddingAnimation::Do(jelly);
    Frames(7);
    jelly->SetActive(false);
    // No frame has run since the deactivation, so the restore happens within SetActive.
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
    Frames(10);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
}

}  // namespace
