/*
 * Turns pointer and key input into a level laid out in three stacked layers of pooled pieces:
 * bubbles, covers and creators. Init has to run first, since it sizes the cells and builds the
 * layers that the other methods index. Update maps the pointer to a cell and then either brushes
 * currentBubble there or shifts rows; the kind of the brush picks the layer. Loading, brushing,
 * row shifts and preset shapes all add pieces through Place, which ties a piece to its record, and
 * the Get methods read those records back.
 */
#include "editor/EditCtrl.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleHandler.h"
#include "board/BubbleType.h"
#include "board/Coordinate.h"
#include "editor/EditLevelConditions.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/Debugger.h"
#include "framework/ZVPool.h"
#include "ui/UIManager.h"

ENGINE_REGISTER(EditCtrl, engine::Behaviour, "EditCtrl")

using engine::Vector3;
using Zorvane::Diagnostics::Debugger;

namespace {

constexpr float kMoveStep = 1.0f;
constexpr float kScaleStep = 0.1f;
constexpr float kMinScale = 0.5f;
constexpr float kMaxScale = 1.0f;
// Steps of a tenth never land exactly on a limit in floating point.
constexpr float kScaleSlack = 1e-4f;
// The cell that the preset shapes are built around and that holds the spinner. The shapes rely on
// the row being even, because odd rows sit half a cell to the side.
constexpr int kCenterX = 5;
constexpr int kCenterY = 6;
// The colour of preset shape cells. SetBubble does not mix it with another colour.
constexpr int kRandomColor = 99;

int Half(int w) { return w / 2; }

// Rounds down for negative values too: -1 gives -1 and -3 gives -2, where plain division would
// give 0 and -1. MakeParallelogram needs this below the centre row.
int FloorDiv2(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

}  // namespace

void EditCtrl::Reflect(engine::TypeBuilder<EditCtrl>& t) {
    t.Field("viewCamera", &EditCtrl::viewCamera).Field("board", &EditCtrl::board);
}

bool EditCtrl::IsCreatorType(int t) {
    return t == static_cast<int>(BubbleType::Bee) || t == static_cast<int>(BubbleType::Ladybird);
}

bool EditCtrl::IsCoverType(int t) {
    switch (static_cast<BubbleType>(t)) {
        case BubbleType::Honey:
        case BubbleType::Rope:
        case BubbleType::FrogOpen:
        case BubbleType::FrogClose:
        case BubbleType::Leaves:
        case BubbleType::Wing: return true;
        default: return false;
    }
}

// A kind that is neither creator nor cover lands in the bubble layer, unknown kinds included.
EditCtrl::Layer& EditCtrl::LayerOf(int kind) {
    if (IsCreatorType(kind)) return gridCreator;
    if (IsCoverType(kind)) return gridCover;
    return grid;
}

// Uses the same tests as LayerOf, so a piece's depth agrees with its layer. LevelLoad repeats
// these depths as literals, and the two have to change together.
float EditCtrl::DepthOf(int kind) {
    if (IsCreatorType(kind)) return -2;
    if (IsCoverType(kind)) return -1;
    return 0;
}

bool EditCtrl::IsValidPoint(int x, int y) const {
    // Odd rows are one cell shorter: with a width of 11, x runs to 10 on even rows and to 9 on odd
    // ones.
    const int last = Coordinate::width - 1 - (y % 2 != 0 ? 1 : 0);
    return x >= 0 && x <= last && y >= 0 && y < kRows;
}

BubbleHandler* EditCtrl::PieceAt(const Layer& layer, int x, int y) const {
    // Cells off the board and layers not yet built read as empty, so callers can ask about a cell
    // without checking it first.
    if (!IsValidPoint(x, y) || x >= static_cast<int>(layer.size())) return nullptr;
    const auto& column = layer[static_cast<std::size_t>(x)];
    return y < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(y)].get() : nullptr;
}

// --- the board ----------------------------------------------------------------

