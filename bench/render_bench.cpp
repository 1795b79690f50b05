// Frames per second of a busy board: 300 lit and flat discs spread over the portrait
// view, drawn by the engine's frame into the off-screen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kColumns = 15;
constexpr int kRows = 20;  // 300 sprites

const engine::Color kTints[] = {
    {0.95f, 0.25f, 0.3f, 1}, {0.3f, 0.85f, 0.35f, 1}, {0.3f, 0.5f, 1, 1}, {1, 0.85f, 0.2f, 1}, {0.7f, 0.4f, 1, 1},
};

struct Board {
    std::unique_ptr<engine::Engine> engine;

    explicit Board(std::unique_ptr<engine::render::RenderBackend> backend) {
        engine::Log::SetStderr(false);
        engine = std::make_unique<engine::Engine>();
        engine::render::Graphics::Install(*engine, std::move(backend), engine::render::DrawMode::EveryFrame);
        auto* cam = (new engine::GameObject("Main Camera"))->AddComponent<engine::Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        cam->orthographicSize = 8;  // 9 x 16 units on the portrait screen
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const int i = row * kColumns + column;
                auto* g = new engine::GameObject("bubble");
                // Rows offset by half a cell, as the board's are; neighbours overlap a little.
                const float x = -4.2f + column * 0.6f + (row % 2) * 0.3f;
                const float y = -7.6f + row * 0.8f;
                g->transform()->SetPosition({x, y, (i % 7) * 0.1f});
                g->transform()->SetLocalScale({0.6f, 0.6f, 1});
                auto* sr = g->AddComponent<engine::SpriteRenderer>();
                sr->SetSprite("common", i % 2 ? "ball" : "circle");
                sr->color = kTints[i % 5];
            }
        // Pictures are painted on first use; the timed frames only draw.
        engine->Frame();
    }
    ~Board() {
        engine::render::Graphics::Shutdown();
        engine.reset();
        engine::SpriteCollection::UnloadAll();
    }
};

void BM_DrawThreeHundredSpritesOffscreen(benchmark::State& state) {
    Board board(std::make_unique<engine::render::OffscreenBackend>(engine::render::kScreenWidth,
                                                                   engine::render::kScreenHeight));
    for (auto _ : state) board.engine->Frame();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items/s = frames/s");
}
BENCHMARK(BM_DrawThreeHundredSpritesOffscreen)->Unit(benchmark::kMillisecond);

// The same frame without pixels: what culling, sorting and the renderers cost alone.
void BM_FrameThreeHundredSpritesWithoutPixels(benchmark::State& state) {
    Board board(std::make_unique<engine::render::NullBackend>(engine::render::kScreenWidth,
                                                              engine::render::kScreenHeight));
    for (auto _ : state) board.engine->Frame();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items/s = frames/s");
}
BENCHMARK(BM_FrameThreeHundredSpritesWithoutPixels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
