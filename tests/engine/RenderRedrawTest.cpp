// When frames are drawn: a window draws a frame only when its drawing changed, and then
// only where; headless draws only the frames asked for. What reaches the pixels must be
// what a whole redraw would give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/CommandList.h"
#include "engine/render/SoftwareCanvas.h"

using namespace engine;
using namespace render_test;

namespace {

// Combines the change-driven draw mode with a pixel-exact comparison, so a test can make a change,
// let a frame run and check that the partial repaint left nothing stale.
class RenderRedrawTest : public RenderTest {
protected:
    // The window's policy on an off-screen surface that keeps its pixels.
    void WhenChanged(int width = 64, int height = 64) {
        Offscreen(width, height);
        render::Graphics::SetDrawMode(render::DrawMode::WhenChanged);
    }
    // Two tests compare this with absolute numbers, which needs the count to start from zero in
    // each test.
    int Drawn() const { return render::Graphics::framesDrawn(); }
    // Every pixel of the frame shown against a whole redraw of the same scene.
    void ExpectSameAsWholeRedraw(const char* label) {
        // Taken before a new surface replaces the one being checked. The helper leaves that new
        // surface and the on-request mode installed, so it belongs at the end of a test.
        auto shown = render::Graphics::CaptureFrame();
        ASSERT_NE(shown, nullptr);
        render::Graphics::SetDrawMode(render::DrawMode::OnRequest);
        // A new surface holds no earlier pixels to build on, so the requested frame has to be
        // drawn in full. Graphics owns the backend, and the reference holds only while it stays
        // installed.
        auto& again = Offscreen(shown->width(), shown->height());
        render::Graphics::RequestDraw();
        Frames(1);
        // Read straight from the backend, as CaptureFrame may draw a frame itself.
        auto redrawn = again.Capture();
        for (int y = 0; y < shown->height(); ++y)
            for (int x = 0; x < shown->width(); ++x)
                ASSERT_EQ(shown->GetPixel(x, y), redrawn->GetPixel(x, y)) << label << " at " << x << ", " << y;
    }
};

// A step applied to the same running scene, and whether it should cost a frame.
struct ChangeCase {
    const char* label;
    std::function<void(SpriteRenderer*)> change;
    bool draws;
};

// The steps build on one another and their order matters. Setting (5, 3, 0) a second time changes
// nothing and draws nothing. The object "more", added by one step, is found by name in the next
// two: leaving the 64-unit view costs a frame, but going from x 500 to 900 is out of sight both
// times and costs none.
TEST_F(RenderRedrawTest, AWindowDrawsAFrameOnlyWhenSomethingOnScreenChanged) {
    const ChangeCase cases[] = {
        {"nothing changes", [](SpriteRenderer*) {}, false},
        {"moved", [](SpriteRenderer* s) { s->transform()->SetPosition({5, 3, 0}); }, true},
        {"moved back where it was", [](SpriteRenderer* s) { s->transform()->SetPosition({5, 3, 0}); }, false},
        {"recoloured", [](SpriteRenderer* s) { s->color = kGreen; }, true},
        {"disabled", [](SpriteRenderer* s) { s->SetEnabled(false); }, true},
        {"enabled again", [](SpriteRenderer* s) { s->SetEnabled(true); }, true},
        {"object deactivated", [](SpriteRenderer* s) { s->gameObject()->SetActive(false); }, true},
        {"object activated", [](SpriteRenderer* s) { s->gameObject()->SetActive(true); }, true},
        {"a renderer added", [](SpriteRenderer*) { (new GameObject("more"))->AddComponent<SpriteRenderer>()->SetSprite("render-test", "square"); }, true},
        {"an object moved off screen", [](SpriteRenderer*) { GameObject::Find("more")->transform()->SetPosition({500, 0, 0}); }, true},
        {"and moved further off", [](SpriteRenderer*) { GameObject::Find("more")->transform()->SetPosition({900, 0, 0}); }, false},
    };
    WhenChanged();
    MakeCamera("cam", 0, kBlue);
    auto* square = MakeSquare("square", {0, 0, 0}, kRed);
    // The first frame is taken out of the count here, so that the step that changes nothing can
    // expect zero.
    Frames(1);
    ASSERT_EQ(Drawn(), 1) << "the first frame is drawn";
    for (const auto& c : cases) {
        const int before = Drawn();
        c.change(square);
        Frames(1);
        EXPECT_EQ(Drawn() - before, c.draws ? 1 : 0) << c.label;
        // Two further frames without a change must leave the count alone: one change costs one
        // frame, not a redraw on every frame after it.
        Frames(2);
        EXPECT_EQ(Drawn() - before, c.draws ? 1 : 0) << c.label << ": and then no more";
    }
}

TEST_F(RenderRedrawTest, APartlyRedrawnFrameHasThePixelsOfAWholeRedraw) {
    WhenChanged(96, 64);
    MakeCamera("cam", 0, kBlue);
    MakeSquare("still", {-20, 0, 0}, kGreen);
    auto* moving = MakeSquare("moving", {0, 0, 0}, kRed);
    auto* fading = MakeSquare("fading", {20, 10, 0}, kRed);
    Frames(1);
    // The square goes from x -4..4, y -4..4 to x 2..10, y -9..-1. The point (-1, 1) was inside the
    // old place and is outside the new one, so it must turn back to blue.
    moving->transform()->SetPosition({6, -5, 0});
    // Half-transparent white shows whether the area was cleared first: over blue it gives (0.5,
    // 0.5, 1), over the red left from the last frame it would give (1, 0.5, 0.5).
    fading->color = Color{1, 1, 1, 0.5f};
    // Runs the frame without Draw, which would request one; here the change itself must cause the
    // drawing.
    Frames(1);
    frame = render::Graphics::CaptureFrame();
    EXPECT_TRUE(Near(PixelAtWorld(6, -5), kRed));
    EXPECT_TRUE(Near(PixelAtWorld(-1, 1), kBlue)) << "the square's old place is cleared";
    ExpectSameAsWholeRedraw("after a move and a fade");
}

// Changes in opposite corners of a 256 x 256 view, more than 200 units apart, with an unchanged
// half-transparent square overlapping one of them.
TEST_F(RenderRedrawTest, AFrameRedrawnInSeveralPartsHasThePixelsOfAWholeRedraw) {
    WhenChanged(256, 256);
    MakeCamera("cam", 0, kBlue);
    auto* low = MakeSquare("low", {-110, -110, 0}, kRed);
    auto* high = MakeSquare("high", {100, 100, 0}, kGreen);
    auto* over = MakeSquare("over", {104, 104, 1}, kRed);
    // This square lies behind "high" and overlaps it by 4 x 4 units. A repaint that reached its
    // uncovered part without clearing would blend it twice, giving (0.75, 0, 0.25) over blue
    // instead of (0.5, 0, 0.5).
    over->color = Color{1, 0, 0, 0.5f};
    Frames(1);
    // Moves 6 units, less than the width of 8, so the old and new places overlap. The probes take
    // x -101, covered only by the new place, and -109, covered only by the old.
    low->transform()->SetPosition({-104, -110, 0});
    high->color = kRed;
    Frames(1);
    frame = render::Graphics::CaptureFrame();
    EXPECT_TRUE(Near(PixelAtWorld(-101, -107), kRed)) << "the moved square";
    EXPECT_TRUE(Near(PixelAtWorld(-109, -107), kBlue)) << "its old place";
    ExpectSameAsWholeRedraw("after changes in two far corners");
}

// Two overlapping squares trade places in the drawing order (one steps behind the
// other) while a third elsewhere stays: redrawn where they lie, the frame is as whole.
TEST_F(RenderRedrawTest, PiecesThatTradePlacesInTheOrderAreRedrawnWhereTheyLie) {
    WhenChanged(96, 64);
    MakeCamera("cam", 0, kBlue);
    auto* front = MakeSquare("front", {0, 0, 0}, kRed);
    MakeSquare("back", {4, 3, 1}, kGreen);
    MakeSquare("elsewhere", {-30, 0, 0}, kGreen);
    Frames(1);
    // Only z changes, from in front of the green square's 1 to behind it. The square covers the
    // same pixels as before, so the change shows only in the overlap, x 0 to 4 and y -1 to 4,
    // where (2, 1) is probed.
    front->transform()->SetPosition({0, 0, 2});
    Frames(1);
    frame = render::Graphics::CaptureFrame();
    EXPECT_TRUE(Near(PixelAtWorld(2, 1), kGreen)) << "the green square is in front now";
    ExpectSameAsWholeRedraw("after the two traded places");
}

// Without a change of mode the off-screen surface draws on request: three frames run and none is
// drawn, and one request followed by two frames draws one.
TEST_F(RenderRedrawTest, HeadlessDrawsOnlyTheFramesAskedForAndACaptureDrawsTheCurrentOne) {
    Offscreen();
    MakeCamera("cam", 0, kBlue);
    auto* square = MakeSquare("square", {0, 0, 0}, kRed);
    Frames(3);
    EXPECT_EQ(Drawn(), 0);
    render::Graphics::RequestDraw();
    Frames(2);
    EXPECT_EQ(Drawn(), 1) << "a request is for one frame";
    square->color = kGreen;
    Frames(1);
    // The recoloured frame was run but not drawn, so the capture has to draw it, which takes the
    // count from 1 to 2. This local hides the fixture's frame, so PixelAtWorld would not read it.
    auto frame = render::Graphics::CaptureFrame();
    EXPECT_EQ(Drawn(), 2);
    EXPECT_TRUE(Near(frame->GetPixel(32, 32), kGreen)) << "the capture shows the frame last run";
}

// Whether the rectangle covers all of [x0, x1] x [y0, y1].
bool Covers(const std::vector<Rect>& parts, float x0, float y0, float x1, float y1) {
    // One part alone must hold the whole area. Two parts that cover it only between them do not
    // count.
    return std::any_of(parts.begin(), parts.end(), [&](const Rect& r) {
        return r.x <= x0 && r.y <= y0 && r.x + r.width >= x1 && r.y + r.height >= y1;
    });
}

bool Touches(const std::vector<Rect>& parts, float x, float y) {
    // How points on an edge are counted is left to Rect::Contains, so the callers probe well away
    // from edges.
    return std::any_of(parts.begin(), parts.end(), [&](const Rect& r) { return r.Contains({x, y}); });
}

// Difference is called on the newer list with the older one as argument. It returns false when no
// set of parts would do, which is not the same as true with no parts, meaning nothing changed.
TEST(RenderCommandListTest, TheDifferenceOfTwoFramesCoversWhatMovedAndIsUndefinedWhenClipsChange) {
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    auto square = [&](render::CommandList& list, float x, float y) {
        // A 4 x 4 square with (x, y) as its lower-left corner, as two triangles that share a
        // diagonal. It has no texture, so the vertex colours are what is drawn.
        const render::Vertex v[4] = {{{x, y + 4}, kRed, {0, 1}}, {{x + 4, y + 4}, kRed, {1, 1}},
                                     {{x + 4, y}, kRed, {1, 0}}, {{x, y}, kRed, {0, 0}}};
        list.DrawGeometry(nullptr, v, 4, quad, 6);
    };
    render::CommandList before(64, 64), after(64, 64);
    for (auto* list : {&before, &after}) {
        list->SetClip(nullptr);
        list->Clear(kBlue);
        square(*list, 10, 10);
    }
    // Both lists hold the same calls up to here and differ only in where the third one lands, so
    // the old and the new place must both be repainted.
    square(before, 30, 30);
    square(after, 40, 30);
    std::vector<Rect> damage;
    ASSERT_TRUE(after.Difference(before, damage));
    EXPECT_TRUE(Covers(damage, 30, 30, 34, 34)) << "where the square was";
    EXPECT_TRUE(Covers(damage, 40, 30, 44, 34)) << "where it is";
    EXPECT_FALSE(Touches(damage, 12, 12)) << "the square that stayed is not redrawn";
    std::vector<Rect> same;
    ASSERT_TRUE(before.Difference(before, same));
    EXPECT_TRUE(same.empty()) << "no difference from itself";

    render::CommandList clipped(64, 64);
    const Rect half{0, 0, 32, 64};
    // Apart from this clip the list makes the same calls as "after", so the clip alone must make
    // Difference refuse.
    clipped.SetClip(&half);
    clipped.Clear(kBlue);
    square(clipped, 10, 10);
    square(clipped, 40, 30);
    EXPECT_FALSE(clipped.Difference(after, damage)) << "another clip: only a whole redraw is right";
}

// Checks the trade-off in both directions: one box around everything would repaint far too much,
// and one part for each of the 24 squares would be too many.
TEST(RenderCommandListTest, ChangesFarApartAreRedrawnApartAndNearOnesTogether) {
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    auto square = [&](render::CommandList& list, float x, float y, Color color) {
        const render::Vertex v[4] = {{{x, y + 4}, color, {0, 1}}, {{x + 4, y + 4}, color, {1, 1}},
                                     {{x + 4, y}, color, {1, 0}}, {{x, y}, color, {0, 0}}};
        list.DrawGeometry(nullptr, v, 4, quad, 6);
    };
    // Recoloured squares: in two far corners, a pair side by side, and a row of twenty
    // along the bottom, more than are worth redrawing one by one.
    const std::vector<Vector2> places = [] {
        std::vector<Vector2> out{{10, 10}, {480, 480}, {250, 250}, {257, 250}};
        // Squares at x 20, 44 and so on to 476, with gaps of 20. The pair at 250 and 257 is only 3
        // apart.
        for (int i = 0; i < 20; ++i) out.push_back({20.0f + 24 * i, 100});
        return out;
    }();
    render::CommandList before(512, 512), after(512, 512);
    for (auto* list : {&before, &after}) {
        list->SetClip(nullptr);
        list->Clear(kBlue);
        // The geometry is the same in both lists, so colour is the only difference to be found.
        for (const Vector2& p : places) square(*list, p.x, p.y, list == &before ? kRed : kGreen);
    }
    std::vector<Rect> damage;
    ASSERT_TRUE(after.Difference(before, damage));
    for (const Vector2& p : places) EXPECT_TRUE(Covers(damage, p.x, p.y, p.x + 4, p.y + 4)) << p.x << ", " << p.y;
    // A single box around all changes would run from 10 to 484 on both axes and contain this point
    // and the next.
    EXPECT_FALSE(Touches(damage, 240, 400)) << "the space between far changes is not redrawn";
    EXPECT_FALSE(Touches(damage, 120, 300));
    EXPECT_LE(damage.size(), 16u) << "a row of changes is redrawn in a few parts, not one by one";
}

TEST(RenderSoftwareCanvasTest, ASmallerViewShowsTheWholeScreenLetterboxedAtItsDrawnSize) {
    // A 40 x 80 logical screen shown at half size in the middle of a 60 x 40 window.
    std::vector<std::uint32_t> window(60 * 40, 0xFF000000u);
    render::SoftwareCanvas canvas(40, 80);
    // The view is 20 x 40 window pixels starting at x 20, which leaves bars of 20 on both sides. A
    // logical point (x, y) lands at column 20 + x / 2, and y = 80 is the top row.
    canvas.Target(window.data(), 60, 40, 60, 20, 0, 20, 40);
    canvas.Clear(kGreen);
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    // The logical screen's top-right quarter in red.
    const render::Vertex v[4] = {{{20, 80}, kRed, {0, 1}}, {{40, 80}, kRed, {1, 1}}, {{40, 40}, kRed, {1, 0}},
                                 {{20, 40}, kRed, {0, 0}}};
    // The quarter x 20 to 40, y 40 to 80 becomes columns 30 to 39 and rows 0 to 19. Hence column
    // 30 is red and 29 green, and row 21 is below it.
    canvas.DrawGeometry(nullptr, v, 4, quad, 6);
    canvas.EndFrame();
    // Rows count from the top of the window here, and pixels are packed as alpha, red, green,
    // blue.
    auto at = [&](int x, int y) { return window[static_cast<std::size_t>(y) * 60 + x]; };
    EXPECT_EQ(at(5, 20), 0xFF000000u) << "the bar beside the screen stays black";
    EXPECT_EQ(at(55, 20), 0xFF000000u);
    EXPECT_EQ(at(22, 30), 0xFF00FF00u) << "the lower left of the screen";
    EXPECT_EQ(at(35, 5), 0xFFFF0000u) << "the upper right, at half its logical size";
    EXPECT_EQ(at(30, 5), 0xFFFF0000u);
    EXPECT_EQ(at(29, 5), 0xFF00FF00u) << "just left of the quarter";
    EXPECT_EQ(at(35, 21), 0xFF00FF00u) << "just below it";
}

TEST(RenderSoftwareCanvasTest, TrianglesSharingAnEdgeDrawEachPixelAlongItExactlyOnce) {
    // A fan of half-transparent triangles: a pixel drawn by neither shows white, one
    // drawn by both shows darker. Spokes from a pixel centre run exactly through the
    // centres of the pixels on the diagonals.
    for (const Vector2 centre : {Vector2{32.5f, 32.5f}, Vector2{31.73f, 32.31f}}) {
        render::SoftwareCanvas canvas(64, 64);
        // White makes the number of layers readable: half red over it gives green 0.5 after one
        // triangle, 0.25 after two, and 1 where none drew.
        canvas.Clear(Color::white());
        const Color half{1, 0, 0, 0.5f};
        constexpr int kSpokes = 48;
        std::vector<render::Vertex> v{{centre, half, {0.5f, 0.5f}}};
        std::vector<int> indices;
        // Runs to kSpokes inclusive, so the last rim point repeats the first and closes the
        // circle. The centre has index 0 and rim point i index i + 1, so each triangle joins spoke
        // i - 1 to spoke i: 50 vertices, 48 triangles.
        for (int i = 0; i <= kSpokes; ++i) {
            const float a = 6.2831853f * i / kSpokes;
            v.push_back({{centre.x + 28 * std::cos(a), centre.y + 28 * std::sin(a)}, half, {0, 0}});
            if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
        }
        canvas.DrawGeometry(nullptr, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
        canvas.EndFrame();
        auto image = canvas.Capture();
        // The reference is itself a pixel of the fan, so a fault common to all pixels would go
        // unseen in the loop; the check on its green value at the end covers that.
        const Color once = image->GetPixel(32, 32);
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Rows of the picture run from the top; the canvas speaks from the bottom.
                const float dx = x + 0.5f - centre.x, dy = 63.5f - y - centre.y;
                // Stays inside radius 24, clear of the rim at 28, where pixels are rightly left
                // undrawn. Only the spokes and the centre are under test.
                if (dx * dx + dy * dy > 24 * 24) continue;
                const Color c = image->GetPixel(x, y);
                if (std::fabs(c.r - once.r) + std::fabs(c.g - once.g) + std::fabs(c.b - once.b) > 1e-3f) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "pixels drawn other than once, fan at " << centre.x << ", " << centre.y;
        EXPECT_NEAR(once.g, 0.5f, 0.01f) << "half red over white";
    }
}

}  // namespace
