#pragma once
// The level editor's board: the pieces of a level being drawn on the hexagonal grid,
// in three layers (bubbles, covers, creators), over a background of empty-cell tiles.
// Every frame it reads the pointer and keys to paint, erase, insert or remove rows,
// and to move and zoom the board; it builds the preset shapes and the rotating
// board's centre, and hands the board back as placement records. It also sets the
// shared cell size of the grid for the editor's view.
//
// Left button paints the brush, right button erases (in the brush's layer); with Q,
// W, E or R held they act on the whole row, the six neighbours, the rising or the
// falling three-cell line. With X held, the left button inserts two empty rows at
// the pointer's row and the right button removes two. The arrow keys move the board
// (up, down) and scale it (left smaller, right larger, between 0.5 and 1).
#include <memory>
#include <vector>

#include "board/Point.h"
#include "data/Bubble.h"
#include "data/Level.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
}
class BubbleHandler;

class EditCtrl : public engine::Behaviour {
public:
    static constexpr int kRows = 100;
    static constexpr const char* kPieceTemplate = "Bubble";
    static constexpr const char* kTileTemplate = "DefaultBoard";

    // [column][row]; an empty cell holds none.
    using Layer = std::vector<std::vector<engine::Ref<BubbleHandler>>>;

    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<engine::GameObject> board;
    Layer grid, gridCover, gridCreator;
    // The brush: colour c and kind t; x and y stay 0.
    Data::Bubble currentBubble;
    std::shared_ptr<Data::Level> currentLevel;
    // The cell of the last row insertion or removal; (-1, -1) when none.
    Point prevPoint{-1, -1};
    std::vector<engine::Ref<engine::GameObject>> defaultBoards;

    // A new empty board and a red Normal brush.
    void Init();
    // Gives every piece back to the pool and destroys the tiles.
    void Delete();
    // Places a level's records; cells the board has no room for are left out (logged).
    void LevelLoad(const std::shared_ptr<Data::Level>& level);
    // The records of a layer in row-major order; a cover or creator only where a bubble lies.
    std::vector<Data::Bubble> GetBubbles() const;
    std::vector<Data::Bubble> GetCovers() const;
    std::vector<Data::Bubble> GetCreators() const;
    // Puts the rotating board's centre at (5, 6), or takes it away.
    void SetSpinnerBoard(bool on);

    void MakeHexagon(int size);
    void MakeTriangle(int size);
    void MakeStar(int size);
    void MakeCircle(int size);
    void MakeDiamond(int size);
    void MakeParallelogram(int size);
    void MakeRectangle(int size);

    void Update() override;

    // The pointer actions: left with X inserts rows, left paints, right with X removes
    // rows, right erases; each at a screen point.
    void OnMouseLeftClick(engine::Vector3 screen);
    void OnMouseLeftDrag(engine::Vector3 screen);
    void OnMouseRightClick(engine::Vector3 screen);
    void OnMouseRightDrag(engine::Vector3 screen);

    void SetBubbles(const Point& p);
    void SetBubble(int x, int y);
    void DeleteBubbles(const Point& p);
    void DeleteBubble(int x, int y);
    void AddTowLinesInGrid(const Point& p);
    void DeleateTowLinesInGrid(const Point& p);
    bool IsValidPoint(int x, int y) const;
    // The cell and its upper-right and lower-left neighbours (rising line), and the cell
    // and its upper-left and lower-right neighbours (falling line), valid ones only.
    std::vector<Point> GetRigthUpPoints(const Point& p) const;
    std::vector<Point> GetRigthDownPoints(const Point& p) const;
    // World width and height of the view camera's viewport at its near plane.
    engine::Vector2 GetScreenSize() const;
    void DefaultBoardMake();

    // The cell under a screen point (it may lie off the board).
    Point ScreenToCell(engine::Vector3 screen) const;
    // The piece at a cell of a layer; none for an empty or invalid cell.
    BubbleHandler* PieceAt(const Layer& layer, int x, int y) const;

    static bool IsCreatorType(int t);
    static bool IsCoverType(int t);

    static void Reflect(engine::TypeBuilder<EditCtrl>& t);

private:
    enum class Pattern { None, Row, Neighbours, RisingLine, FallingLine };

    Layer& LayerOf(int kind);
    // The records of a layer, row by row; with overBubbles only where a bubble lies.
    std::vector<Data::Bubble> Records(const Layer& layer, bool overBubbles) const;
    static float DepthOf(int kind);
    // A new piece with this record at a cell of a layer.
    BubbleHandler* Place(Layer& layer, float z, const Data::Bubble& record);
    void Release(Layer& layer, int x, int y);
    void ReleaseAll();
    // The cells a pattern key chooses around p; emptiness is the caller's test.
    std::vector<Point> PatternCells(const Point& p, Pattern pattern) const;
    static Pattern HeldPattern();
    // The pointer rests on a control of the panel or the palette, not on the board.
    static bool IsOverControl(engine::Vector3 screen);
    // Cells of a shape row: w cells from x0 on row y, leaving out the ends when asked.
    void ShapeRow(int y, int x0, int w, bool dropEnds);
    void ShapeCell(int x, int y);
    static int ClampShape(int size, int shape);
};