engine::Vector2 EditCtrl::GetScreenSize() const {
    // Without a camera the size is zero, and Init then keeps the cell sizes it finds.
    if (!viewCamera) return {0, 0};
    const float near = viewCamera->nearClipPlane;
    const Vector3 low = viewCamera->ViewportToWorldPoint({0, 0, near});
    const Vector3 high = viewCamera->ViewportToWorldPoint({1, 1, near});
    return {std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
}

void EditCtrl::Init() {
    const engine::Vector2 screen = GetScreenSize();
    if (screen.x > 0) {
        // These sizes are static and shared with the coordinate conversions, so they are set
        // before tiles or pieces are placed.
        Coordinate::sizeX = screen.x / static_cast<float>(Coordinate::width);
        Coordinate::sizeY = Coordinate::sizeX * 0.866f;
    }
    // Pieces go back to the pool before the layers are rebuilt; assigning first would drop the
    // references and leave the pieces on the board.
    ReleaseAll();
    const auto columns = static_cast<std::size_t>(Coordinate::width);
    // Indexed by x, then y. Columns have the full kRows, so the last one also has slots for odd
    // rows, which IsValidPoint rules out.
    grid.assign(columns, std::vector<engine::Ref<BubbleHandler>>(kRows));
    gridCover.assign(columns, std::vector<engine::Ref<BubbleHandler>>(kRows));
    gridCreator.assign(columns, std::vector<engine::Ref<BubbleHandler>>(kRows));
    currentBubble = Data::Bubble{};
    for (auto& tile : defaultBoards)
        if (tile) ZVPool::Abandon(tile.get());
    defaultBoards.clear();
    DefaultBoardMake();
}

void EditCtrl::DefaultBoardMake() {
    if (!board) return;
    // The inner loop stops at the first invalid x, so it follows the alternating row lengths.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; IsValidPoint(x, y); ++x) {
            engine::GameObject* tile = ZVPool::GetItem(kTileTemplate, board->transform());
            // When the pool yields no tile, the tiles made so far stay and the rest are left out.
            if (!tile) return;
            const Vector3 at = Coordinate::PuzzleToWorld(x, y);
            tile->transform()->SetLocalPosition({at.x, at.y, 0});
            tile->transform()->SetLocalScale(Vector3{1, 1, 1} * Coordinate::sizeX);
            defaultBoards.emplace_back(tile);
        }
}

