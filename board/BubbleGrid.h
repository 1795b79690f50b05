#pragma once
// The board of one puzzle: three layers of cells (bubbles, covers, creators), each
// cell holding at most one piece, with side lists of the pieces that change every
// turn, and the searches the puzzle runs over it. The store places and finds pieces;
// their lifetimes belong to the pool and to whoever took them out of a cell.
//
// Scans run row by row from the top, columns left to right, and stop after an
// entirely empty row at or below the last row built on (lastCols) or a bound named.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BubbleHandler.h"
#include "board/Point.h"
#include "data/Bubble.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class BubbleGrid : public engine::Behaviour {
public:
    // One layer: [column, row] cells of piece handles (a destroyed piece reads as none).
    class Layer {
    public:
        Layer() = default;
        Layer(int width, int height);
        int width() const { return columns; }
        int height() const { return rows; }
        bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
        // None outside the layer.
        BubbleHandler* At(int x, int y) const {
            if (!Contains(x, y)) return nullptr;
            return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x)].get();
        }
        void Put(int x, int y, BubbleHandler* piece);
        // The same cells in a layer with more rows.
        Layer Grown(int extraRows) const;

    private:
        int columns = 0;
        int rows = 0;
        std::vector<engine::Ref<BubbleHandler>> cells;
    };
    using PieceList = std::vector<engine::Ref<BubbleHandler>>;

    Layer grid;
    Layer gridCover;
    Layer gridCreator;
    PieceList cloudBubbles;  // clouds and ropes
    PieceList ghostBubbles;
    PieceList frogBubbles;
    PieceList spikeBubbles;
    engine::Ref<BubbleHandler> remainGhostBubble;
    int width = 0;
    int height = 0;
    float collisionRate = 0.59f;
    int lastCols = 0;

    const Layer& Grid() const { return grid; }

    // Gives every piece back to the pool and starts an empty board of 19 x 100 cells.
    void Init();
    // Builds and places a piece for a level record (z -2 creator, -1 cover, else bubble).
    // The record is copied; none is made for a cell outside the layers (logged).
    BubbleHandler* Create(const Data::Bubble& record, const std::vector<int>& palette, bool isEvent, float z);
    // Places a landed piece, growing the layers as far as the row needs.
    void Set(const Point& p, BubbleHandler* piece);
    void SetCover(const Point& p, BubbleHandler* piece);

    BubbleHandler* Get(const Point& p) const { return Get(p.x, p.y); }
    BubbleHandler* Get(int x, int y) const;
    BubbleHandler* GetCover(int x, int y) const;
    BubbleHandler* GetCover(const Point& p) const { return GetCover(p.x, p.y); }
    BubbleHandler* GetCreator(int x, int y) const;
    BubbleHandler* GetCreator(const Point& p) const { return GetCreator(p.x, p.y); }
    // Within the current board: its width (odd rows one cell shorter) and the layers' rows.
    // Without a puzzle controller the board counts as a normal one.
    bool IsValidPoint(int x, int y) const;

    // Empty a cell (its piece is not given back) and take it off its side list.
    void Destroy(int x, int y);
    void DestroyCover(int x, int y);
    void DestroyCreator(int x, int y);
    void RemoveCloud(BubbleHandler* piece);
    void RemoveSpike(BubbleHandler* piece);
    void RemoveGhost(BubbleHandler* piece);
    void RemoveFrog(BubbleHandler* piece);

    // The clouds and ropes whose state is Cloud.
    PieceList GetCloudBubbles() const;
    // The live side lists, not copies: iterate a copy when the loop changes the board.
    PieceList& GetGhostBubbles() { return ghostBubbles; }
    PieceList& GetFrogBubbles() { return frogBubbles; }
    PieceList& GetChangeSpikeBubbles() { return spikeBubbles; }
    // Puts a disabled ghost that a landing piece displaced back on its cell, or back to
    // the pool when the cell is taken again.
    void SetRemainGhost();

    // Neighbouring pieces in neighbour order; empty for an invalid cell.
    PieceList GetNeighborBubbles(int x, int y) const;
    PieceList GetNeighborBubbles(const BubbleHandler* piece) const;
    PieceList GetNeighborBubblesByState(int x, int y, BubbleState state) const;
    static bool ContainPoint(const std::vector<Point>& points, const Point& p);

    PieceList GetRemainBubbles() const;
    int GetRemainCount() const;
    // The lowest occupied row (largest index); 0 for an empty board.
    int GetHighY() const;
    int GetLastCols() const { return lastCols; }
    bool IsRemainBubble(BubbleType kind) const;
    // With isInScreen the scan begins 11 rows above the lowest occupied row.
    PieceList GetBubbles(BubbleType kind, bool isInScreen) const;
    PieceList GetBubbles(BubbleState state) const;
    PieceList GetCovers(BubbleType kind) const;
    PieceList GetCreators(BubbleType kind) const;
    // Every bubble, each set to Drop first.
    PieceList GetAllDropBubbles();
    PieceList GetDropBubbles(int parkingY) const;
    PieceList GetSpecialBubbles() const;
    // Every bubble in rows deadline to highY, inclusive.
    PieceList GetBubbleOverDeadline(int deadline, int highY) const;
    // Copy bubbles of rows n - 9 to n show their shine.
    void SetCopyShine(int n);
    // One line per row: "0," empty, "1," a bubble, "2," a bubble under a cover.
    std::string GetGridInfo() const;

    // Searches. The bubbles no anchor holds (the top row of a normal board, ropes,
    // clouds, the centre of a rotating board); leaves every other non-Match bubble Stay.
    PieceList GetUnLinkBubble(int parkingY);
    // Clouds and ropes with nothing resting or flying beside them.
    PieceList GetUnLinkCloud() const;
    // Colours within n rows above the lowest row, in order of discovery.
    std::vector<int> GetRemainColor(int n) const;
    int GetRemainColorBubbleCount() const;
    // Colours that can make a match at the surface reached from below.
    std::vector<int> GetEdgeColors(int n) const;
    // Free cells a flying winged bubble may settle on, lowest row first.
    std::vector<Point> GetEdgeBubblePointsInScreen(bool ignoreDistance) const;
    // Where the board stands in the scene, read once for the many collision tests of a path.
    struct Placement {
        engine::Matrix4 sceneToBoard;
        engine::Vector3 position;
        int width = 11;  // the neighbour width: the wide board's on a rotating level
    };
    Placement CurrentPlacement() const;
    // Whether the segment (scene positions) passes within reach of a bubble near its midpoint.
    // Board rotation and scale are not applied: valid for boards that do not turn.
    bool IsCollidingBubble(engine::Vector3 start, engine::Vector3 end) const;
    bool IsCollidingBubble(engine::Vector3 start, engine::Vector3 end, const Placement& placement) const;
    PieceList GetEdgeBubbles() const;
    // A bubble's collider is on exactly while a neighbouring cell is empty.
    void SetCollider();

    static void Reflect(engine::TypeBuilder<BubbleGrid>& t);

