/*
 * Keeps the board as three cell layers of equal size, for bubbles, covers and creators, plus side
 * lists of cloud and rope, ghost, frog and spike pieces. Create takes a piece from the pool, sets
 * it up from a record, and puts it on the layer its depth names; Set and SetCover land pieces that
 * already exist. The Destroy methods clear a cell and its list entry but leave the object to the
 * caller, whereas Init and SetRemainGhost give objects back to the pool. Whole-board queries scan
 * rows up to lastCols, which Create and Set raise as pieces arrive.
 */
#include "board/BubbleGrid.h"

#include <algorithm>

#include "board/BubbleColor.h"
#include "board/Coordinate.h"
#include "board/HexNeighbors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/Debugger.h"
#include "framework/ZVPool.h"
#include "puzzle/PuzzleCtrl.h"

ENGINE_REGISTER(BubbleGrid, engine::Behaviour, "BubbleGrid")

using Zorvane::Diagnostics::Debugger;

namespace {

// Storage is wide enough for a spinner board; on a normal one IsValidPoint hides the columns
// beyond Coordinate::width.
constexpr int layerWidth = 19;
constexpr int layerHeight = 100;
constexpr int extensionRows = 50;
// Create compares its z argument with these two by equality, so a caller must pass exactly -1 or
// -2 to reach the upper layers.
constexpr float coverZ = -1;
constexpr float creatorZ = -2;

bool IsKind(const BubbleHandler* piece, BubbleType kind) {
    return piece && piece->Kind() == static_cast<int>(kind);
}

// Matches by address and does nothing when the piece isn't listed, so callers needn't check first.
void Remove(BubbleGrid::PieceList& list, const BubbleHandler* piece) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == piece; });
    if (it != list.end()) list.erase(it);
}

std::string PieceName(int x, int y) { return "bubble[" + std::to_string(x) + "," + std::to_string(y) + "]"; }

// A uniform pick; colour 0 for an empty palette, which the data layer never lets through.
int DrawColor(const std::vector<int>& palette) {
    if (palette.empty()) return 0;
    return palette[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(palette.size())))];
}

}  // namespace

BubbleGrid::Layer::Layer(int width, int height)
    : columns(width), rows(height), cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void BubbleGrid::Layer::Put(int x, int y, BubbleHandler* piece) {
    if (!Contains(x, y)) return;
    // Row-major: with 19 columns, cell (3, 2) is index 41. A null piece empties the cell.
    cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x)] = piece;
}

BubbleGrid::Layer BubbleGrid::Layer::Grown(int extraRows) const {
    Layer bigger(columns, rows + extraRows);
    // The width stays the same, so old cells keep their indices when copied to the front, and the
    // added rows follow as empty cells. A change of width would scatter them.
    std::copy(cells.begin(), cells.end(), bigger.cells.begin());
    return bigger;
}

void BubbleGrid::Reflect(engine::TypeBuilder<BubbleGrid>& t) { t.Field("collisionRate", &BubbleGrid::collisionRate); }

bool BubbleGrid::IsSpinnerBoard() const {
    PuzzleCtrl* pc = Coordinate::PC.get();
    // Without a controller the board counts as a normal one.
    return pc && pc->isSpinner;
}

void BubbleGrid::Release(BubbleHandler* piece) const {
    if (piece && piece->gameObject()) ZVPool::Abandon(piece->gameObject());
}

void BubbleGrid::Init() {
    // The pieces go back before the layers are replaced, because the layers are what leads to
    // them. Each layer's own height is used, so rows added by ExtendGrid are covered too.
    for (const Layer* layer : {&grid, &gridCover, &gridCreator})
        for (int y = 0; y < layer->height(); ++y)
            for (int x = 0; x < layer->width(); ++x) Release(layer->At(x, y));
    // A displaced ghost is on no layer, yet still on the board: it goes back too.
    Release(remainGhostBubble.get());
    lastCols = 0;
    // Growth during the previous board is undone here: the height returns to 100.
    width = layerWidth;
    height = layerHeight;
    grid = Layer(width, height);
    gridCover = Layer(width, height);
    gridCreator = Layer(width, height);
    cloudBubbles.clear();
    ghostBubbles.clear();
    frogBubbles.clear();
    spikeBubbles.clear();
    remainGhostBubble = nullptr;
}

