// Contact tracking on a turning board of bubbles, and the touch ray cast through a
// screenful of boxes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

// Carries every bubble parented under the pivot round by 1.5 about z each frame, so world
// positions keep changing and contacts begin and end while the clock runs.
class Turn : public Behaviour {
public:
    void Update() override { transform()->Rotate({0, 0, 1.5f}); }
};

class EdgeListener : public Behaviour {
public:
    int contacts = 0;
    void OnContactBegin(Collider*, Collider*) override { ++contacts; }
};

// A hexagonal patch of bubbles around a pivot, inside a frame of four mask boxes.
GameObject* BuildBoard(int bubbles) {
    auto* pivot = new GameObject("pivot");
    pivot->AddComponent<Turn>();
    // Smallest square side that holds them all: 300 bubbles give 18, filling rows 0 to 15 and
    // leaving 12 bubbles in row 16.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(bubbles))));
    for (int i = 0; i < bubbles; ++i) {
        int row = i / side, col = i % side;
        auto* b = new GameObject("bubble");
        b->transform()->SetParent(pivot->transform());
        // Odd rows shift by half a unit and rows lie 0.866 (half the root of 3) apart, so all six
        // neighbours sit about one unit away, just touching at radius 0.5.
        b->transform()->SetLocalPosition({col - side / 2.0f + (row % 2) * 0.5f, (row - side / 2.0f) * 0.866f, 0});
        b->AddComponent<CircleCollider>()->SetRadius(0.5f);
        b->AddComponent<EdgeListener>();
    }
    // For 100 bubbles reach is 6.2 while the corner bubble at (-5, -4.33) lies 6.6 from the pivot,
    // so turning sweeps the corners into the masks.
    float reach = side * 0.62f;
    for (Vector3 at : {Vector3{0, reach, 0}, Vector3{0, -reach, 0}, Vector3{reach, 0, 0}, Vector3{-reach, 0, 0}}) {
        auto* mask = new GameObject("mask");
        mask->transform()->SetPosition(at);
        mask->AddComponent<BoxCollider>()->SetSize(at.x == 0 ? Vector3{2 * reach, 1, 1} : Vector3{1, 2 * reach, 1});
    }
    return pivot;
}

void BM_ContactsOnATurningBoard(benchmark::State& state) {
    Log::SetStderr(false);
    Engine engine(std::make_unique<ManualClock>());
    BuildBoard(static_cast<int>(state.range(0)));
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ContactsOnATurningBoard)->Arg(100)->Arg(300)->Arg(1000);

void BM_TouchRaycastThroughBoxes(benchmark::State& state) {
    Log::SetStderr(false);
    Engine engine(std::make_unique<ManualClock>());
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* g = new GameObject("button");
        // Places repeat after 160 boxes, so 0, 160, 320 and 480 stack in depth. The nearest of 500
        // has z = -4.99, still ahead of the ray's start at -10.
        g->transform()->SetPosition({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10 % 16) - 8, -0.01f * i});
        g->AddComponent<BoxCollider>()->SetSize({1.5f, 1.5f, 0});
    }
    float x = 0;
    for (auto _ : state) {
        // Shifts the ray before each cast, wrapping to -4 once x has passed 4, so successive casts
        // don't repeat one query.
        x = x > 4 ? -4 : x + 0.37f;
        benchmark::DoNotOptimize(Physics::RaycastAll({{x, 0.3f, -10}, {0, 0, 1}}));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TouchRaycastThroughBoxes)->Arg(50)->Arg(500);

// No frame runs between the queries, so Turn never acts and the timing holds the overlap query
// alone.
void BM_OverlapCircleAmongBubbles(benchmark::State& state) {
    Log::SetStderr(false);
    Engine engine(std::make_unique<ManualClock>());
    BuildBoard(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        x = x > 4 ? -4 : x + 0.37f;
        benchmark::DoNotOptimize(Physics2D::OverlapCircleAll({x, 0.2f}, 0.3f));
    }
}
BENCHMARK(BM_OverlapCircleAmongBubbles)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
