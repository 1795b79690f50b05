#pragma once
// Helpers shared by the bubble piece's routines.
#include <memory>

#include "board/BubbleHandler.h"

namespace piece_routines {

// A routine waits; by then the piece may have gone back to the pool and been taken
// again for something else, which the routine must leave alone.
inline bool StillServes(const engine::Ref<BubbleHandler>& self, const std::shared_ptr<Data::Bubble>& record) {
    return self && self->Serves(record);
}

// The floating points of a pop or flight, under the puzzle's effect parent unless a
// parent is given.
void ShowScoreLabel(BubbleHandler& piece, int points, engine::Transform* under = nullptr);

}  // namespace piece_routines
