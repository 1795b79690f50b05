#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "ui/ChangeShine.h"

namespace {

using engine::GameObject;

// Frames of 0.125 s, exact in binary: 8 frames are one second.
class ChangeShineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().SetDelta(0.125);
        auto* guide = new GameObject("ChangeGuide");
        guide->SetActive(false);
        shine = guide->AddComponent<ChangeShine>();
        shine->arrow1 = Arrow("arrow1", guide);
        shine->arrow2 = Arrow("arrow2", guide);
        guide->SetActive(true);
    }
    static engine::SpriteRenderer* Arrow(const char* name, GameObject* parent) {
        auto* go = new GameObject(name);
        go->transform()->SetParent(parent->transform());
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->color = {1, 1, 1, 1};
        return sprite;
    }
    float Alpha() const { return shine->arrow1->color.a; }
    // One character per frame: '.' hidden, '#' shown, '+' in between.
    std::string Timeline(int frames) {
        std::string out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            EXPECT_EQ(shine->arrow1->color, shine->arrow2->color);
            out += Alpha() == 0 ? '.' : Alpha() == 1 ? '#' : '+';
        }
        return out;
    }

    ChangeShine* shine = nullptr;
};

TEST_F(ChangeShineTest, ArrowsBlinkInForASecondStayThreeOutForOneAndRestALittleOverASecond) {
    EXPECT_EQ(Alpha(), 0) << "hidden on activation";
    // Activation fades out for 1 s, and its end starts the wait; the wait ends on
    // the first frame that finds more than 1 s waited, and the blink made there
    // moves from the next frame on.
    const std::string fadeOutAndWait(8 + 10, '.');
    const std::string blink = std::string(7, '+') + std::string(25, '#') + std::string(7, '+') + ".";
    const std::string rest(10, '.');
    EXPECT_EQ(Timeline(18 + 40 + 10 + 8), fadeOutAndWait + blink + rest + std::string(7, '+') + "#");
}

TEST_F(ChangeShineTest, StopWhileShownFadesOutOverASecondAndNoBlinkFollowsUntilStart) {
    Timeline(18 + 15);
    ASSERT_EQ(Alpha(), 1);

    shine->StopAnimation();
    EXPECT_EQ(Timeline(8), std::string(7, '+') + ".");
    EXPECT_EQ(Timeline(80), std::string(80, '.'));
    EXPECT_TRUE(shine->isAnimation());

    shine->StartAnimation();
    EXPECT_EQ(Timeline(11), std::string(10, '.') + "+");
}

TEST_F(ChangeShineTest, StartDuringABlinkReplacesItWithOneThatHoldsTheArrowsFromWhereTheyAre) {
    Timeline(18 + 7);
    ASSERT_GT(Alpha(), 0.8f);
    shine->StartAnimation();
    // The running blink would fade out 25 frames from here; the new one, made 10
    // frames from here, fades in from shown to shown and fades out 4 s later.
    EXPECT_EQ(Timeline(50), std::string(42, '#') + std::string(7, '+') + ".");
}

TEST_F(ChangeShineTest, TheShineTurnsHalfATurnEveryTwoSecondsWhileActive) {
    Frames(16 * 3);
    EXPECT_NEAR(shine->transform()->localEulerAngles().z, 540, 1e-3f);
    // The half turn begun at 6 s runs to its end while the guide is hidden, and no
    // further; activation begins the next one.
    shine->gameObject()->SetActive(false);
    Frames(24);
    EXPECT_NEAR(shine->transform()->localEulerAngles().z, 720, 1e-3f);
    shine->gameObject()->SetActive(true);
    Frames(8);
    EXPECT_NEAR(shine->transform()->localEulerAngles().z, 810, 1e-3f);
}

}  // namespace
