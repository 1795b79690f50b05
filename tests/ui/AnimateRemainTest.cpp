/*
 * Steps a counter's looping pulse and compares its scale and label color with values computed from
 * the easing curve. The fixture puts the label and the pulse on one object, and the tests start,
 * stop, deactivate or destroy it. A pulse begins only with StartAnimation, and a stop leaves scale
 * and color as they are, so the next start takes the stopped scale as its rest.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "support/EngineFixture.h"
#include "engine/tween/Tween.h"
#include "ui/AnimateRemain.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Frames of 0.05 s: one half of the 0.45 s pulse is 9 frames, a cycle 18.
class AnimateRemainTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().SetDelta(0.05);
        auto* counter = new GameObject("RemainCount");
        label = counter->AddComponent<engine::TextMesh>();
        label->text = "5";
        remain = counter->AddComponent<AnimateRemain>();
        remain->text = label;
    }
    float ScaleX() const { return remain->transform()->localScale().x; }

    engine::TextMesh* label = nullptr;
    AnimateRemain* remain = nullptr;
};

struct PulseSample {
    int frame;
    float scale;  // x and y
    float greenAndBlue;
};

// Ease-out quadratic: 1 - (1 - t)^2.
constexpr float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }

TEST_F(AnimateRemainTest, OneCyclePulsesToUpScaleAndRedInHalfAndBackToRestAndWhite) {
    remain->StartAnimation();
    // At frame 3, t is 3/9 and OutQuad gives 1 - (2/3)^2 = 5/9, so the scale is about 1.056 and
    // green and blue are about 0.444.
    const PulseSample samples[] = {
        {3, 1 + 0.1f * OutQuad(3 / 9.0f), 1 - OutQuad(3 / 9.0f)},
        {9, 1.1f, 0},
        {12, 1.1f - 0.1f * OutQuad(3 / 9.0f), OutQuad(3 / 9.0f)},
        {18, 1, 1},
        {27, 1.1f, 0},
        {36, 1, 1},
    };
    int frame = 0;
    for (const auto& s : samples) {
        // Samples count frames from the start but Frames advances by a number, so only the
        // difference is stepped; the rows must stay in ascending order.
        Frames(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(ScaleX(), s.scale, 1e-4f);
        EXPECT_NEAR(remain->transform()->localScale().y, s.scale, 1e-4f);
        EXPECT_FLOAT_EQ(remain->transform()->localScale().z, 1);
        EXPECT_FLOAT_EQ(label->color.r, 1);
        EXPECT_NEAR(label->color.g, s.greenAndBlue, 1e-4f);
        EXPECT_NEAR(label->color.b, s.greenAndBlue, 1e-4f);
    }
}

TEST_F(AnimateRemainTest, AStopMidPulseBecomesTheRestScaleOfTheNextStart) {
    remain->StartAnimation();
    Frames(4);
    remain->StopAnimation();
    const float stopped = ScaleX();
    const Color stoppedColor = label->color;
    // Frame 4 of 9 lies within the rise. A stop at exactly 1 could not be told from the scale at
    // creation further down.
    ASSERT_GT(stopped, 1);
    ASSERT_LT(stopped, 1.1f);
    Frames(10);
    EXPECT_EQ(ScaleX(), stopped) << "the stop leaves the counter where it was";
    EXPECT_EQ(label->color, stoppedColor);

    remain->StartAnimation();
    EXPECT_EQ(ScaleX(), stopped);
    Frames(9);
    EXPECT_NEAR(ScaleX(), 1.1f, 1e-4f);
    Frames(9);
    EXPECT_NEAR(ScaleX(), stopped, 1e-4f) << "back to the scale of the stop, not the one at creation";
}

TEST_F(AnimateRemainTest, DeactivationStopsThePulseWhereItIs) {
    remain->StartAnimation();
    Frames(5);
    remain->gameObject()->SetActive(false);
    const float stopped = ScaleX();
    Frames(10);
    EXPECT_EQ(ScaleX(), stopped);
    remain->gameObject()->SetActive(true);
    // Ten frames are more than half a pulse, enough for a restarted one to move the scale.
    Frames(10);
    EXPECT_EQ(ScaleX(), stopped) << "activation does not start it";
}

TEST_F(AnimateRemainTest, ThePulseDiesWithItsObject) {
    remain->StartAnimation();
    Frames(3);
    engine::DestroyImmediate(remain->gameObject());
    Frames(20);
    EXPECT_EQ(engine::Tween::ActiveCount(), 0);
}

}  // namespace
