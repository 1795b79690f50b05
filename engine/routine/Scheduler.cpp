/*
 * Keeps started routines in one list and resumes them when the condition they yielded holds. Start
 * runs a routine to its first yield at once; Step turns the yielded value into a wait state, which
 * the three frame phases then test. Waits on another routine are not polled: Finish resumes those
 * waiters directly, within the same call. Ended and stopped entries are only flagged done and
 * leave the list in Compact, after a pass, so the index loops stay valid meanwhile.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Counts fixed steps so that WaitForFixedUpdate resumes at the next one.
int fixedStepCounter = 0;
int yieldFixedOf(const CoroutineState& c) { return static_cast<int>(c.resumeAt); }
}  // namespace

Coroutine Scheduler::Start(Behaviour* owner, Routine routine, const std::string& name) {
    auto c = std::make_shared<CoroutineState>();
    c->routine = std::move(routine);
    c->owner = owner;
    c->ownerKey = owner;
    c->name = name;
    // Must be listed before its first step: Finish looks for waiters in this list, and the routine
    // may wait on a nested one straight away.
    entries.push_back(c);
    Step(c);
    return c;
}

void Scheduler::Step(const Coroutine& c) {
    if (c->done) return;
    c->running = true;
    bool alive = c->routine.MoveNext();
    c->running = false;
    // StepFrame passes over entries stamped with the current frame, so a routine that yields
    // nothing special goes on in the next frame, not in this one.
    c->yieldFrame = Time::frameCount();
    // Stop leaves a running frame alone, because destroying a coroutine that is not suspended is
    // undefined behaviour. The frame is destroyed here, once control is back.
    if (c->done) {  // stopped while it ran
        c->routine = Routine();
        return;
    }
    if (!alive) {
        Finish(c);
        return;
    }
    YieldValue& y = c->routine.Current();
    RoutinePtr nested;
    if (auto* w = std::get_if<WaitForSeconds>(&y)) {
        c->wait = CoroutineState::Wait::Seconds;
        c->resumeAt = Time::timeAsDouble() + w->seconds;
    } else if (auto* r = std::get_if<WaitForSecondsRealtime>(&y)) {
        c->wait = CoroutineState::Wait::Realtime;
        c->resumeAt = Time::realtimeAsDouble() + r->seconds;
    } else if (std::holds_alternative<WaitForEndOfFrame>(y)) {
        c->wait = CoroutineState::Wait::EndOfFrame;
    } else if (std::holds_alternative<WaitForFixedUpdate>(y)) {
        c->wait = CoroutineState::Wait::FixedUpdate;
        c->resumeAt = fixedStepCounter;
    } else if (auto* h = std::get_if<Coroutine>(&y)) {
        // An empty or finished handle has no end left to wait for, and a routine waiting on itself
        // would never resume; these cases just wait a frame.
        if (*h && !(*h)->done && *h != c) {
            c->wait = CoroutineState::Wait::Handle;
            c->waitingOn = *h;
        } else {
            c->wait = CoroutineState::Wait::Next;
        }
    } else if (auto* op = std::get_if<AsyncOperationPtr>(&y)) {
        c->wait = CoroutineState::Wait::Async;
        c->async = *op;
    } else if (auto* rp = std::get_if<RoutinePtr>(&y)) {
        nested = *rp;
    } else if (auto* src = std::get_if<RoutineSourcePtr>(&y)) {
        if (*src) nested = std::make_shared<Routine>((*src)->GetEnumerator());
    } else {
        c->wait = CoroutineState::Wait::Next;
    }
    if (nested) {
        // A nested routine runs as a child; the parent resumes the moment it ends.
        auto child = std::make_shared<CoroutineState>();
        child->routine = std::move(*nested);
        child->owner = c->owner;
        child->ownerKey = c->ownerKey;
        child->parent = c;
        // The wait is set before the child's first step, since a child that ends without yielding
        // reaches Finish inside that step and must find its parent waiting.
        c->wait = CoroutineState::Wait::Child;
        c->waitingOn = child;
        entries.push_back(child);
        Step(child);
    }
}

void Scheduler::Finish(const Coroutine& c) {
    c->done = true;
    c->routine = Routine();
    // Collected first, because stepping a waiter can append to entries and invalidate the
    // iterators of the loop.
    std::vector<Coroutine> waiters;
    for (auto& e : entries)
        if (!e->done && e->waitingOn == c &&
            (e->wait == CoroutineState::Wait::Child || e->wait == CoroutineState::Wait::Handle))
            waiters.push_back(e);
    for (auto& w : waiters) {
        w->waitingOn.reset();
        w->wait = CoroutineState::Wait::Next;
        Step(w);
    }
}

void Scheduler::Stop(const Coroutine& handle) {
    if (!handle || handle->done) return;
    // Set before the recursion and the frame's destruction, so a repeated Stop on the same routine
    // returns at once.
    handle->done = true;
    if (handle->wait == CoroutineState::Wait::Child && handle->waitingOn) Stop(handle->waitingOn);
    handle->waitingOn.reset();
    handle->async.reset();
    if (!handle->running) handle->routine = Routine();
    // Whoever waited on a stopped routine goes on next frame rather than hang.
    for (auto& e : entries)
        if (!e->done && e->wait == CoroutineState::Wait::Handle && e->waitingOn == handle) {
            e->waitingOn.reset();
            e->wait = CoroutineState::Wait::Next;
        }
}

void Scheduler::StopNamed(const Behaviour* owner, const std::string& name) {
    auto copy = entries;
    // Nested children carry an empty name and a live parent; the parent test keeps them from
    // matching an empty name. They stop along with their parent.
    for (auto& e : copy)
        if (!e->done && e->ownerKey == owner && e->name == name && e->parent.expired()) Stop(e);
}

void Scheduler::StopAll(const Behaviour* owner) {
    auto copy = entries;
    for (auto& e : copy)
        if (!e->done && e->ownerKey == owner) Stop(e);
}

void Scheduler::StopEverything() {
    auto copy = entries;
    for (auto& e : copy) Stop(e);
}

void Scheduler::StepFrame() {
    const int frame = Time::frameCount();
    const std::size_t n = entries.size();
    // The count is taken up front, so routines added during the pass are left for a later one. The
    // shared pointer is copied because a step may reallocate the list.
    for (std::size_t i = 0; i < n && i < entries.size(); ++i) {
        Coroutine c = entries[i];
        if (c->done) continue;
        // A routine started without an owner has a null key and is not stopped here.
        if (c->ownerKey && !c->owner) {  // owner destroyed
            Stop(c);
            continue;
        }
        if (c->yieldFrame >= frame) continue;
        bool ready = false;
        switch (c->wait) {
            case CoroutineState::Wait::Next: ready = true; break;
            // The tolerance absorbs rounding in the summed time: a 0.05 s wait at 60 frames per
            // second ends on the third frame even if the sum falls just short.
            case CoroutineState::Wait::Seconds: ready = Time::timeAsDouble() + 1e-6 >= c->resumeAt; break;
            case CoroutineState::Wait::Realtime: ready = Time::realtimeAsDouble() + 1e-6 >= c->resumeAt; break;
            case CoroutineState::Wait::Async: ready = !c->async || c->async->isDone(); break;
            default: break;
        }
        if (ready) {
            c->async.reset();
            Step(c);
        }
    }
    Compact();
}

void Scheduler::StepFixed() {
    ++fixedStepCounter;
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n && i < entries.size(); ++i) {
        Coroutine c = entries[i];
        // A routine that waits again during step 4 stores 4, which is not below the counter, so it
        // resumes at step 5.
        if (!c->done && c->wait == CoroutineState::Wait::FixedUpdate && yieldFixedOf(*c) < fixedStepCounter) Step(c);
    }
}

void Scheduler::StepEndOfFrame() {
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n && i < entries.size(); ++i) {
        Coroutine c = entries[i];
        if (!c->done && c->wait == CoroutineState::Wait::EndOfFrame) {
            // Step leaves the wait unchanged when a null routine source is yielded; the reset
            // makes that case continue next frame.
            c->wait = CoroutineState::Wait::Next;
            Step(c);
        }
    }
    Compact();
}

void Scheduler::Compact() {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Coroutine& c) { return c->done; }),
                  entries.end());
}

std::size_t Scheduler::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](auto& c) { return !c->done; }));
}

}  // namespace engine
