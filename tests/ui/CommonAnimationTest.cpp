/*
 * Checks the looping fade that CommonAnimation runs on a sprite's alpha, and that stopping it for
 * one sprite leaves another's running. The clock moves 0.05 s a frame, so a gap of 0.5 s is ten
 * frames and the expected alphas fall on whole frame numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "ui/CommonAnimation.h"

namespace {

class CommonAnimationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().SetDelta(0.05);
    }
    static engine::SpriteRenderer* Sprite(const char* name) {
        auto* sprite = (new engine::GameObject(name))->AddComponent<engine::SpriteRenderer>();
        // Half-transparent grey, so the test can tell that starting the fade resets the colour to
        // opaque white.
        sprite->color = {0.5f, 0.5f, 0.5f, 0.5f};
        return sprite;
    }
};

TEST_F(CommonAnimationTest, TheSpriteDipsToThirtyPercentAndBackEveryGapFromOpaqueWhite) {
    engine::SpriteRenderer* sprite = Sprite("NewBadge");
    CommonAnimation::StartFadeInOutAnimation(sprite, 0.5f);
    EXPECT_EQ(sprite->color, engine::Color::white());
    const std::pair<int, float> samples[] = {{10, 0.3f}, {20, 1}, {30, 0.3f}, {40, 1}};
    int frame = 0;
    for (const auto& [at, alpha] : samples) {
        // The samples hold absolute frame numbers, so only the difference is advanced: 10 frames
        // each time.
        Frames(at - frame);
        frame = at;
        EXPECT_NEAR(sprite->color.a, alpha, 1e-4f) << "at frame " << at;
        EXPECT_EQ(sprite->color.r, 1);
    }
}

TEST_F(CommonAnimationTest, StopLeavesTheColourWhereItIsAndOnlyForThatSprite) {
    engine::SpriteRenderer* stopped = Sprite("NewBadge");
    engine::SpriteRenderer* running = Sprite("SaleBadge");
    CommonAnimation::StartFadeInOutAnimation(stopped, 0.5f);
    CommonAnimation::StartFadeInOutAnimation(running, 0.5f);
    // Five frames are 0.25 s, halfway down the first dip, so alpha lies strictly between 1 and
    // 0.3.
    Frames(5);
    CommonAnimation::StopFadeInOutAnimation(stopped);
    const float alpha = stopped->color.a;
    EXPECT_GT(alpha, 0.3f);
    EXPECT_LT(alpha, 1);
    Frames(5);
    EXPECT_EQ(stopped->color.a, alpha);
    EXPECT_NEAR(running->color.a, 0.3f, 1e-4f);
}

}  // namespace
