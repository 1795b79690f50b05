// The engine-UI gallery (resources/scenes/EngineUIGallery.json), the fixture screen of
// the engine's UI layer, drawn off-screen at the portrait size, and the busy overlay over
// it: the images, texts and controls show their colours where their rectangles lie.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SpriteCollection.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneLoader.h"
#include "support/EngineFixture.h"
#include "ui/IndicatorWithMessage.h"

namespace fs = std::filesystem;
using engine::Color;

namespace {

// Compares red, green and blue one by one and ignores alpha. The default tolerance of 0.03 is
// about 7 steps of an 8-bit channel.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

constexpr Color kBackground{0.10f, 0.14f, 0.26f, 1};
constexpr Color kButton{0.30f, 0.70f, 1, 1};

class EngineUIScreenshotTest : public testing_support::EngineTest {
protected:
    // The sprite collections are global, so those left by earlier tests are dropped before the
    // off-screen renderer goes in. Its 540 x 960 size is what the pixel positions in the test are
    // measured against.
    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteCollection::UnloadAll();
        engine::render::Graphics::Install(*engine, std::make_unique<engine::render::OffscreenBackend>(540, 960));
    }
    // Graphics was installed on the fixture's engine, so it is shut down before the base class
    // tears that engine down.
    void TearDown() override {
        engine::render::Graphics::Shutdown();
        engine::SpriteCollection::UnloadAll();
        EngineTest::TearDown();
    }
    void LoadGallery() {
        auto text = engine::Resources::LoadText("scenes/EngineUIGallery");
        ASSERT_TRUE(text);
        std::vector<std::string> errors;
        engine::SceneLoader::BuildScene(nlohmann::json::parse(*text), &world(), "scenes/EngineUIGallery.json", errors);
        // Each build error is reported as its own failure without stopping, so one run shows them
        // all.
        for (const auto& e : errors) ADD_FAILURE() << e;
    }
    // Draws a frame, writes it beside the other shots and keeps its pixels.
    void Shoot(const std::string& name) {
        Frames(1);
        frame = engine::render::Graphics::CaptureFrame();
        ASSERT_NE(frame, nullptr);
        // The PNG is written only when the variable names a folder; the pixel checks work from the
        // captured frame either way.
        const char* dir = std::getenv("PELLOQUIN_SHOT_DIR");
        if (dir && *dir) frame->SavePng((fs::path(dir) / (name + ".png")).string());
    }
    // (x, y) from the bottom-left, like screen points.
    Color Pixel(int x, int y) const { return frame->GetPixel(x, frame->height() - 1 - y); }
    // Whether some pixel of the screen rectangle passes the test.
    bool AnyIn(int x0, int y0, int x1, int y1, const std::function<bool(Color)>& test) const {
        // The upper bounds are left out: 140..190 looks at x from 140 to 189. One matching pixel
        // is enough, which suits text, whose exact glyph pixels aren't fixed here.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(Pixel(x, y))) return true;
        return false;
    }

    std::shared_ptr<engine::Image> frame;
};

TEST_F(EngineUIScreenshotTest, TheGalleryShowsItsImagesTextsAndControls) {
    // Capturing starts before the scene is loaded, so the error check further down covers loading
    // as well as drawing.
    engine::LogCapture log;
    LoadGallery();
    Shoot("engine-ui-gallery");
    EXPECT_TRUE(Near(Pixel(10, 10), kBackground)) << "the full-screen background image";
    // x = 95 lies inside the button but left of the area searched for the label (from 140), so the
    // plain button colour is expected here.
    EXPECT_TRUE(Near(Pixel(95, 650), kButton)) << "the OK button inside its rectangle (70..260, 629..705)";
    EXPECT_TRUE(AnyIn(140, 650, 190, 690, [](Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }))
        << "its white label";
    EXPECT_TRUE(AnyIn(296, 643, 344, 691, [](Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }))
        << "the toggle's green check in its box";
    EXPECT_TRUE(AnyIn(150, 870, 390, 930, [](Color c) { return c.r > 0.9f && c.g > 0.8f && c.b < 0.5f; }))
        << "the yellow title";
    EXPECT_TRUE(Near(Pixel(60, 320), Color{0.85f, 0.33f, 0.35f, 1})) << "the pager's first page";
    // x = 530 is ten pixels from the right edge of the screen; a second page drawn beyond the
    // pager's view would cover the background here.
    EXPECT_TRUE(Near(Pixel(530, 320), kBackground)) << "the second page stays inside the pager's view";
    for (const auto& e : log.Entries()) EXPECT_NE(e.type, engine::LogType::Error) << e.message;

    IndicatorWithMessage::Show("Saving");
    Shoot("engine-ui-gallery-busy");
    // Black at 0.8 leaves a fifth of what is behind it: 0.10, 0.14, 0.26 become 0.02, 0.028,
    // 0.052.
    const Color veiled{kBackground.r * 0.2f, kBackground.g * 0.2f, kBackground.b * 0.2f, 1};
    // The tolerance is tighter because the colours are so dark: in blue, 0.01 lets the opacity be
    // off by about 0.04 (0.01 / 0.26), while the default would let it be off by more than 0.11.
    EXPECT_TRUE(Near(Pixel(10, 10), veiled, 0.01f)) << "black at 0.8 over the whole screen";
    EXPECT_TRUE(AnyIn(200, 460, 340, 500, [](Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }))
        << "the message in white across the middle";
    IndicatorWithMessage::Hide();
}

}  // namespace
