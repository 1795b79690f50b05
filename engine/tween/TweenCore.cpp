/*
 * Runs tweens and nested timelines on a per-frame clock. The manager's Update advances the active
 * tweens that have no parent; MoveTo adds the lifecycle callbacks and turns the clock into a body
 * time for the virtual Apply. A sequence's Apply turns that into a head position and passes it on
 * to its items, through MoveTo when playing forward and otherwise through RenderAt, which fires no
 * lifecycle callbacks. The manager's active list shares ownership, while its per-target lists hold
 * raw pointers that Unregister must clear. Callbacks can end a tween in mid-step, so the steps
 * test IsActive again after running them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine::detail {

namespace {
// Frame deltas are floats; a tween whose end lies within this of the clock ends
// in that frame, as a wait of the same seconds does.
constexpr double kEpsilon = 1e-6;
// A step that crosses more cycles than this skips the callbacks of the middle ones.
constexpr long kMaxCyclesPerStep = 1000;
}  // namespace

// ---- TweenCore ----

TweenCore::TweenCore() : createdFrame(Time::frameCount()) {}

TweenCore::~TweenCore() {
    // The per-target lists hold raw pointers; one left behind would have OfTarget read a destroyed
    // tween.
    if (inRegistry) TweenManager::Get().Unregister(this);
}

void TweenCore::SetTarget(Object* object) {
    // Unregister finds the list through targetKey, so it has to run before the key changes.
    if (inRegistry) TweenManager::Get().Unregister(this);
    target = object;
    targetKey = object ? object->GetInstanceID() : 0;
    if (targetKey && IsActive()) TweenManager::Get().Register(this);
}

bool TweenCore::IsActive() const { return !killed && !completed && (!parent || parent->IsActive()); }

bool TweenCore::IsPlaying() const { return IsActive() && !paused && (!parent || parent->IsPlaying()); }

double TweenCore::BodyDuration() const {
    const double cycle = CycleDuration();
    // Tested before the loop count, so an endless tween of zero length has a body of 0 and
    // finishes rather than running forever.
    if (cycle <= 0) return 0;
    int count = loops;
    if (count < 0 && parent) count = 1;
    if (count < 0) return std::numeric_limits<double>::infinity();
    return cycle * count;
}

void TweenCore::CycleAt(double bodyTime, bool finishing, long& cycle, double& local) const {
    const double d = CycleDuration();
    if (d <= 0) {
        cycle = 0;
        local = 0;
        return;
    }
    // The end of a cycle belongs to that cycle, not to the start of the next. With d = 2 and
    // bodyTime = 6 this gives cycle 2 and local 2, where the floor below would give cycle 3 and
    // local 0. The 1e-9 keeps a quotient rounded just above 3 from counting as a fourth cycle.
    if (finishing) {
        cycle = std::max(0L, static_cast<long>(std::ceil(bodyTime / d - 1e-9)) - 1);
        local = d;
    } else {
        cycle = static_cast<long>(std::floor(bodyTime / d));
        local = std::max(0.0, bodyTime - static_cast<double>(cycle) * d);
    }
}

void TweenCore::Fire(const std::function<void()>& fn) {
    if (!fn) return;
    // A copy, so a callback may replace or drop the one that is running.
    auto call = fn;
    call();
}

void TweenCore::Start() {
    started = true;
    // Already set if a sequence prepared the tween or it was rendered earlier. ResetForLoop leaves
    // captured alone, so repeated runs inside a sequence keep the first start values while onStart
    // fires again.
    if (!captured) Capture();
    Fire(onStart);
}

void TweenCore::Advance(double dt) {
    if (!IsActive() || paused) return;
    MoveTo(elapsed + dt * timeScale);
}

// Update and Sweep hold a shared_ptr to the tween during the call, since a callback may drop the
// last other reference.
void TweenCore::MoveTo(double time) {
    if (!IsActive()) return;
    if (TargetGone()) {
        KillSilently();
        return;
    }
    elapsed = time;
    if (time + kEpsilon < delay) return;
    if (!started) {
        Start();
        if (!IsActive()) return;
        if (TargetGone()) {
            KillSilently();
            return;
        }
    }
    const double total = BodyDuration();
    double body = std::max(0.0, time - delay);
    const bool finishing = body >= total - kEpsilon;
    // Overshoot is cut off: a 1 s tween stepped to 1.03 s applies exactly 1 s. An endless total is
    // infinite, so finishing stays false there.
    if (finishing) body = total;
    Apply(body, finishing);
    if (!IsActive()) return;
    Fire(onUpdate);
    if (finishing && IsActive()) Finish(true);
}

// Leaves elapsed, started and completed untouched, so a later MoveTo still starts and finishes the
// tween as usual. A time inside the delay clamps to 0 and writes the start state.
void TweenCore::RenderAt(double time) {
    if (killed || TargetGone()) return;
    if (!captured) Capture();
    const double total = BodyDuration();
    const double body = std::clamp(time - delay, 0.0, total);
    // MoveHead reads this flag and renders instead of sweeping, which keeps a sequence's item
    // callbacks from running.
    rendering = true;
    Apply(body, body >= total - kEpsilon);
    rendering = false;
}

void TweenCore::Complete() {
    if (!IsActive()) return;
    auto keep = shared_from_this();
    if (TargetGone()) {
        KillSilently();
        return;
    }
    if (!started) {
        Start();
        if (!IsActive()) return;
    }
    JumpToEnd();
    if (!IsActive()) return;
    if (std::isfinite(BodyDuration())) elapsed = TotalDuration();
    Finish(true);
}

void TweenCore::WriteFinal() {
    if (killed || TargetGone()) return;
    if (!captured) Capture();
    double end = BodyDuration();
    if (!std::isfinite(end)) {
        long cycle;
        double local;
        CycleAt(std::max(0.0, elapsed - delay), false, cycle, local);
        // The end of the running cycle: with cycles of 2 s and 5 s played, cycle is 2 and end is
        // 6.
        end = static_cast<double>(cycle + 1) * CycleDuration();
    }
    Apply(end, true);
}

void TweenCore::JumpToEnd() {
    if (!TargetGone()) WriteFinal();
}

void TweenCore::Kill() {
    if (!IsActive()) return;
    if (parent) {
        // The sequence runs on; this tween of it no longer writes.
        killed = true;
        return;
    }
    auto keep = shared_from_this();
    Finish(false);
}

void TweenCore::KillSilently() {
    if (killed || completed) return;
    killed = true;
    if (parent) return;
    UnregisterTree();
    ReleaseCallbacks();
}

void TweenCore::Finish(bool complete) {
    // The flag is set before any callback runs, so a Kill or Complete called from one returns at
    // once on the IsActive test.
    if (complete)
        completed = true;
    else
        killed = true;
    if (!parent) UnregisterTree();
    if (complete) Fire(onComplete);
    // A nested tween keeps its callbacks because a looping sequence may run it again.
    if (parent) return;
    Fire(onKill);
    ReleaseCallbacks();
}

void TweenCore::ReleaseCallbacks() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

// killed and captured survive: a killed item stays out of later cycles, and start values are taken
// once.
void TweenCore::ResetForLoop() {
    started = false;
    completed = false;
}

void TweenCore::UnregisterTree() {
    if (inRegistry) TweenManager::Get().Unregister(this);
}

// ---- SequenceCore ----

bool SequenceCore::Accepting(const char* what) const {
    if (started || !IsActive()) {
        Log::Warning(std::string("Sequence already started or finished; ") + what + " ignored");
        return false;
    }
    return true;
}

bool SequenceCore::Add(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween) return false;
    if (!Accepting("adding a tween")) return false;
    // Walks up through the enclosing sequences too; a ring of parents would make IsActive recurse
    // without end.
    for (const TweenCore* p = this; p; p = p->parent)
        if (p == tween.get()) {
            Log::Warning("A sequence can't hold itself");
            return false;
        }
    if (tween->parent) {
        Log::Warning("Tween is already in a sequence");
        return false;
    }
    if (tween->started || !tween->IsActive()) {
        Log::Warning("Tween already started or finished; it can't join a sequence");
        return false;
    }
    if (tween->loops < 0) Log::Warning("An endless tween inside a sequence plays once");
    // Set before measuring: an endless tween counts as one cycle only once it has a parent. Placed
    // at 1 s with a 2 s cycle it reaches to 3 s, where it would otherwise make length infinite.
    tween->parent = this;
    at = std::max(0.0, at);
    items.push_back(Item{at, tween, {}});
    lastStart = at;
    length = std::max(length, at + tween->TotalDuration());
    return true;
}

void SequenceCore::AddCallback(double at, std::function<void()> callback) {
    if (!callback || !Accepting("adding a callback")) return;
    at = std::max(0.0, at);
    items.push_back(Item{at, nullptr, std::move(callback)});
    length = std::max(length, at);
}

void SequenceCore::ShiftAll(double seconds) {
    for (auto& item : items) item.at += seconds;
    length += seconds;
    lastStart += seconds;
}

void SequenceCore::SortAndMeasure() {
    for (auto& item : items)
        if (item.tween)
            if (auto* s = item.tween->AsSequence()) s->SortAndMeasure();
    // Sweep and Render stop at the first item beyond the head, so they rely on this order. The
    // stable sort keeps items at equal times in the order they were added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    // Settings changed after joining (a later SetLoops) still count.
    for (auto& item : items)
        if (item.tween) length = std::max(length, item.at + item.tween->TotalDuration());
}

void SequenceCore::Capture() {
    if (captured) return;
    captured = true;
    if (parent) return;  // the outermost sequence prepares the whole tree
    SortAndMeasure();
    // Every tween of the tree takes its start values now, in timeline order; each
    // leaves its end values behind for the next one on the same target (so chained
    // moves run on from each other), then all are put back to their starts.
    std::vector<TweenCore*> order;
    Prepare(order);
    // Latest first, so the earliest tween of a property writes last. If one move runs 0 to 5 and
    // the next 5 to 8, the value goes from 8 to 5 and then to 0.
    for (auto it = order.rbegin(); it != order.rend(); ++it) (*it)->WriteStart();
}

void SequenceCore::Prepare(std::vector<TweenCore*>& order) {
    captured = true;
    for (auto& item : items) {
        if (!item.tween || item.tween->killed) continue;
        TweenCore* t = item.tween.get();
        if (auto* s = t->AsSequence()) {
            s->Prepare(order);
            continue;
        }
        t->Capture();
        t->WriteFinal();
        order.push_back(t);
    }
}

void SequenceCore::WriteFinal() {
    for (auto& item : items)
        if (item.tween && !item.tween->killed) item.tween->WriteFinal();
}

void SequenceCore::WriteStart() {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->tween && !it->tween->killed) it->tween->WriteStart();
}

void SequenceCore::ResetForLoop() {
    TweenCore::ResetForLoop();
    cursorCycle = -1;
    head = 0;
    for (auto& item : items) {
        item.fired = false;
        if (item.tween) item.tween->ResetForLoop();
    }
}

void SequenceCore::BeginCycle() {
    for (auto& item : items) {
        item.fired = false;
        if (item.tween) item.tween->ResetForLoop();
    }
    // A Yoyo cycle begins where the last one ended, so it keeps its values and head: with length
    // 4, cycle 1 runs from 4 back to 0.
    if (loopType == LoopType::Restart) {
        WriteStart();
        head = 0;
    }
}

void SequenceCore::Sweep(double to) {
    // Items in timeline order: a callback runs once the head has reached it, a tween
    // moves to its own time (starting, updating or completing).
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (item.at - kEpsilon > to) break;
        if (item.callback) {
            if (item.fired) continue;
            // Marked before the call: if the callback completes this sequence, JumpToEnd sweeps
            // these items again and must not run it twice.
            item.fired = true;
            Fire(item.callback);
        } else if (item.tween && item.tween->IsActive()) {
            auto keep = item.tween;
            keep->MoveTo(std::max(0.0, to - item.at));
        }
        if (!IsActive()) return;
    }
}

void SequenceCore::Render(double from, double to) {
    if (to >= from) {
        for (auto& item : items) {
            if (item.at - kEpsilon > to) break;
            if (item.tween) item.tween->RenderAt(std::max(0.0, to - item.at));
        }
    } else {
        // Going back: tweens that now lie ahead return to their start, latest first, then
        // the ones reached play forward in timeline order so a later tween of the same
        // property wins over an earlier, finished one.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->tween && it->at - kEpsilon > to && it->at - kEpsilon <= from) it->tween->RenderAt(0);
        for (auto& item : items) {
            if (item.at - kEpsilon > to) break;
            if (item.tween) item.tween->RenderAt(std::max(0.0, to - item.at));
        }
    }
}

void SequenceCore::MoveHead(double to) {
    const double from = head;
    // Set before the sweep, so a callback that calls Complete goes on from the new position.
    head = to;
    if (to >= from && !rendering)
        Sweep(to);
    else
        Render(from, to);
}

void SequenceCore::Apply(double bodyTime, bool finishing) {
    if (cursorCycle < 0) {
        cursorCycle = 0;
        head = 0;
    }
    const double d = length;
    if (d <= 0) {
        MoveHead(0);
        return;
    }
    long cycle;
    double local;
    CycleAt(bodyTime, finishing, cycle, local);
    // An enclosing sequence that plays back asks for earlier cycles; the cursor just follows,
    // without replaying what lies between.
    if (cycle < cursorCycle) cursorCycle = cycle;
    if (cycle - cursorCycle > kMaxCyclesPerStep) {
        cursorCycle = cycle - 1;
        BeginCycle();
    }
    // A crossed cycle is played to its far end before the next begins, so its late callbacks are
    // not lost. With length 2 and Restart, a step from 1.5 to 4.5 finishes cycle 0, plays all of
    // cycle 1 and stops 0.5 into cycle 2.
    while (cursorCycle < cycle) {
        MoveHead(Forward(cursorCycle) ? d : 0);
        if (!IsActive()) return;
        ++cursorCycle;
        BeginCycle();
        if (!IsActive()) return;
    }
    MoveHead(Forward(cycle) ? local : d - local);
}

void SequenceCore::JumpToEnd() {
    if (cursorCycle < 0) {
        cursorCycle = 0;
        head = 0;
    }
    const double d = length;
    // The pending steps of the current cycle run; later cycles are skipped.
    MoveHead(d > 0 && Forward(cursorCycle) ? d : 0);
    if (!IsActive() || d <= 0) return;
    int count = loops;
    if (count < 0 && parent) count = 1;
    const long lastCycle = count < 0 ? cursorCycle : count - 1;
    // Render shows the final state without running item callbacks. With 4 Yoyo loops the last
    // cycle is 3, an odd one, so the timeline comes to rest at 0.
    if (lastCycle != cursorCycle) {
        const double end = Forward(lastCycle) ? d : 0;
        Render(head, end);
        head = end;
        cursorCycle = lastCycle;
    }
}

void SequenceCore::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    for (auto& item : items) {
        item.callback = nullptr;
        if (item.tween) item.tween->ReleaseCallbacks();
    }
}

void SequenceCore::UnregisterTree() {
    TweenCore::UnregisterTree();
    for (auto& item : items)
        if (item.tween) item.tween->UnregisterTree();
}

// ---- TweenManager ----

struct TweenManager::HookGuard {
    // The hook holds the guard; the hook dies with its engine.
    ~HookGuard() {
        TweenManager& m = TweenManager::Get();
        // A guard already replaced by a newer engine's must not drop the newer tweens.
        if (m.guard == this) {
            m.guard = nullptr;
            m.engine = nullptr;
            m.DropAll();
        }
    }
};

TweenManager& TweenManager::Get() {
    // Never destroyed: hooks and tween handles may outlive static destruction.
    static TweenManager* manager = new TweenManager();
    return *manager;
}

void TweenManager::EnsureHook() {
    Engine* current = Engine::Current();
    if (!current) return;
    if (guard && engine == current) return;
    if (guard && engine) static_cast<Engine*>(engine)->RemoveHook(hookId);
    // The hook's closure is the lasting owner of the guard; the member is a plain pointer that the
    // guard's destructor resets.
    auto g = std::make_shared<HookGuard>();
    guard = g.get();
    engine = current;
    hookId = current->AddHook(Engine::Phase::AfterUpdate, [g] { TweenManager::Get().Update(); });
}

void TweenManager::Adopt(const std::shared_ptr<TweenCore>& core) {
    EnsureHook();
    core->createdFrame = Time::frameCount();
    active.push_back(core);
}

void TweenManager::Register(TweenCore* core) {
    if (core->inRegistry || core->targetKey == 0) return;
    byTarget[core->targetKey].push_back(core);
    core->inRegistry = true;
}

void TweenManager::Unregister(TweenCore* core) {
    if (!core->inRegistry) return;
    core->inRegistry = false;
    auto it = byTarget.find(core->targetKey);
    if (it == byTarget.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), core), list.end());
    if (list.empty()) byTarget.erase(it);
}

// Returns owning copies, so a caller may kill the results, which edits byTarget, while going
// through them. The lock fails for a tween already being destroyed.
std::vector<std::shared_ptr<TweenCore>> TweenManager::OfTarget(int targetKey) const {
    std::vector<std::shared_ptr<TweenCore>> out;
    auto it = byTarget.find(targetKey);
    if (it == byTarget.end()) return out;
    for (TweenCore* c : it->second)
        if (auto shared = c->weak_from_this().lock(); shared && shared->IsActive()) out.push_back(std::move(shared));
    return out;
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::TopLevel() const {
    std::vector<std::shared_ptr<TweenCore>> out;
    for (auto& c : active)
        if (!c->IsNested() && c->IsActive()) out.push_back(c);
    return out;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& c : active)
        if (!c->IsNested() && c->IsActive()) ++n;
    return n;
}

void TweenManager::Update() {
    if (updating) return;
    updating = true;
    const int frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaledDelta = Time::unscaledDeltaTime();
    // By index: callbacks may create tweens, which join this pass at time 0.
    for (std::size_t i = 0; i < active.size(); ++i) {
        // A copy, because a callback that creates a tween can reallocate active.
        std::shared_ptr<TweenCore> core = active[i];
        if (core->IsNested() || !core->IsActive()) continue;
        // A tween's clock starts in the frame it was made: it first moves a frame later.
        const double dt = core->createdFrame == frame ? 0.0 : (core->unscaled ? unscaledDelta : scaled);
        core->Advance(dt);
    }
    active.erase(std::remove_if(active.begin(), active.end(),
                                [](const std::shared_ptr<TweenCore>& c) { return c->IsNested() || !c->IsActive(); }),
                 active.end());
    updating = false;
}

void TweenManager::DropAll() {
    auto dropped = std::move(active);
    active.clear();
    for (auto& c : dropped) c->KillSilently();
    byTarget.clear();
    // The map is already empty; the flags must agree with it, or a later Register would be
    // refused.
    for (auto& c : dropped) c->inRegistry = false;
}

}  // namespace engine::detail