void EditCtrl::Release(Layer& layer, int x, int y) {
    if (!IsValidPoint(x, y) || x >= static_cast<int>(layer.size())) return;
    auto& cell = layer[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    if (cell) ZVPool::Abandon(cell->gameObject());
    // An abandoned piece may be handed out again, so the layer must not keep pointing at it.
    cell = nullptr;
}

void EditCtrl::ReleaseAll() {
    for (Layer* layer : {&grid, &gridCover, &gridCreator})
        for (auto& column : *layer)
            for (auto& cell : column) {
                if (cell) ZVPool::Abandon(cell->gameObject());
                cell = nullptr;
            }
}

// Pieces return to the pool, but the background tiles are destroyed, whereas Init hands the tiles
// back to the pool. The layers keep their size with empty cells.
void EditCtrl::Delete() {
    ReleaseAll();
    for (auto& tile : defaultBoards)
        if (tile) engine::Destroy(tile.get());
    defaultBoards.clear();
}

// Overwrites the cell's reference without releasing what was there, so callers first make sure
// that the cell is empty. Gives null when there is no board, no room or no piece to be had.
BubbleHandler* EditCtrl::Place(Layer& layer, float z, const Data::Bubble& record) {
    if (!board || !IsValidPoint(record.x, record.y) || record.x >= static_cast<int>(layer.size())) return nullptr;
    auto* piece = ZVPool::GetItem<BubbleHandler>(kPieceTemplate, board->transform());
    if (!piece) return nullptr;
    const Vector3 at = Coordinate::PuzzleToWorld(record.x, record.y);
    piece->transform()->SetLocalPosition({at.x, at.y, z});
    piece->transform()->SetLocalScale(Vector3{1, 1, 1} * Coordinate::sizeX);
    layer[static_cast<std::size_t>(record.x)][static_cast<std::size_t>(record.y)] = piece;
    // The piece gets its own copy of the record, so later edits do not reach into the loaded
    // level.
    piece->SetData(std::make_shared<Data::Bubble>(record), BubbleState::Stay);
    return piece;
}

// Adds to what is on the board without clearing it, so the board should be emptied first. Of two
// records for one cell in the same layer, the first stays and the second is left out with a
// warning.
void EditCtrl::LevelLoad(const std::shared_ptr<Data::Level>& level) {
    currentLevel = level;
    if (!level) return;
    auto load = [&](const std::vector<Data::Bubble>& records, Layer& layer, float z, const char* what) {
        for (const auto& record : records) {
            if (!IsValidPoint(record.x, record.y) || PieceAt(layer, record.x, record.y)) {
                Debugger::LogWarning(std::string("EditCtrl : no room for the ") + what + " at (" + std::to_string(record.x) +
                                     ", " + std::to_string(record.y) + "), left out");
                continue;
            }
            if (BubbleHandler* piece = Place(layer, z, record)) piece->gameObject()->SetName("bubble");
        }
    };
    load(level->bubbles, grid, 0, "bubble");
    load(level->covers, gridCover, -1, "cover");
    load(level->creators, gridCreator, -2, "creator");
}

// Gathers records row by row, left to right, so the order depends on position and not on when a
// piece was painted. With overBubbles set, a cover or creator without a bubble under it stays on
// the board but is left out of the result.
std::vector<Data::Bubble> EditCtrl::Records(const Layer& layer, bool overBubbles) const {
    std::vector<Data::Bubble> records;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < Coordinate::width; ++x)
            if (BubbleHandler* piece = PieceAt(layer, x, y); piece && piece->bubbleInfo && (!overBubbles || PieceAt(grid, x, y)))
                records.push_back(*piece->bubbleInfo);
    return records;
}

std::vector<Data::Bubble> EditCtrl::GetBubbles() const { return Records(grid, false); }

std::vector<Data::Bubble> EditCtrl::GetCovers() const { return Records(gridCover, true); }

std::vector<Data::Bubble> EditCtrl::GetCreators() const { return Records(gridCreator, true); }

void EditCtrl::SetSpinnerBoard(bool on) {
    if (on) {
        // The centre is cleared in the three layers, because Place needs an empty cell and the
        // spinner takes no cover or creator.
        for (Layer* layer : {&grid, &gridCover, &gridCreator}) Release(*layer, kCenterX, kCenterY);
        Place(grid, 0, Data::Bubble{kCenterX, kCenterY, 0, static_cast<int>(BubbleType::Spinner)});
        return;
    }
    BubbleHandler* centre = PieceAt(grid, kCenterX, kCenterY);
    // Checks the kind so that switching off leaves an ordinary bubble at the centre alone.
    if (centre && centre->bubbleInfo && centre->bubbleInfo->t == static_cast<int>(BubbleType::Spinner))
        Release(grid, kCenterX, kCenterY);
}

// --- input --------------------------------------------------------------------

bool EditCtrl::IsOverControl(Vector3 screen) {
    const engine::Vector2 point{screen.x, screen.y};
    // UI controls are asked first, then the objects that UIManager finds by raycast; a hit on
    // either keeps the board from being edited through them.
    if (!engine::events::EventSystem::RaycastAll(point).empty()) return true;
    engine::RaycastHit hit;
    return UIManager::RaycastFirst(point, hit);
}

