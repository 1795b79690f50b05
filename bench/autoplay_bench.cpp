// Active-play frame rate: the self-play bot plays the first ten shipped levels in the
// real game, as `pelloquin --headless --autoplay` does, on the fixed step; frames per
// second with the off-screen renderer drawing every frame, and with drawing off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/AutoPlay.h"
#include "data/DataContainer.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/res/SceneFiles.h"
#include "services/Wallet.h"

namespace {

constexpr int kLevels = 10;
constexpr int kMaxFrames = 200000;

int ClearedLevels() {
    int n = 0;
    for (const auto& package : Root::Data()->packages)
        for (const auto& level : package->levels) n += level->record().isClear ? 1 : 0;
    return n;
}

enum class Drawing { None, EveryFrame, WhereChanged };

// Plays from a fresh store until levels are cleared; the frames it took.
int PlayLevels(Drawing drawing, int levels) {
    engine::Log::SetStderr(false);
    engine::PlayerPrefs::DeleteAll();
    engine::Random::Seed(1);
    auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::FixedStepClock>());
    if (drawing != Drawing::None)
        engine::render::Graphics::Install(*engine,
                                          std::make_unique<engine::render::OffscreenBackend>(
                                              engine::render::kScreenWidth, engine::render::kScreenHeight),
                                          drawing == Drawing::EveryFrame ? engine::render::DrawMode::EveryFrame
                                                                         : engine::render::DrawMode::WhenChanged);
    Root::SetPostfix("MASTER");
    Root::Reload();
    engine::SceneFiles::Load("Play");
    AutoPlayer::Launch();
    int frames = 0;
    while (ClearedLevels() < levels && frames < kMaxFrames) {
        engine->Frame();
        ++frames;
    }
    engine::render::Graphics::Shutdown();
    engine.reset();
    Zorvane::Wallet::current(nullptr);
    return frames;
}

void Play(benchmark::State& state, Drawing drawing, int levels = kLevels) {
    long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frames += PlayLevels(drawing, levels);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["fps"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
    state.counters["us_per_frame"] = frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0;
}

void BM_AutoplayTenLevelsOffscreen(benchmark::State& state) { Play(state, Drawing::EveryFrame); }
void BM_AutoplayTenLevelsWithoutDrawing(benchmark::State& state) { Play(state, Drawing::None); }
// As a window draws: each frame recorded, drawn only where it changed. The cost of a
// frame of play, which a window spends sixty times a second.
void BM_AutoplayThreeLevelsRedrawnWhereChanged(benchmark::State& state) { Play(state, Drawing::WhereChanged, 3); }

BENCHMARK(BM_AutoplayTenLevelsOffscreen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AutoplayTenLevelsWithoutDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AutoplayThreeLevelsRedrawnWhereChanged)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
