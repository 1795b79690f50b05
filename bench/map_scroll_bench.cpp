// The level map scrolled end to end and back, one step a frame, on the real scene
// file: the cost of one scrolled frame with the button recycling, the background and
// the lobby bar's slide, without drawing and drawn into the off-screen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/DataContainer.h"
#include "data/Package.h"
#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/res/SceneFiles.h"
#include "framework/Scene.h"
#include "screens/LevelSceneHandler.h"
#include "ui/QuorrelBannerAnchor.h"
#include "ui/UIScrollableArea.h"

namespace {

// Frames from one end of the map to the other.
constexpr int kSweepFrames = 240;

void ScrolledFrames(benchmark::State& state, bool drawn) {
    engine::Log::SetStderr(false);
    engine::PlayerPrefs::DeleteAll();
    engine::Screen::SetSize(540, 960);
    QuorrelBannerAnchor::Reset();
    Root::SetPostfix("MASTER");
    Root::Reload();
    // The first level cleared: start-up opens the map.
    auto first = Root::Data()->packages.at(0)->levels.at(0);
    first->record().locked = false;
    first->record().isClear = true;
    first->SaveContext();
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    if (drawn)
        engine::render::Graphics::Install(engine, std::make_unique<engine::render::OffscreenBackend>(
                                                      engine::render::kScreenWidth, engine::render::kScreenHeight));
    engine::SceneFiles::Load("Play");
    engine.RunFrames(90);
    auto* map = Scene::CurrentScene() ? Scene::CurrentScene()->GetComponent<LevelSceneHandler>() : nullptr;
    if (!map || !map->scroll) {
        state.SkipWithError("the level map did not open");
        return;
    }
    UIScrollableArea* scroll = map->scroll.get();
    int frame = 0;
    for (auto _ : state) {
        const int t = frame++ % (2 * kSweepFrames);
        const float value = static_cast<float>(t < kSweepFrames ? t : 2 * kSweepFrames - t) / kSweepFrames;
        scroll->SetValue(value);
        engine.RunFrames(1);
    }
    state.counters["levels"] = static_cast<double>(map->LevelCount());
    if (drawn) engine::render::Graphics::Shutdown();
}

void BM_MapScrolledFrame(benchmark::State& state) { ScrolledFrames(state, false); }
void BM_MapScrolledFrameDrawn(benchmark::State& state) { ScrolledFrames(state, true); }

BENCHMARK(BM_MapScrolledFrame)->Unit(benchmark::kMicrosecond)->Iterations(2 * kSweepFrames);
BENCHMARK(BM_MapScrolledFrameDrawn)->Unit(benchmark::kMicrosecond)->Iterations(2 * kSweepFrames);

}  // namespace

BENCHMARK_MAIN();
