/*
 * Pins down when coroutines run, wait, end and stop. Small routines write marks with the current
 * frame number into a trace, and the tests start them on host behaviours, advance the engine by
 * whole frames and compare the trace. A routine's first step belongs to the start call, so a mark
 * made before any frame has run carries frame 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

using Trace = std::vector<std::string>;

// Writes entries such as "a1@2": the step's name and the frame in which it ran.
void Mark(Trace* t, const std::string& what) { t->push_back(what + "@" + std::to_string(Time::frameCount())); }

// Gives one mark per step and a last one for the end, so 2 steps need the start and two resumes.
// With 0 steps it never yields. The name is taken by value because the routine outlives the call,
// and a reference to a temporary string would dangle after the first yield.
Routine Steps(Trace* t, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        Mark(t, name + std::to_string(i));
        co_yield nullptr;
    }
    Mark(t, name + "end");
}

Routine Wait(Trace* t, float seconds) {
    Mark(t, "before");
    co_yield WaitForSeconds{seconds};
    Mark(t, "after");
}

Routine Nested(Trace* t) {
    Mark(t, "outer");
    // Yields the routine itself, not a handle, so nobody has started the inner one before this
    // point.
    co_yield Steps(t, "inner", 2);
    Mark(t, "outer-end");
}

// The handle is held by value in the routine's own frame, so it stays usable for as long as the
// wait lasts.
Routine AwaitHandle(Trace* t, Coroutine other) {
    co_yield other;
    Mark(t, "released");
}

Routine EndOfFrame(Trace* t) {
    co_yield WaitForEndOfFrame{};
    Mark(t, "eof");
}

class RoutineTest : public testing_support::EngineTest {
protected:
    Host* MakeHost(const std::string& name = "host") { return (new GameObject(name))->AddComponent<Host>(); }
    Trace trace;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    Frames(1);
    auto* host = MakeHost();
    host->StartCoroutine(Steps(&trace, "a", 2));
    EXPECT_EQ(trace, (Trace{"a0@1"}));
    Frames(2);
    EXPECT_EQ(trace, (Trace{"a0@1", "a1@2", "aend@3"}));
}

TEST_F(RoutineTest, RoutineWithoutYieldEndsInsideStart) {
    auto* host = MakeHost();
    Coroutine c = host->StartCoroutine(Steps(&trace, "a", 0));
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->IsRunning());
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(RoutineTest, WaitOfSecondsNeverEndsInTheFrameItBegan) {
    struct Case {
        float seconds;
        int resumeFrame;
    };
    // Waits begin in frame 1 and a frame is 1/60 of a second: 0.05 seconds is 3 frames, so it
    // resumes in frame 4, and 1 second resumes in frame 61. A wait of 0 still costs one frame.
    for (Case c : {Case{0.0f, 2}, Case{1.0f / 60.0f, 2}, Case{0.05f, 4}, Case{1.0f, 61}}) {
        trace.clear();
        // Sets the engine up anew for each case, because the expected frame numbers count from a
        // fresh start.
        SetUp();
        Frames(1);
        MakeHost()->StartCoroutine(Wait(&trace, c.seconds));
        Frames(70);
        ASSERT_EQ(trace.size(), 2u) << c.seconds;
        EXPECT_EQ(trace[1], "after@" + std::to_string(c.resumeFrame)) << "wait " << c.seconds;
    }
}

TEST_F(RoutineTest, WaitUsesScaledTime) {
    Frames(1);
    Time::SetTimeScale(0.5f);
    MakeHost()->StartCoroutine(Wait(&trace, 0.1f));  // 12 frames of 1/60 at half speed
    // One frame short of the 12: the wait began in frame 1 and may not end before frame 13.
    Frames(11);
    EXPECT_EQ(trace.size(), 1u);
    Frames(1);
    EXPECT_EQ(trace.back(), "after@13");
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    Frames(1);
    MakeHost()->StartCoroutine(Nested(&trace));
    Frames(3);
    // Entering and leaving the inner routine costs no frame of its own: its first step shares
    // frame 1 with the outer start, and the outer goes on in frame 3, where the inner ends.
    EXPECT_EQ(trace, (Trace{"outer@1", "inner0@1", "inner1@2", "innerend@3", "outer-end@3"}));
}

TEST_F(RoutineTest, YieldedHandleResumesInTheFrameTheOtherEnds) {
    Frames(1);
    auto* host = MakeHost();
    Coroutine worker = host->StartCoroutine(Steps(&trace, "w", 2));
    // Started after the worker, so in frame 3 the worker has already ended when this routine's
    // turn comes.
    host->StartCoroutine(AwaitHandle(&trace, worker));
    Frames(3);
    EXPECT_EQ(trace, (Trace{"w0@1", "w1@2", "wend@3", "released@3"}));
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatRoutine) {
    auto* host = MakeHost();
    host->StartCoroutine(Steps(&trace, "a", 5), "CoA");
    host->StartCoroutine(Steps(&trace, "b", 5), "CoB");
    host->StopCoroutine("CoA");
    // Drops the marks that both routines made inside their start calls, leaving only what runs
    // after the stop.
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"b1@1"}));
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    auto* host = MakeHost();
    Coroutine a = host->StartCoroutine(Steps(&trace, "a", 5));
    host->StartCoroutine(Steps(&trace, "b", 5));
    host->StopCoroutine(a);
    // The handle outlives the stop and can still be asked about its routine.
    EXPECT_FALSE(a->IsRunning());
    host->StopAllCoroutines();
    trace.clear();
    Frames(3);
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesAndRefusesNewOnes) {
    auto* host = MakeHost();
    auto* child = (new GameObject("child"))->AddComponent<Host>();
    child->transform()->SetParent(host->transform());
    child->StartCoroutine(Steps(&trace, "c", 5));
    // Only the parent is switched off, so this also shows that a routine stops when its object
    // becomes inactive through the hierarchy.
    host->gameObject()->SetActive(false);
    trace.clear();
    Frames(2);
    EXPECT_TRUE(trace.empty());
    // A refused start returns an empty handle and doesn't run even the first step, so the trace
    // stays empty.
    EXPECT_FALSE(child->StartCoroutine(Steps(&trace, "d", 1)));
    EXPECT_TRUE(trace.empty());
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(trace.empty()) << "stopped routines do not come back";
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutinesRunning) {
    auto* host = MakeHost();
    host->StartCoroutine(Steps(&trace, "a", 3));
    host->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(trace.back(), "a1@1");
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAtTheEndOfTheFrame) {
    auto* host = MakeHost();
    host->StartCoroutine(Steps(&trace, "a", 5));
    Destroy(host->gameObject());
    Frames(3);
    // Destroy takes effect only at the end of the next frame, so the routine still gets its step
    // in frame 1 and none after it.
    EXPECT_EQ(trace, (Trace{"a0@0", "a1@1"}));
}

TEST_F(RoutineTest, EndOfFrameRoutinesRunAfterLateUpdate) {
    struct Late : Behaviour {
        Trace* t = nullptr;
        void LateUpdate() override { Mark(t, "late"); }
    };
    Frames(1);
    auto* host = MakeHost();
    host->gameObject()->AddComponent<Late>()->t = &trace;
    host->StartCoroutine(EndOfFrame(&trace));
    Frames(1);
    // Both marks fall in frame 2, so their order in the trace is what shows that the end of frame
    // comes after LateUpdate.
    EXPECT_EQ(trace, (Trace{"late@2", "eof@2"}));
}

TEST_F(RoutineTest, RoutinesResumeInStartOrder) {
    auto* host = MakeHost();
    host->StartCoroutine(Steps(&trace, "a", 2));
    // Started on another host between the two, to show that the order holds across hosts and isn't
    // grouped by owner.
    MakeHost("other")->StartCoroutine(Steps(&trace, "b", 2));
    host->StartCoroutine(Steps(&trace, "c", 2));
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"a1@1", "b1@1", "c1@1"}));
}

TEST_F(RoutineTest, StepsByHandWithMoveNextAndCurrent) {
    Routine r = Wait(&trace, 2.0f);
    ASSERT_TRUE(r.MoveNext());
    auto* w = std::get_if<WaitForSeconds>(&r.Current());
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->seconds, 2.0f);
    // Nothing waits when a routine is stepped by hand: the yielded 2 seconds are only a value for
    // the caller to read, and the next call goes straight on to the end.
    EXPECT_FALSE(r.MoveNext());
    EXPECT_EQ(trace.size(), 2u);
}

Routine Throws(Trace* t) {
    Mark(t, "x");
    co_yield nullptr;
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    // Set up before the routine starts, so that it is listening when the message is logged.
    LogCapture log;
    auto* host = MakeHost();
    Coroutine c = host->StartCoroutine(Throws(&trace));
    // The start call runs up to the yield, and the throw comes in the first of these frames. The
    // second shows that the engine carries on after it.
    Frames(2);
    EXPECT_FALSE(c->IsRunning());
    EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
