#pragma once
// Tweens: a value of a target runs from where it is when the tween starts to an
// end value over seconds of scaled frame time, with an ease. Every tween advances
// once per frame after the behaviours' updates; its last step writes the exact end
// value. A tween bound to a target (every transform or colour tween, or one given
// SetTarget) dies silently with that object.
//
//   engine::Tween::Move(transform, to, 0.3f).SetEase(engine::Ease::InSine).SetId("x").OnComplete(fn);
//
// Handles are cheap to copy and may be kept, killed or ignored: a tween runs on
// whether or not anyone holds its handle.
#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Path.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;
class Object;

// The settings and controls shared by tweens and sequences. An empty handle (a
// failed creation, or default-made) ignores every call.
template <typename Self>
class TweenControls {
public:
    // Seconds before the tween starts; its start values are taken after the delay.
    Self& SetDelay(float seconds) {
        if (core) core->delay = std::max(0.0f, seconds);
        return self();
    }
    // Cycles to run: -1 endless, 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (core) {
            core->loops = loops < 0 ? -1 : std::max(1, loops);
            core->loopType = type;
        }
        return self();
    }
    Self& SetId(TweenId id) {
        if (core) core->id = std::move(id);
        return self();
    }
    // Binds the tween's life to an object (and lets KillTarget find it).
    Self& SetTarget(Object* target) {
        if (core) core->SetTarget(target);
        return self();
    }
    // True: runs on unscaled time, unaffected by the time scale.
    Self& SetUpdate(bool unscaled) {
        if (core) core->unscaled = unscaled;
        return self();
    }
    // This tween's own speed factor on top of the frame time.
    Self& SetTimeScale(float scale) {
        if (core) core->timeScale = std::max(0.0f, scale);
        return self();
    }
    // After the delay, once the start values are taken.
    Self& OnStart(std::function<void()> fn) {
        if (core) core->onStart = std::move(fn);
        return self();
    }
    // After every step that wrote values.
    Self& OnUpdate(std::function<void()> fn) {
        if (core) core->onUpdate = std::move(fn);
        return self();
    }
    // When the last cycle ends, or on Complete.
    Self& OnComplete(std::function<void()> fn) {
        if (core) core->onComplete = std::move(fn);
        return self();
    }
    // When a top-level tween leaves: completed or killed (not when its target died).
    Self& OnKill(std::function<void()> fn) {
        if (core) core->onKill = std::move(fn);
        return self();
    }
    Self& Pause() {
        if (core) core->paused = true;
        return self();
    }
    Self& Play() {
        if (core) core->paused = false;
        return self();
    }

    // complete: jump to the end values and run the completion steps first.
    void Kill(bool complete = false) const {
        if (!core) return;
        auto keep = core;
        if (complete)
            keep->Complete();
        else
            keep->Kill();
    }
    void Complete() const {
        if (!core) return;
        auto keep = core;
        keep->Complete();
    }

    // Neither completed nor killed.
    bool IsActive() const { return core && core->IsActive(); }
    // Active and not paused.
    bool IsPlaying() const { return core && core->IsPlaying(); }
    bool IsComplete() const { return core && core->IsComplete(); }
    bool IsStarted() const { return core && core->IsStarted(); }
    // Seconds of every cycle (or of one), without the delay.
    float Duration(bool includeLoops = true) const {
        if (!core) return 0;
        return static_cast<float>(includeLoops ? core->BodyDuration() : core->CycleDuration());
    }
    // Seconds since creation on the tween's clock, delay included.
    float Elapsed() const { return core ? static_cast<float>(core->Elapsed()) : 0.0f; }

    // Done once the tween has completed or was killed; a routine yields it.
    AsyncOperationPtr WaitForCompletion() const;

    explicit operator bool() const { return core != nullptr; }
    const std::shared_ptr<detail::TweenCore>& Core() const { return core; }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<detail::TweenCore> c) : core(std::move(c)) {}
    Self& self() { return static_cast<Self&>(*this); }
    std::shared_ptr<detail::TweenCore> core;
};

AsyncOperationPtr MakeTweenCompletion(const std::shared_ptr<detail::TweenCore>& core);

template <typename Self>
AsyncOperationPtr TweenControls<Self>::WaitForCompletion() const {
    return MakeTweenCompletion(core);
}

// A tween of one value.
class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> c) : TweenControls(std::move(c)) {}

    TweenHandle& SetEase(Ease ease) {
        if (core) {
            core->ease = ease;
            core->easeParams = {};
        }
        return *this;
    }
    // The back overshoot (or the elastic amplitude).
    TweenHandle& SetEase(Ease ease, float overshootOrAmplitude) {
        SetEase(ease);
        if (core) core->easeParams.overshoot = core->easeParams.amplitude = overshootOrAmplitude;
        return *this;
    }
    // The elastic amplitude and period (seconds).
    TweenHandle& SetEase(Ease ease, float amplitude, float period) {
        SetEase(ease);
        if (core) {
            core->easeParams.amplitude = amplitude;
            core->easeParams.period = period;
        }
        return *this;
    }
    // Runs from the given value back to the value the target has when it starts.
    TweenHandle& From() {
        if (core) core->isFrom = true;
        return *this;
    }
    // The given value is an offset from the value at the start (paths: every point).
    TweenHandle& SetRelative(bool relative = true) {
        if (core) core->isRelative = relative;
        return *this;
    }
};

