/*
 * Exercises a camera that renders into an image when asked instead of with the frame. The helper
 * puts that camera over x = 100, away from what the main camera shows, and the tests place
 * coloured squares in front of it and read pixels from the picture it returns.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTextureCamera.h"

using namespace engine;
using namespace render_test;

namespace {

class RenderTextureCameraTest : public RenderTest {
protected:
    // A camera over x = 100 that draws only when asked; one world unit a pixel on a 32 x 32 target.
    RenderTextureCamera* Snapshot(Color background = kBlue) {
        auto* g = new GameObject("snapshot");
        g->transform()->SetPosition({100, 0, -10});
        auto* cam = g->AddComponent<Camera>();
        // The orthographic size is half the view's height, so 16 gives 32 world units over the 32
        // pixels set below.
        cam->orthographicSize = 16;
        cam->backgroundColor = background;
        auto* rt = g->AddComponent<RenderTextureCamera>();
        rt->width = rt->height = 32;
        return rt;
    }
};

TEST_F(RenderTextureCameraTest, TheCameraDrawsOnlyOnDemandIntoAPictureOfItsOwnSize) {
    Offscreen(64, 64);
    MakeCamera("main", 0);
    MakeSquare("red", {100, 0, 0}, kRed);
    RenderTextureCamera* rt = Snapshot();
    EXPECT_FALSE(rt->GetComponent<Camera>()->enabled()) << "frames don't draw it";

    Draw();
    EXPECT_TRUE(Near(PixelAtWorld(0, 0), kBlack)) << "the screen shows the main camera only";

    std::shared_ptr<Image> picture = rt->BuildTexture2D();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 32);
    EXPECT_EQ(picture->height(), 32);
    EXPECT_TRUE(Near(picture->GetPixel(16, 16), kRed)) << Describe(picture->GetPixel(16, 16));
    EXPECT_TRUE(Near(picture->GetPixel(2, 2), kBlue)) << "its clear colour around the square";

    Image* kept = picture.get();
    // At z = -1 this square is nearer the camera at z = -10 than the red one at 0, so a green
    // centre shows that the kept image was really redrawn.
    MakeSquare("green", {100, 0, -1}, kGreen);
    rt->BuildTexture2D(picture);
    EXPECT_EQ(picture.get(), kept) << "a picture of the right size is filled in place";
    EXPECT_TRUE(Near(picture->GetPixel(16, 16), kGreen));
}

TEST_F(RenderTextureCameraTest, WithoutAWindowItStillDrawsAndFullScreenTakesTheScreensSize) {
    MakeSquare("red", {100, 0, 0}, kRed);
    RenderTextureCamera* rt = Snapshot();
    EXPECT_TRUE(Near(rt->BuildTexture2D()->GetPixel(16, 16), kRed)) << "no backend is installed";

    auto* g = new GameObject("full");
    // The object stays inactive until useFullScreen is set, so the flag is already in place when
    // activation comes.
    g->SetActive(false);
    g->AddComponent<Camera>();
    auto* full = g->AddComponent<RenderTextureCamera>();
    full->useFullScreen = true;
    g->SetActive(true);
    EXPECT_EQ(full->width, Screen::width());
    EXPECT_EQ(full->height, Screen::height());
}

}  // namespace