EditCtrl::Pattern EditCtrl::HeldPattern() {
    using engine::Input;
    using engine::KeyCode;
    // With several of these keys held, the first in the order Q, W, E, R wins.
    if (Input::GetKey(KeyCode::Q)) return Pattern::Row;
    if (Input::GetKey(KeyCode::W)) return Pattern::Neighbours;
    if (Input::GetKey(KeyCode::E)) return Pattern::RisingLine;
    if (Input::GetKey(KeyCode::R)) return Pattern::FallingLine;
    return Pattern::None;
}

void EditCtrl::Update() {
    using engine::Input;
    using engine::KeyCode;
    // With X held a button inserts (left) or removes (right) rows; else it paints or erases.
    auto act = [this](Vector3 screen, void (EditCtrl::*rows)(Vector3), void (EditCtrl::*brush)(Vector3)) {
        if (IsOverControl(screen)) {
            // Forgetting the last cell lets the next row edit act even on the same cell. Row edits
            // set prevPoint themselves, so that a held button shifts the rows once per cell and
            // not once per frame.
            prevPoint = {-1, -1};
        } else if (Input::GetKey(KeyCode::X)) {
            (this->*rows)(screen);
        } else {
            (this->*brush)(screen);
            prevPoint = {-1, -1};
        }
    };
    if (Input::GetMouseButton(0)) {
        // The first touch, when there is one, takes the place of the mouse position.
        const Vector3 screen = Input::touchCount() > 0
                                   ? Vector3{Input::GetTouch(0).position.x, Input::GetTouch(0).position.y, 0}
                                   : Input::mousePosition();
        act(screen, &EditCtrl::OnMouseLeftClick, &EditCtrl::OnMouseLeftDrag);
    } else if (Input::GetMouseButton(1)) {
        act(Input::mousePosition(), &EditCtrl::OnMouseRightClick, &EditCtrl::OnMouseRightDrag);
    } else {
        prevPoint = {-1, -1};
    }

    if (!board) return;
    engine::Transform* t = board->transform();
    const Vector3 scale = t->localScale();
    // Rounding to a tenth after each step keeps floating-point error from building up over many
    // steps.
    auto rounded = [](float v) { return std::round(v * 10) / 10; };
    if (Input::GetKey(KeyCode::DownArrow)) {
        // Moves the board against the arrow, so the view seems to travel the way the key points.
        t->SetLocalPosition(t->localPosition() + Vector3{0, kMoveStep, 0});
    } else if (Input::GetKey(KeyCode::UpArrow)) {
        t->SetLocalPosition(t->localPosition() + Vector3{0, -kMoveStep, 0});
    } else if (Input::GetKey(KeyCode::LeftArrow)) {
        // The slack makes a scale of 0.50001 count as already at the limit; without it, one more
        // step would go to 0.4.
        if (scale.x > kMinScale + kScaleSlack)
            t->SetLocalScale({rounded(scale.x - kScaleStep), rounded(scale.y - kScaleStep), rounded(scale.z - kScaleStep)});
    } else if (Input::GetKey(KeyCode::RightArrow)) {
        if (scale.x < kMaxScale - kScaleSlack)
            t->SetLocalScale({rounded(scale.x + kScaleStep), rounded(scale.y + kScaleStep), rounded(scale.z + kScaleStep)});
    }
}

Point EditCtrl::ScreenToCell(Vector3 screen) const {
    if (!viewCamera || !board) return {-1, -1};
    const Vector3 world = viewCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Going through the board's own space undoes its scroll and scale, so the pointer still finds
    // the right cell after the arrow keys have moved or shrunk the board.
    return Coordinate::WorldToPuzzle(board->transform()->InverseTransformPoint(world));
}

void EditCtrl::OnMouseLeftClick(Vector3 screen) { AddTowLinesInGrid(ScreenToCell(screen)); }

void EditCtrl::OnMouseLeftDrag(Vector3 screen) { SetBubbles(ScreenToCell(screen)); }

void EditCtrl::OnMouseRightClick(Vector3 screen) { DeleateTowLinesInGrid(ScreenToCell(screen)); }

