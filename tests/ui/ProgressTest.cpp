// The progress sprites: the bar's quad cut to the fill, growing from the left edge; the
// cut of an existing mesh to a value; and the stretch that makes content cover the view.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "ui/Progress.h"
#include "ui/SpriteProgress.h"
#include "ui/Stretch.h"

using namespace engine;

namespace {

class ProgressTest : public testing_support::EngineTest {
protected:
    // "white" is 8 pixels at 100 per unit: with this scale the bar runs from x -4 to 4, y -0.4 to 0.4.
    Progress* Bar() {
        auto* bar = (new GameObject("bar"))->AddComponent<Progress>();
        bar->sprite = "white";
        bar->scale = {100, 10, 1};
        return bar;
    }
};

TEST_F(ProgressTest, FillCutsTheQuadFromTheLeftEdgeAndPicksTheImageSideByDrawMode) {
    const struct {
        float percent;
        bool isLeftDraw;
        float edgeX;          // x of the lower-right and upper-right corners
        float leftU, rightU;  // u at the left and right corners
    } table[] = {
        {50, false, 0, 0.5f, 1},   // the right half of the image slides in
        {50, true, 0, 0, 0.5f},    // the left half of the image is revealed
        {0, false, -4, 1, 1},
        {100, true, 4, 0, 1},
        {150, false, 4, 0, 1},     // beyond 100: full
        {-10, true, -4, 0, 0},     // below 0: empty
    };
    Progress* bar = Bar();
    for (const auto& row : table) {
        bar->IsLeftDraw(row.isLeftDraw);
        bar->Percent(row.percent);
        const auto& v = bar->Vertices();
        const auto& uv = bar->Uvs();
        SCOPED_TRACE(testing::Message() << row.percent << " % left-draw " << row.isLeftDraw);
        EXPECT_FLOAT_EQ(bar->Percent(), row.percent) << "the value is kept as given";
        EXPECT_FLOAT_EQ(v[0].x, -4);
        EXPECT_FLOAT_EQ(v[2].x, -4);
        EXPECT_FLOAT_EQ(v[1].x, row.edgeX);
        EXPECT_FLOAT_EQ(v[3].x, row.edgeX);
        EXPECT_FLOAT_EQ(v[0].y, -0.4f);
        EXPECT_FLOAT_EQ(v[3].y, 0.4f);
        EXPECT_FLOAT_EQ(uv[0].x, row.leftU);
        EXPECT_FLOAT_EQ(uv[2].x, row.leftU);
        EXPECT_FLOAT_EQ(uv[1].x, row.rightU);
        EXPECT_FLOAT_EQ(uv[3].x, row.rightU);
        EXPECT_FLOAT_EQ(uv[0].y, 0);
        EXPECT_FLOAT_EQ(uv[2].y, 1);
    }
}

TEST_F(ProgressTest, BoundsFollowTheFill) {
    Progress* bar = Bar();
    bar->transform()->SetPosition({10, 0, 0});
    bar->Percent(25);
    const Bounds b = bar->bounds();
    EXPECT_FLOAT_EQ(b.min().x, 6);
    EXPECT_FLOAT_EQ(b.max().x, 8);
}

// Two quads side by side in the toolkit's order (lower-left, lower-right, upper-left, upper-right).
std::shared_ptr<engine::Mesh> TwoQuads() {
    auto mesh = std::make_shared<engine::Mesh>();
    for (float x0 : {0.0f, 4.0f}) {
        mesh->vertices.insert(mesh->vertices.end(), {{x0, 0, 0}, {x0 + 2, 0, 0}, {x0, 1, 0}, {x0 + 2, 1, 0}});
        mesh->uv.insert(mesh->uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        const int b = static_cast<int>(mesh->vertices.size()) - 4;
        mesh->triangles.insert(mesh->triangles.end(), {b, b + 2, b + 1, b + 2, b + 3, b + 1});
    }
    return mesh;
}

class SpriteProgressTest : public testing_support::EngineTest {
protected:
    SpriteProgress* Make(std::shared_ptr<engine::Mesh> mesh) {
        auto* go = new engine::GameObject("gauge");
        go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        go->AddComponent<engine::MeshRenderer>();
        filter = go->GetComponent<engine::MeshFilter>();
        return go->AddComponent<SpriteProgress>();
    }
    engine::MeshFilter* filter = nullptr;
};

TEST_F(SpriteProgressTest, FirstFrameCutsEveryQuadOfItsOwnMeshCopy) {
    auto shared = TwoQuads();
    SpriteProgress* gauge = Make(shared);
    gauge->value = 2.5f;  // a quarter of 0..10
    Frames(1);
    ASSERT_NE(filter->mesh, shared) << "the cut works on an instance, not on the shared mesh";
    EXPECT_EQ(shared->vertices[1].x, 2) << "the shared mesh is untouched";
    const auto& v = filter->mesh->vertices;
    const auto& uv = filter->mesh->uv;
    EXPECT_NEAR(v[1].x, 0.5f, 1e-5);
    EXPECT_NEAR(v[3].x, 0.5f, 1e-5);
    EXPECT_NEAR(v[5].x, 4.5f, 1e-5);
    EXPECT_NEAR(v[7].x, 4.5f, 1e-5);
    EXPECT_NEAR(v[0].x, 0, 1e-5);
    EXPECT_NEAR(v[3].y, 1, 1e-5) << "landscape leaves the heights";
    EXPECT_NEAR(uv[1].x, 0.25f, 1e-5);
    EXPECT_NEAR(uv[7].x, 0.25f, 1e-5);
    EXPECT_NEAR(uv[7].y, 1, 1e-5);
    EXPECT_EQ(filter->mesh->triangles, shared->triangles);

    // A later value takes effect only on an explicit commit, and always from the first shape.
    gauge->value = 20;
    Frames(1);
    EXPECT_NEAR(filter->mesh->vertices[1].x, 0.5f, 1e-5);
    gauge->Commit();
    EXPECT_NEAR(filter->mesh->vertices[1].x, 2, 1e-5) << "above max fills the quad";
    gauge->value = -3;
    gauge->Commit();
    EXPECT_NEAR(filter->mesh->vertices[1].x, 0, 1e-5) << "below min empties it";
}

TEST_F(SpriteProgressTest, PortraitCutsUpwardAndRotatedSpritesCutTheOtherTextureAxis) {
    auto rotated = TwoQuads();
    // Stored rotated: the picture's height runs along u.
    for (std::size_t q = 0; q < rotated->uv.size(); q += 4) {
        rotated->uv[q] = {0, 0};
        rotated->uv[q + 1] = {0, 1};
        rotated->uv[q + 2] = {1, 0};
        rotated->uv[q + 3] = {1, 1};
    }
    SpriteProgress* gauge = Make(rotated);
    gauge->eStyle = SpriteProgress::Style::ePORTRATE;
    gauge->flipTextureY = true;
    gauge->value = 5;
    Frames(1);
    const auto& v = filter->mesh->vertices;
    const auto& uv = filter->mesh->uv;
    EXPECT_NEAR(v[2].y, 0.5f, 1e-5);
    EXPECT_NEAR(v[3].y, 0.5f, 1e-5);
    EXPECT_NEAR(v[1].y, 0, 1e-5);
    EXPECT_NEAR(v[3].x, 2, 1e-5) << "portrait leaves the widths";
    // Rotated in its atlas: the portrait cut moves u, not v.
    EXPECT_NEAR(uv[2].x, 0.5f, 1e-5);
    EXPECT_NEAR(uv[3].x, 0.5f, 1e-5);
    EXPECT_NEAR(uv[7].x, 0.5f, 1e-5);
    EXPECT_NEAR(uv[2].y, 0, 1e-5);
    EXPECT_NEAR(uv[3].y, 1, 1e-5);
}

TEST_F(SpriteProgressTest, EqualBoundsOrAPartialQuadAreLeftAlone) {
    SpriteProgress* same = Make(TwoQuads());
    same->min = same->max = 3;
    same->value = 1;
    Frames(1);
    EXPECT_EQ(filter->mesh->vertices[1].x, 2) << "min = max: no cut, no division by zero";

    auto odd = TwoQuads();
    odd->vertices.resize(6);  // one whole quad and a broken one
    odd->uv.resize(6);
    SpriteProgress* partial = Make(odd);
    partial->value = 0;
    Frames(1);
    EXPECT_NEAR(filter->mesh->vertices[1].x, 0, 1e-5);
    EXPECT_NEAR(filter->mesh->vertices[5].x, 6, 1e-5) << "the partial quad is not read past its end";
}

class StretchTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(720, 1280);
        cam = (new engine::GameObject("cam"))->AddComponent<engine::Camera>();
        cam->orthographicSize = 5;  // a view of 5.625 x 10
    }
    Stretch* Content(float w, float h) {
        auto* go = new engine::GameObject("content");
        auto* child = new engine::GameObject("quad");
        child->transform()->SetParent(go->transform());
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->vertices = {{-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}, {w / 2, h / 2, 0}};
        mesh->triangles = {0, 2, 1, 2, 3, 1};
        child->AddComponent<engine::MeshFilter>()->mesh = mesh;
        child->AddComponent<engine::MeshRenderer>();
        go->transform()->SetLocalScale({3, 3, 3});  // reset before measuring
        auto* stretch = go->AddComponent<Stretch>();
        stretch->cam = cam;
        return stretch;
    }
    engine::Camera* cam = nullptr;
};

TEST_F(StretchTest, ContentCoversTheViewAndOverflowsOnTheOtherAxis) {
    Stretch* wide = Content(4, 2);   // wider than the view's shape: fitted to the height
    Stretch* tall = Content(1, 4);   // taller than the view's shape: fitted to the width
    Frames(1);
    EXPECT_NEAR(wide->transform()->localScale().x, 5.0f, 1e-4);
    EXPECT_NEAR(wide->transform()->localScale().y, 5.0f, 1e-4);
    EXPECT_NEAR(tall->transform()->localScale().x, 5.625f, 1e-4);
}

TEST_F(StretchTest, NothingDrawnOrNoCameraLeavesScaleOne) {
    auto* empty = (new engine::GameObject("empty"))->AddComponent<Stretch>();
    empty->cam = cam;
    empty->transform()->SetLocalScale({2, 2, 2});
    Stretch* noCam = Content(4, 2);
    noCam->cam = nullptr;
    Frames(1);
    EXPECT_EQ(empty->transform()->localScale().x, 1);
    EXPECT_EQ(noCam->transform()->localScale().x, 1);
}

}  // namespace
