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
#include "engine/render/SpriteRecipes.h"
#include "engine/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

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

// The launcher's shine as an idle play screen shows it: a thin four-pointed star over
// an opaque backdrop, turning a little every frame, redrawn only where it changed. With
// fans (arg 1) the turned star is drawn over its picture only.
void BM_TurningShineRedrawnWhereItChanged(benchmark::State& state) {
    engine::Log::SetStderr(false);
    auto engine = std::make_unique<engine::Engine>();
    auto canvas = std::make_unique<engine::render::OffscreenBackend>(engine::render::kScreenWidth,
                                                                     engine::render::kScreenHeight);
    canvas->SetSparseQuadFans(state.range(0) != 0);
    engine::render::Graphics::Install(*engine, std::move(canvas), engine::render::DrawMode::WhenChanged);
    auto* cam = (new engine::GameObject("Main Camera"))->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->orthographicSize = 8;
    auto* fx = engine::SpriteCollection::Create("bench-fx");
    fx->pixelsPerUnit = 128;
    std::string error;
    fx->Add("shine", 48, 48,
            engine::render::SpriteRecipes::Compile(nlohmann::json{{"recipe", "star"}, {"points", 4}, {"inner", 0.25}}, error));
    fx->Add("backdrop", 64, 64,
            engine::render::SpriteRecipes::Compile(nlohmann::json{{"recipe", "gradient"}, {"from", "#203050"}, {"to", "#102040"}}, error));
    auto* backdrop = (new engine::GameObject("backdrop"))->AddComponent<engine::SpriteRenderer>();
    backdrop->SetSprite("bench-fx", "backdrop");
    backdrop->transform()->SetPosition({0, 0, 1});
    backdrop->transform()->SetLocalScale({20, 36, 1});
    auto* shine = (new engine::GameObject("shine"))->AddComponent<engine::SpriteRenderer>();
    shine->SetSprite("bench-fx", "shine");
    shine->color = {1, 0.95f, 0.7f, 0.45f};
    shine->transform()->SetPosition({0, -4.1f, 0.5f});
    shine->transform()->SetLocalScale({4.2f, 4.2f, 1});
    engine->Frame();
    float angle = 0;
    for (auto _ : state) {
        angle += 1.5f;
        shine->transform()->SetLocalEulerAngles({0, 0, angle});
        engine->Frame();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items/s = frames/s");
    engine::render::Graphics::Shutdown();
    engine.reset();
    engine::SpriteCollection::UnloadAll();
}
BENCHMARK(BM_TurningShineRedrawnWhereItChanged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
