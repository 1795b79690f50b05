#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/AnimateUpDown.h"

namespace {

using engine::Vector3;

class AnimateUpDownTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().SetDelta(0.1);
        auto* go = new engine::GameObject("Arrow");
        go->SetActive(false);
        go->transform()->SetLocalPosition({1, 2, 0});
        bob = go->AddComponent<AnimateUpDown>();
        bob->offset = {0, 0.5f, 0};
        bob->delay = 0.5f;
    }
    float Y() const { return bob->transform()->localPosition().y; }
    AnimateUpDown* bob = nullptr;
};

TEST_F(AnimateUpDownTest, BobsUpAndDownThenPausesAndPlaysTheCycleBackwardsNext) {
    bob->gameObject()->SetActive(true);
    // Forwards: up by 1 s, down by 2 s, pause to 2.5 s. Backwards: pause to 3 s, up
    // by 4 s, down by 5 s.
    const std::pair<int, float> samples[] = {{10, 2.5f}, {20, 2}, {25, 2}, {30, 2}, {40, 2.5f}, {50, 2}, {60, 2.5f}};
    int frame = 0;
    for (const auto& [at, y] : samples) {
        Frames(at - frame);
        frame = at;
        EXPECT_NEAR(Y(), y, 1e-4f) << "at frame " << at;
    }
    EXPECT_EQ(bob->transform()->localPosition().x, 1);
}

// Ease-out quadratic: 1 - (1 - t)^2; played backwards it reads as t^2.
constexpr float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }

TEST_F(AnimateUpDownTest, TheBackwardPassRunsTheEasingInReverse) {
    bob->gameObject()->SetActive(true);
    const std::pair<int, float> samples[] = {
        {3, 2 + 0.5f * OutQuad(0.3f)},   // going up, fast first
        {13, 2.5f - 0.5f * OutQuad(0.3f)},  // coming down, fast first
        {33, 2 + 0.5f * 0.3f * 0.3f},     // backwards: up, slow first
        {43, 2.5f - 0.5f * 0.3f * 0.3f},  // backwards: down, slow first
    };
    int frame = 0;
    for (const auto& [at, y] : samples) {
        Frames(at - frame);
        frame = at;
        EXPECT_NEAR(Y(), y, 1e-4f) << "at frame " << at;
    }
}


TEST_F(AnimateUpDownTest, DeactivationStopsTheBobAndTheNextActivationStartsAtRest) {
    bob->gameObject()->SetActive(true);
    Frames(5);
    bob->gameObject()->SetActive(false);
    const float stopped = Y();
    EXPECT_GT(stopped, 2);
    Frames(5);
    EXPECT_EQ(Y(), stopped);
    bob->gameObject()->SetActive(true);
    EXPECT_EQ(Y(), 2);
}

}  // namespace