private:
    // The scan of the class comment over one layer, from firstRow, stopping after an
    // empty row at or below stopRow; visit(x, y, piece) for every piece.
    template <typename Visit>
    static void Scan(const Layer& layer, int firstRow, int stopRow, Visit&& visit) {
        for (int y = std::max(firstRow, 0); y < layer.height(); ++y) {
            bool rowHeldAny = false;
            for (int x = 0; x < layer.width(); ++x) {
                BubbleHandler* piece = layer.At(x, y);
                if (!piece) continue;
                rowHeldAny = true;
                visit(x, y, piece);
            }
            if (!rowHeldAny && y >= stopRow) return;
        }
    }
    template <typename Visit>
    void ScanBubbles(int firstRow, int stopRow, Visit&& visit) const {
        Scan(grid, firstRow, stopRow, visit);
    }
    void ExtendGrid();
    // Parent to the board, place on the cell at depth z, name and mark it as a board piece.
    void Place(const Point& p, BubbleHandler* piece, float z);
    bool HasEmptyNeighbor(int x, int y) const;
    bool IsRope(int x, int y) const;
    bool IsCover(int x, int y, BubbleType kind) const;
    bool IsSpinnerBoard() const;
    int NeighborWidth() const;
    // The piece a neighbour lookup finds: Get without asking the controller again.
    BubbleHandler* NeighborAt(int x, int y, bool isSpinner) const;
    void Release(BubbleHandler* piece) const;
};
