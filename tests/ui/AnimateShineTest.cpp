/*
 * Checks two ways of turning an object about z: one in quarter turns of a set period, the other at
 * a steady speed that follows the time scale. Angles are expected unwrapped, so 450 degrees is
 * distinct from 90.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"
#include "ui/AnimateShine.h"
#include "ui/ShineRotate.h"

namespace {

class ShineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().SetDelta(0.1);
    }
    void TearDown() override {
        // The time scale is global, so the 0.5 set by one test must not reach the next.
        engine::Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    static AnimateShine* Shine(float seconds) {
        auto* go = new engine::GameObject("Shine");
        go->SetActive(false);
        auto* shine = go->AddComponent<AnimateShine>();
        shine->animateSec = seconds;
        go->SetActive(true);
        return shine;
    }
    static float Z(engine::Component* c) { return c->transform()->localEulerAngles().z; }
};

TEST_F(ShineTest, AnimateShineTurnsAQuarterEveryPeriodPastAFullTurn) {
    AnimateShine* shine = Shine(1);
    Frames(5);
    EXPECT_NEAR(Z(shine), 45, 1e-3f) << "linear";
    Frames(45);
    EXPECT_NEAR(Z(shine), 450, 1e-3f);
}

TEST_F(ShineTest, AnimateShineFinishesTheQuarterUnderWayWhenDeactivatedAndGoesNoFurther) {
    AnimateShine* shine = Shine(1);
    // At 1.3 s the second quarter is under way, from 90 to 180. Thirty more frames would reach 387
    // degrees if further quarters followed.
    Frames(13);
    shine->gameObject()->SetActive(false);
    Frames(30);
    EXPECT_NEAR(Z(shine), 180, 1e-3f);
}

TEST_F(ShineTest, ShineRotateTurnsAtItsSpeedOnScaledTime) {
    auto* rotate = (new engine::GameObject("Rays"))->AddComponent<ShineRotate>();
    rotate->zSpeed = 90;
    rotate->xSpeed = -10;
    Frames(10);
    EXPECT_NEAR(Z(rotate), 90, 1e-3f);
    EXPECT_NEAR(rotate->transform()->localEulerAngles().x, -10, 1e-3f);
    engine::Time::SetTimeScale(0.5f);
    // Ten frames at half scale count as 0.5 s, so z gains 45.
    Frames(10);
    EXPECT_NEAR(Z(rotate), 135, 1e-3f);
}

}  // namespace
