#pragma once
// The tiled modes of a sliced sprite: its edges and middle repeat the sprite's own
// middle as tiles instead of stretching it, the last tile of a row or column cut where
// the size ends and showing only the matching part of the tile image. Fitted, the size
// is rounded up to whole tiles so that none is cut.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Sprite;

// What sliced geometry needs of one sprite of a collection.
struct SpriteDefinition {
    Vector2 texelSize{0.01f, 0.01f};  // world size of one pixel
    Vector2 untrimmedSize;            // world units
    // The trimmed quad and its texture corners: lower-left, lower-right, upper-left, upper-right.
    Vector3 positions[4];
    Vector2 uvs[4];
    int indices[6] = {0, 1, 2, 0, 2, 3};  // the quad's two triangles
    int flipped = 0;                       // 0 upright; 1 and 2 stored rotated in the atlas

    // Our collections never trim or rotate: the whole picture about its pivot.
    static SpriteDefinition Of(const Sprite& sprite);
};

// The nine anchors of a sliced sprite's rectangle, numbered from the lower-left.
enum class SpriteAnchor { LowerLeft, LowerCenter, LowerRight, MiddleLeft, MiddleCenter, MiddleRight, UpperLeft, UpperCenter, UpperRight };
// The anchor as a point of the rectangle, 0..1 from its lower-left corner.
Vector2 AnchorPivot(SpriteAnchor anchor);
const char* SpriteAnchorName(SpriteAnchor anchor);
bool ParseSpriteAnchor(const std::string& name, SpriteAnchor& out);

// Past this many quads the tiles grow (stretched) instead of multiplying.
constexpr int kMaxTiledQuads = 16384;

// The mesh of a sliced sprite, and the box it covers (local units).
struct SlicedSpriteMesh {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<int> indices;
    Vector3 boundsCenter, boundsExtents;
};

// How a tiled sprite lays out: the tile counts that fill the middle column and row
// (whole numbers when fitted), and the rectangle in world units before scaling.
struct TileLayout {
    Vector2 tiles;
    Vector2 rect;
    float left = 0, right = 0, bottom = 0, top = 0;  // border sizes in world units
};
// dimensions in pixels of the collection; borders as fractions of the sprite's
// untrimmed size: bottom-left = (left, bottom), top-right = (right, top).
TileLayout LayOutTiles(const SpriteDefinition& def, Vector2 dimensions, Vector2 borderBottomLeft,
                       Vector2 borderTopRight, bool isFit);

// Vertices and indices the tiled mesh needs.
void GetTileSlicedSpriteGeomDesc(int& numVertices, int& numIndices, const SpriteDefinition& def, Vector2 dimensions,
                                 Vector2 borderBottomLeft, Vector2 borderTopRight);
// Six indices a quad from indices[offset], the quads' vertices numbered from vStart.
void SetTileSlicedSpriteIndices(std::vector<int>& indices, int offset, int vStart, const SpriteDefinition& def,
                                Vector2 dimensions, Vector2 borderBottomLeft, Vector2 borderTopRight);
// The nine parts, corners first, then the lower, upper, left and right edges and the
// middle, each as rows of tiles from the bottom; vertices from pos[offset]. pivot is
// the point of the rectangle that sits at the origin (see AnchorPivot).
void SetTileSlicedSpriteGeom(std::vector<Vector3>& pos, std::vector<Vector2>& uv, int offset, Vector3& boundsCenter,
                             Vector3& boundsExtents, const SpriteDefinition& def, Vector3 scale, Vector2 dimensions,
                             Vector2 borderBottomLeft, Vector2 borderTopRight, Vector2 pivot, float colliderOffsetZ,
                             float colliderExtentZ, bool isFit);
// One part: size (sx, sy) tiles over the rectangle [p0, p1], texture rectangle [t0, t1];
// each quad lower-left, lower-right, upper-left, upper-right. Returns the next vertex.
int FillTileSlicedSpriteRect(Vector3* pos, Vector2* uv, int start, Vector2 p0, Vector2 p1, Vector2 size, Vector3 scale,
                             Vector2 t0, Vector2 t1, bool isFlipped);
// One tile's four texture coordinates, of which the fraction (fx, fy) shows.
void DrawTileSlicedSpriteUv(Vector2* uv, Vector2 t0, Vector2 t1, Vector2 fraction, bool isFlipped);

// The whole tiled mesh at once.
SlicedSpriteMesh BuildTiledSlicedMesh(const SpriteDefinition& def, Vector3 scale, Vector2 dimensions,
                                      Vector2 borderBottomLeft, Vector2 borderTopRight, Vector2 pivot, bool isFit);

}  // namespace engine
