// Scene changes drawn off-screen halfway through their out-step, written as PNG and
// checked by pixels: a half-closed iris shows the old scene only through its
// opening, a half-faded veil darkens the whole screen evenly.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SceneTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "framework/GUISceneFader.h"
#include "framework/GUISceneSpotlight.h"
#include "framework/Scene.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 270, kHeight = 480;
// Every camera here shows 10 world units of height.
constexpr float kPixelsPerUnit = kHeight / 10.0f;
constexpr Color kSceneBackground{0.19f, 0.3f, 0.47f, 1};
constexpr Color kBoardOrange{0.95f, 0.6f, 0.15f, 1};
constexpr Color kBlack{0, 0, 0, 1};

bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", c.r, c.g, c.b);
    return buf;
}

Color Darkened(Color c, float veil) { return {c.r * (1 - veil), c.g * (1 - veil), c.b * (1 - veil), 1}; }

fs::path ShotDir() {
    const char* env = std::getenv("PELLOQUIN_SHOT_DIR");
    fs::path d = env && *env ? fs::path(env) : fs::temp_directory_path() / "pelloquin-shots";
    fs::create_directories(d);
    return d;
}

class TransitionScreenshotTest : public scene_test::SceneFixture {
protected:
    void SetUp() override {
        const fs::path shipped = Resources::Root();
        SceneFixture::SetUp();
        fs::create_directories(fs::path(dir) / "transition");
        for (const char* file : {"Spotlight.json", "transition/spotImg.json"})
            fs::copy_file(shipped / file, fs::path(dir) / file, fs::copy_options::overwrite_existing);
        Resources::Rescan();

        render::Graphics::Install(*engine, std::make_unique<render::OffscreenBackend>(kWidth, kHeight));
        SpriteCollection::UnloadAll();
        auto* sprites = SpriteCollection::Create("transition-shot");
        sprites->pixelsPerUnit = 8;
        sprites->Add("white", 8, 8, [](Image& i) { i.Fill(Color::white()); });
        // A board of 4 x 6 units in the middle of SceneA's view.
        auto* board = new GameObject("board");
        board->transform()->SetParent(Member("SceneA")->transform(), false);
        board->transform()->SetLocalPosition({0, 0, 10});
        board->transform()->SetLocalScale({4, 6, 1});
        auto* sprite = board->AddComponent<SpriteRenderer>();
        sprite->SetSprite("transition-shot", "white");
        sprite->color = kBoardOrange;
        EnterFirstScene();
    }
    void TearDown() override {
        render::Graphics::Shutdown();
        SpriteCollection::UnloadAll();
        SceneFixture::TearDown();
    }

    // Keeps the frame just drawn and writes it beside the other shots.
    void Shoot(const std::string& name) {
        frame = render::Graphics::CaptureFrame();
        ASSERT_NE(frame, nullptr);
        const fs::path path = ShotDir() / (name + ".png");
        ASSERT_TRUE(render::Graphics::SaveScreenshot(path.string()));
        auto reread = Image::LoadPng(path.string());
        ASSERT_NE(reread, nullptr);
        EXPECT_EQ(reread->GetPixel(kWidth / 2, kHeight / 2).r, frame->GetPixel(kWidth / 2, kHeight / 2).r);
    }
    // (dx, dy) world units from the centre of the view.
    Color PixelAt(float dx, float dy) const {
        const int x = static_cast<int>(kWidth / 2 + dx * kPixelsPerUnit);
        const int y = static_cast<int>(kHeight / 2 + dy * kPixelsPerUnit);
        return frame->GetPixel(x, frame->height() - 1 - y);
    }

    std::shared_ptr<Image> frame;
};

TEST_F(TransitionScreenshotTest, HalfClosedIrisShowsTheOldSceneOnlyThroughItsOpening) {
    Scene::TransitionName("Spotlight");
    Scene::ChangeTo("SceneB");
    Frames(12);
    Shoot("transition-iris-half-closed");

    const float radius = GUISceneSpotlight::Spot()->transform()->localScale().x;  // the circle's radius is 1
    ASSERT_GT(radius, 1);
    ASSERT_LT(radius, 2.9f) << "the opening must lie within the board for these probes";
    struct Probe {
        const char* label;
        float dx, dy;
        Color expected;
    };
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

    Frames(6);
    Shoot("transition-iris-closed");
    EXPECT_TRUE(Near(PixelAt(0, 0), kBlack)) << "closed when the old scene leaves";
}

TEST_F(TransitionScreenshotTest, HalfFadedVeilDarkensTheWholeScreenEvenly) {
    Scene::TransitionName("Fade");
    Scene::ChangeTo("SceneB");
    Frames(5);
    Shoot("transition-fade-half");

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
        const Color expected = Darkened(p.scene, veil);
        EXPECT_TRUE(Near(seen, expected)) << p.label << ": " << Describe(seen) << " instead of " << Describe(expected);
    }
    const Color corner = frame->GetPixel(0, 0);
    EXPECT_TRUE(Near(corner, Darkened(kSceneBackground, veil))) << "the veil reaches the edges: " << Describe(corner);

    Frames(13);
    Shoot("transition-fade-black");
    EXPECT_TRUE(Near(PixelAt(0, 0), kBlack));
    Frames(18);
    Shoot("transition-fade-cleared");
    EXPECT_TRUE(Near(PixelAt(2.5f, 4.5f), kSceneBackground)) << "nothing of the veil is left over SceneB";
}

}  // namespace