// Tweens and callbacks on one timeline. Tweens join before the sequence starts
// and from then on belong to it. All of them take their start values when the
// sequence starts, in timeline order, each from where the ones before it leave
// the target, so a chain of moves on one object runs on from each other.
// Callbacks run when the timeline reaches them (Complete runs those still pending).
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    // At the current end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the tween appended or inserted last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    // At the start; everything else moves later by its length.
    Sequence& Prepend(const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    operator TweenHandle() const { return TweenHandle(core); }

private:
    detail::SequenceCore* sequence() const;
};

// Anything with a colour: a public `color` field (renderers), or color() and
// SetColor(Color) accessors.
template <typename T>
concept ColorAccessors = std::derived_from<T, Object> && requires(T& t, const T& ct, engine::Color c) {
    { ct.color() } -> std::convertible_to<engine::Color>;
    t.SetColor(c);
};
template <typename T>
concept ColorField = std::derived_from<T, Object> && requires(T& t, engine::Color c) {
    { t.color } -> std::convertible_to<engine::Color>;
    t.color = c;
};
template <typename T>
concept ColorTarget = ColorAccessors<T> || ColorField<T>;

template <ColorTarget T>
engine::Color ReadColor(const T& target) {
    if constexpr (ColorAccessors<T>)
        return target.color();
    else
        return target.color;
}
template <ColorTarget T>
void WriteColor(T& target, engine::Color c) {
    if constexpr (ColorAccessors<T>)
        target.SetColor(c);
    else
        target.color = c;
}

class Tween {
public:
    // Transforms. Rotations are Euler degrees and turn through every degree between
    // start and end, so (0, 0, 720) turns twice.
    static TweenHandle Move(Transform* target, Vector3 to, float duration);
    static TweenHandle MoveX(Transform* target, float to, float duration);
    static TweenHandle MoveY(Transform* target, float to, float duration);
    static TweenHandle MoveZ(Transform* target, float to, float duration);
    static TweenHandle LocalMove(Transform* target, Vector3 to, float duration);
    static TweenHandle LocalMoveX(Transform* target, float to, float duration);
    static TweenHandle LocalMoveY(Transform* target, float to, float duration);
    static TweenHandle LocalMoveZ(Transform* target, float to, float duration);
    static TweenHandle Scale(Transform* target, Vector3 to, float duration);
    static TweenHandle Scale(Transform* target, float uniform, float duration);
    static TweenHandle ScaleX(Transform* target, float to, float duration);
    static TweenHandle ScaleY(Transform* target, float to, float duration);
    static TweenHandle ScaleZ(Transform* target, float to, float duration);
    static TweenHandle Rotate(Transform* target, Vector3 euler, float duration);
    static TweenHandle LocalRotate(Transform* target, Vector3 euler, float duration);
    // Through every point, from the first (where the target is put when the tween
    // starts) to the last, at an even speed; world or local position.
    static TweenHandle Path(Transform* target, std::vector<Vector3> points, float duration,
                            PathType type = PathType::CatmullRom);
    static TweenHandle LocalPath(Transform* target, std::vector<Vector3> points, float duration,
                                 PathType type = PathType::CatmullRom);

    template <ColorTarget T>
    static TweenHandle Color(T* target, engine::Color to, float duration) {
        if (!target) return MissingTarget("Color");
        return To(
            target, [target] { return ReadColor(*target); }, [target](engine::Color c) { WriteColor(*target, c); }, to,
            duration);
    }
    // The alpha of the colour only.
    template <ColorTarget T>
    static TweenHandle Fade(T* target, float alpha, float duration) {
        if (!target) return MissingTarget("Fade");
        return To(
            target, [target] { return ReadColor(*target).a; },
            [target](float a) {
                engine::Color c = ReadColor(*target);
                c.a = a;
                WriteColor(*target, c);
            },
            alpha, duration);
    }

    // Any value through a getter and a setter. With a target, the tween dies with it
    // (and the getter and setter are never called after); without, the caller keeps
    // what they touch alive.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                          float duration);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                          float duration);
    static TweenHandle To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                          engine::Color to, float duration);
    static TweenHandle To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration);
    static TweenHandle To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                          Vector2 to, float duration);
    static TweenHandle To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                          Vector3 to, float duration);
    static TweenHandle To(Object* target, std::function<engine::Color()> getter,
                          std::function<void(engine::Color)> setter, engine::Color to, float duration);

    static engine::Sequence Sequence();
    // Runs callback after seconds (a sequence holding only that callback).
    static engine::Sequence DelayedCall(float seconds, std::function<void()> callback);

    // Top-level tweens and sequences by id; the count of those found.
    static int Kill(const TweenId& id, bool complete = false);
    static int Complete(const TweenId& id);
    // An object may be an id or a target: both kinds are found.
    static int Kill(const Object* idOrTarget, bool complete = false);
    static int Complete(const Object* idOrTarget);
    // Every tween bound to target, also inside sequences (those stop writing the
    // target, or jump to their end, while their sequence runs on).
    static int KillTarget(const Object* target, bool complete = false);
    static int CompleteTarget(const Object* target);
    static int KillAll(bool complete = false);
    static int CompleteAll();
    static bool IsTweening(const TweenId& id);
    static bool IsTweeningTarget(const Object* target);
    // Live top-level tweens and sequences.
    static int ActiveCount();

private:
    static TweenHandle MissingTarget(const char* kind);
};

}  // namespace engine