BubbleHandler* BubbleGrid::Create(const Data::Bubble& record, const std::vector<int>& palette, bool isEvent, float z) {
    // A copy, because position, kind and colour may change below while the level's own record must
    // stay as loaded.
    auto info = std::make_shared<Data::Bubble>(record);
    if (IsSpinnerBoard()) {
        // Record cell (5, 3) becomes (9, 7). The row shift is even, so long rows stay long and
        // odd, shorter rows stay odd.
        info->x = record.x + 4;
        info->y = record.y + 4;
    }
    // Checked before the pool is asked, so a refused record takes no object and leaves lastCols
    // alone.
    if (!grid.Contains(info->x, info->y)) {
        Debugger::LogError("A placement on cell " + Point(info->x, info->y).ToString() + " lies outside the board");
        return nullptr;
    }
    // One past the furthest row used: a piece in row 6 makes it at least 7.
    lastCols = std::max(lastCols, info->y + 1);

    const bool isFusion = !isEvent && record.t == static_cast<int>(BubbleType::Fusion);
    // An event loses its own kind here, so a Fusion or Morph record placed as one keeps its code
    // unless that is 99.
    if (isEvent) {
        info->t = static_cast<int>(BubbleType::Event);
    } else if (isFusion) {
        std::vector<int> colors = palette;
        const int c1 = DrawColor(colors);
        // One entry of the drawn colour is taken out of the copied palette, so the second draw
        // differs unless the palette lists that colour twice.
        if (auto drawn = std::find(colors.begin(), colors.end(), c1); drawn != colors.end()) colors.erase(drawn);
        // With a single palette colour there is no second one to draw: a plain bubble of it.
        const int c2 = colors.empty() ? c1 : DrawColor(colors);
        // Drawing 1 then 4 gives 41, as does 4 then 1. Equal colours stay a single code, since 11
        // would not read back as two.
        info->c = c1 == c2 ? c1 : std::max(c1, c2) * 10 + std::min(c1, c2);
        info->t = static_cast<int>(BubbleType::Normal);
    }
    // Morph draws a colour even when its record names one; other kinds draw only for code 99.
    if (!isFusion && (info->t == static_cast<int>(BubbleType::Morph) || info->c == ColorCode::Random))
        info->c = DrawColor(palette);

    auto* piece = ZVPool::GetItem<BubbleHandler>("Bubble", transform());
    if (!piece) return nullptr;
    const engine::Vector3 position = Coordinate::PuzzleToWorld(info->x, info->y);
    piece->transform()->SetLocalPosition({position.x, position.y, z});

    // Sorted by the final kind, so events join no list. Ropes share the clouds' list, and
    // DestroyCover takes them out of it again.
    switch (static_cast<BubbleType>(info->t)) {
        case BubbleType::Cloud:
        case BubbleType::Rope: cloudBubbles.emplace_back(piece); break;
        case BubbleType::FrogOpen:
        case BubbleType::FrogClose: frogBubbles.emplace_back(piece); break;
        case BubbleType::GhostEnable:
        case BubbleType::GhostDisable: ghostBubbles.emplace_back(piece); break;
        case BubbleType::SpikeEnable:
        case BubbleType::SpikeDisable: spikeBubbles.emplace_back(piece); break;
        default: break;
    }

    piece->gameObject()->SetName(PieceName(info->x, info->y));
    piece->objname = "bubble";
    // Read now, because the next line moves info away and leaves it null.
    const int x = info->x, y = info->y;
    piece->SetData(std::move(info), BubbleState::Stay);
    piece->transform()->SetLocalScale(engine::Vector3{1, 1, 1} * Coordinate::sizeX);

    if (z == creatorZ || z == coverZ) {
        (z == creatorZ ? gridCreator : gridCover).Put(x, y, piece);
        // A cover or creator shares its cell with a grid piece, so collisions are left to the
        // piece on the grid.
        if (piece->collider) piece->collider->SetEnabled(false);
    } else {
        grid.Put(x, y, piece);
    }
    return piece;
}

