/*
 * Exercises two looping scale pulses, one started and stopped by calls, the other by switching its
 * object on and off. Both freeze where they are on a stop and snap back to the creation scale on
 * the next start. They differ on an inactive object: the first goes on pulsing, the second stops.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/AnimateDirection.h"
#include "ui/AnimateScaleUpAndDown.h"

namespace {

using engine::GameObject;
using engine::Vector3;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    // The length of the difference is compared, so the tolerance covers the three axes together.
    if ((actual - expected).Magnitude() < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Frames of 0.05 s; the icons rest at scale 2 so that the rest scale shows.
class ScalePulseTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().SetDelta(0.05);
    }
    template <typename T>
    T* Icon() {
        auto* go = new GameObject("StarBoxIcon");
        // Set before the component is added, so that a rest scale taken at creation is 2 and not
        // the default 1.
        go->transform()->SetLocalScale({2, 2, 1});
        return go->AddComponent<T>();
    }
};

TEST_F(ScalePulseTest, StarBoxIconStopsWhereThePulseIsAndRestartsFromItsRestScale) {
    auto* icon = Icon<AnimateScaleUpAndDown>();
    icon->StartAnimation();
    Frames(9);
    EXPECT_TRUE(Near(icon->transform()->localScale(), (Vector3{1.1f, 1.1f, 1}))) << "up to upScale itself, not a factor";
    // Four frames past the peak is partway down, so the stop catches a scale between 1.1 and 2.
    Frames(4);
    icon->StopAnimation();
    const Vector3 stopped = icon->transform()->localScale();
    Frames(10);
    EXPECT_EQ(icon->transform()->localScale(), stopped);

    icon->StartAnimation();
    EXPECT_TRUE(Near(icon->transform()->localScale(), (Vector3{2, 2, 1}))) << "snapped back to the scale at creation";
    Frames(18);
    EXPECT_TRUE(Near(icon->transform()->localScale(), (Vector3{2, 2, 1})));
}

TEST_F(ScalePulseTest, StarBoxIconPulsesOnWhileItsObjectIsInactive) {
    auto* icon = Icon<AnimateScaleUpAndDown>();
    icon->StartAnimation();
    Frames(2);
    icon->gameObject()->SetActive(false);
    const Vector3 hidden = icon->transform()->localScale();
    Frames(5);
    EXPECT_NE(icon->transform()->localScale(), hidden);
}

TEST_F(ScalePulseTest, DirectionHintPulsesWhileActiveAndRestartsFromRestOnEachActivation) {
    auto* hint = Icon<AnimateDirection>();
    hint->nextScale = {3, 3, 1};
    hint->duration = 0.5f;
    // The icon was active when the component was added, before these two fields were set;
    // switching it off and on begins a pulse that uses them.
    hint->gameObject()->SetActive(false);
    hint->gameObject()->SetActive(true);
    // With 0.5 s for each half, frame 10 is the peak and frame 20 the end of a cycle.
    Frames(10);
    EXPECT_TRUE(Near(hint->transform()->localScale(), (Vector3{3, 3, 1})));
    Frames(5);
    hint->gameObject()->SetActive(false);
    const Vector3 stopped = hint->transform()->localScale();
    Frames(5);
    EXPECT_EQ(hint->transform()->localScale(), stopped);

    hint->gameObject()->SetActive(true);
    EXPECT_TRUE(Near(hint->transform()->localScale(), (Vector3{2, 2, 1})));
    Frames(20);
    EXPECT_TRUE(Near(hint->transform()->localScale(), (Vector3{2, 2, 1})));
}

}  // namespace
