// The puzzle's rule kernel: the flight path over a sweep of aims on a dense board and on
// the play screen's full 11 x 16 board, the match and drop of one shot on that board and
// on a full board of the largest size the store holds, and the board's set-up by size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "board/BubbleGrid.h"
#include "board/Coordinate.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "framework/ZVPool.h"
#include "puzzle/BouncePath.h"
#include "puzzle/DropSearch.h"
#include "puzzle/MatchResolution.h"
#include "puzzle/MatchSearch.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/ScoreInfo.h"

namespace {

constexpr int fullRows = 100;
// The board the play screen fits into its height.
constexpr int playRows = 16;

// A fresh engine with a controller and an empty board.
struct Puzzle {
    Puzzle(bool isSpinner) {
        engine::Log::SetStderr(false);
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
        pc = (new engine::GameObject("puzzle"))->AddComponent<PuzzleCtrl>();
        pc->isSpinner = isSpinner;
        Coordinate::PC = pc;
        board = (new engine::GameObject("board"))->AddComponent<BubbleGrid>();
        board->Init();
    }
    ~Puzzle() { Coordinate::PC = nullptr; }

    int Columns(int row) const {
        const int width = pc->isSpinner ? Coordinate::gridWidth : Coordinate::width;
        return width - (row % 2 != 0 ? 1 : 0);
    }
    // Every store cell of rows first..last-1, one colour or cycling colours per cell.
    void Fill(int first, int last, bool oneColor) {
        // Level records of a rotating board sit 4 columns and rows off the store's cells.
        const int shift = pc->isSpinner ? 4 : 0;
        for (int y = first; y < last; ++y)
            for (int x = 0; x < Columns(y); ++x)
                board->Create({x - shift, y - shift, oneColor ? 2 : (x / 2 + y) % 6, 0}, {0, 1, 2, 3, 4, 5}, false, 0);
    }

