/*
 * Holds Easing::Evaluate against known curve points, checks both ends of the curves, varies the
 * shape parameters, and converts eases to and from scene values. The t passed in is the fraction
 * of the tween that has elapsed, not seconds; the duration is a separate argument.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Value.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

// Values of the standard Penner equations (c = 1, b = 0, d = 1), worked out apart
// from the engine's code.
const EasePoint kPennerPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.75f, 0.31640625f},
    {Ease::OutQuart, 0.25f, 0.68359375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.25f, 0.762695312f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InSine, 0.5f, 0.292893219f},
    {Ease::OutSine, 0.25f, 0.382683432f},
    {Ease::InOutSine, 0.25f, 0.146446609f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.25f, 0.823223305f},
    {Ease::InOutExpo, 0.75f, 0.984375f},
    {Ease::InCirc, 0.5f, 0.133974596f},
    {Ease::OutCirc, 0.5f, 0.866025404f},
    {Ease::InOutCirc, 0.25f, 0.0669872981f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818437f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.25f, 0.911611652f},
    {Ease::InOutElastic, 0.25f, 0.0119694444f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.75f, 0.97265625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

// The two-argument call uses the default duration and shape, so the back and elastic points pin
// those defaults too. InBack at 0.5 is 0.25 * (0.5 * (s + 1) - s), which gives -0.0876975 only for
// an overshoot s of 1.70158.
TEST(TweenEase, PennerCurvesHitTheirKnownValues) {
    for (const auto& p : kPennerPoints)
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 2e-6f) << EaseName(p.ease) << " at " << p.t;
}

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on the enumerators running from 0 without gaps and on InOutBounce being the last; an
    // ease added after it would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        // The bare exponential formula misses this: 2^-10 is about 0.00098 at t = 0, far outside
        // the tolerance, so the ends need exact values.
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0.0f, 1e-6f) << EaseName(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1.0f, 1e-6f) << EaseName(e);
    }
}

TEST(TweenEase, ShapeParametersChangeBackAndElasticCurves) {
    struct Case {
        Ease ease;
        float t, duration;
        EaseParams params;
        float expected;
    };
    // Params are overshoot, amplitude, period. The first row works out as 0.25 * (1.5 * -0.5 +
    // 0.5) + 1 = 0.9375. In the second, 0.3 * 0.7 = 0.21 s have elapsed of a 0.4375 s period.
    const Case cases[] = {
        // Back with a gentler overshoot.
        {Ease::OutBack, 0.5f, 1, {0.5f, 1, 0}, 0.9375f},
        // An amplitude below 1 counts as 1; the period is in seconds of the duration.
        {Ease::OutElastic, 0.3f, 0.7f, {kDefaultOvershoot, 0.8f, 0.4375f}, 1.12401434f},
        {Ease::OutElastic, 0.1f, 1, {kDefaultOvershoot, 1.2f, 0.15f}, 0.962771868f},
        {Ease::InElastic, 0.6f, 0.3f, {kDefaultOvershoot, 0.8f, 0.4875f}, 0.00151023408f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t, c.duration, c.params), c.expected, 2e-6f) << EaseName(c.ease);
}

TEST(TweenEase, SceneFilesNameAnEaseByTextOrNumber) {
    Ease e = Ease::Linear;
    EXPECT_TRUE(ValueCodec<Ease>::From(Value("OutElastic"), e));
    EXPECT_EQ(e, Ease::OutElastic);
    // A number stands for the enumerator's own value, so reordering Ease would change what a
    // numeric scene entry means.
    EXPECT_TRUE(ValueCodec<Ease>::From(Value(static_cast<int>(Ease::InSine)), e));
    EXPECT_EQ(e, Ease::InSine);
    EXPECT_FALSE(ValueCodec<Ease>::From(Value("Wobbly"), e));
    EXPECT_FALSE(ValueCodec<Ease>::From(Value(999), e));
    EXPECT_EQ(e, Ease::InSine) << "a rejected value leaves the field as it was";
    EXPECT_EQ(ValueCodec<Ease>::To(Ease::OutBounce).GetString(), "OutBounce");
}

}  // namespace
