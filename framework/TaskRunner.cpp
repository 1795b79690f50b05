/*
 * Runs routines and queued actions on a host component that belongs to one shared object.
 * TaskManager calls go through TaskRunner::Instance, which builds a new runner when the world has
 * changed. Routines given to Run become engine coroutines, those given to RunManaged are stepped
 * by the host's FixedUpdate, and RunSync finishes a routine inside the call. Actions passed to
 * ExecuteOnMainThread wait in a queue under a mutex until the host's Update drains it.
 */
#include "framework/TaskRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/Debugger.h"
#include "framework/Tasks.h"

ENGINE_REGISTER(TaskRunnerHost, engine::Behaviour, "TaskRunnerHost")

namespace {

// The count is tested before the yield: with yieldCount 1 the first step yields and the second
// runs the action, while 0 or less runs it on the first step.
engine::Routine NextFrameRoutine(std::function<void()> action, int yieldCount) {
    for (int count = 0;; ++count) {
        if (count >= yieldCount) {
            action();
            co_return;
        }
        co_yield nullptr;
    }
}

engine::Routine SecondsAfterRoutine(std::function<void()> action, float sec) {
    co_yield engine::WaitForSeconds{sec};
    action();
}

}  // namespace

void TaskRunnerHost::StartRoutineManaged(engine::Routine routine) {
    auto task = std::make_shared<Tasks::SingleTask>(std::move(routine));
    _enumerators.push_back(task->GetEnumerator());
}

void TaskRunnerHost::ExecuteOnMainThread(std::function<void()> action) {
    std::lock_guard lock(queueMutex);
    executeOnMainThreadQueue.push_back(std::move(action));
}

void TaskRunnerHost::FixedUpdate() {
    // Pausing keeps the managed routines in the list, and they continue from where they stopped.
    // Update does not test the flag, so queued actions still run.
    if (isPaused) return;
    for (std::size_t i = 0; i < _enumerators.size();) {
        // After an erase the next routine has moved into slot i, so the index advances only when
        // the routine has more to do. The order of the rest is kept.
        if (_enumerators[i].MoveNext()) ++i;
        else _enumerators.erase(_enumerators.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TaskRunnerHost::Update() {
    // Actions queued by an action run in the same drain.
    while (true) {
        std::function<void()> action;
        {
            // The lock covers only the removal from the queue. The action runs after it is
            // released, because an action that queues another one would otherwise lock the same
            // non-recursive mutex again.
            std::lock_guard lock(queueMutex);
            if (executeOnMainThreadQueue.empty()) break;
            action = std::move(executeOnMainThreadQueue.front());
            executeOnMainThreadQueue.pop_front();
        }
        // Calling an empty std::function throws, so such an entry is logged and skipped and the
        // drain goes on.
        if (!action) {
            engine::Log::Warning("TaskRunnerHost.Update executeOnMainThreadQueue action is null");
            continue;
        }
        action();
    }
}

TaskRunner* TaskRunner::Instance() {
    // A new world (a new engine in tests) needs a runner of its own.
    engine::World* w = engine::World::Current();
    if (!_instance || !w || _instance->worldSerial != w->serial()) InitInstance();
    return _instance.get();
}

void TaskRunner::InitInstance() {
    engine::GameObject* object = engine::GameObject::Find("TaskRunner");
    if (!object) {
        object = new engine::GameObject("TaskRunner");
        engine::DontDestroyOnLoad(object);
    }
    // Deletes the previous TaskRunner, so a pointer kept from an earlier Instance call is invalid
    // after this. Callers should fetch the instance anew for each use.
    _instance = std::make_unique<TaskRunner>();
    _instance->worldSerial = engine::World::Current() ? engine::World::Current()->serial() : 0;
    _instance->_runner = object->AddComponent<TaskRunnerHost>();
}

engine::Coroutine TaskRunner::Run(engine::Routine routine) {
    TaskRunnerHost* h = _runner.get();
    // With the host gone or disabled the routine is dropped without running, and the caller gets a
    // null coroutine.
    if (!h || !h->enabled()) return nullptr;
    h->gameObject()->SetActive(true);
    return h->StartCoroutine(std::move(routine));
}

engine::Coroutine TaskRunner::Run(const std::shared_ptr<engine::RoutineSource>& sequence) {
    if (!sequence) return nullptr;
    return Run(sequence->GetEnumerator());
}

// Steps the routine to its end without looking at what it yields, so a WaitForSeconds causes no
// delay. A routine that loops until a later frame changes something would never return from here.
void TaskRunner::RunSync(engine::Routine routine) {
    while (routine.MoveNext()) {
    }
}

void TaskRunner::RunSync(const std::shared_ptr<engine::RoutineSource>& sequence) {
    if (sequence) RunSync(sequence->GetEnumerator());
}

// Applies the same host check as Run but hands back no coroutine, so the caller cannot stop a
// single managed routine through a handle.
void TaskRunner::RunManaged(engine::Routine routine) {
    TaskRunnerHost* h = _runner.get();
    if (!h || !h->enabled()) return;
    h->gameObject()->SetActive(true);
    h->StartRoutineManaged(std::move(routine));
}

void TaskRunner::RunManaged(const std::shared_ptr<engine::RoutineSource>& sequence) {
    if (sequence) RunManaged(sequence->GetEnumerator());
}

void TaskRunner::PauseManaged() {
    if (auto* h = _runner.get()) h->SetPaused(true);
}

void TaskRunner::ResumeManaged() {
    if (auto* h = _runner.get()) h->SetPaused(false);
}

// Reaches the coroutines started by Run. The managed list and the action queue belong to the host
// and are left as they are.
void TaskRunner::Stop() {
    if (auto* h = _runner.get()) h->StopAllCoroutines();
}

void TaskRunner::Destroy() {
    // Tests the field directly because Instance would create a runner just to destroy it. After
    // the reset the next Instance call builds a fresh one.
    if (!_instance) return;
    _instance->Stop();
    if (auto* h = _instance->_runner.get()) engine::Destroy(h->gameObject());
    _instance.reset();
}

void TaskRunner::ExecuteOnMainThread(std::function<void()> action) {
    TaskRunnerHost* h = _runner.get();
    Zorvane::Diagnostics::Debugger::Assert(h != nullptr);
    // Queued on a gone host the action never runs; the assertion above says so.
    if (h) h->ExecuteOnMainThread(std::move(action));
}

engine::Coroutine TaskManager::StartRoutine(engine::Routine routine) {
    return TaskRunner::Instance()->Run(std::move(routine));
}

// The coroutine handle is discarded, so a scheduled action cannot be cancelled singly;
// TaskRunner::Stop ends it along with the others.
void TaskManager::DoNextFrame(std::function<void()> action, int yieldCount) {
    StartRoutine(NextFrameRoutine(std::move(action), yieldCount));
}

void TaskManager::DoSecondsAfter(std::function<void()> action, float sec) {
    StartRoutine(SecondsAfterRoutine(std::move(action), sec));
}

void TaskManager::ExecuteOnMainThread(std::function<void()> action) {
    TaskRunner::Instance()->ExecuteOnMainThread(std::move(action));
}
