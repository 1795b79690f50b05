/*
 * Checks how the graphics layer behaves with a null or offscreen backend installed: screenshots,
 * skipped drawing, the backend chosen from engine options, and replacement of one backend by
 * another. Tests install a backend, build a small scene, run frames and then read back pixels,
 * files or counters. Graphics, Screen and Overlay are shared static state, so what one test
 * installs or registers has to be undone before the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using namespace render_test;

namespace {

class RenderBackendTest : public RenderTest {
protected:
    void TearDown() override {
        // Overlay callbacks here capture locals of the test body by reference, and those are gone
        // by now, so the callbacks are dropped before the rest of the teardown.
        Overlay::Clear();
        RenderTest::TearDown();
    }
    std::string TempPath(const std::string& file) {
        // The process id keeps test processes that run side by side from writing to the same
        // files.
        auto dir = std::filesystem::temp_directory_path() / ("pelloquin-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return (dir / file).string();
    }
};

TEST_F(RenderBackendTest, AScreenshotIsAPngOfTheLastFrameAtTheScreenSize) {
    Offscreen(48, 32);
    MakeCamera("cam", 0, kBlue);
    MakeSquare("square", {0, 0, 0}, kRed);
    Frames(2);
    std::string path = TempPath("shot.png");
    // Removes a leftover from an earlier run, so that a file found later was written by this one.
    // Removing a missing file is not an error.
    std::filesystem::remove(path);
    ASSERT_TRUE(render::Graphics::SaveScreenshot(path));

    auto s = Image::LoadPng(path);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width(), 48);
    EXPECT_EQ(s->height(), 32);
    // (24, 16) is the centre of the 48 x 32 image, inside the square; (2, 2) near a corner shows
    // the camera's background. The unequal sides would also expose swapped width and height.
    EXPECT_TRUE(Near(s->GetPixel(24, 16), kRed)) << Describe(s->GetPixel(24, 16));
    EXPECT_TRUE(Near(s->GetPixel(2, 2), kBlue));
}

TEST_F(RenderBackendTest, ARequestedScreenshotIsWrittenAfterTheNextFrame) {
    Offscreen(16, 16);
    MakeCamera("cam", 0, kGreen);
    std::string path = TempPath("requested.png");
    std::filesystem::remove(path);
    render::Graphics::RequestScreenshot(path);
    // The request alone writes nothing; the file appears once the next frame has run.
    EXPECT_FALSE(std::filesystem::exists(path));
    Frames(1);
    auto image = Image::LoadPng(path);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(Near(image->GetPixel(8, 8), kGreen));
}

TEST_F(RenderBackendTest, TheNullBackendDrawsNothingYetRunsFramesWithEveryKindOfRendererPresent) {
    LogCapture log;
    render::Graphics::Install(*engine, std::make_unique<render::NullBackend>(540, 960));
    MakeCamera("cam", 0);
    MakeSquare("sprite", {0, 0, 0}, kRed);
    auto* text = (new GameObject("text"))->AddComponent<TextMesh>();
    text->text = "Score 0";
    auto* mesh = new GameObject("mesh");
    // EnsureMesh comes first because the next line reaches through the mesh pointer.
    mesh->AddComponent<MeshFilter>()->EnsureMesh().vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->GetComponent<MeshFilter>()->mesh->triangles = {0, 1, 2};
    mesh->AddComponent<MeshRenderer>();
    int overlayRuns = 0;
    Overlay::Add(0, [&](OverlayCanvas& c) {
        ++overlayRuns;
        c.FillRect({0, 0, 10, 10}, kRed);
        c.DrawText("hi", {0, 0}, 12, kRed);
    });
    // Even an explicit request must not make this backend draw.
    render::Graphics::RequestDraw();
    Frames(3);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(overlayRuns, 0) << "not even the overlay pass runs";
    EXPECT_EQ(render::Graphics::framesDrawn(), 0);
    EXPECT_GT(text->bounds().size().x, 0) << "text is still measured";
    EXPECT_EQ(render::Graphics::CaptureFrame(), nullptr);
    EXPECT_FALSE(render::Graphics::SaveScreenshot(TempPath("none.png")));
}

TEST_F(RenderBackendTest, HeadlessOptionsInstallTheNullBackendOrForAScreenshotTheOffscreenSurface) {
    EngineOptions options;
    options.headless = true;
    render::InstallBackend(*engine, options);
    ASSERT_NE(render::Graphics::backend(), nullptr);
    EXPECT_STREQ(render::Graphics::backend()->name(), "null");
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    render::Graphics::Shutdown();

    // headless is still set, so drawEveryFrame alone turns the choice from the null backend to the
    // offscreen one.
    options.drawEveryFrame = true;
    render::InstallBackend(*engine, options);
    EXPECT_STREQ(render::Graphics::backend()->name(), "offscreen");
    EXPECT_EQ(render::Graphics::drawMode(), render::DrawMode::EveryFrame);
    render::Graphics::Shutdown();
}

TEST_F(RenderBackendTest, AHeadlessScreenshotRunDrawsOnlyTheFramesItCaptures) {
    // Installing the backend changes the screen size to 540 x 960, and Shutdown has to put these
    // values back.
    int before[2] = {Screen::width(), Screen::height()};
    EngineOptions options;
    options.headless = true;
    // Here the path serves to select the offscreen backend; the test does not look for the file.
    options.screenshot = "unused.png";
    render::InstallBackend(*engine, options);
    ASSERT_NE(render::Graphics::backend(), nullptr);
    EXPECT_STREQ(render::Graphics::backend()->name(), "offscreen");
    MakeCamera("first", 0, kGreen);
    Frames(5);
    EXPECT_EQ(render::Graphics::framesDrawn(), 0) << "no frame was asked for";
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    // Depth 1 draws after the green camera at depth 0, so red must cover it. The pixel read below,
    // (270, 480), is the centre of 540 x 960.
    MakeCamera("cam", 1, kRed);
    Draw();
    EXPECT_EQ(render::Graphics::framesDrawn(), 1);
    EXPECT_TRUE(Near(Pixel(270, 480), kRed));
    render::Graphics::Shutdown();
    EXPECT_EQ(Screen::width(), before[0]);
    EXPECT_EQ(Screen::height(), before[1]);
}

TEST_F(RenderBackendTest, AReplacedBackendDrawsEachFrameOnceAndAloneTheHooksOfTheOldOneFallSilent) {
    Offscreen(16, 16);
    MakeCamera("cam", 0, kRed);
    int overlayRuns = 0;
    Overlay::Add(0, [&](OverlayCanvas&) { ++overlayRuns; });
    Frames(1);
    auto& second = Offscreen(16, 16);
    // Reset after the swap so the count belongs to the second backend. The callback stays
    // registered, so one Draw must give exactly 1; a 2 would mean the old backend's hook still
    // fires.
    overlayRuns = 0;
    Draw();
    EXPECT_EQ(overlayRuns, 1);
    EXPECT_EQ(&second, render::Graphics::backend());
    EXPECT_TRUE(Near(Pixel(8, 8), kRed));
}

}  // namespace
