// Headless play-through: a simple aiming bot plays the first shipped levels through the
// real puzzle controller, frame by frame on the fixed step; reported in frames per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "data/DataContainer.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "puzzle/IdlePump.h"
#include "framework/Scene.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/PlaySceneHandler.h"

namespace {

// Borrowed pointers into the scene that BuildTable makes; they are of use only while the engine
// lives.
struct Table {
    engine::Camera* camera = nullptr;
    PuzzleCtrl* pc = nullptr;
    BubbleGrid* board = nullptr;
};

// Needs a live engine. It fills in the controller's fields and its ready handler before returning,
// so both are in place when the caller runs the first frames.
Table BuildTable() {
    Table t;
    auto* cameraObject = new engine::GameObject("viewCamera");
    cameraObject->transform()->SetPosition({0, -7, -10});
    t.camera = cameraObject->AddComponent<engine::Camera>();
    // Half the view's height: centred on y = -7 it shows -17 to 3, which takes in minY, maxY and
    // the drop position at -15. The touch area shares that centre and is taller than the view.
    t.camera->orthographicSize = 10;
    auto* touchArea = new engine::GameObject("touchArea");
    touchArea->SetTag("_PlayTouchArea");
    touchArea->transform()->SetPosition({0, -7, 0});
    touchArea->AddComponent<engine::BoxCollider>()->SetSize({20, 30, 0});
    auto* puzzle = new engine::GameObject("puzzle");
    t.pc = puzzle->AddComponent<PuzzleCtrl>();
    auto* boardRoot = new engine::GameObject("boardRoot");
    auto* boardObject = new engine::GameObject("board");
    boardObject->transform()->SetParent(boardRoot->transform(), false);
    t.board = boardObject->AddComponent<BubbleGrid>();
    auto* launcher = new engine::GameObject("shooterBoard");
    auto* current = new engine::GameObject("currentPosition");
    current->transform()->SetParent(launcher->transform(), false);
    auto* next = new engine::GameObject("nextPosition");
    next->transform()->SetParent(launcher->transform(), false);
    next->transform()->SetLocalPosition({-2, -0.5f, 0});
    auto* floor = new engine::GameObject("dropPosition");
    floor->transform()->SetPosition({0, -15, 0});
    t.pc->viewCamera = t.camera;
    t.pc->grid = t.board;
    t.pc->center = boardRoot;
    t.pc->shooterBoard = launcher;
    t.pc->currentPosition = current;
    t.pc->nextPosition = next;
    t.pc->dropPosition = floor;
    t.pc->minY = -13;
    t.pc->maxY = 1;
    for (int i = 0; i < 40; ++i) {
        auto* dot = new engine::GameObject("dot");
        dot->SetActive(false);
        t.pc->directions.push_back(dot);
    }
    // The play screen answers the tutorial steps that hand control back after a drop.
    auto* gameScene = new engine::GameObject(Scene::kGameSceneName);
    auto* playScene = new engine::GameObject("PlayScene");
    playScene->transform()->SetParent(gameScene->transform(), false);
    auto* screen = playScene->AddComponent<PlaySceneHandler>();
    new engine::GameObject(Scene::kPopupWndName);
    new engine::GameObject(Scene::kUIOverlayName);
    screen->Listen(t.pc);
    // Captures the two pointers by value, because t is a local of this function and a reference to
    // it could dangle once the handler runs later.
    t.pc->onPuzzleReady.Add([pc = t.pc, screen] {
        pc->GameStart();
        screen->ShowTutorial(0);
    });
    // Comes last, when the objects under the scene names and PlayScene itself already exist.
    Scene::Reset();
    Scene::ChangeTo("PlayScene");
    return t;
}

// Scans from the highest row number, the bottom of the board, so the first hit is a bubble near
// the launcher. Attempt 0 wants the shooter's colour and aims one unit left of it; attempts 1, 2
// and 3 take any bubble and aim at its centre, one right and one left. Without a match it answers
// the origin.
engine::Vector3 Target(const Table& t, int attempt) {
    const int c = t.pc->shooter ? t.pc->shooter->ColorCodeOf() : -1;
    for (int y = t.board->GetHighY(); y >= 0; --y)
        for (int x = 0; x < Coordinate::width; ++x)
            if (BubbleHandler* b = t.board->Get(x, y); b && (b->ColorCodeOf() == c || attempt > 0))
                return b->transform()->position() + engine::Vector3{static_cast<float>(attempt % 3 - 1), 0, 0};
    return {0, 0, 0};
}

// All four conditions must hold before a shot: the shooter at rest, no ball change under way, the
// game in play and a bubble loaded.
bool IsReady(const Table& t) {
    return t.pc->shooterState == ShooterState::Stay && t.pc->ballChangeState == BallChangeState::None &&
           t.pc->State() == GAMESTATE::PLAY && t.pc->shooter;
}

// Plays one level to its end; answers the frames it took.
int PlayLevel(engine::Engine& engine, Table& t, std::shared_ptr<Data::Level> level) {
    const int start = engine.framesRun();
    bool ended = false;
    // Both handlers write to a local through a reference, so they must be removed before this
    // function returns. They are added ahead of LoadLevel so that an end raised early is still
    // seen.
    const int clearToken = t.pc->onPuzzleClear.Add([&ended](std::shared_ptr<ScoreInfo>) { ended = true; });
    const int failToken = t.pc->onPuzzleFail.Add([&ended] { ended = true; });
    t.pc->LoadLevel(std::move(level), false);
    int attempt = 0;
    // The guard counts turns of the loop, not frames: a shot takes six frames and a wait one. A
    // level that never ends still returns its frame count.
    for (int guard = 0; !ended && guard < 20000; ++guard) {
        // IsDone keeps a new gesture from starting while the previous one is still being played.
        if (IsReady(t) && t.pc->remainCount > 0 && engine::ScriptedInput().IsDone()) {
            const engine::Vector3 s = t.camera->WorldToScreenPoint(Target(t, attempt++ % 4));
            engine::ScriptedInput script;
            // Press, three moves and release share one point, so the aim stays fixed; six frames
            // leave one to spare over the five steps.
            script.Press(s.x, s.y).MoveTo(s.x, s.y).MoveTo(s.x, s.y).MoveTo(s.x, s.y).Release(s.x, s.y);
            engine.RunFrames(6);
            continue;
        }
        engine.RunFrames(1);
    }
    t.pc->onPuzzleClear.Remove(clearToken);
    t.pc->onPuzzleFail.Remove(failToken);
    return engine.framesRun() - start;
}

void BM_PuzzlePlayThrough(benchmark::State& state) {
    engine::Log::SetStderr(false);
    Root::SetPostfix("MASTER");
    Root::Reload();
    std::vector<std::shared_ptr<Data::Level>> levels;
    // Takes the first five levels that don't spin, in package order; Target scans only the columns
    // of the plain board's width.
    for (const auto& package : Root::Data()->packages)
        for (const auto& level : package->levels)
            if (!level->isSpinner && levels.size() < 5) levels.push_back(level);
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    // Seeded once, so a whole run repeats, but later iterations carry on the same random sequence
    // rather than restarting it.
    engine::Random::Seed(1);
    Table table = BuildTable();
    // Start-up frames run before the timed loop, so building the scene doesn't count towards the
    // rate.
    engine.RunFrames(60);
    std::int64_t frames = 0;
    for (auto _ : state)
        for (const auto& level : levels) frames += PlayLevel(engine, table, level);
    // As a rate, the total is divided by the measured time: 30,000 frames in 2 seconds show as
    // 15,000. The second counter keeps the plain sum over all iterations.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames);
    // Scripted input and Coordinate::PC are static state that outlasts this function's engine, so
    // both are cleared before it is destroyed.
    engine::ScriptedInput::ClearAll();
    Coordinate::PC = nullptr;
}
BENCHMARK(BM_PuzzlePlayThrough)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
