// The bridge's page source and its xpath search over an engine-UI screen of 2,000
// objects (40 rows of 49 images under a canvas, with labels on the rows).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "automation/Job.h"
#include "automation/Requests.h"
#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/UIPlacement.h"

using namespace engine;

namespace {

constexpr int kRows = 40, kCellsPerRow = 49;  // with the canvas and the rows: 2,000 objects

// The engine is declared below the constructor but, as a member, is initialised before the
// constructor's body runs, so it exists when the first object is made.
struct Screen2000 {
    Screen2000() {
        Log::SetStderr(false);
        Screen::SetSize(540, 960);
        auto* canvas = new GameObject("Canvas");
        ui::RectTransform::Of(canvas);
        canvas->AddComponent<ui::Canvas>();
        for (int r = 0; r < kRows; ++r) {
            auto* row = new GameObject("row" + std::to_string(r));
            // Rows are 24 pixels high, so 40 of them fill the 960 of the screen exactly.
            testing_support::PlaceAtPixels(row, canvas, 0, r * 24.0f, 540, 24);
            row->AddComponent<ui::Text>()->text = "Row";
            for (int c = 0; c < kCellsPerRow; ++c) {
                auto* cell = new GameObject("cell" + std::to_string(c));
                // The last cell starts at 48 * 11 = 528 and ends at 538, inside the row's 540.
                testing_support::PlaceAtPixels(cell, row, c * 11.0f, 0, 10, 20);
                cell->AddComponent<ui::Image>();
            }
        }
        // One frame runs before any measuring, so the work of the first frame is not timed.
        engine.Frame();
    }
    Engine engine{std::make_unique<ManualClock>()};
};

// Takes the parameters through JSON text and back, then runs the command on this thread with no
// server or queue. The template argument picks the command, not the "action" name. Process is
// called once, so this suits commands that finish in one call.
template <typename Command>
std::string Run(const nlohmann::json& params) {
    HCP::ActionRequest request =
        HCP::ParseActionRequest(nlohmann::json{{"cmd", "action"}, {"action", "bench"}, {"params", params}}.dump());
    HCP::Job job(std::make_unique<Command>(request.data));
    job.Process();
    return job.ReplyText();
}

// The screen is built once, outside the timed loop; each pass writes the whole source again.
void BM_PageSourceOf2000Objects(benchmark::State& state) {
    Screen2000 screen;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string reply = Run<HCP::Requests::PageSource>(nlohmann::json::object());
        bytes = reply.size();
        benchmark::DoNotOptimize(reply);
    }
    state.counters["reply_bytes"] = static_cast<double>(bytes);
    // 40 * (49 + 1) + 1 = 2,001 items a pass: the cells, their rows and the canvas.
    state.SetItemsProcessed(state.iterations() * (kRows * (kCellsPerRow + 1) + 1));
}
BENCHMARK(BM_PageSourceOf2000Objects)->Unit(benchmark::kMillisecond);

void BM_FindElementByXPathAmong2000Objects(benchmark::State& state) {
    Screen2000 screen;
    // Names the last cell of the last row, the far end of the tree in creation order.
    const nlohmann::json params{{"strategy", "xpath"}, {"selector", "/Canvas/row39/cell48:Image"}};
    for (auto _ : state) benchmark::DoNotOptimize(Run<HCP::Requests::FindElement>(params));
}
BENCHMARK(BM_FindElementByXPathAmong2000Objects)->Unit(benchmark::kMicrosecond);

void BM_FindElementByNameAmong2000Objects(benchmark::State& state) {
    Screen2000 screen;
    // Each row has a "cell48", so 40 objects bear this name, the first of them in row0; the xpath
    // above leads to a single row.
    const nlohmann::json params{{"strategy", "name"}, {"selector", "cell48"}};
    for (auto _ : state) benchmark::DoNotOptimize(Run<HCP::Requests::FindElement>(params));
}
BENCHMARK(BM_FindElementByNameAmong2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
