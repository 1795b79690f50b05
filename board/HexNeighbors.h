#pragma once
// The grid's neighbour order, shared by the board searches and the level checks: on
// an even row left, right, the two below, the two above; odd rows sit half a cell to
// the right. Cells beyond the left, right and top edges are left out. One fixed table
// a row parity: the searches run it for every cell they visit, without allocating.
struct HexNeighborOffset {
    int dx, dy;
    bool needsLeft;   // only from x >= 1
    bool needsRight;  // only from x < width - 1
};

// [row parity][neighbour]: parity 0 for even rows.
inline constexpr HexNeighborOffset kHexNeighbors[2][6] = {
    {{-1, 0, true, false}, {1, 0, false, true}, {-1, 1, true, false}, {0, 1, false, true}, {-1, -1, true, false},
     {0, -1, false, true}},
    {{-1, 0, true, false}, {1, 0, false, true}, {0, 1, false, false}, {1, 1, false, true}, {0, -1, false, false},
     {1, -1, false, true}},
};

template <typename Int, typename Emit>
void ForEachHexNeighbor(Int x, Int y, Int width, Emit&& emit) {
    for (const HexNeighborOffset& n : kHexNeighbors[y % 2 != 0 ? 1 : 0]) {
        if (n.needsLeft && !(x >= 1)) continue;
        if (n.needsRight && !(x < width - 1)) continue;
        if (n.dy < 0 && !(y >= 1)) continue;
        emit(static_cast<Int>(x + n.dx), static_cast<Int>(y + n.dy));
    }
}