// Shared by Set and SetCover. It takes a board cell, already shifted on a spinner board, and
// leaves the kind lists alone, so a moved piece keeps whatever entry it has.
void BubbleGrid::Place(const Point& p, BubbleHandler* piece, float z) {
    piece->transform()->SetParent(transform(), true);
    const engine::Vector3 position = Coordinate::PuzzleToWorld(p);
    piece->transform()->SetLocalPosition({position.x, position.y, z});
    // Neighbour lookups by piece and SetRemainGhost read the cell from this record, so it must
    // follow the piece.
    if (piece->bubbleInfo) {
        piece->bubbleInfo->x = p.x;
        piece->bubbleInfo->y = p.y;
    }
    piece->gameObject()->SetName(PieceName(p.x, p.y));
    piece->state = BubbleState::Stay;
    piece->objname = "bubble";
}

void BubbleGrid::Set(const Point& p, BubbleHandler* piece) {
    // Rows past the end are not refused: the board grows 50 at a time, so row 160 on a fresh board
    // of 100 takes two steps.
    if (!piece || p.x < 0 || p.x >= width || p.y < 0) {
        Debugger::LogError("A piece can't land on cell " + p.ToString());
        return;
    }
    while (p.y >= height) ExtendGrid();
    // Remembered before its cell is overwritten; SetRemainGhost later puts this ghost back or
    // releases it.
    if (BubbleHandler* there = grid.At(p.x, p.y); IsKind(there, BubbleType::GhostDisable)) remainGhostBubble = there;
    Place(p, piece, 0);
    grid.Put(p.x, p.y, piece);
    lastCols = std::max(lastCols, p.y + 1);
}

void BubbleGrid::SetCover(const Point& p, BubbleHandler* piece) {
    // Unlike Set, this doesn't grow the layers: a row past the end is an error.
    if (!piece || !gridCover.Contains(p.x, p.y)) {
        Debugger::LogError("A cover can't settle on cell " + p.ToString());
        return;
    }
    Place(p, piece, coverZ);
    gridCover.Put(p.x, p.y, piece);
}

// All three layers grow together, because the single height bounds lookups on each of them.
void BubbleGrid::ExtendGrid() {
    grid = grid.Grown(extensionRows);
    gridCover = gridCover.Grown(extensionRows);
    gridCreator = gridCreator.Grown(extensionRows);
    height += extensionRows;
}

int BubbleGrid::NeighborWidth() const { return IsSpinnerBoard() ? Coordinate::gridWidth : Coordinate::width; }

bool BubbleGrid::IsValidPoint(int x, int y) const {
    const int w = IsSpinnerBoard() ? width : Coordinate::width;
    // Odd rows are one cell shorter: at width 11, row 3 ends at column 9, so (10, 3) is invalid
    // although the layer stores such a cell.
    const int rowWidth = w - (y % 2 != 0 ? 1 : 0);
    return x >= 0 && y >= 0 && x < rowWidth && y < height;
}

// The caller passes the spinner flag so that it isn't looked up again for each neighbour.
BubbleHandler* BubbleGrid::NeighborAt(int x, int y, bool isSpinner) const {
    const int rowWidth = (isSpinner ? width : Coordinate::width) - (y % 2 != 0 ? 1 : 0);
    if (x < 0 || y < 0 || x >= rowWidth || y >= height) return nullptr;
    return grid.At(x, y);
}

BubbleHandler* BubbleGrid::Get(int x, int y) const { return IsValidPoint(x, y) ? grid.At(x, y) : nullptr; }

BubbleHandler* BubbleGrid::GetCover(int x, int y) const { return IsValidPoint(x, y) ? gridCover.At(x, y) : nullptr; }

BubbleHandler* BubbleGrid::GetCreator(int x, int y) const { return IsValidPoint(x, y) ? gridCreator.At(x, y) : nullptr; }

void BubbleGrid::Destroy(int x, int y) {
    BubbleHandler* piece = grid.At(x, y);
    if (!piece) return;
    // The kind decides which list to clean, and a stale entry would keep the piece in later list
    // walks. Ropes and frogs are left to DestroyCover.
    if (IsKind(piece, BubbleType::Cloud)) RemoveCloud(piece);
    if (IsKind(piece, BubbleType::SpikeEnable) || IsKind(piece, BubbleType::SpikeDisable)) RemoveSpike(piece);
    if (IsKind(piece, BubbleType::GhostEnable) || IsKind(piece, BubbleType::GhostDisable)) RemoveGhost(piece);
    grid.Put(x, y, nullptr);
}

