// Scene changes drawn off-screen halfway through their out-step, written as PNG and
// checked by pixels: a half-closed iris shows the old scene only through its
// opening, a half-faded veil darkens the whole screen evenly.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DrawnSceneFixture.h"
#include "engine/res/Resources.h"
#include "framework/GUISceneFader.h"
#include "framework/GUISceneSpotlight.h"
#include "framework/Scene.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

using namespace scene_test;

// Draws real frames of a change to SceneB with a coloured board in the old scene, and compares
// pixels taken at offsets from the middle of the view.
class TransitionScreenshotTest : public DrawnSceneFixture {
protected:
    void SetUp() override {
        const fs::path shipped = Resources::Root();
        DrawnSceneFixture::SetUp();
        fs::create_directories(fs::path(dir) / "transition");
        for (const char* file : {"Spotlight.json", "transition/spotImg.json"})
            fs::copy_file(shipped / file, fs::path(dir) / file, fs::copy_options::overwrite_existing);
        // The copied iris files have to be known before a transition asks for them.
        Resources::Rescan();
        AddBoard();
        EnterFirstScene();
    }
};

TEST_F(TransitionScreenshotTest, HalfClosedIrisShowsTheOldSceneOnlyThroughItsOpening) {
    Scene::TransitionName("Spotlight");
    Scene::ChangeTo("SceneB");
    // At 12 of 18 frames OutQuad(2/3) = 8/9, so the opening has shrunk to a ninth of its full
    // size.
    Frames(12);
    Shoot("transition-iris-half-closed");

    const float radius = GUISceneSpotlight::Spot()->transform()->localScale().x;  // the circle's radius is 1
    // The probes below are placed relative to the radius, and these limits keep them meaningful:
    // under 2.9 the probe capped at 2.95 still lies outside the opening.
    ASSERT_GT(radius, 1);
    ASSERT_LT(radius, 2.9f) << "the opening must lie within the board for these probes";
    struct Probe {
        const char* label;
        float dx, dy;
        Color expected;
    };
    // The two board probes at 0.85 and 1.15 of the radius bracket the edge of the circle. The one
    // aside is at 0.6 on both axes, about 0.85 of the radius from the centre.
    const Probe probes[] = {
        {"centre", 0, 0, kBoardOrange},
        {"board just inside the opening", 0, radius * 0.85f, kBoardOrange},
        {"board just outside the opening", 0, std::min(2.95f, radius * 1.15f), kBlack},
        {"board aside in the opening", radius * 0.6f, -radius * 0.6f, kBoardOrange},
        {"scene background in a corner", -2.7f, 4.8f, kBlack},
        {"scene background at the side", 2.7f, 0, kBlack},
    };
    for (const auto& p : probes) {
        const Color seen = PixelAt(p.dx, p.dy);
        EXPECT_TRUE(Near(seen, p.expected)) << p.label << ": " << Describe(seen) << " instead of " << Describe(p.expected);
    }

    // 12 + 6 = 18 frames, the end of the out-step.
    Frames(6);
    Shoot("transition-iris-closed");
    EXPECT_TRUE(Near(PixelAt(0, 0), kBlack)) << "closed when the old scene leaves";
}

TEST_F(TransitionScreenshotTest, HalfFadedVeilDarkensTheWholeScreenEvenly) {
    Scene::TransitionName("Fade");
    Scene::ChangeTo("SceneB");
    // After 5 frames OutQuad(5/18) is about 0.478, and the veil about 0.3 + 0.7 * 0.478 = 0.63,
    // inside the limits below.
    Frames(5);
    Shoot("transition-fade-half");

    // The alpha is read from the fader and not calculated, so the expected colours match the veil
    // that was drawn.
    const float veil = GUISceneFader::Peek()->fadeColor.a;
    ASSERT_GT(veil, 0.4f);
    ASSERT_LT(veil, 0.8f);
    struct Probe {
        const char* label;
        float dx, dy;
        Color scene;
    };
    const Probe probes[] = {
        {"board", 0, 0, kBoardOrange},
        {"board edge", 1.8f, -2.8f, kBoardOrange},
        {"background", -2.5f, 4.5f, kSceneBackground},
        {"lowest row", 0, -4.99f, kSceneBackground},
    };
    for (const auto& p : probes) {
        const Color seen = PixelAt(p.dx, p.dy);
        const Color expected = Veiled(p.scene, veil);
        EXPECT_TRUE(Near(seen, expected)) << p.label << ": " << Describe(seen) << " instead of " << Describe(expected);
    }
    // Takes the image's own corner pixel, which the probes by offset do not reach.
    const Color corner = frame->GetPixel(0, 0);
    EXPECT_TRUE(Near(corner, Veiled(kSceneBackground, veil))) << "the veil reaches the edges: " << Describe(corner);

    // Frame 18 is the end of the darkening; the 18 frames after the next shot bring the change to
    // frame 36, where the veil is gone.
    Frames(13);
    Shoot("transition-fade-black");
    EXPECT_TRUE(Near(PixelAt(0, 0), kBlack));
    Frames(18);
    Shoot("transition-fade-cleared");
    EXPECT_TRUE(Near(PixelAt(2.5f, 4.5f), kSceneBackground)) << "nothing of the veil is left over SceneB";
}

}  // namespace
