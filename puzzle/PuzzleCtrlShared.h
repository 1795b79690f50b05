#pragma once
// Small helpers shared by the controller's source files.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace puzzlectrl {

inline constexpr float kSlideRows = 15;

inline bool IsZero(engine::Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }
inline bool Same(engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Thousands separated by commas, as the score label shows them.
inline std::string FormatScore(int score) {
    std::string digits = std::to_string(score < 0 ? -static_cast<long long>(score) : score);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return score < 0 ? "-" + out : out;
}

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace puzzlectrl
