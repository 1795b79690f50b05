#pragma once
// The grid's neighbour order, shared by the board searches and the level checks: on
// an even row left, right, the two below, the two above; odd rows sit half a cell to
// the right. Cells beyond the left, right and top edges are left out.
template <typename Int, typename Emit>
void ForEachHexNeighbor(Int x, Int y, Int width, Emit&& emit) {
    if (y % 2 == 0) {
        if (x >= 1) emit(x - 1, y);
        if (x + 1 < width) emit(x + 1, y);
        if (x >= 1) emit(x - 1, y + 1);
        if (x < width - 1) emit(x, y + 1);
        if (x >= 1 && y >= 1) emit(x - 1, y - 1);
        if (y >= 1 && x < width - 1) emit(x, y - 1);
    } else {
        if (x >= 1) emit(x - 1, y);
        if (x + 1 < width) emit(x + 1, y);
        emit(x, y + 1);
        if (x + 1 < width) emit(x + 1, y + 1);
        if (y >= 1) emit(x, y - 1);
        if (x + 1 < width && y >= 1) emit(x + 1, y - 1);
    }
}
