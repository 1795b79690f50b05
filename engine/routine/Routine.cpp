/*
 * Owns a coroutine frame and steps it from yield to yield. A move empties its source, so a frame
 * is destroyed just once, and MoveNext clears the previous yield before resuming, so Current never
 * shows a stale one.
 */
#include "engine/routine/Routine.h"

#include "engine/log/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // The engine never throws through a frame: the routine ends here.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine ended by exception: ") + e.what());
    } catch (...) {
        Log::Exception("Routine ended by an unknown exception");
    }
    current = std::monostate{};
}

std::suspend_always Routine::promise_type::yield_value(Routine&& r) {
    current = std::make_shared<Routine>(std::move(r));
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::MoveNext() {
    // Resuming an empty or finished handle is undefined behaviour, so this test must come first.
    if (!handle || handle.done()) return false;
    handle.promise().current = std::monostate{};
    handle.resume();
    if (handle.done()) {
        handle.promise().current = std::monostate{};
        return false;
    }
    return true;
}

YieldValue& Routine::Current() {
    static YieldValue none;
    if (!handle) {
        // Cleared on each call, since the shared object is handed out by mutable reference and a
        // caller may have changed it.
        none = std::monostate{};
        return none;
    }
    return handle.promise().current;
}

}  // namespace engine
