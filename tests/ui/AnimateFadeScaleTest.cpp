/*
 * Checks a sprite that swells to double size while it fades out from opaque white, over and over.
 * The component is driven only by switching its object on and off and by stepping the clock in
 * frames of 0.05 s. SetUp leaves the object inactive, so each test chooses when the first cycle
 * begins.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "ui/AnimateFadeScale.h"

namespace {

using engine::Vector3;

class AnimateFadeScaleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().SetDelta(0.05);
        auto* go = new engine::GameObject("Glow");
        go->SetActive(false);
        sprite = go->AddComponent<engine::SpriteRenderer>();
        // No channel is 1 here, so a later reading of white shows that activation overwrote the
        // color.
        sprite->color = {0.2f, 0.4f, 0.6f, 0.8f};
        glow = go->AddComponent<AnimateFadeScale>();
    }
    engine::SpriteRenderer* sprite = nullptr;
    AnimateFadeScale* glow = nullptr;
};

TEST_F(AnimateFadeScaleTest, SwellsAndFadesFromOpaqueWhiteAgainAndAgain) {
    glow->gameObject()->SetActive(true);
    EXPECT_EQ(sprite->color, engine::Color::white());
    // Six frames are 0.3 s, where the end values show exactly; the seventh already belongs to the
    // next cycle.
    Frames(6);
    EXPECT_EQ(glow->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(sprite->color, (engine::Color{1, 1, 1, 0}));
    Frames(1);
    EXPECT_LT(glow->transform()->localScale().x, 1.5f) << "the next cycle starts again from the rest scale";
    EXPECT_GT(sprite->color.a, 0.5f);
}

TEST_F(AnimateFadeScaleTest, DeactivationJumpsToTheEndValuesAndStops) {
    glow->gameObject()->SetActive(true);
    Frames(2);
    glow->gameObject()->SetActive(false);
    EXPECT_EQ(glow->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(sprite->color.a, 0);
    Frames(3);
    EXPECT_EQ(glow->transform()->localScale(), (Vector3{2, 2, 2}));

    glow->gameObject()->SetActive(true);
    EXPECT_EQ(glow->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(sprite->color, engine::Color::white());
}

}  // namespace
