#pragma once
// Enumerations whose values count from 0, read and written by name in scene files.
#include <cstddef>
#include <string>

#include "engine/log/Log.h"

namespace engine::ui {

template <typename E, std::size_t N>
const char* NameOf(const char* const (&names)[N], E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : "";
}

// Leaves out as it is, with an error line naming what, for a name not in the list.
template <typename E, std::size_t N>
void SetByName(const char* const (&names)[N], const std::string& name, E& out, const char* what) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            out = static_cast<E>(i);
            return;
        }
    Log::Error(std::string("Unknown ") + what + " - " + name);
}

}  // namespace engine::ui
