#pragma once
// A resumable routine (C++20 coroutine). It yields what it waits for; the scheduler
// resumes it accordingly, or a caller steps it by hand with MoveNext / Current.
// Write routines as member or free functions taking parameters by value: a lambda
// coroutine must not capture, since its captures die with the lambda.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class Routine;
struct CoroutineState;
// Handle of a started routine; yield it to wait until that routine ends.
using Coroutine = std::shared_ptr<CoroutineState>;

struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

// An operation that completes later (web request, scene load); polled each frame.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
    // Web requests are waited for by the task groups that step routines by hand.
    virtual bool IsWebRequest() const { return false; }
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

// Something that produces a fresh routine on request.
class RoutineSource {
public:
    virtual ~RoutineSource() = default;
    virtual Routine GetEnumerator() = 0;
};
using RoutineSourcePtr = std::shared_ptr<RoutineSource>;

using RoutinePtr = std::shared_ptr<Routine>;

// What a routine yielded at its last step.
using YieldValue = std::variant<std::monostate, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame,
                                WaitForFixedUpdate, RoutinePtr, Coroutine, AsyncOperationPtr, RoutineSourcePtr>;

class Routine {
public:
    struct promise_type {
        YieldValue current;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always yield_value(std::monostate) { current = std::monostate{}; return {}; }
        std::suspend_always yield_value(std::nullptr_t) { current = std::monostate{}; return {}; }
        std::suspend_always yield_value(WaitForSeconds w) { current = w; return {}; }
        std::suspend_always yield_value(WaitForSecondsRealtime w) { current = w; return {}; }
        std::suspend_always yield_value(WaitForEndOfFrame w) { current = w; return {}; }
        std::suspend_always yield_value(WaitForFixedUpdate w) { current = w; return {}; }
        std::suspend_always yield_value(Routine&& r);
        std::suspend_always yield_value(Coroutine c) { current = std::move(c); return {}; }
        template <typename Op, typename = std::enable_if_t<std::is_base_of_v<AsyncOperation, Op>>>
        std::suspend_always yield_value(std::shared_ptr<Op> op) {
            current = AsyncOperationPtr(std::move(op));
            return {};
        }
        template <typename Src, typename = std::enable_if_t<std::is_base_of_v<RoutineSource, Src>>, typename = void>
        std::suspend_always yield_value(std::shared_ptr<Src> src) {
            current = RoutineSourcePtr(std::move(src));
            return {};
        }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Runs to the next yield. False once the routine has ended (or was empty).
    bool MoveNext();
    // The value of the last yield; nothing before the first step and after the end.
    YieldValue& Current();
    bool Done() const { return !handle || handle.done(); }
    bool Valid() const { return static_cast<bool>(handle); }
    const void* Address() const { return handle ? handle.address() : nullptr; }

private:
    std::coroutine_handle<promise_type> handle;
};

// A routine from a callable that returns one (for sequences built from functions).
class FunctionRoutineSource : public RoutineSource {
public:
    template <typename F>
    explicit FunctionRoutineSource(F f) : make(std::move(f)) {}
    Routine GetEnumerator() override { return make(); }

private:
    std::function<Routine()> make;
};

}  // namespace engine
