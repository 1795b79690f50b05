/*
 * Checks how a sprite's quad is cut into a four by four grid of vertices whose border cells keep
 * their thickness while the object is stretched. The geometry tests call the static Expand
 * directly with a unit quad and read positions, uvs and triangles back by index, so they rest on
 * the order of vertices and cells. The fixture tests run the same expansion through a component on
 * a live object, where one frame replaces the sprite's own quad with the mesh.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "ui/SpriteExpand.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// A unit quad centred on the origin and its whole texture, in the toolkit's order.
const std::array<Vector3, 4> kQuad{Vector3{-0.5f, -0.5f, 0}, Vector3{0.5f, -0.5f, 0}, Vector3{-0.5f, 0.5f, 0},
                                   Vector3{0.5f, 0.5f, 0}};
const std::array<Vector2, 4> kUvs{Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}};
// The last two numbers are a width and a height, so 0.8 after a start of 0.1 leaves a border of
// 0.1 on the far side too.
const Rect kMargins{0.1f, 0.1f, 0.8f, 0.8f};
const Rect kWhole{0, 0, 1, 1};

engine::Mesh Expand(Vector2 scale, Rect uvRate = kWhole, bool rotated = false,
                    const std::array<Vector2, 4>& uvs = kUvs) {
    return SpriteExpand::Expand(kQuad, uvs, kMargins, uvRate, scale, rotated, engine::Color::white());
}

// Vertices run along x first, four to a row, and nine cells of two triangles take 9 * 6 = 54
// indices. A border is divided by the scale, 0.1 / 4 = 0.025, so that it is 0.1 wide again once
// the object is scaled.
TEST(SpriteExpandGeometry, StretchedFourTimesTheSideBordersShrinkToAQuarterInTheQuad) {
    const engine::Mesh m = Expand({4, 1});
    ASSERT_EQ(m.vertices.size(), 16u);
    ASSERT_EQ(m.triangles.size(), 54u);
    EXPECT_FLOAT_EQ(m.vertices[1].x, -0.5f + 0.1f / 4) << "10% of the unscaled width once scaled by 4";
    EXPECT_FLOAT_EQ(m.vertices[2].x, 0.5f - 0.1f / 4);
    EXPECT_FLOAT_EQ(m.vertices[4].y, -0.5f + 0.1f) << "the unscaled axis keeps its border";
    EXPECT_FLOAT_EQ(m.vertices[10].x, m.vertices[2].x);
    EXPECT_FLOAT_EQ(m.vertices[10].y, m.vertices[8].y);
    EXPECT_FLOAT_EQ(m.uv[1].x, 0.1f) << "the texture keeps the border's share";
    EXPECT_FLOAT_EQ(m.uv[5].y, 0.1f);
    EXPECT_EQ((std::vector<int>(m.triangles.begin(), m.triangles.begin() + 6)), (std::vector<int>{0, 4, 5, 0, 5, 1}));
    // A row of cells takes 18 indices and a cell 6, so cell (2, 2) starts at index 48, and its
    // first vertex is 2 * 4 + 2 = 10.
    EXPECT_EQ(m.triangles[18 * 2 + 6 * 2], 10) << "cell (2, 2) starts at vertex 10";
}

TEST(SpriteExpandGeometry, AMirroredObjectKeepsTheSameBorders) {
    EXPECT_EQ(Expand({4, 1}).vertices, Expand({-4, 1}).vertices) << "the scale's magnitude counts";
}

TEST(SpriteExpandGeometry, AUvRateCutsTheTextureBeforeSlicingIt) {
    const engine::Mesh m = Expand({1, 1}, {0.5f, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(m.uv[0].x, 0.5f);
    EXPECT_FLOAT_EQ(m.uv[1].x, 0.55f);
    EXPECT_FLOAT_EQ(m.uv[2].x, 0.95f);
    EXPECT_FLOAT_EQ(m.uv[3].x, 1);
    EXPECT_FLOAT_EQ(m.uv[15].y, 1);
}

// Swapping x and y of the corner uvs stands for the turned sprite, so each resulting uv must be
// the upright one with its axes swapped.
TEST(SpriteExpandGeometry, ARotatedAtlasSpriteShowsTheSameNineSlice) {
    std::array<Vector2, 4> turned;
    for (int i = 0; i < 4; ++i) turned[i] = {kUvs[i].y, kUvs[i].x};
    const engine::Mesh upright = Expand({3, 2}, {0.2f, 0.1f, 0.6f, 0.7f});
    const engine::Mesh rotated = Expand({3, 2}, {0.2f, 0.1f, 0.6f, 0.7f}, true, turned);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(rotated.uv[i].x, upright.uv[i].y) << i;
        EXPECT_FLOAT_EQ(rotated.uv[i].y, upright.uv[i].x) << i;
    }
}

// At scale 0.1 each border would need 0.1 / 0.1 = 1, the full width of the quad, so both stop at
// the centre, x = 0.
TEST(SpriteExpandGeometry, BordersThatWouldCrossMeetInTheMiddle) {
    const engine::Mesh m = Expand({0.1f, 1});
    EXPECT_NEAR(m.vertices[1].x, 0, 1e-6f);
    EXPECT_NEAR(m.vertices[2].x, 0, 1e-6f);
}

class SpriteExpandTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Collections are reached by name through static calls, so leftovers are dropped before
        // this one is created.
        engine::SpriteCollection::UnloadAll();
        auto* c = engine::SpriteCollection::Create("expand-test");
        c->Add("panel", 100, 100, [](engine::Image& i) { i.Fill(engine::Color::white()); });
    }
    void TearDown() override {
        engine::SpriteCollection::UnloadAll();
        EngineTest::TearDown();
    }
    engine::GameObject* Panel(Vector3 scale) {
        auto* go = new engine::GameObject("panel");
        go->transform()->SetLocalScale(scale);
        sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite("expand-test", "panel");
        sprite->color = {0.2f, 0.4f, 0.6f, 1};
        go->AddComponent<SpriteExpand>();
        return go;
    }
    engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(SpriteExpandTest, OnTheFirstFrameTheSpritesQuadBecomesTheExpandedMeshDrawnInItsPlace) {
    engine::GameObject* go = Panel({4, 1, 1});
    Frames(1);
    auto* filter = go->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    EXPECT_EQ(filter->mesh->vertices.size(), 16u);
    EXPECT_FLOAT_EQ(filter->mesh->vertices[1].x, -0.5f + 0.025f);
    EXPECT_EQ(filter->mesh->colors.front(), sprite->color);
    auto* drawn = go->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->sprite, "panel");
    EXPECT_FALSE(sprite->enabled()) << "the sprite no longer draws its own quad";

    // A second run at scale 8 would move the border to 0.1 / 8 = 0.0125 from the edge.
    go->transform()->SetLocalScale({8, 1, 1});
    Frames(1);
    EXPECT_FLOAT_EQ(filter->mesh->vertices[1].x, -0.5f + 0.025f) << "the expansion ran once";
}

// A border cannot be divided by a scale of 0, so no mesh is built and the sprite goes on drawing
// itself.
TEST_F(SpriteExpandTest, AnObjectScaledToNothingIsLeftAsItIs) {
    engine::GameObject* go = Panel({0, 1, 1});
    Frames(1);
    EXPECT_EQ(go->GetComponent<engine::MeshFilter>(), nullptr);
    EXPECT_TRUE(sprite->enabled());
}

}  // namespace
