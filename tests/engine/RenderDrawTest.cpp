/*
 * Draws small scenes into a 64 x 64 off-screen surface and checks single pixels against the
 * colours that drawing order, viewports, clipping, transforms, masks and overlays should leave
 * there. A test installs the surface first, because MakeCamera takes its size from the surface's
 * height, then places objects, calls Draw and reads the stored frame through Pixel or
 * PixelAtWorld. World (0, 0) is pixel (32, 32) for a full-surface camera at one unit a pixel.
 * Objects live on between draws, so the tests that loop over cases destroy theirs after each one.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"

using namespace engine;
using namespace render_test;

namespace {

class RenderDrawTest : public RenderTest {
protected:
    // Overlay entries may capture locals of the test body, which are gone by now, so they are
    // dropped before the engine is taken down and cannot run in a later test.
    void TearDown() override {
        Overlay::Clear();
        RenderTest::TearDown();
    }
};

// One arrangement of two cameras. The green camera's mask is the same in all cases, layer 2 only,
// so the red mask and the two depths decide the result.
struct CameraOrderCase {
    const char* label;
    float redDepth, greenDepth;
    int redMask;  // the red camera's culling mask
    Color expected;
};

// The camera with the higher depth draws later and so on top. In the last case the red camera
// draws last with mask 6, layers 1 and 2, and so sees both squares; green at z -1 is 9 units from
// it and red 10, so green stays visible.
TEST_F(RenderDrawTest, CamerasDrawInDepthOrderAndOnlyTheLayersTheyCull) {
    const CameraOrderCase cases[] = {
        {"green camera last", 0, 1, 1 << 1, kGreen},
        {"red camera last", 1, 0, 1 << 1, kRed},
        {"red camera misses its layer", 1, 0, 1 << 4, kGreen},
        {"red camera last sees the green square in front", 1, 0, (1 << 1) | (1 << 2), kGreen},
    };
    Offscreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* redCam = MakeCamera("red cam", c.redDepth);
        auto* greenCam = MakeCamera("green cam", c.greenDepth);
        // Neither camera may clear, or the later one would wipe what the earlier drew. With red
        // last and mask 1 << 4 it draws nothing, and the green pixel must survive.
        redCam->clearFlags = greenCam->clearFlags = CameraClearFlags::Nothing;
        redCam->cullingMask = c.redMask;
        greenCam->cullingMask = 1 << 2;
        // The green square lies in front of the red one: only camera order can hide it.
        auto* red = MakeSquare("red", {0, 0, 0}, kRed, 1);
        auto* green = MakeSquare("green", {0, 0, -1}, kGreen, 2);
        Draw();
        EXPECT_TRUE(Near(PixelAtWorld(0, 0), c.expected)) << Describe(PixelAtWorld(0, 0));
        EXPECT_TRUE(Near(PixelAtWorld(20, 20), kBlack)) << "nothing drawn outside the squares";
        // Destroyed at once rather than at the end of a frame, so that the next case starts
        // without these cameras and squares.
        for (Component* x : std::initializer_list<Component*>{redCam, greenCam, red, green}) DestroyImmediate(x->gameObject());
    }
}

// The view is 32 pixels wide with its centre at pixel (16, 32). The square's 64 units would reach
// from pixel -16 to 48, overhanging the viewport by 16 on both sides.
TEST_F(RenderDrawTest, ACameraClearsAndDrawsOnlyInsideItsViewport) {
    Offscreen();
    auto* cam = MakeCamera("left", 0, kBlue);
    cam->rect = {0, 0, 0.5f, 1};
    cam->orthographicSize = 32;
    auto* square = MakeSquare("wide", {0, 0, 0}, kRed);
    square->transform()->SetLocalScale({8, 1, 1});  // 64 units: wider than the viewport
    Draw();
    // The left half is 32 pixels wide and 64 high, centred on the camera.
    EXPECT_TRUE(Near(Pixel(16, 32), kRed)) << Describe(Pixel(16, 32));
    // 28 units above the camera's centre, beyond the square's half-height of 4, so this shows the
    // background. Past x = 32 even the clear must leave the surface black.
    EXPECT_TRUE(Near(Pixel(16, 60), kBlue)) << Describe(Pixel(16, 60));
    EXPECT_TRUE(Near(Pixel(48, 32), kBlack)) << "outside the viewport: " << Describe(Pixel(48, 32));
    EXPECT_TRUE(Near(Pixel(48, 60), kBlack));
}

struct ZCase {
    const char* label;
    float redZ, greenZ;
    int redOrder, greenOrder;
    Color expected;
};

// Depth along z is compared first, then sortingOrder, then place in the tree. Red at z -1 with
// order 0 therefore beats green at z 0 with order 5.
TEST_F(RenderDrawTest, SmallerZIsInFrontThenHigherSortingOrder) {
    const ZCase cases[] = {
        {"green nearer", 0, -1, 0, 0, kGreen},
        {"red nearer", -1, 0, 0, 0, kRed},
        {"nearer wins over sorting order", -1, 0, 0, 5, kRed},
        {"same z: higher order on top", 0, 0, 3, 1, kRed},
        {"same z and order: later in the tree on top", 0, 0, 0, 0, kGreen},
    };
    Offscreen();
    MakeCamera("cam", 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Red is made before green in every case; the last one relies on this, since with equal z
        // and order the later object wins.
        auto* red = MakeSquare("red", {0, 0, c.redZ}, kRed);
        auto* green = MakeSquare("green", {0, 0, c.greenZ}, kGreen);
        red->sortingOrder = c.redOrder;
        green->sortingOrder = c.greenOrder;
        Draw();
        EXPECT_TRUE(Near(PixelAtWorld(0, 0), c.expected)) << Describe(PixelAtWorld(0, 0));
        DestroyImmediate(red->gameObject());
        DestroyImmediate(green->gameObject());
    }
}

// The camera stands at z -10, so a far plane of 50 ends the view at z 40. The square at 45 is 55
// away and dropped, the one at 30 is 40 away and drawn, and the one at -12 lies behind the camera.
TEST_F(RenderDrawTest, RenderersOutsideTheClipPlanesOrDisabledAreNotDrawn) {
    Offscreen();
    auto* cam = MakeCamera("cam", 0, kBlue);
    cam->farClipPlane = 50;
    auto* behind = MakeSquare("behind", {-16, 0, -12}, kRed);
    auto* tooFar = MakeSquare("too far", {0, 0, 45}, kRed);
    auto* off = MakeSquare("off", {16, 0, 0}, kRed);
    auto* inactive = MakeSquare("inactive", {0, 16, 0}, kRed);
    off->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    auto* seen = MakeSquare("seen", {0, -16, 30}, kGreen);
    Draw();
    for (auto* r : {behind, tooFar, off, inactive}) {
        // Each hidden square has a spot of its own, so a blue pixel there speaks for that square
        // alone.
        Vector3 p = r->transform()->position();
        EXPECT_TRUE(Near(PixelAtWorld(p.x, p.y), kBlue)) << r->name();
    }
    EXPECT_TRUE(Near(PixelAtWorld(0, -16), kGreen)) << seen->name();
}

// Two-coloured sprites make the orientation visible: probes 2 units to either side of a centre
// fall in the middle of a 4-unit half.
TEST_F(RenderDrawTest, RotatedScaledAndFlippedSpritesCoverTheirTransformedArea) {
    Offscreen();
    MakeCamera("cam", 0);
    auto* c = SpriteCollection::Create("halves");
    c->pixelsPerUnit = 1;
    // Left half red, right half green.
    c->Add("split", 8, 8, [](Image& i) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) i.SetPixel(x, y, x < 4 ? kRed : kGreen);
    });
    auto* plain = MakeSquare("plain", {-16, 16, 0}, Color::white());
    // Replaces the plain square that MakeSquare set. The white tint keeps the picture's own red
    // and green.
    plain->SetSprite("halves", "split");
    auto* flipped = MakeSquare("flipped", {16, 16, 0}, Color::white());
    flipped->SetSprite("halves", "split");
    flipped->flipX = true;
    auto* turned = MakeSquare("turned", {-16, -16, 0}, Color::white());
    turned->SetSprite("halves", "split");
    // A quarter turn counterclockwise takes the point (-2, 0) to (0, -2), so red is expected below
    // the centre.
    turned->transform()->SetEulerAngles({0, 0, 90});  // left half now at the bottom
    auto* stretched = MakeSquare("stretched", {16, -16, 0}, Color::white());
    stretched->SetSprite("halves", "split");
    // The 8 x 8 sprite becomes 16 x 4, x 8 to 24 and y -18 to -14. Probes 7 units sideways are
    // inside only if the width doubled, and one 3 units up is outside only if the height halved.
    stretched->transform()->SetLocalScale({2, 0.5f, 1});
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld(-18, 16), kRed));
    EXPECT_TRUE(Near(PixelAtWorld(-14, 16), kGreen));
    EXPECT_TRUE(Near(PixelAtWorld(14, 16), kGreen));
    EXPECT_TRUE(Near(PixelAtWorld(18, 16), kRed));
    EXPECT_TRUE(Near(PixelAtWorld(-16, -18), kRed));
    EXPECT_TRUE(Near(PixelAtWorld(-16, -14), kGreen)) << Describe(PixelAtWorld(-16, -14));
    EXPECT_TRUE(Near(PixelAtWorld(16 - 7, -16), kRed)) << "16 units wide after scaling";
    EXPECT_TRUE(Near(PixelAtWorld(16 + 7, -16), kGreen));
    EXPECT_TRUE(Near(PixelAtWorld(16, -16 + 3), kBlack)) << "4 units high after scaling";
}

// With mask set, the renderer's colour fills the view outside the mesh instead of the mesh itself.
TEST_F(RenderDrawTest, AMaskMeshVeilsTheViewExceptItsHole) {
    Offscreen();
    MakeCamera("cam", 0, kBlue);
    auto* g = new GameObject("veil");
    g->transform()->SetPosition({8, 0, -1});
    Mesh& hole = g->AddComponent<MeshFilter>()->EnsureMesh();
    // Vertices are local to the object at x 8, so the hole spans x 2 to 14 and y -6 to 6 in the
    // world; the probe at (8, 10) is 4 units above it.
    hole.vertices = {{-6, -6, 0}, {6, -6, 0}, {6, 6, 0}, {-6, 6, 0}};
    hole.triangles = {0, 1, 2, 0, 2, 3};
    auto* veil = g->AddComponent<MeshRenderer>();
    veil->mask = true;
    veil->color = kRed;
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld(8, 0), kBlue)) << "the scene shows through the hole: " << Describe(PixelAtWorld(8, 0));
    EXPECT_TRUE(Near(PixelAtWorld(-8, 0), kRed)) << Describe(PixelAtWorld(-8, 0));
    EXPECT_TRUE(Near(PixelAtWorld(8, 10), kRed));
}

TEST_F(RenderDrawTest, MeshVertexColoursAreDrawnAndTinted) {
    Offscreen();
    MakeCamera("cam", 0);
    auto* g = new GameObject("quad");
    Mesh& m = g->AddComponent<MeshFilter>()->EnsureMesh();
    m.vertices = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
    m.colors = {kRed, kRed, kRed, kRed};
    m.triangles = {0, 1, 2, 0, 2, 3};
    auto* r = g->AddComponent<MeshRenderer>();
    // Multiplied with the red vertices this gives red at half alpha, which over the black
    // background comes out as (0.5, 0, 0).
    r->color = {1, 1, 1, 0.5f};
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld(0, 0), {0.5f, 0, 0, 1}, 0.03f)) << Describe(PixelAtWorld(0, 0));
    EXPECT_TRUE(Near(PixelAtWorld(15, 0), kBlack));
}

// Entries run from the highest depth to the lowest, here 5, 0, -1000, so the lowest paints last.
// The red rectangle covers pixels 30 to 40 and the black 34 to 44: (31, 31) is in red only, (36,
// 36) in both.
TEST_F(RenderDrawTest, OverlayDrawsAfterTheCamerasWithLowerDepthOnTop) {
    Offscreen();
    MakeCamera("cam", 0, kBlue);
    MakeSquare("square", {0, 0, 0}, kGreen);
    std::vector<std::string> order;
    Overlay::Add(0, [&](OverlayCanvas& c) {
        order.push_back("0");
        c.FillRect({30, 30, 10, 10}, kRed);
    });
    Overlay::Add(-1000, [&](OverlayCanvas& c) {
        order.push_back("-1000");
        c.FillRect({34, 34, 10, 10}, kBlack);
    });
    auto* owner = new GameObject("owner");
    Overlay::Add(5, [&](OverlayCanvas&) { order.push_back("owned"); }, owner);
    Draw();
    EXPECT_EQ(order, (std::vector<std::string>{"owned", "0", "-1000"}));
    EXPECT_TRUE(Near(Pixel(31, 31), kRed)) << "over the camera's square";
    EXPECT_TRUE(Near(Pixel(36, 36), kBlack)) << "the lower depth lies on top";

    DestroyImmediate(owner);
    // The callbacks append on each draw, so the names from the first frame must go before the
    // second is compared.
    order.clear();
    Draw();
    EXPECT_EQ(order, (std::vector<std::string>{"0", "-1000"})) << "an owner's entry goes with it";
}

TEST_F(RenderDrawTest, AnOverlayMaskCutsItsHoleInTheVeil) {
    Offscreen();
    MakeCamera("cam", 0, kBlue);
    Overlay::Add(0, [](OverlayCanvas& c) {
        // The hole is the square from 10 to 30 and the rest gets the veil. Half-transparent black
        // over blue (0, 0, 1) leaves (0, 0, 0.5) at (50, 50).
        c.DrawMask({0, 0, 0, 0.5f}, {{10, 10}, {30, 10}, {30, 30}, {10, 30}}, {0, 1, 2, 0, 2, 3});
    });
    Draw();
    EXPECT_TRUE(Near(Pixel(20, 20), kBlue));
    EXPECT_TRUE(Near(Pixel(50, 50), {0, 0, 0.5f, 1}, 0.03f)) << Describe(Pixel(50, 50));
}

}  // namespace
