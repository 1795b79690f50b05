/*
 * Turns requests such as a move or a scale into running tween cores and lets callers stop them
 * again. A factory method checks its target and wraps a getter and a setter in a ValueTween or
 * PathTween; Adopt then registers that core with the TweenManager and returns a handle sharing it.
 * Capture must run before Apply, because it fixes the values that Apply blends and writes through
 * the setter. Sequence methods place cores on the timeline of one SequenceCore, and the Kill and
 * Complete methods find them through the manager.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// The float and vector versions don't clamp t, so the progress beyond 1 that a back or elastic
// ease gives carries the value past its end: from 0 to 10 at t = 1.1 the result is 11.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Mix(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 Mix(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

float Offset(float a, float b) { return a + b; }
Vector2 Offset(Vector2 a, Vector2 b) { return a + b; }
Vector3 Offset(Vector3 a, Vector3 b) { return a + b; }
Color Offset(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Writes the eased state at normalised cycle time t (already mirrored for yoyo).
template <typename Write>
void WriteProgress(const detail::TweenCore& core, double t, double cycle, Write write) {
    // The ends bypass the ease, so rounding inside a curve can't spoil the last write. The flag
    // tells the true end apart from a curve that merely passes through 1 midway.
    if (t >= 1)
        write(1.0f, true);
    else if (t <= 0)
        write(0.0f, false);
    else
        write(Easing::Evaluate(core.ease, static_cast<float>(t), static_cast<float>(cycle), core.easeParams), false);
}

// Moves one value from its start to its end.
template <typename T>
class ValueTween : public detail::TweenCore {
public:
    ValueTween(std::function<T()> g, std::function<void(T)> s, T v, float d)
        : getter(std::move(g)), setter(std::move(s)), value(v), duration(std::max(0.0f, d)) {}

    double CycleDuration() const override { return duration; }

    // With the target at 2 and a value of 5, a plain tween runs 2 to 5, a relative one 2 to 7, a
    // From one 5 to 2 and a relative From one 7 to 2.
    void Capture() override {
        captured = true;
        // The getter may hold a raw pointer to the target, so it isn't called once the target is
        // gone.
        if (TargetGone()) return;
        const T current = getter();
        const T given = isRelative ? Offset(current, value) : value;
        start = isFrom ? given : current;
        end = isFrom ? current : given;
    }
    void WriteStart() override {
        // Before Capture, start is just a default T, and writing it would replace the target's
        // real value.
        if (!killed && captured && !TargetGone()) setter(start);
    }

protected:
    void Apply(double bodyTime, bool finishing) override {
        if (TargetGone()) return;
        const double d = CycleDuration();
        if (d <= 0) {
            setter(end);
            return;
        }
        long cycle;
        double local;
        CycleAt(bodyTime, finishing, cycle, local);
        double t = local / d;
        // Odd cycles run backwards along the same curve. With d = 2 and local = 0.5 in cycle 1, t
        // goes from 0.25 to 0.75, and the ease is applied to that mirrored time.
        if (loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1 - t;
        WriteProgress(*this, t, d, [this](float p, bool atEnd) {
            if (atEnd)
                setter(end);
            else if (p == 0)
                setter(start);
            else
                setter(Mix(start, end, p));
        });
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    // The end, the offset or the start of the run, depending on isRelative and isFrom. Capture
    // resolves it, because those flags are set through the handle after construction.
    T value;
    float duration;
    T start{};
    T end{};
};

// Moves a position along a curve through points.
class PathTween : public detail::TweenCore {
public:
    PathTween(std::function<Vector3()> g, std::function<void(Vector3)> s, std::vector<Vector3> p, PathType t, float d)
        : getter(std::move(g)), setter(std::move(s)), given(std::move(p)), type(t), duration(std::max(0.0f, d)) {}

    double CycleDuration() const override { return duration; }

    void Capture() override {
        captured = true;
        if (TargetGone() || given.empty()) return;
        // Works on a copy, so given keeps the caller's points and another Capture wouldn't add the
        // origin twice.
        std::vector<Vector3> points = given;
        if (isRelative) {
            const Vector3 origin = getter();
            for (auto& p : points) p += origin;
        }
        // From on a path just reverses the walk, last point to first; the target's current
        // position doesn't become the end.
        if (isFrom) std::reverse(points.begin(), points.end());
        curve = PathCurve(std::move(points), type);
    }
    void WriteStart() override {
        if (!killed && captured && !TargetGone() && !curve.Empty()) setter(curve.Points().front());
    }

protected:
    void Apply(double bodyTime, bool finishing) override {
        if (TargetGone() || curve.Empty()) return;
        const double d = CycleDuration();
        if (d <= 0) {
            setter(curve.Points().back());
            return;
        }
        long cycle;
        double local;
        CycleAt(bodyTime, finishing, cycle, local);
        double t = local / d;
        if (loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1 - t;
        // The clamp holds an overshooting ease at the path's ends, as there is no curve beyond
        // them.
        WriteProgress(*this, t, d, [this](float p, bool atEnd) {
            setter(atEnd ? curve.Points().back() : curve.Evaluate(std::clamp(p, 0.0f, 1.0f)));
        });
    }

private:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::vector<Vector3> given;
    PathType type;
    float duration;
    PathCurve curve;
};

// The manager receives the core before the move into the handle, which leaves the local pointer
// empty. A null target leaves the tween bound to no object.
TweenHandle Adopt(std::shared_ptr<detail::TweenCore> core, Object* target) {
    if (target) core->SetTarget(target);
    detail::TweenManager::Get().Adopt(core);
    return TweenHandle(std::move(core));
}

template <typename T>
TweenHandle MakeValue(Object* target, std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    // Calling an empty std::function throws, so a missing one is refused here rather than at the
    // first step. The empty handle returned lets chained settings pass without effect.
    if (!getter || !setter) {
        Log::Warning("Tween needs both a getter and a setter");
        return {};
    }
    return Adopt(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to, duration), target);
}

// One coordinate of a vector property; the other two are read back each step, so
// tweens of different axes of one property run side by side.
TweenHandle AxisTween(Transform* t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), int axis,
                      float to, float duration) {
    // The lambdas hold the raw t; passing it as the target too is what lets ValueTween stop
    // calling them once the Transform is gone.
    return MakeValue<float>(
        t, [t, get, axis] { return axis == 0 ? (t->*get)().x : axis == 1 ? (t->*get)().y : (t->*get)().z; },
        [t, get, set, axis](float v) {
            Vector3 p = (t->*get)();
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
            (t->*set)(p);
        },
        to, duration);
}

TweenHandle VectorTween(Transform* t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), Vector3 to,
                        float duration) {
    return MakeValue<Vector3>(
        t, [t, get] { return (t->*get)(); }, [t, set](Vector3 v) { (t->*set)(v); }, to, duration);
}

TweenHandle PathOf(Transform* t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                   std::vector<Vector3> points, float duration, PathType type) {
    return Adopt(std::make_shared<PathTween>([t, get] { return (t->*get)(); }, [t, set](Vector3 v) { (t->*set)(v); },
                                             std::move(points), type, duration),
                 t);
}

// Holds its tween weakly, so waiting doesn't keep the tween alive. A core that has gone, or a null
// one from an empty handle, fails to lock and counts as done, so a routine can't wait on it for
// ever.
class TweenCompletion : public AsyncOperation {
public:
    explicit TweenCompletion(std::weak_ptr<detail::TweenCore> c) : core(std::move(c)) {}
    bool isDone() const override {
        auto c = core.lock();
        return !c || !c->IsActive();
    }

private:
    std::weak_ptr<detail::TweenCore> core;
};

}  // namespace

AsyncOperationPtr MakeTweenCompletion(const std::shared_ptr<detail::TweenCore>& core) {
    return std::make_shared<TweenCompletion>(core);
}

// ---- Sequence ----

Sequence Sequence::Create() {
    Sequence s;
    s.core = std::make_shared<detail::SequenceCore>();
    detail::TweenManager::Get().Adopt(s.core);
    return s;
}

// The cast holds because Create is what gives a Sequence its core. A default-made Sequence has
// none, so callers test core before using the result.
detail::SequenceCore* Sequence::sequence() const { return static_cast<detail::SequenceCore*>(core.get()); }

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (core) sequence()->Add(sequence()->Length(), tween.Core());
    return *this;
}

// Shares its start with the latest tween: after appending a 2 s and then a 3 s tween to a new
// sequence, Join places a third at 2 s, where the second began.
Sequence& Sequence::Join(const TweenHandle& tween) {
    if (core) sequence()->Add(sequence()->LastStart(), tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    if (core) sequence()->Add(atSeconds, tween.Core());
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
    // Accepting is asked before anything moves, and a refused Add is undone by the opposite shift.
    // Prepending a 1 s tween moves items at 0 and 2 s to 1 and 3 s, then places the new one at 0.
    if (!core || !tween.Core() || !sequence()->Accepting("Prepend")) return *this;
    const double shift = tween.Core()->TotalDuration();
    sequence()->ShiftAll(shift);
    if (!sequence()->Add(0, tween.Core())) sequence()->ShiftAll(-shift);
    return *this;
}

// A gap needs no child: the length alone grows, so the next Append starts later. Negative seconds
// count as 0.
Sequence& Sequence::AppendInterval(float seconds) {
    if (core && sequence()->Accepting("AppendInterval")) sequence()->Extend(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core && sequence()->Accepting("PrependInterval")) sequence()->ShiftAll(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core) sequence()->AddCallback(sequence()->Length(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (core) sequence()->AddCallback(atSeconds, std::move(callback));
    return *this;
}

// ---- Tween ----

TweenHandle Tween::MissingTarget(const char* kind) {
    Log::Warning(std::string("Tween ") + kind + ": no target");
    return {};
}

TweenHandle Tween::Move(Transform* t, Vector3 to, float d) {
    if (!t) return MissingTarget("Move");
    return VectorTween(t, &Transform::position, &Transform::SetPosition, to, d);
}
TweenHandle Tween::MoveX(Transform* t, float to, float d) {
    if (!t) return MissingTarget("MoveX");
    return AxisTween(t, &Transform::position, &Transform::SetPosition, 0, to, d);
}
TweenHandle Tween::MoveY(Transform* t, float to, float d) {
    if (!t) return MissingTarget("MoveY");
    return AxisTween(t, &Transform::position, &Transform::SetPosition, 1, to, d);
}
TweenHandle Tween::MoveZ(Transform* t, float to, float d) {
    if (!t) return MissingTarget("MoveZ");
    return AxisTween(t, &Transform::position, &Transform::SetPosition, 2, to, d);
}
TweenHandle Tween::LocalMove(Transform* t, Vector3 to, float d) {
    if (!t) return MissingTarget("LocalMove");
    return VectorTween(t, &Transform::localPosition, &Transform::SetLocalPosition, to, d);
}
TweenHandle Tween::LocalMoveX(Transform* t, float to, float d) {
    if (!t) return MissingTarget("LocalMoveX");
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, to, d);
}
TweenHandle Tween::LocalMoveY(Transform* t, float to, float d) {
    if (!t) return MissingTarget("LocalMoveY");
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, to, d);
}
TweenHandle Tween::LocalMoveZ(Transform* t, float to, float d) {
    if (!t) return MissingTarget("LocalMoveZ");
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, to, d);
}
TweenHandle Tween::Scale(Transform* t, Vector3 to, float d) {
    if (!t) return MissingTarget("Scale");
    return VectorTween(t, &Transform::localScale, &Transform::SetLocalScale, to, d);
}
TweenHandle Tween::Scale(Transform* t, float uniform, float d) { return Scale(t, Vector3{uniform, uniform, uniform}, d); }
TweenHandle Tween::ScaleX(Transform* t, float to, float d) {
    if (!t) return MissingTarget("ScaleX");
    return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 0, to, d);
}
TweenHandle Tween::ScaleY(Transform* t, float to, float d) {
    if (!t) return MissingTarget("ScaleY");
    return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 1, to, d);
}
TweenHandle Tween::ScaleZ(Transform* t, float to, float d) {
    if (!t) return MissingTarget("ScaleZ");
    return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 2, to, d);
}
TweenHandle Tween::Rotate(Transform* t, Vector3 euler, float d) {
    if (!t) return MissingTarget("Rotate");
    // Each Euler component is blended as a plain number, without seeking the shorter way: going
    // from 350 to 10 passes 180 instead of turning 20 degrees.
    return VectorTween(t, &Transform::eulerAngles, &Transform::SetEulerAngles, euler, d);
}
TweenHandle Tween::LocalRotate(Transform* t, Vector3 euler, float d) {
    if (!t) return MissingTarget("LocalRotate");
    return VectorTween(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, euler, d);
}
TweenHandle Tween::Path(Transform* t, std::vector<Vector3> points, float d, PathType type) {
    if (!t) return MissingTarget("Path");
    return PathOf(t, &Transform::position, &Transform::SetPosition, std::move(points), d, type);
}
TweenHandle Tween::LocalPath(Transform* t, std::vector<Vector3> points, float d, PathType type) {
    if (!t) return MissingTarget("LocalPath");
    return PathOf(t, &Transform::localPosition, &Transform::SetLocalPosition, std::move(points), d, type);
}

TweenHandle Tween::To(std::function<float()> g, std::function<void(float)> s, float to, float d) {
    // With no target, an object's death doesn't end this tween unless SetTarget is called on the
    // handle.
    return MakeValue<float>(nullptr, std::move(g), std::move(s), to, d);
}
TweenHandle Tween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 to, float d) {
    return MakeValue<Vector2>(nullptr, std::move(g), std::move(s), to, d);
}
TweenHandle Tween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 to, float d) {
    return MakeValue<Vector3>(nullptr, std::move(g), std::move(s), to, d);
}
// The type is qualified because the member template Color hides the plain name inside Tween.
TweenHandle Tween::To(std::function<engine::Color()> g, std::function<void(engine::Color)> s, engine::Color to,
                      float d) {
    return MakeValue<engine::Color>(nullptr, std::move(g), std::move(s), to, d);
}
TweenHandle Tween::To(Object* target, std::function<float()> g, std::function<void(float)> s, float to, float d) {
    return MakeValue<float>(target, std::move(g), std::move(s), to, d);
}
TweenHandle Tween::To(Object* target, std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 to,
                      float d) {
    return MakeValue<Vector2>(target, std::move(g), std::move(s), to, d);
}
TweenHandle Tween::To(Object* target, std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 to,
                      float d) {
    return MakeValue<Vector3>(target, std::move(g), std::move(s), to, d);
}
TweenHandle Tween::To(Object* target, std::function<engine::Color()> g, std::function<void(engine::Color)> s,
                      engine::Color to, float d) {
    return MakeValue<engine::Color>(target, std::move(g), std::move(s), to, d);
}

engine::Sequence Tween::Sequence() { return engine::Sequence::Create(); }

engine::Sequence Tween::DelayedCall(float seconds, std::function<void()> callback) {
    // The interval must come first: the callback is placed at the current length, so the other
    // order would put it at 0.
    return engine::Sequence::Create().AppendInterval(seconds).AppendCallback(std::move(callback));
}

namespace {
template <typename Match>
int ControlTopLevel(Match match, bool complete) {
    int count = 0;
    for (auto& c : detail::TweenManager::Get().TopLevel()) {
        // Complete and Kill can run user callbacks that end further tweens, so activity is tested
        // right before each call; one already ended is neither touched nor counted.
        if (!match(*c) || !c->IsActive()) continue;
        ++count;
        if (complete)
            c->Complete();
        else
            c->Kill();
    }
    return count;
}
}  // namespace

int Tween::Kill(const TweenId& id, bool complete) {
    if (!id) return 0;
    return ControlTopLevel([&id](const detail::TweenCore& c) { return c.id == id; }, complete);
}

int Tween::Complete(const TweenId& id) { return Kill(id, true); }

int Tween::Kill(const Object* idOrTarget, bool complete) {
    if (!idOrTarget) return 0;
    // Whichever of the two passes runs first leaves its tweens inactive, so one that has the
    // object as both id and target isn't counted twice.
    return Kill(TweenId(idOrTarget), complete) + KillTarget(idOrTarget, complete);
}

int Tween::Complete(const Object* idOrTarget) { return Kill(idOrTarget, true); }

int Tween::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    // The lookup goes by instance ID, which is read from the object, so target must still exist at
    // the time of the call.
    for (auto& c : detail::TweenManager::Get().OfTarget(target->GetInstanceID())) {
        if (!c->IsActive()) continue;
        ++count;
        if (complete)
            c->Complete();
        else
            c->Kill();
    }
    return count;
}

int Tween::CompleteTarget(const Object* target) { return KillTarget(target, true); }

int Tween::KillAll(bool complete) {
    return ControlTopLevel([](const detail::TweenCore&) { return true; }, complete);
}

int Tween::CompleteAll() { return KillAll(true); }

bool Tween::IsTweening(const TweenId& id) {
    if (!id) return false;
    // Compares the ids of top-level entries alone, so the id of a tween placed in a sequence isn't
    // found.
    for (auto& c : detail::TweenManager::Get().TopLevel())
        if (c->id == id) return true;
    return false;
}

bool Tween::IsTweeningTarget(const Object* target) {
    // Uses the same lookup as KillTarget, so tweens inside sequences count too; null gives false
    // before it would be dereferenced.
    return target && !detail::TweenManager::Get().OfTarget(target->GetInstanceID()).empty();
}

int Tween::ActiveCount() { return detail::TweenManager::Get().ActiveCount(); }

}  // namespace engine