void BubbleGrid::DestroyCover(int x, int y) {
    BubbleHandler* piece = gridCover.At(x, y);
    if (!piece) return;
    if (IsKind(piece, BubbleType::Rope)) RemoveCloud(piece);
    if (IsKind(piece, BubbleType::FrogOpen) || IsKind(piece, BubbleType::FrogClose)) RemoveFrog(piece);
    gridCover.Put(x, y, nullptr);
}

// Creator kinds such as Bee are enrolled in no list, so clearing the cell is enough.
void BubbleGrid::DestroyCreator(int x, int y) { gridCreator.Put(x, y, nullptr); }

void BubbleGrid::RemoveCloud(BubbleHandler* piece) { Remove(cloudBubbles, piece); }
void BubbleGrid::RemoveSpike(BubbleHandler* piece) { Remove(spikeBubbles, piece); }
void BubbleGrid::RemoveGhost(BubbleHandler* piece) { Remove(ghostBubbles, piece); }
void BubbleGrid::RemoveFrog(BubbleHandler* piece) { Remove(frogBubbles, piece); }

BubbleGrid::PieceList BubbleGrid::GetCloudBubbles() const {
    PieceList out;
    // The list also holds ropes and pieces in other states, so membership alone doesn't qualify;
    // references that have gone null are skipped.
    for (const auto& piece : cloudBubbles)
        if (piece && piece->state == BubbleState::Cloud) out.push_back(piece);
    return out;
}

void BubbleGrid::SetRemainGhost() {
    BubbleHandler* ghost = remainGhostBubble.get();
    // Cleared first, so a second call finds nothing and can't settle the same ghost twice.
    remainGhostBubble = nullptr;
    if (!ghost || !ghost->bubbleInfo) return;
    const int x = ghost->bubbleInfo->x, y = ghost->bubbleInfo->y;
    // Placing the newcomer changed only its own record, so the ghost still knows its old cell and
    // returns if that is empty again.
    if (grid.Contains(x, y) && !grid.At(x, y)) {
        grid.Put(x, y, ghost);
        return;
    }
    // Given back, it must leave the turn list too: the pool may hand it out as anything.
    RemoveGhost(ghost);
    Release(ghost);
}

BubbleGrid::PieceList BubbleGrid::GetNeighborBubbles(int x, int y) const {
    PieceList out;
    if (!IsValidPoint(x, y)) return out;
    const bool isSpinner = IsSpinnerBoard();
    ForEachHexNeighbor(x, y, NeighborWidth(), [&](int nx, int ny) {
        if (BubbleHandler* piece = NeighborAt(nx, ny, isSpinner)) out.emplace_back(piece);
    });
    return out;
}

BubbleGrid::PieceList BubbleGrid::GetNeighborBubbles(const BubbleHandler* piece) const {
    if (!piece || !piece->bubbleInfo) return {};
    return GetNeighborBubbles(piece->bubbleInfo->x, piece->bubbleInfo->y);
}

BubbleGrid::PieceList BubbleGrid::GetNeighborBubblesByState(int x, int y, BubbleState state) const {
    PieceList out;
    const bool isSpinner = IsSpinnerBoard();
    // The centre cell itself isn't checked here; each neighbour is checked on its own.
    ForEachHexNeighbor(x, y, NeighborWidth(), [&](int nx, int ny) {
        if (BubbleHandler* piece = NeighborAt(nx, ny, isSpinner); piece && piece->state == state) out.emplace_back(piece);
    });
    return out;
}

bool BubbleGrid::ContainPoint(const std::vector<Point>& points, const Point& p) {
    return std::find(points.begin(), points.end(), p) != points.end();
}

BubbleGrid::PieceList BubbleGrid::GetRemainBubbles() const {
    PieceList out;
    ScanBubbles(0, lastCols, [&](int, int, BubbleHandler* piece) { out.emplace_back(piece); });
    return out;
}

int BubbleGrid::GetRemainCount() const {
    int count = 0;
    ScanBubbles(0, lastCols, [&](int, int, BubbleHandler*) { ++count; });
    return count;
}

int BubbleGrid::GetHighY() const {
    // An empty board also gives 0, the same as one with pieces in row 0 only.
    int highY = 0;
    ScanBubbles(0, lastCols, [&](int, int y, BubbleHandler*) { highY = std::max(highY, y); });
    return highY;
}

