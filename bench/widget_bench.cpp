// The widget kit's geometry: rebuilding a tiled nine-slice of 1,000 x 1,000 pixels
// over a 32-pixel sprite (8-pixel borders, so 62 x 62 middle tiles), and a slanted
// text of 200 glyphs, laid out and drawn into the off-screen surface.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TiledSlicedGeometry.h"

namespace {

void BM_RebuildTiledNineSlice1000PxOver32PxSprite(benchmark::State& state) {
    engine::Sprite sprite("tile", "bench", 32, 32, nullptr);
    const engine::SpriteDefinition def = engine::SpriteDefinition::Of(sprite);
    const bool fit = state.range(0) != 0;
    std::size_t quads = 0;
    for (auto _ : state) {
        engine::SlicedSpriteMesh mesh = engine::BuildTiledSlicedMesh(def, engine::Vector3::one(), {1000, 1000},
                                                                     {0.25f, 0.25f}, {0.25f, 0.25f}, {0.5f, 0.5f}, fit);
        quads = mesh.positions.size() / 4;
        benchmark::DoNotOptimize(mesh.positions.data());
    }
    state.counters["quads"] = static_cast<double>(quads);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(fit ? "fitted" : "cut");
}
BENCHMARK(BM_RebuildTiledNineSlice1000PxOver32PxSprite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Five lines of 40 glyphs at the size of a popup's body text.
struct TextScene {
    std::unique_ptr<engine::Engine> engine;
    engine::TextMesh* text = nullptr;

    explicit TextScene(float italic) {
        engine::Log::SetStderr(false);
        engine = std::make_unique<engine::Engine>();
        engine::render::Graphics::Install(*engine, std::make_unique<engine::render::OffscreenBackend>(
                                                       engine::render::kScreenWidth, engine::render::kScreenHeight));
        auto* cam = (new engine::GameObject("Main Camera"))->AddComponent<engine::Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        cam->orthographicSize = 8;
        text = (new engine::GameObject("label"))->AddComponent<engine::TextMesh>();
        text->fontSize = 3.2f;
        text->anchor = engine::TextAnchor::MiddleCenter;
        text->alignment = engine::TextAlignment::Center;
        text->Italic(italic);
        text->text = Lines(0);
        engine->Frame();
    }
    ~TextScene() {
        engine::render::Graphics::Shutdown();
        engine.reset();
        engine::SpriteCollection::UnloadAll();
    }
    // 200 glyphs whose last digits change with n, so every n is a new text.
    static std::string Lines(int n) {
        std::string s;
        for (int line = 0; line < 5; ++line) {
            if (line) s += '\n';
            std::string row = "Slanted text of the widget kit no. " + std::to_string(line);
            row.resize(34, ' ');
            row += std::to_string(100000 + (n + line) % 100000);
            s += row;
        }
        return s;
    }
};

// A frame drawing the text; with arg 1 the text changes every frame (laid out and
// rasterised again), with arg 0 it stays.
void BM_SlantedText200Glyphs(benchmark::State& state) {
    TextScene scene(0.3f);
    const bool changing = state.range(0) != 0;
    int n = 0;
    for (auto _ : state) {
        if (changing) scene.text->text = TextScene::Lines(++n);
        scene.engine->Frame();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(changing ? "rebuilt each frame; items/s = frames/s" : "drawn each frame; items/s = frames/s");
}
BENCHMARK(BM_SlantedText200Glyphs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same text upright, for comparison.
void BM_UprightText200Glyphs(benchmark::State& state) {
    TextScene scene(0);
    for (auto _ : state) scene.engine->Frame();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("drawn each frame; items/s = frames/s");
}
BENCHMARK(BM_UprightText200Glyphs)->Unit(benchmark::kMicrosecond);

// The slant's geometry alone: 200 sheared glyph quads.
void BM_SlantedTextGeometry(benchmark::State& state) {
    std::vector<engine::TextGlyph> glyphs(200);
    for (int i = 0; i < 200; ++i)
        glyphs[i] = {{0.2f * (i % 40), -0.4f * (i / 40)}, {0.01f, 0.3f}, {0.18f, -0.05f}, {0, 1}, {1, 0}};
    engine::TextMeshGeometry out;
    for (auto _ : state) {
        engine::TextMesh::SetTextMeshGeom(glyphs, {1, 1}, 0.3f, engine::Color::white(), engine::Color::white(), out);
        benchmark::DoNotOptimize(out.positions.data());
    }
}
BENCHMARK(BM_SlantedTextGeometry);

}  // namespace

BENCHMARK_MAIN();
