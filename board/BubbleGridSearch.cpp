// The searches over the board: holding, remaining colours, surface colours, landing
// cells for flying bubbles and the collision of the aiming line.
#include <algorithm>

#include "board/BubbleColor.h"
#include "board/BubbleGrid.h"
#include "board/Coordinate.h"
#include "board/HexNeighbors.h"
#include "engine/core/Transform.h"
#include "puzzle/PuzzleCtrl.h"

namespace {

bool IsKind(const BubbleHandler* piece, BubbleType kind) { return piece && piece->Kind() == static_cast<int>(kind); }

bool IsRestingOrFlying(const BubbleHandler* piece) {
    return piece->state == BubbleState::Stay || piece->state == BubbleState::Fly;
}

bool IsColorPiece(const BubbleHandler* piece) { return PuzzleCtrl::IsColorType(piece->Kind()); }

void AddOnce(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// The colours of a code as the shooter can use them: the units digit, then the tens
// digit of a two-colour code. Digits that are no colours are left out.
void AddColorsOf(std::vector<int>& list, int c) {
    if (ColorCode::IsColor(c % 10)) AddOnce(list, c % 10);
    // Code 34 adds 4 and then 3, if both are colours. The test for 10 keeps a one-digit code from
    // offering 0 as its tens digit.
    if (c >= 10 && ColorCode::IsColor(c / 10)) AddOnce(list, c / 10);
}

// Code 34 carries both 3 and 4. One-digit codes are compared whole, since their tens digit would
// come out as 0 and match a k of 0.
bool Carries(const BubbleHandler* piece, int k) {
    const int c = piece->ColorCodeOf();
    if (c < 10) return c == k;
    return c / 10 == k || c % 10 == k;
}

}  // namespace

bool BubbleGrid::IsCover(int x, int y, BubbleType kind) const { return IsKind(gridCover.At(x, y), kind); }

bool BubbleGrid::IsRope(int x, int y) const { return IsCover(x, y, BubbleType::Rope); }

// Works by marking states: anchors become Link, other bubbles Unlink, and Link then spreads from
// neighbour to neighbour. What is still Unlink hangs on nothing. Both marks become Stay before the
// return, so the bubbles handed back read Stay too, and one that was in flight no longer reads
// Fly.
BubbleGrid::PieceList BubbleGrid::GetUnLinkBubble(int parkingY) {
    // parkingY can push the bound below lastCols, so that empty rows above it do not end the scan
    // early.
    const int bound = std::max(lastCols, parkingY);
    const bool hasTopRow = !IsSpinnerBoard();
    // Nothing is destroyed during the search: plain pointers, no handle copies.
    std::vector<BubbleHandler*> held;
    held.reserve(256);
    ScanBubbles(0, bound, [&](int x, int y, BubbleHandler* piece) {
        bool anchor = false;
        // A Match bubble in the top row fails this test and holds nothing, unless a rope or its
        // own kind makes it an anchor in the branches below.
        if (hasTopRow && y == 0 && IsRestingOrFlying(piece)) anchor = true;
        else if (IsRope(x, y)) anchor = true;
        else if (IsKind(piece, BubbleType::Cloud) || IsKind(piece, BubbleType::Spinner)) anchor = true;
        else if (piece->state != BubbleState::Match) piece->state = BubbleState::Unlink;
        if (anchor) {
            piece->state = BubbleState::Link;
            held.push_back(piece);
        }
    });

    // held grows inside the loop, so it is walked by index; an iterator would not survive a
    // reallocation. A bubble turns Link before it is added, so it is queued once.
    for (std::size_t i = 0; i < held.size(); ++i) {
        BubbleHandler* piece = held[i];
        if (!piece->bubbleInfo) continue;
        ForEachHexNeighbor(piece->bubbleInfo->x, piece->bubbleInfo->y, NeighborWidth(), [&](int nx, int ny) {
            BubbleHandler* next = NeighborAt(nx, ny, !hasTopRow);
            // Match bubbles were not marked Unlink, so holding does not pass through them: what
            // hung only from a matched bubble comes loose.
            if (next && next->state == BubbleState::Unlink) {
                next->state = BubbleState::Link;
                held.push_back(next);
            }
        });
    }

    PieceList loose;
    ScanBubbles(0, bound, [&](int, int, BubbleHandler* piece) {
        if (piece->state == BubbleState::Unlink) loose.emplace_back(piece);
    });
    // The marks may go only now, after the loose bubbles were picked out by them.
    ScanBubbles(0, bound, [&](int, int, BubbleHandler* piece) {
        if (piece->state == BubbleState::Link || piece->state == BubbleState::Unlink) piece->state = BubbleState::Stay;
    });
    return loose;
}

BubbleGrid::PieceList BubbleGrid::GetUnLinkCloud() const {
    PieceList lonely;
    for (const auto& entry : cloudBubbles) {
        if (!entry) continue;
        const PieceList around = GetNeighborBubbles(entry.get());
        // Only Stay and Fly count as touching; a cloud with nothing but Match bubbles around it is
        // reported as well.
        const bool touched = std::any_of(around.begin(), around.end(), [](const auto& n) { return n && IsRestingOrFlying(n.get()); });
        if (!touched) lonely.push_back(entry);
    }
    return lonely;
}

std::vector<int> BubbleGrid::GetRemainColor(int n) const {
    std::vector<int> colors;
    auto count = [&](int x, int y, BubbleHandler* piece) {
        if (!IsColorPiece(piece)) return;
        if (!IsRestingOrFlying(piece) && !IsCover(x, y, BubbleType::Wing)) return;
        AddColorsOf(colors, piece->ColorCodeOf());
    };
    // With the lowest row at 14 and n at 10 the scan starts at row 4. If no colour turns up from
    // there down, rows 0 to 3 are searched instead.
    const int start = GetHighY() - n;
    ScanBubbles(std::max(start, 0), lastCols, count);
    if (colors.empty() && start > 0) {
        for (int y = 0; y < start && y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x)
                if (BubbleHandler* piece = grid.At(x, y)) count(x, y, piece);
    }
    return colors;
}

int BubbleGrid::GetRemainColorBubbleCount() const {
    int count = 0;
    ScanBubbles(0, lastCols, [&](int, int, BubbleHandler* piece) {
        if (IsColorPiece(piece) && IsRestingOrFlying(piece)) ++count;
    });
    return count;
}

// Floods the empty cells from below, gathers the bubbles on the rim, then looks among each rim
// bubble's neighbours for a shared colour. Shared colours are returned if there are any, otherwise
// the colours seen on rim bubbles that have a colour neighbour. Both lists may be empty.
std::vector<int> BubbleGrid::GetEdgeColors(int n) const {
    const int highY = GetHighY();
    // With the lowest row at 14 and n at 10, rows 4 to 15 take part; with it at 7, rows 0 to 8.
    const int lowest = highY < n ? 0 : highY - n;
    const int highest = highY + 1;
    auto inRows = [&](int y) { return y >= lowest && y <= highest; };

    // Empty cells reached from below the board, and the bubbles on their rim.
    std::vector<Point> open{{5, highest}};
    PieceList edge;
    for (std::size_t i = 0; i < open.size(); ++i) {
        for (const Point& cell : Coordinate::GetNeighborPoints(open[i])) {
            // Occupied cells stop the flood, so a hole closed in by bubbles is not entered.
            if (!inRows(cell.y) || !grid.Contains(cell.x, cell.y) || grid.At(cell.x, cell.y)) continue;
            if (ContainPoint(open, cell)) continue;
            open.push_back(cell);
            for (const auto& piece : GetNeighborBubbles(cell.x, cell.y)) {
                if (!piece->bubbleInfo || !inRows(piece->bubbleInfo->y)) continue;
                if (std::find(edge.begin(), edge.end(), piece) == edge.end()) edge.push_back(piece);
            }
        }
    }

    std::vector<int> pairs, seen;
    for (const auto& e : edge) {
        if (!e || !IsColorPiece(e.get())) continue;
        const int c = e->ColorCodeOf();
        for (const auto& neighbor : GetNeighborBubbles(e.get())) {
            if (!IsColorPiece(neighbor.get())) continue;
            bool paired = false;
            if (c >= 10) {
                const int k = c / 10;
                AddOnce(seen, k);
                // paired is set only when a colour is new to the list. For code 34 beside 4, 3 is
                // merely noted as seen, then 4 is tried and joins the pairs. Two 34 bubbles side
                // by side give 3 from the first and 4 from the second.
                if (Carries(neighbor.get(), k) && std::find(pairs.begin(), pairs.end(), k) == pairs.end()) {
                    pairs.push_back(k);
                    paired = true;
                }
            }
            if (!paired) {
                const int k = c % 10;
                AddOnce(seen, k);
                if (Carries(neighbor.get(), k) && std::find(pairs.begin(), pairs.end(), k) == pairs.end()) {
                    pairs.push_back(k);
                    paired = true;
                }
            }
            if (paired) break;
        }
    }
    return pairs.empty() ? seen : pairs;
}

std::vector<Point> BubbleGrid::GetEdgeBubblePointsInScreen(bool ignoreDistance) const {
    std::vector<Point> cells;
    const int highY = GetHighY();
    const bool spinner = IsSpinnerBoard();
    // Of 19 columns a normal level uses 11, and 10 in odd rows.
    const int boardWidth = spinner ? width : width - 8;
    const engine::Vector3 centre = Coordinate::PuzzleToWorld(Coordinate::spinnerPoint);
    // With the lowest row at 20 this visits rows 21 down to 10.
    for (int y = highY + 1; y >= 0 && y > highY - 11; --y) {
        const int rowWidth = boardWidth - (y % 2 != 0 ? 1 : 0);
        for (int x = 0; x < rowWidth; ++x) {
            if (spinner && !ignoreDistance &&
                engine::Vector3::Distance(Coordinate::PuzzleToWorld(x, y), centre) > 5.0f)
                continue;
            const BubbleHandler* there = grid.At(x, y);
            // A cell whose bubble is in another state, such as Match, counts as free.
            if (there && IsRestingOrFlying(there)) continue;
            const bool touches = y == 0 || !GetNeighborBubblesByState(x, y, BubbleState::Stay).empty() ||
                                 !GetNeighborBubblesByState(x, y, BubbleState::Fly).empty();
            if (touches) cells.push_back({x, y});
        }
    }
    return cells;
}

// The result is a copy and does not follow the board; read it again once the board has moved.
BubbleGrid::Placement BubbleGrid::CurrentPlacement() const {
    return {transform()->worldToLocalMatrix(), transform()->position(), NeighborWidth()};
}

bool BubbleGrid::IsCollidingBubble(engine::Vector3 start, engine::Vector3 end) const {
    return IsCollidingBubble(start, end, CurrentPlacement());
}

// Only the cell under the midpoint and its neighbours are tested, so a long segment must be cut
// into short steps, or bubbles near its ends go unnoticed.
bool BubbleGrid::IsCollidingBubble(engine::Vector3 start, engine::Vector3 end, const Placement& placement) const {
    const engine::Vector3 middle = (start + end) * 0.5f;
    const Point cell = Coordinate::WorldToPuzzle(placement.sceneToBoard.MultiplyPoint(middle));
    // Far off the board nothing is near; this also keeps neighbour arithmetic in range.
    if (cell.x < -1 || cell.y < -1 || cell.x > width || cell.y > height) return false;
    // Below every row ever built on there is nothing to meet: most of a flight's steps.
    if (cell.y - 1 >= lastCols) return false;
    const bool isSpinner = placement.width != Coordinate::width;
    const float reach = Coordinate::sizeX * collisionRate;
    bool hit = false;
    auto test = [&](int x, int y) {
        if (hit) return;
        const BubbleHandler* piece = NeighborAt(x, y, isSpinner);
        if (!piece || !IsRestingOrFlying(piece) || IsKind(piece, BubbleType::GhostDisable)) return;
        const engine::Vector3 centre = placement.position + Coordinate::PuzzleToWorld(x, y);
        const float distance =
            Coordinate::GetDistancePointToLine({centre.x, centre.y}, {start.x, start.y}, {end.x, end.y});
        hit = distance <= reach;
    };
    ForEachHexNeighbor(cell.x, cell.y, placement.width, test);
    test(cell.x, cell.y);
    return hit;
}

bool BubbleGrid::HasEmptyNeighbor(int x, int y) const {
    bool empty = false;
    ForEachHexNeighbor(x, y, NeighborWidth(), [&](int nx, int ny) { empty = empty || !grid.At(nx, ny); });
    return empty;
}

BubbleGrid::PieceList BubbleGrid::GetEdgeBubbles() const {
    PieceList out;
    ScanBubbles(0, lastCols, [&](int x, int y, BubbleHandler* piece) {
        if (HasEmptyNeighbor(x, y)) out.emplace_back(piece);
    });
    return out;
}

// Judges the cells as they are at the call, so it has to run again after bubbles came or went.
// SetData leaves a collider off on a normal board; this turns it on where a cell beside it is
// empty.
void BubbleGrid::SetCollider() {
    ScanBubbles(0, lastCols, [&](int x, int y, BubbleHandler* piece) {
        if (piece->collider) piece->collider->SetEnabled(HasEmptyNeighbor(x, y));
    });
}
