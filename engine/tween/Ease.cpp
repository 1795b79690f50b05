/*
 * Maps linear progress t, normally 0 to 1, to eased progress that starts at 0 and ends at 1.
 * Evaluate picks the curve and passes on the extra parameters that the elastic and back families
 * need; the name functions convert between enum values and text. In curves speed up, Out curves
 * slow down, and InOut curves double t and join two half-height pieces at 0.5. Nothing here keeps
 * state, and apart from the elastic curves t is not clamped.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace Easing {

namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPiF = 3.14159265358979323846f;
constexpr float kTwoPi = 6.28318530717958647692f;

// Phase shift of the elastic sine, from the amplitude the curve is given.
void ElasticShape(float& amplitude, float period, float& shift) {
    // The shift makes amplitude times the sine of the shift's phase equal 1, so the curves meet
    // their end values. Amplitude 1 gives a quarter period and amplitude 2 a twelfth; below 1 the
    // arcsine has no solution, so the amplitude is raised to 1 in the caller's variable too.
    if (amplitude < 1) {
        amplitude = 1;
        shift = period / 4;
    } else {
        shift = period / kTwoPi * std::asin(1 / amplitude);
    }
}
}  // namespace

float Linear(float t) { return t; }

float InSine(float t) { return -std::cos(t * kHalfPi) + 1; }
float OutSine(float t) { return std::sin(t * kHalfPi); }
float InOutSine(float t) { return -0.5f * (std::cos(kPiF * t) - 1); }

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return -t * (t - 2); }
float InOutQuad(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t;
    t -= 1;
    // At t = 0.75 the doubled value 1.5 becomes 0.5 here, and the result is 0.875.
    return -0.5f * (t * (t - 2) - 1);
}

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
    t -= 1;
    return t * t * t + 1;
}
float InOutCubic(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t;
    // Shifts the second half to run from -1 to 0, where the cube rises to 0: t = 0.75 gives -0.5
    // and then 0.9375.
    t -= 2;
    return 0.5f * (t * t * t + 2);
}

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
    t -= 1;
    // An even power loses the sign of the shifted t, so the curve is negated; the odd powers of
    // the cubic and quintic need no such flip.
    return -(t * t * t * t - 1);
}
float InOutQuart(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t * t;
    t -= 2;
    return -0.5f * (t * t * t * t - 2);
}

float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
float InOutQuint(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t * t * t;
    t -= 2;
    return 0.5f * (t * t * t * t * t + 2);
}

// The power alone would give 2^-10, about 0.001, at t = 0, so the start is set exactly. OutExpo
// does the same at its end.
float InExpo(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float OutExpo(float t) { return t == 1 ? 1 : -std::pow(2.0f, -10 * t) + 1; }
float InOutExpo(float t) {
    if (t == 0) return 0;
    if (t == 1) return 1;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (-std::pow(2.0f, -10 * (t - 1)) + 2);
}

// Needs t within -1 to 1; beyond that the root is of a negative number and the result is NaN.
float InCirc(float t) { return -(std::sqrt(1 - t * t) - 1); }
float OutCirc(float t) {
    t -= 1;
    return std::sqrt(1 - t * t);
}
float InOutCirc(float t) {
    t *= 2;
    if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
    t -= 2;
    return 0.5f * (std::sqrt(1 - t * t) + 1);
}

// Dips below 0 before rising when s is positive: with s = 1.7, t = 0.5 gives -0.0875. OutBack
// mirrors this and passes above 1.
float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }
float OutBack(float t, float s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float InOutBack(float t, float s) {
    // Scaled before the split, so both halves use the same overshoot; they meet at 0.5 whatever
    // its value.
    s *= 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// The elastic sine runs in seconds (t × duration), so the period is in seconds too.
float InElastic(float t, float d, float a, float p) {
    if (t <= 0) return 0;
    // Also keeps a zero duration from producing a zero period and a division by zero below. At t =
    // 0 the line above has already returned 0.
    if (t >= 1 || d <= 0) return 1;
    // A period of zero or less selects the default, 0.3 of the duration: 0.6 s for a 2 s tween.
    if (p <= 0) p = d * 0.3f;
    float s;
    ElasticShape(a, p, s);
    t -= 1;
    // t now runs from -1 to 0, so the power grows from 2^-10 to 1 and the swings widen towards the
    // end.
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * kTwoPi / p));
}
float OutElastic(float t, float d, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1 || d <= 0) return 1;
    if (p <= 0) p = d * 0.3f;
    float s;
    ElasticShape(a, p, s);
    return a * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * kTwoPi / p) + 1;
}
float InOutElastic(float t, float d, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1 || d <= 0) return 1;
    t *= 2;
    // One and a half times the default of the one-sided curves, since each half has only half the
    // duration.
    if (p <= 0) p = d * (0.3f * 1.5f);
    float s;
    ElasticShape(a, p, s);
    t -= 1;
    // The swing grows up to the midpoint and decays after it; at t = 0 both formulas give 0.5.
    if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * kTwoPi / p));
    return a * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * kTwoPi / p) * 0.5f + 1;
}

// Four parabolas of equal steepness, each shifted to its own lowest point. As 2.75 squared is
// 7.5625, the pieces touch 1 where they join. For example, t = 0.5 falls in the second and gives
// 0.765625.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) {
    // Each half runs a full bounce curve at half height: t = 0.25 gives half of InBounce(0.5),
    // about 0.117.
    if (t < 0.5f) return InBounce(t * 2) * 0.5f;
    return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
}

// The duration matters to the elastic curves only, whose period is a time; the others depend on t
// alone, plus the overshoot for the back family.
float Evaluate(Ease ease, float t, float duration, const EaseParams& p) {
    switch (ease) {
        case Ease::Linear: return Linear(t);
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return OutSine(t);
        case Ease::InOutSine: return InOutSine(t);
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return OutQuad(t);
        case Ease::InOutQuad: return InOutQuad(t);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return OutCubic(t);
        case Ease::InOutCubic: return InOutCubic(t);
        case Ease::InQuart: return InQuart(t);
        case Ease::OutQuart: return OutQuart(t);
        case Ease::InOutQuart: return InOutQuart(t);
        case Ease::InQuint: return InQuint(t);
        case Ease::OutQuint: return OutQuint(t);
        case Ease::InOutQuint: return InOutQuint(t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutExpo(t);
        case Ease::InOutExpo: return InOutExpo(t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return OutCirc(t);
        case Ease::InOutCirc: return InOutCirc(t);
        case Ease::InElastic: return InElastic(t, duration, p.amplitude, p.period);
        case Ease::OutElastic: return OutElastic(t, duration, p.amplitude, p.period);
        case Ease::InOutElastic: return InOutElastic(t, duration, p.amplitude, p.period);
        case Ease::InBack: return InBack(t, p.overshoot);
        case Ease::OutBack: return OutBack(t, p.overshoot);
        case Ease::InOutBack: return InOutBack(t, p.overshoot);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOutBounce(t);
    }
    // Reached only by a value outside the enumerators, which then acts as linear.
    return t;
}

}  // namespace Easing

const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InQuart: return "InQuart";
        case Ease::OutQuart: return "OutQuart";
        case Ease::InOutQuart: return "InOutQuart";
        case Ease::InQuint: return "InQuint";
        case Ease::OutQuint: return "OutQuint";
        case Ease::InOutQuint: return "InOutQuint";
        case Ease::InExpo: return "InExpo";
        case Ease::OutExpo: return "OutExpo";
        case Ease::InOutExpo: return "InOutExpo";
        case Ease::InCirc: return "InCirc";
        case Ease::OutCirc: return "OutCirc";
        case Ease::InOutCirc: return "InOutCirc";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::InOutElastic: return "InOutElastic";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
    }
    return "Linear";
}

bool ParseEase(const std::string& name, Ease& out) {
    // Tries the values from 0 to InOutBounce, so an easing placed after that one would not be
    // found. The match is exact, including case, and out stays untouched on failure.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
        if (name == EaseName(static_cast<Ease>(i))) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

}  // namespace engine
