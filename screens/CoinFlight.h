#pragma once
// The coins a reward pays, seen arriving: five coins fly one after another along a
// curve bowed to the left onto the coin counter's icon, and the counter then counts
// up to what the wallet holds. The clear popup, the reward popup and the coin store
// pay this way.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class TextMesh;
}

class CoinFlight {
public:
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kGapSeconds = 0.1f;

    // Each coin is shown at from (all of the path then at its depth) or else at the
    // origin of its parent, and flies to target; a second after the last has left, all
    // are hidden again.
    static engine::Routine CoFly(std::vector<engine::Ref<engine::GameObject>> coins,
                                 engine::Ref<engine::GameObject> target, std::optional<engine::Vector3> from = {});
    // After a second, counts the label from what it shows to the wallet's coins over
    // half a second; the count goes on after the popup has closed.
    static engine::Routine CoCountUp(engine::Ref<engine::TextMesh> label);
};
