#pragma once
// The float shared by the pop, combo, moves-change and plus/minus labels: the label
// pops up from half size, settles, then rises by an offset while its colour runs to
// clear white. After 0.6 s its object is destroyed; it does not go back to the pool.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

class FloatingText {
public:
    static constexpr float kDuration = 0.6f;

    // fade: the colour tween of the label's text or sprite, from FadeOut (empty: no fade).
    // lostMessage: asserted when the label's object is gone at the end; empty: no check.
    // onEnd runs at the end, before the object is destroyed.
    static engine::Sequence Play(engine::Component& label, engine::TweenHandle fade, engine::Vector3 rise,
                                 const std::string& lostMessage, std::function<void()> onEnd = {});

    template <engine::ColorTarget T>
    static engine::TweenHandle FadeOut(T* target) {
        if (!target) return {};
        return engine::Tween::Color(target, engine::Color{1, 1, 1, 0}, kDuration / 2);
    }
};
