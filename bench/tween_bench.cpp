// Frame cost of live tweens: N tweens stepped once per frame by the engine.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace {

struct Scene {
    std::unique_ptr<engine::Engine> engine;
    std::vector<engine::Transform*> objects;

    explicit Scene(int n) {
        engine::Log::SetStderr(false);
        engine = std::make_unique<engine::Engine>();
        objects.reserve(n);
        for (int i = 0; i < n; ++i) objects.push_back((new engine::GameObject("mover"))->transform());
    }
};

// Endless back-and-forth moves: the steady cost of a scene full of moving objects.
void BM_StepLiveMoves(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene(n);
    for (auto* t : scene.objects)
        engine::Tween::LocalMove(t, {1, 2, 0}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    scene.engine->Frame();
    for (auto _ : state) scene.engine->Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StepLiveMoves)->Arg(100)->Arg(1000)->Arg(10000);

// Curved falls, as a scene dropping every object at once.
void BM_StepLivePaths(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene(n);
    for (auto* t : scene.objects)
        engine::Tween::Path(t, {{0, 0, 0}, {1.5f, 1, -3}, {3, -10, -3}}, 1.0f)
            .SetEase(engine::Ease::InSine)
            .SetLoops(-1);
    scene.engine->Frame();
    for (auto _ : state) scene.engine->Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StepLivePaths)->Arg(100)->Arg(1000)->Arg(10000);

// Sequences of a bounce (out, back) per object, each with an id and a completion.
void BM_StepLiveSequences(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene(n);
    int completions = 0;
    for (auto* t : scene.objects)
        engine::Tween::Sequence()
            .Append(engine::Tween::LocalMove(t, {0.1f, 0.1f, 0}, 0.1f))
            .Append(engine::Tween::LocalMove(t, {0, 0, 0}, 0.3f))
            .SetId(t)
            .SetLoops(-1)
            .OnComplete([&completions] { ++completions; });
    scene.engine->Frame();
    for (auto _ : state) scene.engine->Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StepLiveSequences)->Arg(100)->Arg(1000)->Arg(10000);

// Making N tweens, then killing them by target: the churn of pooled objects.
void BM_CreateAndKillByTarget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene(n);
    for (auto _ : state) {
        for (auto* t : scene.objects) engine::Tween::LocalMove(t, {1, 1, 0}, 0.3f);
        scene.engine->Frame();
        for (auto* t : scene.objects) engine::Tween::KillTarget(t);
        scene.engine->Frame();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateAndKillByTarget)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