    std::unique_ptr<engine::Engine> engine;
    PuzzleCtrl* pc = nullptr;
    BubbleGrid* board = nullptr;
};

void BM_PathAimSweep(benchmark::State& state) {
    Puzzle puzzle(false);
    puzzle.Fill(0, 30, false);
    const BouncePath path(*puzzle.board);
    const engine::Vector3 launcher{0, -40, 0};
    constexpr int aims = 1801;
    int landed = 0;
    for (auto _ : state) {
        for (int i = 0; i < aims; ++i) {
            const float degrees = 10.0f + 160.0f * static_cast<float>(i) / (aims - 1);
            const float radians = degrees * 3.14159265f / 180.0f;
            const auto p = path.Compute(launcher, {std::cos(radians), std::sin(radians), 0});
            landed += p.hasLanding ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(landed);
    state.SetItemsProcessed(state.iterations() * aims);
}
BENCHMARK(BM_PathAimSweep)->Unit(benchmark::kMillisecond);

void BM_GuideAimSweep(benchmark::State& state) {
    Puzzle puzzle(false);
    puzzle.Fill(0, 30, false);
    const BouncePath path(*puzzle.board);
    const engine::Vector3 launcher{0, -40, 0};
    constexpr int aims = 1801;
    std::size_t dots = 0;
    for (auto _ : state) {
        for (int i = 0; i < aims; ++i) {
            const float radians = (10.0f + 160.0f * static_cast<float>(i) / (aims - 1)) * 3.14159265f / 180.0f;
            dots += path.GuideDots(launcher, {std::cos(radians), std::sin(radians), 0}, BubbleType::Normal, 60).size();
        }
    }
    benchmark::DoNotOptimize(dots);
    state.SetItemsProcessed(state.iterations() * aims);
}
BENCHMARK(BM_GuideAimSweep)->Unit(benchmark::kMillisecond);

// The wave search over one colour group filling the whole store: it writes only delays.
void BM_WaveSearchFullBoard(benchmark::State& state) {
    Puzzle puzzle(true);
    puzzle.Fill(0, fullRows, true);
    const MatchSearch search(*puzzle.board);
    BubbleHandler* start = puzzle.board->Get(0, fullRows - 1);
    std::size_t found = 0;
    for (auto _ : state) {
        for (const auto& wave : search.GetStepMatchBubble(start, 2, false)) found += wave.size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<std::int64_t>(found));
}
BENCHMARK(BM_WaveSearchFullBoard)->Unit(benchmark::kMillisecond);

// A shot completing a group that fills the whole store: the cascade pops every piece.
// Each run rebuilds the board outside the timing; without frames the pool does not
// recycle, so the runs are counted rather than timed to a minimum.
void BM_MatchFullBoard(benchmark::State& state) {
    Puzzle puzzle(true);
    std::int64_t popped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        puzzle.board->Init();
        puzzle.Fill(0, fullRows, true);
        ScoreInfo scoreInfo;
        MatchResolution resolution(*puzzle.board, scoreInfo);
        BubbleHandler* shot = puzzle.board->Get(0, fullRows - 1);
        state.ResumeTiming();
        const auto out = resolution.Match(shot);
        popped += out.matchCount;
    }
    state.SetItemsProcessed(popped);
}
BENCHMARK(BM_MatchFullBoard)->Unit(benchmark::kMillisecond)->Iterations(30);

// Every bubble below an emptied top row comes loose and falls.
void BM_DropFullBoard(benchmark::State& state) {
    Puzzle puzzle(false);
    engine::Random::Seed(1);
    std::int64_t dropped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        puzzle.board->Init();
        puzzle.Fill(1, fullRows, false);
        ScoreInfo scoreInfo;
        DropSearch drop(*puzzle.board);
        state.ResumeTiming();
        auto unlinked = drop.TakeUnlinked(fullRows - 1);
        const auto falls = drop.LayoutFalls(unlinked.dropBubbles, {0, -12, 0}, -5, 5, scoreInfo);
        dropped += static_cast<std::int64_t>(falls.falls.size());
    }
    state.SetItemsProcessed(dropped);
}
BENCHMARK(BM_DropFullBoard)->Unit(benchmark::kMillisecond)->Iterations(30);

// One aim on the play screen's full board, the launcher two units below its last row.
void BM_PathOnPlayBoard(benchmark::State& state) {
    Puzzle puzzle(false);
    puzzle.Fill(0, playRows, false);
    const BouncePath path(*puzzle.board);
    const engine::Vector3 launcher{0, -(playRows - 1) * Coordinate::sizeY - 2, 0};
    constexpr int aims = 161;
    int landed = 0;
    for (auto _ : state) {
        for (int i = 0; i < aims; ++i) {
            const float radians = (10.0f + static_cast<float>(i)) * 3.14159265f / 180.0f;
            landed += path.Compute(launcher, {std::cos(radians), std::sin(radians), 0}).hasLanding ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(landed);
    state.SetItemsProcessed(state.iterations() * aims);
    state.SetLabel("items = aims");
}
BENCHMARK(BM_PathOnPlayBoard)->Unit(benchmark::kMicrosecond);

// A shot completing a group of five on the play screen's full board: the match and the
// drop that follows. The board is rebuilt, and the pool recycled, outside the timing.
void BM_MatchAndDropOnPlayBoard(benchmark::State& state) {
    Puzzle puzzle(false);
    engine::Random::Seed(1);
    std::int64_t popped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        puzzle.board->Init();
        puzzle.engine->Frame();
        puzzle.Fill(0, playRows, false);
        // Below (0, 15) and (1, 15), both of colour 3, which join (2, 14) and (3, 14).
        BubbleHandler* shot = puzzle.board->Create({1, playRows, 3, 0}, {0, 1, 2, 3, 4, 5}, false, 0);
        ScoreInfo scoreInfo;
        MatchResolution resolution(*puzzle.board, scoreInfo);
        DropSearch drop(*puzzle.board);
        state.ResumeTiming();
        const auto out = resolution.Match(shot);
        auto unlinked = drop.TakeUnlinked(playRows);
        const auto falls = drop.LayoutFalls(unlinked.dropBubbles, {0, -16, 0}, -5, 5, scoreInfo);
        state.PauseTiming();
        popped += out.matchCount + static_cast<std::int64_t>(falls.falls.size());
        // The pieces taken off go back to the pool, as their animations' callbacks would.
        for (const auto& step : out.steps)
            if (step.piece) ZVPool::Abandon(step.piece->gameObject());
        for (const auto& fall : falls.falls) ZVPool::Abandon(fall.bubble->gameObject());
        state.ResumeTiming();
    }
    state.counters["pieces"] = benchmark::Counter(static_cast<double>(popped) / state.iterations());
}
BENCHMARK(BM_MatchAndDropOnPlayBoard)->Unit(benchmark::kMicrosecond);

// Building a board of the given rows from level records, pool warm: the time per piece
// stays the same as the board grows.
void BM_BoardSetUp(benchmark::State& state) {
    Puzzle puzzle(false);
    const int rows = static_cast<int>(state.range(0));
    std::int64_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        puzzle.board->Init();
        puzzle.engine->Frame();
        state.ResumeTiming();
        puzzle.Fill(0, rows, false);
        pieces += puzzle.board->GetRemainCount();
    }
    state.SetItemsProcessed(pieces);
    state.SetLabel("items = pieces");
}
BENCHMARK(BM_BoardSetUp)->Arg(16)->Arg(32)->Arg(64)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
