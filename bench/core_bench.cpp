// Routine scheduler with many live routines per frame, and Instantiate from a template.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/res/SceneLoader.h"

using namespace engine;

namespace {

// Adds nothing to Behaviour; it is there to own the routines.
class Host : public Behaviour {};

Routine Forever() {
    while (true) co_yield nullptr;
}

Routine Waits() {
    while (true) co_yield WaitForSeconds{0.05f};
}

void BM_RoutineSchedulerFrame(benchmark::State& state) {
    Log::SetStderr(false);
    Engine engine(std::make_unique<ManualClock>());
    auto* host = (new GameObject("host"))->AddComponent<Host>();
    const int count = static_cast<int>(state.range(0));
    // Even indices wait on a timer and odd ones yield null, so an argument of 100 gives 50 of
    // each.
    for (int i = 0; i < count; ++i) host->StartCoroutine(i % 2 ? Forever() : Waits());
    for (auto _ : state) engine.Frame();
    // Counts routines, not frames: 10 frames with 1000 routines make 10,000 items, which keeps the
    // rates of the three sizes comparable.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineSchedulerFrame)->Arg(100)->Arg(1000)->Arg(10000);

class Probe : public Behaviour {
public:
    // One plain value and one object reference, so that a copy has both kinds of field to deal
    // with.
    int value = 0;
    Ref<GameObject> target;
    static void Reflect(TypeBuilder<Probe>& t) { t.Field("value", &Probe::value).Field("target", &Probe::target); }
};
// The name must match the "type" in the template's JSON below.
ENGINE_REGISTER(Probe, Behaviour, "BenchProbe")

void BM_InstantiateTemplate(benchmark::State& state) {
    Log::SetStderr(false);
    Engine engine(std::make_unique<ManualClock>());
    // Four objects, Bubble, shine, mark and glow, with two probes; the root's target names its own
    // child.
    auto j = nlohmann::json::parse(R"({ "name": "Bubble", "components": [ { "type": "BenchProbe", "value": 3, "target": "@shine" } ],
        "children": [ { "name": "shine", "components": [ { "type": "BenchProbe" } ] },
                      { "name": "mark", "children": [ { "name": "glow" } ] } ] })");
    std::vector<std::string> errors;
    GameObject* tmpl = SceneLoader::BuildTemplate(j, World::Assets(), "bench", errors);
    int made = 0;
    for (auto _ : state) {
        GameObject* g = Instantiate(tmpl);
        benchmark::DoNotOptimize(g);
        // Keeps at most 1000 copies alive, about 4,000 objects. The template is built in
        // World::Assets(), apart from the world cleared here, and is used again afterwards. The
        // clearing falls inside the timed loop.
        if (++made % 1000 == 0) engine.world().Clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateTemplate);

}  // namespace

BENCHMARK_MAIN();
