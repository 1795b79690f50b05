/*
 * Runs composed coroutines in small steps. Groups collect routines through Add, and their
 * GetEnumerator hands a shared pointer to a Run coroutine, which keeps the object alive while it
 * works. Run moves the routines into RoutineStack objects, where a yielded source or routine is
 * pushed on top and finished before the one below goes on. Run calls Step at most once between its
 * own yields, so whoever resumes it sets the pace.
 */
#include "framework/Tasks.h"

#include "engine/log/Log.h"

namespace Tasks {

namespace {

// Waits until a web request is done; yields nothing so the stack does not wrap it again.
engine::Routine WebRequestEnumerator(engine::AsyncOperationPtr request) {
    while (!request->isDone()) co_yield nullptr;
}

}  // namespace

void FuncTask::Execute() {
    // An empty func still counts as done. The flag is set before onComplete so that the callback
    // already sees isDone() as true.
    if (func) func();
    done = true;
    if (onComplete) onComplete();
}

engine::Routine EnumerableTask::GetEnumerator() {
    // The lambda captures nothing and takes the pointer as a parameter: parameters live in the
    // coroutine frame, while captures would die with the temporary lambda.
    auto self = shared_from_this();
    return [](std::shared_ptr<EnumerableTask> me) -> engine::Routine {
        me->taskHeld->Execute();
        while (!me->taskHeld->isDone()) co_yield nullptr;
    }(self);
}

void RoutineStack::Step() {
    if (routines.empty()) return;
    // References into routines may dangle after push_back reallocates it, so each branch builds
    // the new routine in a local first and touches neither top nor cur afterwards.
    engine::Routine& top = routines.back();
    if (!top.MoveNext()) {
        routines.pop_back();
        return;
    }
    engine::YieldValue& cur = top.Current();
    if (auto* src = std::get_if<engine::RoutineSourcePtr>(&cur)) {
        if (*src) {
            auto fresh = (*src)->GetEnumerator();
            routines.push_back(std::move(fresh));
        }
    } else if (auto* r = std::get_if<engine::RoutinePtr>(&cur)) {
        if (*r) {
            engine::Routine nested = std::move(**r);
            routines.push_back(std::move(nested));
        }
    } else if (auto* op = std::get_if<engine::AsyncOperationPtr>(&cur)) {
        // Other operations, like a plain nullptr, push nothing, and the same routine is resumed on
        // the next Step.
        if (waitWebRequests && *op && (*op)->IsWebRequest()) {
            auto wait = WebRequestEnumerator(*op);
            routines.push_back(std::move(wait));
        }
    }
}

bool Tasks::Add(std::shared_ptr<ITask> task) {
    if (!task) {
        engine::Log::Error("ArgumentNullException: task");
        return false;
    }
    return Add(std::make_shared<EnumerableTask>(std::move(task)));
}

bool Tasks::Add(const std::shared_ptr<engine::RoutineSource>& sequence) {
    if (!sequence) {
        engine::Log::Error("ArgumentNullException: enumerable");
        return false;
    }
    // An empty group is only logged: it is still registered and the call returns true.
    if (auto* group = dynamic_cast<Tasks*>(sequence.get()); group && group->registeredTasks() == 0)
        engine::Log::Error("Avoid to Register zero size tasks");
    registered.push_back(sequence->GetEnumerator());
    return true;
}

bool Tasks::Add(engine::Routine routine) {
    if (!routine.Valid()) {
        engine::Log::Error("ArgumentNullException: enumerator");
        return false;
    }
    registered.push_back(std::move(routine));
    return true;
}

engine::Routine SerialTasks::GetEnumerator() {
    return Run(std::static_pointer_cast<SerialTasks>(shared_from_this()));
}

engine::Routine SerialTasks::Run(std::shared_ptr<SerialTasks> self) {
    self->running = true;
    engine::Log::Info("Serialized Tasks Started, number of tasks: " + std::to_string(self->registered.size()));
    RoutineStack stack;
    bool haveStack = false;
    while (true) {
        if (!haveStack) {
            if (self->registered.empty()) {
                self->running = false;
                engine::Log::Info("All Serialized Tasks Ended");
                if (self->onComplete) self->onComplete();
                co_return;
            }
            stack = RoutineStack{};
            // The moved-from slot stays in registered until its stack is empty, so the running
            // routine is still counted: with two routines registeredTasks() gives 2, then 1, then
            // 0. Routines added meanwhile are picked up, since the run ends only when registered
            // is empty.
            stack.routines.push_back(std::move(self->registered.front()));
            haveStack = true;
        }
        if (!stack.empty()) {
            stack.Step();
            co_yield nullptr;
            continue;
        }
        self->registered.erase(self->registered.begin());
        haveStack = false;
    }
}

engine::Routine ParallelTasks::GetEnumerator() {
    return Run(std::static_pointer_cast<ParallelTasks>(shared_from_this()));
}

engine::Routine ParallelTasks::Run(std::shared_ptr<ParallelTasks> self) {
    self->running = true;
    self->listOfStacks.clear();
    for (auto& r : self->registered) {
        RoutineStack s;
        s.waitWebRequests = false;
        s.routines.push_back(std::move(r));
        self->listOfStacks.push_back(std::move(s));
    }
    // From here registeredTasks() is 0, and routines added during the run do not join it.
    self->registered.clear();
    engine::Log::Info("Parallel Tasks Started, number of tasks: " + std::to_string(self->listOfStacks.size()));
    std::size_t index = 0;
    while (true) {
        if (index >= self->listOfStacks.size()) {
            if (self->listOfStacks.empty()) {
                self->running = false;
                engine::Log::Info("All Parallel Tasks Ended");
                if (self->onComplete) self->onComplete();
                co_return;
            }
            index = 0;
            continue;
        }
        // index stays put after an erase, because the next stack slides into that place. With A,
        // B, C and B empty at 1, C moves to 1 and is looked at in the same resume.
        if (self->listOfStacks[index].empty()) {
            self->listOfStacks.erase(self->listOfStacks.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        // One stack advances per resume, so with three live stacks each moves on every third
        // resume.
        self->listOfStacks[index].Step();
        ++index;
        co_yield nullptr;
    }
}

engine::Routine SingleTask::GetEnumerator() {
    return Run(std::static_pointer_cast<SingleTask>(shared_from_this()));
}

engine::Routine SingleTask::Run(std::shared_ptr<SingleTask> self) {
    if (!self->enumerator.Valid()) {
        if (self->onComplete) self->onComplete();
        co_return;
    }
    RoutineStack stack;
    stack.routines.push_back(std::move(self->enumerator));
    while (!stack.empty()) {
        stack.Step();
        co_yield nullptr;
    }
    if (self->onComplete) self->onComplete();
}

}  // namespace Tasks