void EditCtrl::OnMouseRightDrag(Vector3 screen) { DeleteBubbles(ScreenToCell(screen)); }

// --- painting and erasing -----------------------------------------------------

std::vector<Point> EditCtrl::GetRigthUpPoints(const Point& p) const {
    const bool odd = p.y % 2 != 0;
    std::vector<Point> cells;
    // The cell with its upper right and lower left neighbours. The x offsets depend on the row:
    // from (4,2) these are (4,1) and (3,3), from (4,3) they are (5,2) and (4,4).
    for (Point c : {p, Point{odd ? p.x + 1 : p.x, p.y - 1}, Point{odd ? p.x : p.x - 1, p.y + 1}})
        if (IsValidPoint(c.x, c.y)) cells.push_back(c);
    return cells;
}

std::vector<Point> EditCtrl::GetRigthDownPoints(const Point& p) const {
    const bool odd = p.y % 2 != 0;
    std::vector<Point> cells;
    // The mirror of the rising line, with the upper left and lower right neighbours: from (4,2)
    // these are (3,1) and (4,3).
    for (Point c : {p, Point{odd ? p.x : p.x - 1, p.y - 1}, Point{odd ? p.x + 1 : p.x, p.y + 1}})
        if (IsValidPoint(c.x, c.y)) cells.push_back(c);
    return cells;
}

std::vector<Point> EditCtrl::PatternCells(const Point& p, Pattern pattern) const {
    std::vector<Point> cells;
    switch (pattern) {
        case Pattern::Row:
            // Covers the full row of the pointed cell; its x plays no part.
            for (int x = 0; x < Coordinate::width; ++x)
                if (IsValidPoint(x, p.y)) cells.emplace_back(x, p.y);
            break;
        case Pattern::Neighbours:
            for (const Point& n : Coordinate::GetNeighborPoints(p))
                if (IsValidPoint(n.x, n.y)) cells.push_back(n);
            break;
        case Pattern::RisingLine: cells = GetRigthUpPoints(p); break;
        case Pattern::FallingLine: cells = GetRigthDownPoints(p); break;
        case Pattern::None:
            if (IsValidPoint(p.x, p.y)) cells.push_back(p);
            break;
    }
    return cells;
}

void EditCtrl::SetBubbles(const Point& p) {
    // The pointed cell itself has to lie on the board, even when the held pattern would reach
    // valid cells from outside.
    if (!IsValidPoint(p.x, p.y)) return;
    const Pattern pattern = HeldPattern();
    const Layer& layer = LayerOf(currentBubble.t);
    for (const Point& cell : PatternCells(p, pattern)) {
        // Only a single cell paints over what is there; the patterns fill empty cells.
        if (pattern != Pattern::None && PieceAt(layer, cell.x, cell.y)) continue;
        SetBubble(cell.x, cell.y);
    }
}

void EditCtrl::SetBubble(int x, int y) {
    if (!IsValidPoint(x, y)) return;
    const Data::Bubble record{x, y, currentBubble.c, currentBubble.t};
    Layer& layer = LayerOf(record.t);
    if (BubbleHandler* piece = PieceAt(layer, x, y)) {
        const auto& old = piece->bubbleInfo;
        const bool normal = record.t == static_cast<int>(BubbleType::Normal);
        // A plain colour painted over a different plain colour makes a two-colour bubble. The
        // smaller value goes in the units and the larger in the tens, so 1 over 3 and 3 over 1
        // both give 31. As the two differ, the result is at least 10, and the test against 9 keeps
        // it from being mixed again.
        if (normal && old && old->t == static_cast<int>(BubbleType::Normal) && record.c != kRandomColor && old->c <= 9 &&
            old->c != record.c) {
            Data::Bubble merged = *old;
            merged.c = std::min(old->c, record.c) + 10 * std::max(old->c, record.c);
            piece->SetData(std::make_shared<Data::Bubble>(merged), BubbleState::Stay);
        }
        // In other cases an occupied cell stays as it is; to change its kind, it has to be erased
        // first.
        return;
    }
    Place(layer, DepthOf(record.t), record);
}

