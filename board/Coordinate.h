#pragma once
// The hexagonal grid's constants and the current cell size: conversions between
// cells and board positions (the board object's local space), the neighbour order
// every search relies on, and two segment tests used by aiming and collision.
// Odd rows are shifted right by half a cell.
#include <vector>

#include "board/Point.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

class PuzzleCtrl;

class Coordinate {
public:
    Coordinate() = default;

    // The controller of the current puzzle; empty until the first level load. A handle,
    // so a destroyed controller reads as none instead of dangling.
    static inline engine::Ref<PuzzleCtrl> PC;
    static inline int width = 11;      // cells in an even row; also the centring width of every conversion
    static inline int height = 16;     // rows the play screen fits into its height
    static inline int gridWidth = 19;  // cells in an even row of a rotating board
    static inline float sizeX = 1.0f;  // distance between neighbouring cells in a row
    static inline float sizeY = 0.866f;
    static inline Point spinnerPoint{9, 10};  // centre cell of a rotating board, in store coordinates

    static engine::Vector3 PuzzleToWorld(int x, int y);
    static engine::Vector3 PuzzleToWorld(const Point& p) { return PuzzleToWorld(p.x, p.y); }
    // z is ignored. Exact ties between two rows or two columns go to the even one.
    static Point WorldToPuzzle(const engine::Vector3& position);

    // Same row left, same row right, row below, row above. Rows below are never cut off;
    // columns are bounded by the current board's width.
    static std::vector<Point> GetNeighborPoints(int x, int y);
    static std::vector<Point> GetNeighborPoints(const Point& p) { return GetNeighborPoints(p.x, p.y); }
    // Every cell within count rings, in discovery order; from two rings on it holds p itself.
    static std::vector<Point> GetNeighbor2Points(const Point& p, int count);

    // 999 when the foot of the perpendicular lies outside the segment; NaN for a segment of zero length.
    static float GetDistancePointToLine(engine::Vector2 point, engine::Vector2 start, engine::Vector2 end);
    // The zero vector when the segments do not cross (or only share their start point).
    static engine::Vector3 GetIntersectPoint(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1,
                                             engine::Vector2 b2);

    // Rounds to the nearest integer, ties to even; NaN and values beyond int saturate far off the board.
    static int RoundToEven(float value);
};
