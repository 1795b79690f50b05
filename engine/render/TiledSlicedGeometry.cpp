/*
 * Builds the mesh of a nine-slice whose edges and middle repeat instead of stretching. LayOutTiles
 * turns a size in pixels and borders given as sprite fractions into local sizes and tile counts,
 * which may be fractional. Counting, indexing and filling each work the layout out again, so they
 * must be given the same definition, size and borders, or the vertices and indices will not agree.
 * Each quad has its own four vertices, written part by part in a fixed order. Nothing is kept
 * between calls.
 */
#include "engine/render/TiledSlicedGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/SpriteCollection.h"

namespace engine {

namespace {

// The index is the enum's value, and also the place: the column is i % 3 and the row i / 3,
// counted from the lower left. AnchorPivot depends on the same order.
const char* const kAnchorNames[] = {"LowerLeft",   "LowerCenter", "LowerRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "UpperLeft",   "UpperCenter", "UpperRight"};

// A count of tiles rounded up, forgiving the float error of an exact fit (84 / 16
// may come out a hair above 5.25 or 5), and bounded so that it fits an int.
int CeilTiles(float tiles) {
    const float up = std::ceil(tiles - 1e-4f);
    if (!(up > 0)) return 0;  // none, or not a number
    return up >= 1e9f ? 1000000000 : static_cast<int>(up);
}

// Tiles across one axis: how often the sprite's middle goes into the size's middle.
// A sprite without a middle draws one stretched tile rather than endless ones.
float AxisTiles(float size, float spriteSize, float borderA, float borderB) {
    // Sizes and borders are in pixels: a size of 84 over a 32 pixel sprite with borders of 8 and 8
    // gives 68 / 16 = 4.25 tiles. The test on the middle comes first, so a size its borders use up
    // gets no tiles, even when the sprite has no middle.
    const float middle = size - borderA - borderB;
    const float tile = spriteSize - borderA - borderB;
    if (middle <= 0) return 0;
    if (tile <= 0) return 1;
    return middle / tile;
}

std::int64_t QuadCount(Vector2 tiles) {
    // The 2 stands for the border on either side. 3 by 2 tiles make 5 × 4 = 20 quads: 4 corners, 6
    // in the top and bottom edges, 4 in the side edges and 6 in the middle. Counts can reach a
    // billion an axis, so the product needs 64 bits.
    return (static_cast<std::int64_t>(CeilTiles(tiles.x)) + 2) * (static_cast<std::int64_t>(CeilTiles(tiles.y)) + 2);
}

// Keeps the quads under the cap by making the tiles of the longer axes bigger.
Vector2 CapTiles(Vector2 tiles) {
    if (QuadCount(tiles) <= kMaxTiledQuads) return tiles;
    // A side at or below the root of the cap keeps its tiles and the other takes what is left. If
    // the cap were 10000, 5000 columns by 10 rows would become 998 tiles and 2 borders across,
    // 1000 × 10 quads. The integer division rounds down, so the result stays within the cap. Both
    // sides cannot be that short here, as their product would have passed the test above.
    const int side = static_cast<int>(std::sqrt(static_cast<float>(kMaxTiledQuads)));
    const int columns = CeilTiles(tiles.x) + 2, rows = CeilTiles(tiles.y) + 2;
    if (columns <= side) return {tiles.x, static_cast<float>(kMaxTiledQuads / columns - 2)};
    if (rows <= side) return {static_cast<float>(kMaxTiledQuads / rows - 2), tiles.y};
    return {static_cast<float>(side - 2), static_cast<float>(side - 2)};
}

Vector2 LerpUv(Vector2 a, Vector2 b, float x, float y) { return {Lerp(a.x, b.x, x), Lerp(a.y, b.y, y)}; }

}  // namespace

SpriteDefinition SpriteDefinition::Of(const Sprite& sprite) {
    SpriteDefinition def;
    // Local units per pixel; a sprite without a usable resolution counts as 100 pixels per unit.
    const float texel = sprite.pixelsPerUnit > 0 ? 1.0f / sprite.pixelsPerUnit : 0.01f;
    def.texelSize = {texel, texel};
    def.untrimmedSize = sprite.worldSize();
    // Puts the pivot at the origin: a width of 2 with a pivot of 0.5 runs from -1 to 1.
    const Vector2 lo{-sprite.pivot.x * def.untrimmedSize.x, -sprite.pivot.y * def.untrimmedSize.y};
    const Vector2 hi{lo.x + def.untrimmedSize.x, lo.y + def.untrimmedSize.y};
    // Corners go lower left, lower right, upper left, upper right. Later steps read entries 0 and
    // 3 as opposite corners to get the quad's size and its texture range, so this order must hold.
    def.positions[0] = {lo.x, lo.y, 0};
    def.positions[1] = {hi.x, lo.y, 0};
    def.positions[2] = {lo.x, hi.y, 0};
    def.positions[3] = {hi.x, hi.y, 0};
    def.uvs[0] = {0, 0};
    def.uvs[1] = {1, 0};
    def.uvs[2] = {0, 1};
    def.uvs[3] = {1, 1};
    // Upper-left, upper-right, lower-right twice round: the order the software renderer blits.
    const int blit[6] = {2, 3, 1, 2, 1, 0};
    std::copy(blit, blit + 6, def.indices);
    return def;
}

Vector2 AnchorPivot(SpriteAnchor anchor) {
    const int i = static_cast<int>(anchor);
    // Index 5, MiddleRight, is column 2 of row 1 and gives (1, 0.5).
    return {0.5f * (i % 3), 0.5f * (i / 3)};
}

const char* SpriteAnchorName(SpriteAnchor anchor) { return kAnchorNames[static_cast<int>(anchor)]; }

// Names must match exactly, case included; when none does, out is left alone.
bool ParseSpriteAnchor(const std::string& name, SpriteAnchor& out) {
    for (int i = 0; i < 9; ++i)
        if (name == kAnchorNames[i]) return out = static_cast<SpriteAnchor>(i), true;
    return false;
}

TileLayout LayOutTiles(const SpriteDefinition& def, Vector2 dimensions, Vector2 borderBottomLeft,
                       Vector2 borderTopRight, bool isFit) {
    TileLayout layout;
    // Sprite size in pixels, 0.32 units at 0.01 a pixel being 32. A zero texel size gives 0
    // instead of a division by zero.
    const float sw = def.texelSize.x != 0 ? def.untrimmedSize.x / def.texelSize.x : 0;
    const float sh = def.texelSize.y != 0 ? def.untrimmedSize.y / def.texelSize.y : 0;
    const float l = borderBottomLeft.x * sw, r = borderTopRight.x * sw;
    const float b = borderBottomLeft.y * sh, t = borderTopRight.y * sh;
    // Borders return to local units for the mesh: a fraction of 0.25 is 8 pixels above and 0.08
    // units here.
    layout.left = l * def.texelSize.x;
    layout.right = r * def.texelSize.x;
    layout.bottom = b * def.texelSize.y;
    layout.top = t * def.texelSize.y;

    Vector2 tiles{AxisTiles(dimensions.x, sw, l, r), AxisTiles(dimensions.y, sh, b, t)};
    if (isFit) tiles = {static_cast<float>(CeilTiles(tiles.x)), static_cast<float>(CeilTiles(tiles.y))};
    // Capping comes after the rounding and before the fitted size below, so that size is worked
    // out from the tiles really drawn.
    layout.tiles = CapTiles(tiles);

    layout.rect = {dimensions.x * def.texelSize.x, dimensions.y * def.texelSize.y};
    // Grows the size to whole tiles: 84 pixels at 4.25 tiles is 0.84 units and becomes 5 tiles,
    // 0.08 + 0.08 + 5 × 0.16 = 0.96. A size smaller than its borders has no tiles and grows to
    // just the borders.
    if (isFit) {
        const float qw = def.positions[3].x - def.positions[0].x;
        const float qh = def.positions[3].y - def.positions[0].y;
        // Fitting needs a tile with a size; an axis without a middle keeps its size.
        if (sw - l - r > 0) layout.rect.x = layout.left + layout.right + layout.tiles.x * (qw - layout.left - layout.right);
        if (sh - b - t > 0) layout.rect.y = layout.bottom + layout.top + layout.tiles.y * (qh - layout.bottom - layout.top);
    }
    return layout;
}

void GetTileSlicedSpriteGeomDesc(int& numVertices, int& numIndices, const SpriteDefinition& def, Vector2 dimensions,
                                 Vector2 borderBottomLeft, Vector2 borderTopRight) {
    // Passing false is right for fitted meshes too: fitting only rounds the tile counts up, and
    // the quad count rounds them up anyway, so 4.25 and 5 both give 5.
    const TileLayout layout = LayOutTiles(def, dimensions, borderBottomLeft, borderTopRight, false);
    const int quads = static_cast<int>(QuadCount(layout.tiles));
    numVertices = 4 * quads;
    numIndices = 6 * quads;
}

void SetTileSlicedSpriteIndices(std::vector<int>& indices, int offset, int vStart, const SpriteDefinition& def,
                                Vector2 dimensions, Vector2 borderBottomLeft, Vector2 borderTopRight) {
    int numVertices = 0, numIndices = 0;
    GetTileSlicedSpriteGeomDesc(numVertices, numIndices, def, dimensions, borderBottomLeft, borderTopRight);
    // The buffer only grows, and entries outside the written range are kept, so several sprites
    // can share one buffer at different offsets. vStart is where this sprite's vertices begin.
    if (static_cast<int>(indices.size()) < offset + numIndices) indices.resize(offset + numIndices);
    for (int q = 0; q < numVertices / 4; ++q)
        for (int k = 0; k < 6; ++k) indices[offset + 6 * q + k] = vStart + 4 * q + def.indices[k];
}

void DrawTileSlicedSpriteUv(Vector2* uv, Vector2 t0, Vector2 t1, Vector2 fraction, bool isFlipped) {
    // Here the picture lies on its side in the texture: going right across the quad moves along
    // texture y and going up moves along texture x, so the two fractions change places.
    if (isFlipped) {
        uv[0] = LerpUv(t0, t1, 0, 0);
        uv[1] = LerpUv(t0, t1, 0, fraction.x);
        uv[2] = LerpUv(t0, t1, fraction.y, 0);
        uv[3] = LerpUv(t0, t1, fraction.y, fraction.x);
    } else {
        uv[0] = LerpUv(t0, t1, 0, 0);
        uv[1] = LerpUv(t0, t1, fraction.x, 0);
        uv[2] = LerpUv(t0, t1, 0, fraction.y);
        uv[3] = LerpUv(t0, t1, fraction.x, fraction.y);
    }
}

// Fills the rectangle from p0 to p1 with tiles, where size is a number of tiles, not a length.
// Returns the next free vertex, which is start itself when either count is zero.
int FillTileSlicedSpriteRect(Vector3* pos, Vector2* uv, int start, Vector2 p0, Vector2 p1, Vector2 size, Vector3 scale,
                             Vector2 t0, Vector2 t1, bool isFlipped) {
    const int rows = CeilTiles(size.y), columns = CeilTiles(size.x);
    if (rows <= 0) return start;
    int v = start;
    for (int i = 0; i < rows; ++i) {
        // Tile edges as fractions of the whole height: 2.5 tiles give 0 to 0.4, 0.4 to 0.8 and 0.8
        // to 1, the last clamped from 1.2 so that it ends at the rectangle's edge.
        const float b0 = Clamp01(i / size.y), b1 = Clamp01((i + 1) / size.y);
        const float y0 = Lerp(p0.y, p1.y, b0) * scale.y, y1 = Lerp(p0.y, p1.y, b1) * scale.y;
        for (int j = 0; j < columns; ++j) {
            const float a0 = Clamp01(j / size.x), a1 = Clamp01((j + 1) / size.x);
            const float x0 = Lerp(p0.x, p1.x, a0) * scale.x, x1 = Lerp(p0.x, p1.x, a1) * scale.x;
            pos[v] = {x0, y0, 0};
            pos[v + 1] = {x1, y0, 0};
            pos[v + 2] = {x0, y1, 0};
            pos[v + 3] = {x1, y1, 0};
            // The last tile shows only part of the picture, 0.5 of it for the third of 2.5 tiles,
            // so it is cut off at the same scale as the others, not squeezed.
            DrawTileSlicedSpriteUv(uv + v, t0, t1, {std::min(1.0f, size.x - j), std::min(1.0f, size.y - i)}, isFlipped);
            v += 4;
        }
    }
    return v;
}

void SetTileSlicedSpriteGeom(std::vector<Vector3>& pos, std::vector<Vector2>& uv, int offset, Vector3& boundsCenter,
                             Vector3& boundsExtents, const SpriteDefinition& def, Vector3 scale, Vector2 dimensions,
                             Vector2 borderBottomLeft, Vector2 borderTopRight, Vector2 pivot, float colliderOffsetZ,
                             float colliderExtentZ, bool isFit) {
    const TileLayout layout = LayOutTiles(def, dimensions, borderBottomLeft, borderTopRight, isFit);
    const float w = layout.rect.x, h = layout.rect.y;
    const float lw = layout.left, rw = layout.right, bw = layout.bottom, tw = layout.top;
    const Vector2 o{-pivot.x * w, -pivot.y * h};
    boundsCenter = {scale.x * (o.x + w / 2), scale.y * (o.y + h / 2), colliderOffsetZ};
    // Extents are half sizes, so the full width is twice x.
    boundsExtents = {scale.x * w / 2, scale.y * h / 2, colliderExtentZ};

    const int quads = static_cast<int>(QuadCount(layout.tiles));
    // Must happen before the data pointers are taken below, since resizing may move the storage.
    if (static_cast<int>(pos.size()) < offset + 4 * quads) pos.resize(offset + 4 * quads);
    if (static_cast<int>(uv.size()) < offset + 4 * quads) uv.resize(offset + 4 * quads);

    const float qw = def.positions[3].x - def.positions[0].x;
    const float qh = def.positions[3].y - def.positions[0].y;
    // Where the sprite's columns begin and end as fractions of its width: borders of 0.08 on 0.32
    // give 0, 0.25, 0.75, 1. A sprite with no width gets 0, 0, 1, 1 in place of a division by
    // zero.
    const float xs[4] = {0, qw != 0 ? lw / qw : 0, qw != 0 ? (qw - rw) / qw : 1, 1};
    const float ys[4] = {0, qh != 0 ? bw / qh : 0, qh != 0 ? (qh - tw) / qh : 1, 1};
    const bool rotated = def.flipped == 1 || def.flipped == 2;
    const Vector2 ua = def.uvs[0], ub = def.uvs[3];
    const float tx = layout.tiles.x, ty = layout.tiles.y;

    struct Part {
        Vector2 min, max, tiles;
        int column, row;  // 0 left / lower, 1 middle, 2 right / upper
    };
    // The nine parts together must yield exactly the quads that QuadCount promised, as the buffers
    // were sized from it. Corners are a single tile, edges repeat along one axis and the middle
    // along both.
    const Part parts[9] = {
        {{0, 0}, {lw, bw}, {1, 1}, 0, 0},
        {{w - rw, 0}, {w, bw}, {1, 1}, 2, 0},
        {{0, h - tw}, {lw, h}, {1, 1}, 0, 2},
        {{w - rw, h - tw}, {w, h}, {1, 1}, 2, 2},
        {{lw, 0}, {w - rw, bw}, {tx, 1}, 1, 0},
        {{lw, h - tw}, {w - rw, h}, {tx, 1}, 1, 2},
        {{0, bw}, {lw, h - tw}, {1, ty}, 0, 1},
        {{w - rw, bw}, {w, h - tw}, {1, ty}, 2, 1},
        {{lw, bw}, {w - rw, h - tw}, {tx, ty}, 1, 1},
    };
    int v = offset;
    for (const Part& part : parts) {
        const float xa = xs[part.column], xb = xs[part.column + 1];
        const float ya = ys[part.row], yb = ys[part.row + 1];
        // For a rotated sprite the row's fraction picks texture x and the column's picks texture
        // y, matching the swap made for each tile.
        const Vector2 t0 = rotated ? LerpUv(ua, ub, ya, xa) : LerpUv(ua, ub, xa, ya);
        const Vector2 t1 = rotated ? LerpUv(ua, ub, yb, xb) : LerpUv(ua, ub, xb, yb);
        // v moves on from part to part, so the parts fill the buffer without gaps.
        v = FillTileSlicedSpriteRect(pos.data(), uv.data(), v, {o.x + part.min.x, o.y + part.min.y},
                                     {o.x + part.max.x, o.y + part.max.y}, part.tiles, scale, t0, t1, rotated);
    }
}

SlicedSpriteMesh BuildTiledSlicedMesh(const SpriteDefinition& def, Vector3 scale, Vector2 dimensions,
                                      Vector2 borderBottomLeft, Vector2 borderTopRight, Vector2 pivot, bool isFit) {
    SlicedSpriteMesh mesh;
    int numVertices = 0, numIndices = 0;
    GetTileSlicedSpriteGeomDesc(numVertices, numIndices, def, dimensions, borderBottomLeft, borderTopRight);
    mesh.positions.resize(numVertices);
    mesh.uvs.resize(numVertices);
    mesh.indices.resize(numIndices);
    // The vectors already have their full size from the count above, so the filling steps do not
    // need to grow them.
    SetTileSlicedSpriteGeom(mesh.positions, mesh.uvs, 0, mesh.boundsCenter, mesh.boundsExtents, def, scale, dimensions,
                            borderBottomLeft, borderTopRight, pivot, 0, 0.5f, isFit);
    SetTileSlicedSpriteIndices(mesh.indices, 0, 0, def, dimensions, borderBottomLeft, borderTopRight);
    return mesh;
}

}  // namespace engine
