#pragma once
// Robert Penner's easing curves. Each maps normalised time t in [0, 1] to the
// eased progress (0 at t = 0, 1 at t = 1; back and elastic overshoot between).
#include <string>

#include "engine/core/ValueCodec.h"

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// A tween without an explicit ease uses this one.
constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr float kDefaultOvershoot = 1.70158f;

namespace Easing {

float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t, float overshoot = kDefaultOvershoot);
float OutBack(float t, float overshoot = kDefaultOvershoot);
float InOutBack(float t, float overshoot = kDefaultOvershoot);
// Elastic curves oscillate with a period in seconds, so they need the duration.
// An amplitude below 1 is raised to 1; a period of 0 takes the standard default
// (0.3 of the duration, 0.45 for in-out).
float InElastic(float t, float duration = 1, float amplitude = 1, float period = 0);
float OutElastic(float t, float duration = 1, float amplitude = 1, float period = 0);
float InOutElastic(float t, float duration = 1, float amplitude = 1, float period = 0);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);

}  // namespace Easing

// The shape settings of the back and elastic curves; the other curves ignore them.
struct EaseParams {
    float overshoot = kDefaultOvershoot;
    float amplitude = 1;
    float period = 0;  // seconds; 0 takes the curve's default
};

namespace Easing {
float Evaluate(Ease ease, float t, float duration = 1, const EaseParams& params = {});
}  // namespace Easing

const char* EaseName(Ease ease);
// By name ("OutQuad"); false for an unknown name.
bool ParseEase(const std::string& name, Ease& out);

// Scene files write an ease by name or by its number.
template <>
struct ValueCodec<Ease> {
    static constexpr bool isReference = false;
    static Value To(Ease e) { return std::string(EaseName(e)); }
    static bool From(const Value& v, Ease& out) {
        if (auto s = v.AsString()) return ParseEase(*s, out);
        if (auto i = v.AsInt()) {
            if (*i < 0 || *i > static_cast<std::int64_t>(Ease::InOutBounce)) return false;
            out = static_cast<Ease>(*i);
            return true;
        }
        return false;
    }
};

}  // namespace engine
