/*
 * Checks that a group's buttons shrink to zero on activation and pop back row by row. Group builds
 * buttons at given heights, PopTimes steps the frames and notes when each child first shows, and
 * ExpectTimes compares those times with the expected chain. Rows start 0.03 s apart in order of
 * height, and buttons at one height start together. A running chain is shared by group name:
 * activating the group again, or another group of that name, first brings it to its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"
#include "ui/ChainPopBuilder.h"
#include "ui/UIItem.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Groups of buttons on frames of 0.01 s, so the chain's times fall on frames.
class ChainPopBuilderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().SetDelta(0.01);
    }
    // An inactive group with a button at each height, left to right; activate it to pop.
    GameObject* Group(const std::vector<float>& heights, const char* name = "Buttons") {
        auto* root = new GameObject(name);
        root->SetActive(false);
        for (std::size_t i = 0; i < heights.size(); ++i) {
            auto* button = new GameObject("button" + std::to_string(i));
            button->AddComponent<UIItem>();
            button->transform()->SetParent(root->transform());
            button->transform()->SetLocalPosition({static_cast<float>(i), heights[i], 0});
        }
        // Added after the buttons, so they exist whenever it collects them. The member refers to
        // the group made last, which matters where a test makes two.
        builder = root->AddComponent<ChainPopBuilder>();
        return root;
    }
    static float Scale(GameObject* root, int i) { return root->transform()->GetChild(i)->localScale().x; }
    // Seconds after activation at which the button first grows, to a frame.
    std::vector<float> PopTimes(GameObject* root, int frames) {
        const int n = root->transform()->childCount();
        // -1 marks a button that has not grown; if the frames run out it stays in the result and
        // fails the comparison.
        std::vector<float> times(n, -1);
        for (int f = 1; f <= frames; ++f) {
            Frames(1);
            // A pop that starts at 0 s first shows after frame 1, so one frame is taken off:
            // growth seen at frame 4 is noted as 0.03 s.
            for (int i = 0; i < n; ++i)
                if (times[i] < 0 && Scale(root, i) > 0) times[i] = (f - 1) / 100.0f;
        }
        return times;
    }

    static void ExpectTimes(const std::vector<float>& times, const std::vector<float>& expected) {
        // Stops this helper when the sizes differ, so that the loop cannot index past the shorter
        // vector.
        ASSERT_EQ(times.size(), expected.size());
        // The tolerance is just over one frame of 0.01 s.
        for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 0.011f) << "button " << i;
    }

    ChainPopBuilder* builder = nullptr;
};

TEST_F(ChainPopBuilderTest, FiveRowsPopThreeHundredthsApartFromTheTopAndTheLastSettlesAtHalfASecond) {
    GameObject* root = Group({1, 2, 3, 4, 5});
    root->SetActive(true);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Scale(root, i), 0) << "every button shrinks when the chain is built";

    ExpectTimes(PopTimes(root, 15), {0.12f, 0.09f, 0.06f, 0.03f, 0.0f});

    // Child 0 is the lowest and pops last, at 4 * 0.03 = 0.12 s. PopTimes has used 15 frames, and
    // 36 more make 51.
    engine::Transform* last = root->transform()->GetChild(0);
    Frames(36);  // 0.51 s
    EXPECT_TRUE(engine::Tween::IsTweeningTarget(last));
    Frames(1);
    EXPECT_FALSE(engine::Tween::IsTweeningTarget(last));
    EXPECT_EQ(last->localScale(), Vector3::one());
}

TEST_F(ChainPopBuilderTest, ButtonsAtExactlyOneHeightPopTogetherAndUpStartsAtTheBottom) {
    GameObject* down = Group({0, 0, 0, 0.001f}, "Down");
    down->SetActive(true);
    ExpectTimes(PopTimes(down, 6), {0.03f, 0.03f, 0.03f, 0.0f});

    GameObject* up = Group({2, 1, 0}, "Up");
    builder->direction = ChainPopBuilder::Y_DIRECTION::UP;
    // items holds the buttons in popping order, so the list is built afresh after the direction
    // changes.
    builder->items.clear();
    builder->Init();
    up->SetActive(true);
    ExpectTimes(PopTimes(up, 8), {0.06f, 0.03f, 0.0f});
}

TEST_F(ChainPopBuilderTest, EqualHeightsKeepTheOrderTheyWereFoundIn) {
    Group({0, 1, 0, 1, 0})->SetActive(true);
    std::vector<std::string> names;
    for (const auto& item : builder->items) names.push_back(item->name());
    // The row at height 1 comes first, then the row at 0. A sort that did not preserve ties could
    // swap names within a row.
    EXPECT_EQ(names, (std::vector<std::string>{"button1", "button3", "button0", "button2", "button4"}));
}

TEST_F(ChainPopBuilderTest, IgnoredButtonsKeepTheirScaleEvenTwoInARow) {
    GameObject* root = Group({3, 2, 1, 0});
    builder->ignoreList = {root->transform()->GetChild(1)->gameObject(), root->transform()->GetChild(2)->gameObject()};
    builder->items.clear();
    builder->Init();
    root->SetActive(true);
    EXPECT_EQ(Scale(root, 1), 1);
    EXPECT_EQ(Scale(root, 2), 1);
    // Ignored buttons stay at scale 1 and so read as 0.0 from the first frame. The last button
    // follows at 0.03 s, so the two between take no step in the chain.
    ExpectTimes(PopTimes(root, 6), {0.0f, 0.0f, 0.0f, 0.03f});
}

TEST_F(ChainPopBuilderTest, ActivatingAgainFinishesTheRunningChainAtOnceThenPopsAnew) {
    GameObject* root = Group({2, 1, 0});
    root->SetActive(true);
    // At 0.05 s the lowest button, due at 0.06 s, has not started yet, so the chain is cut off
    // midway.
    Frames(5);
    root->SetActive(false);
    root->SetActive(true);
    // The old chain ended at the rest scale, so the new one grows back to it, not to a half-grown size.
    EXPECT_EQ(Scale(root, 0), 0);
    Frames(60);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(root, i), 1) << i;
}

TEST_F(ChainPopBuilderTest, GroupsSharingANameShareTheChain) {
    GameObject* first = Group({2, 1, 0}, "Shared");
    first->SetActive(true);
    // At 0.02 s the second row, due at 0.03 s, is still at zero, so the large scales below can
    // only come from the jump.
    Frames(2);
    GameObject* second = Group({1, 0}, "Shared");
    second->SetActive(true);
    // The first chain jumped to its end: every button has popped and only settles now.
    for (int i = 0; i < 3; ++i) EXPECT_GE(Scale(first, i), 0.95f) << i;
    Frames(20);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(first, i), 1) << i;
}

}  // namespace
