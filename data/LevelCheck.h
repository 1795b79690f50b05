#pragma once
// Checks of a level against what the board can hold and the rules of a playable
// level. The level compiler refuses any level with problems; loading mends a
// level only as far as the board needs to stay within its cells and palette.
#include <string>
#include <vector>

#include "data/Level.h"

namespace Data {

class LevelCheck {
public:
    // Every way the level breaks the authoring rules; empty when it is sound.
    static std::vector<std::string> Problems(const Level& level);
    // Drops placements the board cannot hold (unknown kinds, cells outside the
    // layers, a second piece on a cell) and mends a palette, start colours and star
    // scores that the puzzle would index out of range. Returns what it changed.
    static std::vector<std::string> Sanitize(Level& level);

    // Kinds a level may place on each layer.
    static bool IsBubbleKind(int t);
    static bool IsCoverKind(int t);
    static bool IsCreatorKind(int t);
    // Whether the cell of a placement lies on the board (rotating boards are
    // authored in an 11-column frame and shifted by 4 columns and 4 rows).
    static bool IsValidCell(int x, int y, bool isSpinner);
};

}  // namespace Data
