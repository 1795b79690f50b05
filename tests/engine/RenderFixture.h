#pragma once
// An engine drawing into a small off-screen surface, with helpers to place cameras
// and flat squares and to read the frame's pixels (from the bottom-left).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace render_test {

inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
           std::fabs(a.a - b.a) <= tolerance;
}

inline std::string Describe(engine::Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f, %.2f)", c.r, c.g, c.b, c.a);
    return buf;
}

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};

class RenderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteCollection::UnloadAll();
        // One world unit is one pixel with the cameras made here; the square is 8 units wide.
        auto* c = engine::SpriteCollection::Create("render-test");
        c->pixelsPerUnit = 1;
        c->Add("square", 8, 8, [](engine::Image& i) { i.Fill(engine::Color::white()); });
    }
    void TearDown() override {
        engine::render::Graphics::Shutdown();
        engine::SpriteCollection::UnloadAll();
        EngineTest::TearDown();
    }

    engine::render::OffscreenBackend& Offscreen(int width = 64, int height = 64) {
        auto backend = std::make_unique<engine::render::OffscreenBackend>(width, height);
        auto* raw = backend.get();
        engine::render::Graphics::Install(*engine, std::move(backend));
        return *raw;
    }

    // Looks down +z from z = -10 at the origin, one world unit a pixel.
    engine::Camera* MakeCamera(const std::string& name, float depth, engine::Color background = kBlack) {
        auto* g = new engine::GameObject(name);
        g->transform()->SetPosition({0, 0, -10});
        auto* cam = g->AddComponent<engine::Camera>();
        cam->depth = depth;
        cam->orthographicSize = engine::render::Graphics::height() * 0.5f;
        cam->backgroundColor = background;
        return cam;
    }

    engine::SpriteRenderer* MakeSquare(const std::string& name, engine::Vector3 position, engine::Color color,
                                       int layer = 0) {
        auto* g = new engine::GameObject(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(position);
        auto* sr = g->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite("render-test", "square");
        sr->color = color;
        return sr;
    }

    // Draws one frame and keeps its pixels.
    void Draw() {
        engine::render::Graphics::RequestDraw();
        Frames(1);
        frame = engine::render::Graphics::CaptureFrame();
        ASSERT_NE(frame, nullptr);
    }
    // Pixel of the last drawn frame; (x, y) from the bottom-left like screen points.
    engine::Color Pixel(int x, int y) const { return frame->GetPixel(x, frame->height() - 1 - y); }
    // Pixel at a world point seen by the one-unit-a-pixel cameras.
    engine::Color PixelAtWorld(float x, float y) const {
        return Pixel(static_cast<int>(frame->width() / 2 + x), static_cast<int>(frame->height() / 2 + y));
    }

    std::shared_ptr<engine::Image> frame;
};

}  // namespace render_test