void EditCtrl::DeleteBubbles(const Point& p) {
    for (const Point& cell : PatternCells(p, HeldPattern())) DeleteBubble(cell.x, cell.y);
}

// Erases in the layer of the current brush, so a cover brush takes off the cover and leaves the
// bubble beneath.
void EditCtrl::DeleteBubble(int x, int y) { Release(LayerOf(currentBubble.t), x, y); }

// --- rows ---------------------------------------------------------------------

void EditCtrl::AddTowLinesInGrid(const Point& p) {
    if (p == prevPoint) return;
    prevPoint = p;
    if (p.y < 0 || p.y >= kRows) return;
    // Works from the last row back, so that row i - 2 is still unchanged when it is copied.
    // Inserting at row 4 moves row 4 to 6 and row 5 to 7, and what stood in the last two rows is
    // dropped.
    for (int i = kRows - 1; i >= p.y; --i)
        for (int x = 0; x < Coordinate::width; ++x) {
            for (Layer* layer : {&grid, &gridCover, &gridCreator}) Release(*layer, x, i);
            // The two rows at the insertion point stay empty. Shifting by two keeps a row odd or
            // even, so its cells fit the new row's length.
            if (i < p.y + 2) continue;
            for (Layer* layer : {&gridCreator, &gridCover, &grid}) {
                BubbleHandler* from = PieceAt(*layer, x, i - 2);
                if (from && from->bubbleInfo)
                    Place(*layer, DepthOf(from->bubbleInfo->t), Data::Bubble{x, i, from->bubbleInfo->c, from->bubbleInfo->t});
            }
        }
}

void EditCtrl::DeleateTowLinesInGrid(const Point& p) {
    if (p == prevPoint) return;
    prevPoint = p;
    if (p.y < 0 || p.y >= kRows) return;
    // Runs the other way from inserting, so that row r + 2 is read before it is cleared: deleting
    // at row 4 brings row 6 to 4 and row 7 to 5.
    for (int r = p.y; r < kRows; ++r)
        for (int x = 0; x < Coordinate::width; ++x) {
            for (Layer* layer : {&grid, &gridCover, &gridCreator}) Release(*layer, x, r);
            // The last two rows have nothing to take over and end up empty.
            if (r + 2 > kRows - 1) continue;
            for (Layer* layer : {&gridCreator, &gridCover, &grid}) {
                BubbleHandler* from = PieceAt(*layer, x, r + 2);
                if (from && from->bubbleInfo)
                    Place(*layer, DepthOf(from->bubbleInfo->t), Data::Bubble{x, r, from->bubbleInfo->c, from->bubbleInfo->t});
            }
        }
}

// --- preset shapes ------------------------------------------------------------

int EditCtrl::ClampShape(int size, int shape) {
    const auto s = static_cast<BOARD_SHAPE>(shape);
    // An out-of-range size is moved to the nearest limit and logged, so a shape is still drawn.
    const int clamped = std::clamp(size, EditLevelConditions::GetMinShapeSize(s), EditLevelConditions::GetMaxShapeSize(s));
    if (clamped != size)
        Debugger::LogWarning("EditCtrl : shape size " + std::to_string(size) + " taken as " + std::to_string(clamped));
    return clamped;
}

void EditCtrl::ShapeCell(int x, int y) {
    // Shapes fill empty cells and leave existing bubbles alone, which also lets the two triangles
    // of a star overlap.
    if (!IsValidPoint(x, y) || PieceAt(grid, x, y)) return;
    Place(grid, 0, Data::Bubble{x, y, kRandomColor, static_cast<int>(BubbleType::Normal)});
}

