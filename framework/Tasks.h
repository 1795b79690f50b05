#pragma once
// Composition on top of routines: one-shot tasks, groups that run their routines
// one after another or interleaved, and a single routine with a completion
// callback. Groups and single tasks step their own stacks of nested routines.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace Tasks {

using Action = std::function<void()>;

class ITask {
public:
    virtual ~ITask() = default;
    virtual bool isDone() const = 0;
    virtual void AddOnComplete(Action callback) = 0;
    virtual void RemoveOnComplete() = 0;
    virtual void Execute() = 0;
};

class FuncTask : public ITask {
public:
    explicit FuncTask(Action func) : func(std::move(func)) {}
    bool isDone() const override { return done; }
    void AddOnComplete(Action callback) override { onComplete = std::move(callback); }
    void RemoveOnComplete() override { onComplete = nullptr; }
    void Execute() override;

private:
    Action func;
    bool done = false;
    Action onComplete;
};

// A routine sequence over a task: Execute at its first step, then it ends once the task is done.
class EnumerableTask : public engine::RoutineSource, public std::enable_shared_from_this<EnumerableTask> {
public:
    explicit EnumerableTask(std::shared_ptr<ITask> task) : taskHeld(std::move(task)) {}
    std::shared_ptr<ITask> task() const { return taskHeld; }
    virtual std::string ToString() const { return "EnumerableTask"; }
    engine::Routine GetEnumerator() override;

private:
    std::shared_ptr<ITask> taskHeld;
};

// The stack step shared by the groups and the single task.
struct RoutineStack {
    std::vector<engine::Routine> routines;
    bool waitWebRequests = true;
    bool empty() const { return routines.empty(); }
    // Steps the top routine once; pops it when it ended, else handles what it yielded.
    void Step();
};

class Tasks : public engine::RoutineSource, public std::enable_shared_from_this<Tasks> {
public:
    // A null argument is refused; nothing is added.
    bool Add(std::shared_ptr<ITask> task);
    bool Add(const std::shared_ptr<engine::RoutineSource>& sequence);
    bool Add(engine::Routine routine);

    const std::vector<engine::Routine>& registeredEnumerators() const { return registered; }
    bool isRunning() const { return running; }
    int registeredTasks() const { return static_cast<int>(registered.size()); }
    void AddOnComplete(Action callback) { onComplete = std::move(callback); }
    void RemoveOnComplete() { onComplete = nullptr; }

protected:
    std::vector<engine::Routine> registered;
    bool running = false;
    Action onComplete;
};

class SerialTasks : public Tasks {
public:
    engine::Routine GetEnumerator() override;

private:
    static engine::Routine Run(std::shared_ptr<SerialTasks> self);
};

class ParallelTasks : public Tasks {
public:
    engine::Routine GetEnumerator() override;

private:
    static engine::Routine Run(std::shared_ptr<ParallelTasks> self);
    std::vector<RoutineStack> listOfStacks;
};

class SingleTask : public engine::RoutineSource, public std::enable_shared_from_this<SingleTask> {
public:
    explicit SingleTask(engine::Routine routine) : enumerator(std::move(routine)) {}
    void AddOnComplete(Action callback) { onComplete = std::move(callback); }
    void RemoveOnComplete() { onComplete = nullptr; }
    engine::Routine GetEnumerator() override;

private:
    static engine::Routine Run(std::shared_ptr<SingleTask> self);
    engine::Routine enumerator;
    Action onComplete;
};

}  // namespace Tasks
