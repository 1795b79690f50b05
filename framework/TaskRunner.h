#pragma once
// The shared runner of routines: one persistent object "TaskRunner" whose host
// component the engine steps; routines started here survive every screen change.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"

namespace engine {
class World;
}

class TaskRunnerHost : public engine::Behaviour {
public:
    void StartRoutineManaged(engine::Routine routine);
    // May be called from any thread; the actions run on the main thread once per frame.
    void ExecuteOnMainThread(std::function<void()> action);
    bool paused() const { return isPaused; }
    void SetPaused(bool value) { isPaused = value; }
    std::size_t managedCount() const { return _enumerators.size(); }

    void FixedUpdate() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<TaskRunnerHost>&) {}

private:
    std::vector<engine::Routine> _enumerators;
    std::mutex queueMutex;
    std::deque<std::function<void()>> executeOnMainThreadQueue;
    bool isPaused = false;
};

class TaskRunner {
public:
    static TaskRunner* Instance();
    static void InitInstance();
    engine::Coroutine Run(engine::Routine routine);
    engine::Coroutine Run(const std::shared_ptr<engine::RoutineSource>& sequence);
    void RunSync(engine::Routine routine);
    void RunSync(const std::shared_ptr<engine::RoutineSource>& sequence);
    void RunManaged(engine::Routine routine);
    void RunManaged(const std::shared_ptr<engine::RoutineSource>& sequence);
    void PauseManaged();
    void ResumeManaged();
    void Stop();
    static void Destroy();
    void ExecuteOnMainThread(std::function<void()> action);
    TaskRunnerHost* host() const { return _runner.get(); }

private:
    static inline std::unique_ptr<TaskRunner> _instance;
    engine::Ref<TaskRunnerHost> _runner;
    int worldSerial = 0;
};

class TaskManager {
public:
    static engine::Coroutine StartRoutine(engine::Routine routine);
    // Runs action yieldCount frames later; inside the call when yieldCount <= 0.
    static void DoNextFrame(std::function<void()> action, int yieldCount = 1);
    static void DoSecondsAfter(std::function<void()> action, float sec);
    static void ExecuteOnMainThread(std::function<void()> action);
};
