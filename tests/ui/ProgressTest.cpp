// The progress-bar sprite: its quad cut to the fill, growing from the left edge.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/Progress.h"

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

}  // namespace
