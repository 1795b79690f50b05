/*
 * Tests how a bordered sprite is stretched or tiled to a requested size. The geometry tests build
 * meshes from a 32-unit sprite definition and check vertex positions, texture coordinates and
 * index counts, relying on the fixed order in which quads are written. The renderer tests draw a
 * panel whose tile has two differently coloured halves, then read pixels to see where each tile
 * begins and where the last one is cut.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/TiledSlicedGeometry.h"

using namespace engine;
using namespace render_test;

namespace {

// A 32 x 32 sprite, one world unit a pixel, lower-left at the origin: 8-pixel borders
// are a quarter of it on every side and its middle tile is 16 pixels.
SpriteDefinition Sprite32() {
    SpriteDefinition def;
    def.texelSize = {1, 1};
    def.untrimmedSize = {32, 32};
    // Corners go lower-left, lower-right, upper-left, upper-right, and the uvs keep the same
    // order. The tests count on this when they read vertex + 1 of a quad for its right side and
    // vertex + 2 for its top.
    def.positions[0] = {0, 0, 0};
    def.positions[1] = {32, 0, 0};
    def.positions[2] = {0, 32, 0};
    def.positions[3] = {32, 32, 0};
    def.uvs[0] = {0, 0};
    def.uvs[1] = {1, 0};
    def.uvs[2] = {0, 1};
    def.uvs[3] = {1, 1};
    return def;
}

constexpr Vector2 kQuarter{0.25f, 0.25f};
constexpr Vector2 kLowerLeft{0, 0};
constexpr Vector2 kCentre{0.5f, 0.5f};

// Borders are given as fractions of the sprite, so a quarter of 32 leaves 8 units on each side
// whatever dimensions are asked for.
SlicedSpriteMesh Build(Vector2 dimensions, bool fit, Vector2 pivot = kLowerLeft, const SpriteDefinition& def = Sprite32()) {
    return BuildTiledSlicedMesh(def, Vector3::one(), dimensions, kQuarter, kQuarter, pivot, fit);
}

// Quads are written corners first (4), then the lower edge's tiles left to right.
constexpr int kFirstLowerEdgeQuad = 4;

// Starts from the first vertex, so the mesh must not be empty.
float MaxX(const SlicedSpriteMesh& mesh) {
    float x = mesh.positions.front().x;
    for (const Vector3& p : mesh.positions) x = std::max(x, p.x);
    return x;
}

TEST(TiledSliceGeometry, TheLowerEdgeOfA100PixelSpriteEndsInAQuarterTileWithAQuarterOfItsTexture) {
    const SlicedSpriteMesh mesh = Build({100, 40}, false);

    // 84 / 16 = 5.25 tiles across and 24 / 16 = 1.5 up: 8 columns by 4 rows of quads.
    ASSERT_EQ(mesh.positions.size(), 4u * 32);
    // Each quad has four vertices of its own and six indices, since neighbouring tiles need
    // different texture coordinates at the edge they share.
    EXPECT_EQ(mesh.indices.size(), 6u * 32);
    // The sixth tile of the lower edge is quad 4 + 5 = 9, so its vertices start at 36. Five whole
    // tiles precede it, which puts its left side at 8 + 5 x 16 = 88; only 4 units remain before
    // the right border at 92.
    const int last = 4 * (kFirstLowerEdgeQuad + 5);
    EXPECT_FLOAT_EQ(mesh.positions[last].x, 88);
    EXPECT_FLOAT_EQ(mesh.positions[last + 1].x, 92) << "cut where the right border begins";
    EXPECT_FLOAT_EQ(mesh.positions[last + 2].y, 8);
    EXPECT_FLOAT_EQ(mesh.uvs[last].x, 0.25f);
    // The middle spans 0.5 of the texture, and 4 of 16 units are left, so the right side is 0.25 +
    // 0.5 x 4 / 16 = 0.375.
    EXPECT_FLOAT_EQ(mesh.uvs[last + 1].x, 0.375f) << "a quarter of the tile's 0.25..0.75";
    const int whole = 4 * kFirstLowerEdgeQuad;
    EXPECT_FLOAT_EQ(mesh.uvs[whole + 1].x, 0.75f) << "an uncut tile shows all of the middle";
    EXPECT_FLOAT_EQ(mesh.uvs[whole + 2].y, 0.25f) << "the lower edge shows the lower border";
    EXPECT_FLOAT_EQ(MaxX(mesh), 100);
}

TEST(TiledSliceGeometry, FitRoundsTheSizeUpToWholeTiles) {
    const SlicedSpriteMesh mesh = Build({100, 40}, true);

    EXPECT_FLOAT_EQ(MaxX(mesh), 112) << "8 + 6 x 16 + 8";
    EXPECT_FLOAT_EQ(mesh.boundsExtents.x * 2, 112);
    EXPECT_FLOAT_EQ(mesh.boundsExtents.y * 2, 48) << "8 + 2 x 16 + 8";
    // Fitting turns 5.25 tiles into 6, so the tile that was cut in the unfitted mesh is now the
    // last whole one, under the same quad number.
    const int last = 4 * (kFirstLowerEdgeQuad + 5);
    EXPECT_FLOAT_EQ(mesh.positions[last + 1].x - mesh.positions[last].x, 16) << "no tile is cut";
    EXPECT_FLOAT_EQ(mesh.uvs[last + 1].x, 0.75f);
}

TEST(TiledSliceGeometry, AMiddleCentreAnchorCentresTheRectangleFittedOrNot) {
    for (bool fit : {false, true}) {
        const SlicedSpriteMesh mesh = Build({100, 40}, fit, kCentre);
        // The pivot has to apply to the fitted width. If it were taken from the requested 100, the
        // left side would be at -50 instead of -56 and the panel would sit off centre.
        const float w = fit ? 112 : 100;
        EXPECT_FLOAT_EQ(mesh.boundsCenter.x, 0) << fit;
        EXPECT_FLOAT_EQ(mesh.boundsCenter.y, 0) << fit;
        EXPECT_FLOAT_EQ(mesh.positions[0].x, -w / 2) << fit;
        EXPECT_FLOAT_EQ(MaxX(mesh), w / 2) << fit;
    }
}

TEST(TiledSliceGeometry, ASizeBelowTheBordersKeepsOnlyTheFourCorners) {
    // Two 8-unit borders need 16 units, more than either 10 or 12, so there is no room for edges
    // or a middle: 4 quads with 16 vertices and 24 indices.
    const SlicedSpriteMesh mesh = Build({10, 12}, false);
    EXPECT_EQ(mesh.positions.size(), 16u);
    EXPECT_EQ(mesh.indices.size(), 24u);
}

TEST(TiledSliceGeometry, QuadIndicesFollowTheSpritesOwnQuadFromTheStartVertex) {
    SpriteDefinition def = Sprite32();
    // An unusual winding, so that a builder with a fixed index pattern of its own would fail here.
    const int quad[6] = {2, 3, 1, 2, 1, 0};
    std::copy(quad, quad + 6, def.indices);
    std::vector<int> indices;
    // Writing starts at index 6 and vertex 100, leaving the first six places to the caller. The
    // first index is therefore 100 + 2 = 102, and the last belongs to quad 31, whose pattern ends
    // in 0: 100 + 4 x 31.
    SetTileSlicedSpriteIndices(indices, 6, 100, def, {100, 40}, kQuarter, kQuarter);
    ASSERT_EQ(indices.size(), 6u + 6 * 32);
    EXPECT_EQ(indices[6], 102);
    EXPECT_EQ(indices[6 + 6 * 31 + 5], 100 + 4 * 31);
}

TEST(TiledSliceGeometry, ARotatedAtlasSpriteSwapsItsTextureAxesSoItLooksTheSame) {
    SpriteDefinition rotated = Sprite32();
    rotated.flipped = 1;
    const SlicedSpriteMesh upright = Build({100, 40}, false);
    const SlicedSpriteMesh turned = Build({100, 40}, false, kLowerLeft, rotated);
    ASSERT_EQ(upright.uvs.size(), turned.uvs.size());
    for (std::size_t i = 0; i < upright.uvs.size(); ++i) {
        // Only the texture axes trade places; the positions must match exactly, or the rotation in
        // the atlas would show on screen.
        EXPECT_FLOAT_EQ(turned.uvs[i].x, upright.uvs[i].y) << i;
        EXPECT_FLOAT_EQ(turned.uvs[i].y, upright.uvs[i].x) << i;
        EXPECT_EQ(turned.positions[i], upright.positions[i]) << i;
    }
}

TEST(TiledSliceGeometry, ASpriteWithoutAMiddleDrawsOneStretchedTile) {
    SpriteDefinition def = Sprite32();
    // Borders of half the sprite on each side leave no middle at all.
    const SlicedSpriteMesh mesh = BuildTiledSlicedMesh(def, Vector3::one(), {100, 40}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                       kLowerLeft, false);
    // The middle tile would be 0 units wide and could not be repeated, so each edge and the centre
    // become one quad, 3 x 3 in all. The edge runs from the 16-unit left border to 100 - 16 = 84.
    EXPECT_EQ(mesh.positions.size(), 4u * 9);
    const int edge = 4 * kFirstLowerEdgeQuad;
    EXPECT_FLOAT_EQ(mesh.positions[edge].x, 16);
    EXPECT_FLOAT_EQ(mesh.positions[edge + 1].x, 84);
}

TEST(TiledSliceGeometry, AHugeSizeIsCappedInQuadsAndStillCoversItsRectangle) {
    // At 16 units a tile, a million units each way would take about 62,500 x 62,500 quads. The
    // other two sizes are long on one axis only, so the cap has to hold for each axis as well as
    // for both together.
    for (Vector2 size : {Vector2{1e6f, 1e6f}, Vector2{1e7f, 40}, Vector2{40, 1e7f}}) {
        const SlicedSpriteMesh mesh = Build(size, false);
        EXPECT_LE(mesh.positions.size(), 4u * kMaxTiledQuads) << size.x << " x " << size.y;
        EXPECT_FLOAT_EQ(MaxX(mesh), size.x);
        EXPECT_FLOAT_EQ(mesh.boundsExtents.y * 2, size.y);
    }
}

TEST(TiledSliceGeometry, ThePlainModeKeepsSixteenVerticesAndLeavesOutTheMiddleWhenBorderOnly) {
    Sprite s("s", "c", 32, 32, nullptr);
    s.pixelsPerUnit = 1;
    s.border = {8, 8, 8, 8};
    EXPECT_EQ(SlicedGeometry::Build({0, 0, 100, 40}, s, false, false).indexCount, 54);
    const SlicedGeometry frame = SlicedGeometry::Build({0, 0, 100, 40}, s, false, false, true);
    EXPECT_EQ(frame.indexCount, 48);
    for (int k = 0; k < frame.indexCount; k += 6) {
        // The sixteen vertices form a 4 x 4 grid, so the smallest of a quad's six indices is its
        // lower-left vertex. The middle quad begins at row 1, column 1, which is 4 + 1 = 5.
        const int corner = *std::min_element(frame.indices + k, frame.indices + k + 6);
        EXPECT_NE(corner, 5) << "the middle quad starts at vertex 5";
    }
}

class TiledSpriteRendererTest : public RenderTest {
protected:
    // 16 x 16 with 4-pixel borders (red) around a middle whose left half is blue and
    // right half green, so a cut tile shows whether it starts from the tile's left.
    SpriteRenderer* Tiled(Vector2 size) {
        auto* c = SpriteCollection::Create("tiles");
        c->pixelsPerUnit = 1;
        Sprite* sprite = c->Add("tile", 16, 16, [](Image& i) {
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // The middle covers 4 to 11, so each 8-unit tile is 4 units of blue followed
                    // by 4 of green.
                    const bool border = x < 4 || x >= 12 || y < 4 || y >= 12;
                    i.SetPixel(x, y, border ? kRed : (x < 8 ? kBlue : kGreen));
                }
        });
        sprite->border = {4, 4, 4, 4};
        // With the pivot at the lower-left, the panel starts exactly at (-20, -10), and the tests
        // can write a pixel's x as -20 plus its distance into the panel.
        sprite->pivot = {0, 0};
        auto* r = MakeSquare("panel", {-20, -10, 0}, Color::white());
        r->SetSprite("tiles", "tile");
        r->drawMode = SpriteDrawMode::Sliced;
        r->size = size;
        r->IsTiled(true);
        return r;
    }
};

TEST_F(TiledSpriteRendererTest, TheMiddleRepeatsAndTheCutTileShowsItsOwnLeftPart) {
    Offscreen();
    MakeCamera("cam", 0);
    // 30 wide: a 22-unit middle of 8-unit tiles, the third cut to 6 units.
    Tiled({30, 16});
    Draw();
    // Halfway up the 16-unit panel, clear of the upper and lower borders.
    const float y = -10 + 8;
    EXPECT_TRUE(Near(PixelAtWorld(-20 + 4.5f, y), kBlue));
    EXPECT_TRUE(Near(PixelAtWorld(-20 + 10.5f, y), kGreen));
    EXPECT_TRUE(Near(PixelAtWorld(-20 + 12.5f, y), kBlue)) << "the second tile starts over";
    // The third tile starts at 4 + 2 x 8 = 20: blue up to 24, green up to 26, then the right
    // border up to 30. Had the cut tile been squeezed instead, green would begin at 23.
    EXPECT_TRUE(Near(PixelAtWorld(-20 + 20.5f, y), kBlue)) << Describe(PixelAtWorld(-20 + 20.5f, y));
    EXPECT_TRUE(Near(PixelAtWorld(-20 + 24.5f, y), kGreen)) << "the cut tile keeps 2 of its 4 green units";
    EXPECT_TRUE(Near(PixelAtWorld(-20 + 27.5f, y), kRed));
}

TEST_F(TiledSpriteRendererTest, FitGrowsTheDrawnRectangleAndItsBounds) {
    SpriteRenderer* r = Tiled({30, 16});
    EXPECT_FLOAT_EQ(r->localRect().width, 30);
    r->IsFit(true);
    EXPECT_FLOAT_EQ(r->localRect().width, 32) << "4 + 3 x 8 + 4";
    EXPECT_FLOAT_EQ(r->bounds().size().x, 32);
    // The fit flag stays set here; only tiling is switched off, and the width falls back to the
    // requested 30.
    r->IsTiled(false);
    EXPECT_FLOAT_EQ(r->localRect().width, 30) << "fitting belongs to the tiled mode";
}

}  // namespace
