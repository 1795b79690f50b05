/*
 * Builds flat quads and round spots as components and checks the vertices, triangles and colours
 * they leave in the object's MeshFilter. Make runs one frame, which gives the component its first
 * mesh. After that a changed field takes effect through BuildMesh, while the colour setters
 * rebuild by themselves when the colour differs. Whether a rebuild happened is read from the mesh
 * pointer: the same address means nothing was built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "ui/PlaneMeshObject.h"
#include "ui/PlaneRoundSpotObject.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

class ProceduralMeshTest : public testing_support::EngineTest {
protected:
    // T must be a component that builds a mesh. No MeshFilter is added here, although MeshOf
    // depends on finding one after the frame.
    template <typename T>
    T* Make() {
        auto* go = new GameObject("spot");
        go->AddComponent<engine::MeshRenderer>();
        auto* c = go->AddComponent<T>();
        Frames(1);
        return c;
    }
    // A borrowed pointer that the filter keeps alive; fetch it again after a rebuild, which puts
    // another mesh in its place.
    static const engine::Mesh* MeshOf(engine::Component* c) { return c->GetComponent<engine::MeshFilter>()->mesh.get(); }
};

TEST_F(ProceduralMeshTest, ADefaultPlaneIsATwoUnitQuadOverTheWholeTextureWithoutColours) {
    const engine::Mesh* mesh = MeshOf(Make<PlaneMeshObject>());
    ASSERT_NE(mesh, nullptr);
    // Column by column, bottom before top: lower-left, upper-left, lower-right, upper-right. The
    // triangles 0-1-3 and 0-3-2 share the diagonal from lower-left to upper-right.
    EXPECT_EQ(mesh->vertices, (std::vector<Vector3>{{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}}));
    EXPECT_EQ(mesh->uv, (std::vector<engine::Vector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 3, 0, 3, 2}));
    EXPECT_TRUE(mesh->colors.empty());
}

TEST_F(ProceduralMeshTest, APlaneTakesVertexColoursOnlyFromFourAndRebuildsOnlyOnAChange) {
    auto* plane = Make<PlaneMeshObject>();
    plane->colors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    plane->BuildMesh();
    EXPECT_TRUE(MeshOf(plane)->colors.empty()) << "three colours are not one a vertex";
    // The plane's colour is the first in the list, even while the list is too short to be used on
    // the mesh.
    EXPECT_EQ(plane->color(), (Color{1, 0, 0, 1}));

    plane->colors.push_back(Color::white());
    plane->BuildMesh();
    const engine::Mesh* built = MeshOf(plane);
    // The comparison looks at the first colour alone: the other three are green, blue and white,
    // yet red counts as unchanged. A different colour then fills all four.
    plane->SetColor({1, 0, 0, 1});
    EXPECT_EQ(MeshOf(plane), built) << "the same colour builds nothing";
    plane->SetColor({0, 0, 0, 1});
    EXPECT_NE(MeshOf(plane), built);
    EXPECT_EQ(MeshOf(plane)->colors, std::vector<Color>(4, Color(0, 0, 0, 1)));
}

TEST_F(ProceduralMeshTest, DiscsAndRingsHaveTheirVertexAndTriangleCounts) {
    auto* disc = Make<PlaneRoundSpotObject>();
    // 36 segments by default: 36 rim vertices plus the centre, which comes last, and one triangle
    // a segment.
    EXPECT_EQ(MeshOf(disc)->vertices.size(), 37u);
    EXPECT_EQ(MeshOf(disc)->triangles.size(), 3u * 36);
    EXPECT_EQ(MeshOf(disc)->colors.back(), Color::white()) << "the centre takes the inner colour";
    EXPECT_EQ(MeshOf(disc)->colors.front(), Color::black());
    // Segment 0 starts half a segment clockwise of straight up.
    const Vector3 first = MeshOf(disc)->vertices.front();
    EXPECT_NEAR(first.x, std::sin(5 * 3.14159265f / 180), 1e-5f);
    EXPECT_NEAR(first.y, std::cos(5 * 3.14159265f / 180), 1e-5f);
    EXPECT_EQ(MeshOf(disc)->triangles[3 * 35 + 2], 0) << "the last segment closes on the first";

    auto* ring = Make<PlaneRoundSpotObject>();
    ring->innerRadius = 0.5f;
    ring->BuildMesh();
    // An inner radius replaces the centre with a second circle: 36 pairs, inner before outer, make
    // 72 vertices, and two triangles a segment make 72.
    EXPECT_EQ(MeshOf(ring)->vertices.size(), 72u);
    EXPECT_EQ(MeshOf(ring)->triangles.size(), 3u * 72);
    EXPECT_NEAR(MeshOf(ring)->vertices[0].Magnitude(), 0.5f, 1e-5f);
    EXPECT_NEAR(MeshOf(ring)->vertices[1].Magnitude(), 1, 1e-5f);
}

TEST_F(ProceduralMeshTest, ASpotRebuildsOnlyWhenItsInnerColourChanges) {
    auto* spot = Make<PlaneRoundSpotObject>();
    const engine::Mesh* built = MeshOf(spot);
    spot->SetColor(Color::white());
    EXPECT_EQ(MeshOf(spot), built) << "the inner colour is already white, though the outer is black";
    spot->SetColorOuterBlur({1, 0.5f, 0, 1});
    // The given alpha of 1 is replaced by 0; red, green and blue are kept.
    EXPECT_EQ(spot->outerColor, (Color{1, 0.5f, 0, 0})) << "the blur fades out toward the rim";
    EXPECT_NE(MeshOf(spot), built);
}

TEST_F(ProceduralMeshTest, ASpotWithoutSegmentsBuildsNothing) {
    auto* spot = Make<PlaneRoundSpotObject>();
    // The first frame has already built the full disc, so this rebuild has to replace it with an
    // empty but valid mesh.
    spot->divideCount = 0;
    spot->BuildMesh();
    EXPECT_TRUE(MeshOf(spot)->vertices.empty());
    EXPECT_TRUE(MeshOf(spot)->IsValid());
}

}  // namespace
