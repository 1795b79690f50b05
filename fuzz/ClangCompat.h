#pragma once
// What clang 14 needs to build game files that g++ 12 takes as they stand; the fuzz
// build includes it first in those files only.
#include "engine/core/Object.h"
// Routines that yield a started coroutine name its state, defined here.
#include "engine/routine/Scheduler.h"

namespace engine {

// A Ref compared with a plain pointer of its own type: clang finds the member
// operator and the built-in one on the converted pointer equally good.
template <typename T>
bool operator==(const Ref<T>& ref, T* pointer) {
    return ref.get() == pointer;
}

}  // namespace engine