void EditCtrl::ShapeRow(int y, int x0, int w, bool dropEnds) {
    for (int i = 0; i < w; ++i) {
        // Trims one cell from both ends, so a width of 7 places 5.
        if (dropEnds && (i == 0 || i == w - 1)) continue;
        ShapeCell(x0 + i, y);
    }
}

void EditCtrl::MakeHexagon(int size) {
    const int s = ClampShape(size, static_cast<int>(BOARD_SHAPE::HEXAGON));
    for (int y = kCenterY - s; y <= kCenterY + s; ++y) {
        // Size 2 gives rows of 3, 4, 5, 4 and 3 cells. Even widths fall on odd rows, whose
        // half-cell shift keeps the shape centred.
        const int w = 2 * s + 1 - std::abs(kCenterY - y);
        ShapeRow(y, kCenterX - Half(w), w, false);
    }
}

void EditCtrl::MakeTriangle(int size) {
    const int s = ClampShape(size, static_cast<int>(BOARD_SHAPE::TRIANGLE));
    for (int y = kCenterY - s; y <= kCenterY + 2 * s - 1; ++y) {
        // Points towards higher rows: at size 2 the widths run 7, 6, 5, 4, 3, 2 from row 4 to row
        // 9, with the first trimmed to 5.
        const int w = kCenterY - y + 2 * s + 1;
        ShapeRow(y, kCenterX - Half(w), w, y == kCenterY - s);
    }
}

void EditCtrl::MakeStar(int size) {
    const int s = ClampShape(size, static_cast<int>(BOARD_SHAPE::STAR));
    MakeTriangle(s);
    // Adds the same triangle mirrored about the centre row, so size 2 covers rows 3 to 9.
    for (int y = kCenterY + s; y >= kCenterY - 2 * s + 1; --y) {
        const int w = y - kCenterY + 2 * s + 1;
        ShapeRow(y, kCenterX - Half(w), w, y == kCenterY + s);
    }
}

void EditCtrl::MakeCircle(int size) {
    const int s = ClampShape(size, static_cast<int>(BOARD_SHAPE::CIRCLE));
    for (int y = kCenterY - s; y <= kCenterY + s; ++y) {
        const int w = 2 * s + 1 - std::abs(kCenterY - y);
        // Trimming the first, centre and last rows of the hexagon rounds it: size 3 gives 2, 5, 6,
        // 5, 6, 5 and 2 cells.
        ShapeRow(y, kCenterX - Half(w), w, y == kCenterY - s || y == kCenterY || y == kCenterY + s);
    }
}

void EditCtrl::MakeDiamond(int size) {
    const int s = ClampShape(size, static_cast<int>(BOARD_SHAPE::DIAMOND));
    // Reaches twice as far up and down as the hexagon, so the widths narrow to one cell: 1, 2, 3,
    // 2, 1 at size 1.
    for (int y = kCenterY - 2 * s; y <= kCenterY + 2 * s; ++y) {
        const int w = 2 * s + 1 - std::abs(kCenterY - y);
        ShapeRow(y, kCenterX - Half(w), w, false);
    }
}

void EditCtrl::MakeParallelogram(int size) {
    const int s = ClampShape(size, static_cast<int>(BOARD_SHAPE::PARALLELOGRAM));
    // At size 2 the rows start at x 4, 3, 3, 2 and 2. With odd rows half a cell over, that makes
    // an even slant of half a cell per row.
    for (int y = kCenterY - s; y <= kCenterY + s; ++y) ShapeRow(y, kCenterX - s + FloorDiv2(kCenterY - y), 2 * s + 1, false);
}

void EditCtrl::MakeRectangle(int size) {
    const int s = ClampShape(size, static_cast<int>(BOARD_SHAPE::RECTANGLE));
    // Odd rows take one cell fewer, so they sit within the edges of the even ones: 5, 4, 5, 4, 5
    // at size 2.
    for (int y = kCenterY - s; y <= kCenterY + s; ++y) ShapeRow(y, kCenterX - s, y % 2 == 0 ? 2 * s + 1 : 2 * s, false);
}
