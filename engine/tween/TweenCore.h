#pragma once
// The timeline behind every tween handle: delay, loops, start, update and
// completion of one tween or sequence, the per-target registry that lets a tween
// die with its object, and the manager that steps them once per frame.
// Game code reaches this through TweenHandle, Sequence and Tween (Tween.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every cycle runs from the start values to the end values
    Yoyo,     // odd cycles run back from the end values to the start values
};

// What Kill and Complete find a tween by: a text, or an object's identity (kept as
// its instance number, so a destroyed object's id never matches a newer one).
struct TweenId {
    enum class Kind : std::uint8_t { None, Text, Object };
    Kind kind = Kind::None;
    std::string text;
    int object = 0;

    TweenId() = default;
    TweenId(std::string id) : kind(Kind::Text), text(std::move(id)) {}
    TweenId(const char* id) : kind(id ? Kind::Text : Kind::None), text(id ? id : "") {}
    TweenId(std::string_view id) : kind(Kind::Text), text(id) {}
    TweenId(const Object* owner) : kind(owner ? Kind::Object : Kind::None), object(owner ? owner->GetInstanceID() : 0) {}
    bool operator==(const TweenId&) const = default;
    explicit operator bool() const { return kind != Kind::None; }
};

namespace detail {

class SequenceCore;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings; read when the tween starts.
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    float timeScale = 1;
    bool unscaled = false;
    bool paused = false;
    Ease ease = kDefaultEase;
    EaseParams easeParams;
    bool isFrom = false;
    bool isRelative = false;
    TweenId id;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Binds the tween to an object: it dies silently when the object is destroyed,
    // and Kill/Complete by target find it.
    void SetTarget(Object* object);
    int TargetKey() const { return targetKey; }
    bool TargetGone() const { return targetKey != 0 && !target; }

    bool IsActive() const;
    bool IsStarted() const { return started; }
    bool IsComplete() const { return completed; }
    bool IsNested() const { return parent != nullptr; }
    bool IsPlaying() const;
    int CreatedFrame() const { return createdFrame; }

    // One cycle, without the delay.
    virtual double CycleDuration() const = 0;
    // Every cycle (endless: infinite; endless inside a sequence plays once).
    double BodyDuration() const;
    double TotalDuration() const { return delay + BodyDuration(); }
    // Seconds on the tween's own clock since it was created, delay included.
    double Elapsed() const { return elapsed; }

    // A top-level step of dt seconds (before the tween's own time scale).
    void Advance(double dt);
    // Goes to `time` seconds after the tween's zero: the delay, the start (start
    // values, OnStart), the values, OnUpdate and, at the end, OnComplete.
    void MoveTo(double time);
    // Jumps to the end values and runs the completion steps.
    void Complete();
    // Stops where it is. Inside a sequence it only stops writing its target.
    void Kill();
    // A dead target: no callbacks, nothing written.
    void KillSilently();

    // Takes the start values (once).
    virtual void Capture() = 0;
    // Writes the values after the last cycle (an endless tween: after the current
    // one) or at the start, without callbacks.
    virtual void WriteFinal();
    virtual void WriteStart() = 0;
    // Writes the state at `time` after the tween's zero, without lifecycle callbacks.
    void RenderAt(double time);
    // Clears started/completed so a looping sequence can run the tween again.
    virtual void ResetForLoop();

protected:
    TweenCore();
    // Writes the state at body time (0 … BodyDuration); finishing marks the end.
    virtual void Apply(double bodyTime, bool finishing) = 0;
    // Completing: the end state (sequences also run their pending callbacks).
    virtual void JumpToEnd();
    virtual void UnregisterTree();
    // A finished top-level tween lets go of its callbacks (which may hold handles to it).
    virtual void ReleaseCallbacks();
    virtual SequenceCore* AsSequence() { return nullptr; }
    void Finish(bool complete);
    void Start();
    static void Fire(const std::function<void()>& fn);
    // The cycle and time within it of a body time.
    void CycleAt(double bodyTime, bool finishing, long& cycle, double& local) const;

    friend class SequenceCore;
    friend class TweenManager;
    Ref<Object> target;
    int targetKey = 0;
    bool inRegistry = false;
    SequenceCore* parent = nullptr;
    bool captured = false;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool rendering = false;  // inside RenderAt: sequences run no callbacks
    double elapsed = 0;
    int createdFrame = 0;
};

// A timeline of tweens and callbacks placed at times.
class SequenceCore : public TweenCore {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;  // the callback ran in this cycle
    };

    SequenceCore() = default;

    // False (with a warning) when the tween cannot join: already started, already
    // in a sequence, this sequence itself or one of its parents, or this sequence
    // already running.
    bool Add(double at, const std::shared_ptr<TweenCore>& tween);
    void AddCallback(double at, std::function<void()> callback);
    // Moves everything later by seconds (for Prepend and PrependInterval).
    void ShiftAll(double seconds);
    void Extend(double seconds) { length += seconds; }
    double Length() const { return length; }
    double LastStart() const { return lastStart; }
    bool Accepting(const char* what) const;

    double CycleDuration() const override { return length; }
    void Capture() override;
    void WriteFinal() override;
    void WriteStart() override;
    void ResetForLoop() override;

protected:
    void Apply(double bodyTime, bool finishing) override;
    void JumpToEnd() override;
    void UnregisterTree() override;
    void ReleaseCallbacks() override;

private:
    SequenceCore* AsSequence() override { return this; }
    void SortAndMeasure();
    void Prepare(std::vector<TweenCore*>& order);
    bool Forward(long cycle) const { return loopType == LoopType::Restart || cycle % 2 == 0; }
    void BeginCycle();
    void MoveHead(double to);
    void Sweep(double to);
    void Render(double from, double to);

    std::vector<Item> items;
    double length = 0;
    double lastStart = 0;
    long cursorCycle = -1;  // none yet
    double head = 0;        // timeline position within the current cycle
};

// Steps every live top-level tween once per frame from an Engine hook after the
// updates, installed when the first tween of an engine is created.
class TweenManager {
public:
    static TweenManager& Get();

    // A new top-level tween.
    void Adopt(const std::shared_ptr<TweenCore>& core);
    void Register(TweenCore* core);
    void Unregister(TweenCore* core);

    // Live tweens of a target, nested ones included.
    std::vector<std::shared_ptr<TweenCore>> OfTarget(int targetKey) const;
    // Live top-level tweens.
    std::vector<std::shared_ptr<TweenCore>> TopLevel() const;
    int ActiveCount() const;

    void Update();
    // The engine that drove the tweens is gone: every tween is dropped silently.
    void DropAll();

private:
    struct HookGuard;
    void EnsureHook();

    std::vector<std::shared_ptr<TweenCore>> active;
    std::unordered_map<int, std::vector<TweenCore*>> byTarget;
    const HookGuard* guard = nullptr;
    void* engine = nullptr;
    int hookId = 0;
    bool updating = false;
};

}  // namespace detail
}  // namespace engine
