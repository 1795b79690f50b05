#pragma once
// The screen set of SceneFixture drawn off-screen at 270 x 480: a 4 x 6 orange board in
// the middle of SceneA's view, frames kept and written as PNG, and probes of their
// pixels in world units from the middle of the view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "SceneTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"

namespace scene_test {

inline constexpr int kShotWidth = 270, kShotHeight = 480;
// Every camera of the screen set shows 10 world units of height.
inline constexpr float kPixelsPerUnit = kShotHeight / 10.0f;
inline constexpr engine::Color kSceneBackground{0.19f, 0.3f, 0.47f, 1};
inline constexpr engine::Color kBoardOrange{0.95f, 0.6f, 0.15f, 1};
inline constexpr engine::Color kBlack{0, 0, 0, 1};

inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

inline std::string Describe(engine::Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", c.r, c.g, c.b);
    return buf;
}

// A colour seen through a black veil of the given opacity.
inline engine::Color Veiled(engine::Color c, float veil) {
    return {c.r * (1 - veil), c.g * (1 - veil), c.b * (1 - veil), 1};
}

// PELLOQUIN_SHOT_DIR, or a folder in the temporary directory.
inline std::filesystem::path ShotDir() {
    const char* env = std::getenv("PELLOQUIN_SHOT_DIR");
    std::filesystem::path d = env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path() / "pelloquin-shots";
    std::filesystem::create_directories(d);
    return d;
}

class DrawnSceneFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::render::Graphics::Install(*engine,
                                          std::make_unique<engine::render::OffscreenBackend>(kShotWidth, kShotHeight));
        engine::SpriteCollection::UnloadAll();
        auto* sprites = engine::SpriteCollection::Create("shot");
        sprites->pixelsPerUnit = 8;
        sprites->Add("white", 8, 8, [](engine::Image& i) { i.Fill(engine::Color::white()); });
    }
    void TearDown() override {
        engine::render::Graphics::Shutdown();
        engine::SpriteCollection::UnloadAll();
        SceneFixture::TearDown();
    }

    void AddBoard() {
        auto* board = new engine::GameObject("board");
        board->transform()->SetParent(Member("SceneA")->transform(), false);
        board->transform()->SetLocalPosition({0, 0, 10});
        board->transform()->SetLocalScale({4, 6, 1});
        auto* sprite = board->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite("shot", "white");
        sprite->color = kBoardOrange;
    }

    // Keeps the frame just drawn and writes it beside the other shots.
    void Shoot(const std::string& name) {
        frame = engine::render::Graphics::CaptureFrame();
        ASSERT_NE(frame, nullptr);
        const std::filesystem::path path = ShotDir() / (name + ".png");
        ASSERT_TRUE(engine::render::Graphics::SaveScreenshot(path.string()));
        auto reread = engine::Image::LoadPng(path.string());
        ASSERT_NE(reread, nullptr);
        EXPECT_EQ(reread->GetPixel(kShotWidth / 2, kShotHeight / 2).r, frame->GetPixel(kShotWidth / 2, kShotHeight / 2).r);
    }
    // (dx, dy) world units from the middle of the view.
    engine::Color PixelAt(float dx, float dy) const {
        const int x = static_cast<int>(kShotWidth / 2 + dx * kPixelsPerUnit);
        const int y = static_cast<int>(kShotHeight / 2 + dy * kPixelsPerUnit);
        return frame->GetPixel(x, frame->height() - 1 - y);
    }
    void ExpectPixel(const char* label, float dx, float dy, engine::Color expected) const {
        const engine::Color seen = PixelAt(dx, dy);
        EXPECT_TRUE(Near(seen, expected)) << label << ": " << Describe(seen) << " instead of " << Describe(expected);
    }

    std::shared_ptr<engine::Image> frame;
};

}  // namespace scene_test
