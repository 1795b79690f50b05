/*
 * Checks the task groups step by step and the task runner frame by frame. Group tests pull a
 * group's routine by hand with MoveNext, so no engine time passes and each step's trace can be
 * compared exactly. Runner tests go through TaskManager or TaskRunner and advance the engine with
 * Frames. The routines write to a trace owned by the test, which must outlive them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "framework/TaskRunner.h"
#include "framework/Tasks.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// A count of n takes n + 1 steps: with 2, the trace gets name0, name1 and then nameend in the step
// that finishes. The name is taken by value because the coroutine keeps its parameters across
// suspensions, and a reference could dangle.
Routine Steps(Trace* t, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        t->push_back(name + std::to_string(i));
        co_yield nullptr;
    }
    t->push_back(name + "end");
}

Routine WaitsTwoSeconds(Trace* t) {
    t->push_back("w0");
    co_yield WaitForSeconds{2};
    t->push_back("w1");
}

// Stands in for a web request whose end the test decides through done, so that no network is
// involved.
class FakeWeb : public AsyncOperation {
public:
    bool done = false;
    bool isDone() const override { return done; }
    bool IsWebRequest() const override { return true; }
};

Routine YieldsWeb(Trace* t, std::shared_ptr<FakeWeb> web) {
    co_yield web;
    t->push_back("after-web");
}

// Steps a group's routine by hand and records the trace after each step.
std::vector<Trace> StepByHand(Routine r, Trace& t, int steps) {
    std::vector<Trace> out;
    for (int i = 0; i < steps; ++i) {
        // Cleared before each step, so every entry of the result holds only what that step wrote.
        // The reference must be to the same trace the routines write to.
        t.clear();
        r.MoveNext();
        out.push_back(t);
    }
    return out;
}

class TaskTest : public testing_support::EngineTest {
protected:
    Trace trace;
    LogCapture log;
};

TEST_F(TaskTest, SerialGroupAdvancesOneRoutineAStepAndSpendsAStepOnEachEnd) {
    auto group = std::make_shared<Tasks::SerialTasks>();
    group->Add(Steps(&trace, "a", 2));
    group->Add(Steps(&trace, "b", 1));
    // The group is held by shared_ptr and asked for its count after the run, when finished
    // routines have been removed and 0 remain.
    Routine r = group->GetEnumerator();
    auto steps = StepByHand(std::move(r), trace, 6);
    EXPECT_TRUE(log.Contains("Serialized Tasks Started, number of tasks: 2"));
    EXPECT_EQ(steps[0], (Trace{"a0"}));
    EXPECT_EQ(steps[1], (Trace{"a1"}));
    EXPECT_EQ(steps[2], (Trace{"aend"})) << "the step in which A ends pops it";
    EXPECT_EQ(steps[3], (Trace{"b0"})) << "B starts at the following step";
    EXPECT_EQ(steps[4], (Trace{"bend"}));
    EXPECT_EQ(steps[5], (Trace{}));
    EXPECT_TRUE(log.Contains("All Serialized Tasks Ended"));
    EXPECT_EQ(group->registeredTasks(), 0);
}

TEST_F(TaskTest, ParallelGroupAdvancesEachLiveRoutineEveryNthStep) {
    auto group = std::make_shared<Tasks::ParallelTasks>();
    group->Add(Steps(&trace, "a", 1));
    group->Add(Steps(&trace, "b", 3));
    group->AddOnComplete([&] { trace.push_back("done"); });
    // One routine is advanced per step, in turn. A finishes in step 2, and its next turn, step 4,
    // only drops it and passes straight on to B. Completion gets a step of its own after the last
    // routine ends.
    auto steps = StepByHand(group->GetEnumerator(), trace, 7);
    EXPECT_TRUE(log.Contains("Parallel Tasks Started, number of tasks: 2"));
    EXPECT_EQ(steps[0], (Trace{"a0"}));
    EXPECT_EQ(steps[1], (Trace{"b0"}));
    EXPECT_EQ(steps[2], (Trace{"aend"}));
    EXPECT_EQ(steps[3], (Trace{"b1"}));
    EXPECT_EQ(steps[4], (Trace{"b2"})) << "A's empty stack is dropped in the same step";
    EXPECT_EQ(steps[5], (Trace{"bend"}));
    EXPECT_EQ(steps[6], (Trace{"done"}));
}

TEST_F(TaskTest, EmptyGroupsEndInTheirFirstStep) {
    for (bool serial : {true, false}) {
        std::shared_ptr<Tasks::Tasks> group;
        if (serial) group = std::make_shared<Tasks::SerialTasks>();
        else group = std::make_shared<Tasks::ParallelTasks>();
        bool completed = false;
        group->AddOnComplete([&] { completed = true; });
        Routine r = group->GetEnumerator();
        // MoveNext returns false on the very first call, and the completion callback has already
        // run by then.
        EXPECT_FALSE(r.MoveNext());
        EXPECT_TRUE(completed);
        EXPECT_TRUE(log.Contains(serial ? "Serialized Tasks Started, number of tasks: 0" : "Parallel Tasks Started, number of tasks: 0"));
    }
}

TEST_F(TaskTest, RegisteringAnEmptyGroupIsReportedButKept) {
    auto outer = std::make_shared<Tasks::SerialTasks>();
    // The cast selects the RoutineSource overload of Add. The group has no tasks yet, which is
    // logged but does not stop it from being registered.
    outer->Add(std::static_pointer_cast<RoutineSource>(std::make_shared<Tasks::ParallelTasks>()));
    EXPECT_TRUE(log.Contains("Avoid to Register zero size tasks"));
    EXPECT_EQ(outer->registeredTasks(), 1);
    // An empty routine and a null task are refused with false, so the count stays at 1.
    EXPECT_FALSE(outer->Add(Routine()));
    EXPECT_FALSE(outer->Add(std::shared_ptr<Tasks::ITask>()));
    EXPECT_EQ(outer->registeredTasks(), 1);
}

TEST_F(TaskTest, SingleTaskRunsItsRoutineThenCompletes) {
    auto task = std::make_shared<Tasks::SingleTask>(Steps(&trace, "s", 1));
    int completions = 0;
    task->AddOnComplete([&] { ++completions; });
    auto steps = StepByHand(task->GetEnumerator(), trace, 3);
    EXPECT_EQ(steps[0], (Trace{"s0"}));
    EXPECT_EQ(steps[1], (Trace{"send"}));
    EXPECT_EQ(completions, 1);
    // A task without a routine still completes, raising the shared counter from 1 to 2.
    auto empty = std::make_shared<Tasks::SingleTask>(Routine());
    empty->AddOnComplete([&] { ++completions; });
    EXPECT_FALSE(empty->GetEnumerator().MoveNext());
    EXPECT_EQ(completions, 2);
}

TEST_F(TaskTest, InsideAGroupAWaitOfSecondsLastsOneStep) {
    auto group = std::make_shared<Tasks::SerialTasks>();
    group->Add(WaitsTwoSeconds(&trace));
    // No time passes between the two steps, yet "w1" appears in the second: the group resumes the
    // routine without honouring the two seconds.
    auto steps = StepByHand(group->GetEnumerator(), trace, 2);
    EXPECT_EQ(steps[1], (Trace{"w1"}));
}

TEST_F(TaskTest, SerialWaitsForAWebRequestButParallelDoesNot) {
    for (bool serial : {true, false}) {
        auto web = std::make_shared<FakeWeb>();
        std::shared_ptr<Tasks::Tasks> group;
        if (serial) group = std::make_shared<Tasks::SerialTasks>();
        else group = std::make_shared<Tasks::ParallelTasks>();
        group->Add(YieldsWeb(&trace, web));
        // The request stays unfinished through all four steps. The serial group holds its routine
        // at the yield, whereas the parallel group resumes it on the next turn.
        auto steps = StepByHand(group->GetEnumerator(), trace, 4);
        if (serial) {
            EXPECT_EQ(steps[1], (Trace{})) << "waiting";
            EXPECT_EQ(steps[2], (Trace{}));
            web->done = true;
        } else {
            EXPECT_EQ(steps[1], (Trace{"after-web"}));
        }
    }
}

TEST_F(TaskTest, EnumerableTaskExecutesAtItsFirstStep) {
    int runs = 0;
    auto group = std::make_shared<Tasks::SerialTasks>();
    group->Add(std::make_shared<Tasks::FuncTask>([&] { ++runs; }));
    Routine r = group->GetEnumerator();
    r.MoveNext();
    EXPECT_EQ(runs, 1);
}

TEST_F(TaskTest, DoNextFrameRunsAfterTheGivenNumberOfFrames) {
    struct Case {
        int yieldCount;
        int runsAtFrame;  // frames stepped after the call
    };
    // Counts of zero or below run the action inside the call itself, while frame is still 0.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{-3, 0}}) {
        int frame = 0;
        int ranAt = -1;
        // The lambda reads frame by reference when it runs, so the loop must set the number before
        // stepping that frame.
        TaskManager::DoNextFrame([&] { ranAt = frame; }, c.yieldCount);
        for (frame = 1; frame <= 4; ++frame) Frames(1);
        EXPECT_EQ(ranAt, c.runsAtFrame) << "yieldCount " << c.yieldCount;
    }
}

TEST_F(TaskTest, DoSecondsAfterWaitsScaledTime) {
    bool ran = false;
    TaskManager::DoSecondsAfter([&] { ran = true; }, 0.5f);
    // At 60 frames a second, 0.5 s is 30 frames: after 29 the action is still pending and the next
    // frame runs it.
    Frames(29);
    EXPECT_FALSE(ran);
    Frames(1);
    EXPECT_TRUE(ran);
}

TEST_F(TaskTest, RunnerSurvivesSceneUnloadsAndRunsRoutines) {
    TaskManager::StartRoutine(Steps(&trace, "r", 3));
    world().UnloadAllScenes();
    // Three frames give four entries because StartRoutine already runs the routine to its first
    // yield, before the scenes are unloaded.
    Frames(3);
    EXPECT_EQ(trace, (Trace{"r0", "r1", "r2", "rend"}));
    EXPECT_NE(GameObject::Find("TaskRunner"), nullptr);
}

TEST_F(TaskTest, MainThreadQueueRunsOncePerFrameIncludingNestedActions) {
    std::vector<int> order;
    // The inner action is queued while the queue is being worked through and still runs in the
    // same frame, after the outer one.
    TaskManager::ExecuteOnMainThread([&] {
        order.push_back(1);
        TaskManager::ExecuteOnMainThread([&] { order.push_back(2); });
    });
    // Queuing a null action is accepted; it is reported when the queue runs, and the other actions
    // are unaffected.
    TaskManager::ExecuteOnMainThread(nullptr);
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("TaskRunnerHost.Update executeOnMainThreadQueue action is null"));
}

TEST_F(TaskTest, ManagedRoutinesStepOnFixedStepsAndHoldWhilePaused) {
    TaskRunner* runner = TaskRunner::Instance();
    Frames(1);  // the host starts; its fixed steps come from the next frame on
    runner->RunManaged(Steps(&trace, "m", 5));
    Frames(1);
    ASSERT_EQ(trace.size(), 1u);
    runner->PauseManaged();
    // The paused frames add nothing, and the routine later continues from where it stopped, so the
    // trace grows from 1 entry to 2.
    Frames(3);
    EXPECT_EQ(trace.size(), 1u);
    runner->ResumeManaged();
    Frames(1);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(TaskTest, StoppedOrDestroyedRunnerStartsNothing) {
    TaskRunner* runner = TaskRunner::Instance();
    runner->host()->SetEnabled(false);
    // With its host disabled the runner returns false without taking even the routine's first
    // step, so the trace stays empty.
    EXPECT_FALSE(runner->Run(Steps(&trace, "x", 1)));
    EXPECT_TRUE(trace.empty());
    runner->host()->SetEnabled(true);
    // Destroy drops the current runner, so the pointer obtained above must not be used after this
    // line.
    TaskRunner::Destroy();
    Frames(1);
    EXPECT_TRUE(TaskManager::StartRoutine(Steps(&trace, "y", 1))) << "the next use builds a new runner";
}

}  // namespace