bool BubbleGrid::IsRemainBubble(BubbleType kind) const { return !GetBubbles(kind, false).empty(); }

BubbleGrid::PieceList BubbleGrid::GetBubbles(BubbleType kind, bool isInScreen) const {
    PieceList out;
    // With the furthest piece in row 20 the scan starts at row 9; on a board of fewer than 12 rows
    // it starts at 0.
    const int first = isInScreen ? std::max(GetHighY() - 11, 0) : 0;
    ScanBubbles(first, lastCols, [&](int, int, BubbleHandler* piece) {
        if (IsKind(piece, kind)) out.emplace_back(piece);
    });
    return out;
}

BubbleGrid::PieceList BubbleGrid::GetBubbles(BubbleState state) const {
    PieceList out;
    ScanBubbles(0, lastCols, [&](int, int, BubbleHandler* piece) {
        if (piece->state == state) out.emplace_back(piece);
    });
    return out;
}

BubbleGrid::PieceList BubbleGrid::GetCovers(BubbleType kind) const {
    PieceList out;
    // Covers laid by Create raise lastCols as well, so the bound serves this layer too.
    Scan(gridCover, 0, lastCols, [&](int, int, BubbleHandler* piece) {
        if (IsKind(piece, kind)) out.emplace_back(piece);
    });
    return out;
}

BubbleGrid::PieceList BubbleGrid::GetCreators(BubbleType kind) const {
    PieceList out;
    Scan(gridCreator, 0, lastCols, [&](int, int, BubbleHandler* piece) {
        if (IsKind(piece, kind)) out.emplace_back(piece);
    });
    return out;
}

BubbleGrid::PieceList BubbleGrid::GetAllDropBubbles() {
    PieceList out;
    ScanBubbles(0, lastCols, [&](int, int, BubbleHandler* piece) {
        // Marks while it collects: the pieces stay in their cells, where GetDropBubbles can find
        // them by this state.
        piece->state = BubbleState::Drop;
        out.emplace_back(piece);
    });
    return out;
}

BubbleGrid::PieceList BubbleGrid::GetDropBubbles(int parkingY) const {
    PieceList out;
    // The scan reaches to parkingY when that lies beyond lastCols.
    ScanBubbles(0, std::max(lastCols, parkingY), [&](int, int, BubbleHandler* piece) {
        if (piece->state == BubbleState::Drop) out.emplace_back(piece);
    });
    return out;
}

BubbleGrid::PieceList BubbleGrid::GetSpecialBubbles() const {
    PieceList out;
    ScanBubbles(0, lastCols, [&](int, int, BubbleHandler* piece) {
        const BubbleState s = piece->state;
        if (s == BubbleState::Lightning || s == BubbleState::Bomb || s == BubbleState::Rocket) out.emplace_back(piece);
    });
    return out;
}

BubbleGrid::PieceList BubbleGrid::GetBubbleOverDeadline(int deadline, int highY) const {
    PieceList out;
    // Both ends are included: deadline 12 and highY 14 cover rows 12, 13 and 14. A negative
    // deadline starts at row 0.
    for (int y = std::max(deadline, 0); y <= highY && y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (BubbleHandler* piece = grid.At(x, y)) out.emplace_back(piece);
    return out;
}

void BubbleGrid::SetCopyShine(int n) {
    // Ten rows ending with n: for 20, rows 11 to 20. Empty cells pass through IsKind, which
    // answers false for null.
    for (int y = std::max(n - 9, 0); y <= n && y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (BubbleHandler* piece = grid.At(x, y); IsKind(piece, BubbleType::Copy)) piece->SetCopyShine();
}

std::string BubbleGrid::GetGridInfo() const {
    std::string info;
    for (int y = 0; y < grid.height(); ++y) {
        bool rowHeldAny = false;
        for (int x = 0; x < grid.width(); ++x) {
            // A cover above an empty cell isn't shown: the cell is written as 0, and 2 means a
            // piece with a cover.
            if (!grid.At(x, y)) {
                info += "0,";
                continue;
            }
            rowHeldAny = true;
            info += gridCover.At(x, y) ? "2," : "1,";
        }
        info += "\n";
        // Empty rows before lastCols are still written. The first empty one from there on is
        // written too and ends the text, so lastCols 3 with nothing beyond gives four lines.
        if (!rowHeldAny && y >= lastCols) break;
    }
    return info;
}
