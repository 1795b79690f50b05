#pragma once
// A play scene on a fresh engine for driving the real puzzle controller: a camera over
// the board, the touch area, the launcher and its slots, the board, and the stand-in
// play screen as the current screen. Levels are drawn as text (R G B Y P O for the
// colours 0-5), shots are scripted touches at world points, and the board is read back
// as text in the same layout.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "board/GridText.h"
#include "data/Level.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "framework/Scene.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/PlaySceneHandler.h"
#include "support/EngineFixture.h"

namespace puzzle_test {

inline const std::string kColors = "RGBYPO";

// A level with the given board, palette, start colours and moves.
inline std::shared_ptr<Data::Level> LevelFromText(const std::string& board, std::vector<int> startColor, int moves,
                                                  std::vector<int> palette = {0, 1, 2}) {
    auto level = std::make_shared<Data::Level>();
    level->key = "fixture";
    for (const auto& [mark, cells] : grid_text::Read(board).cells) {
        const auto c = kColors.find(mark);
        if (c == std::string::npos) {
            ADD_FAILURE() << "no colour for '" << mark << "'";
            continue;
        }
        for (const Point& p : cells) level->bubbles.push_back({p.x, p.y, static_cast<int>(c), 0});
    }
    level->boardCondition.color = std::move(palette);
    level->boardCondition.startColor = std::move(startColor);
    level->boardCondition.starScore = {1000, 3000, 5000};
    level->boardCondition.moveCount = moves;
    return level;
}

class PuzzleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::Seed(1);
        engine::Input::Reset();
        engine::ScriptedInput::ClearAll();

        auto* cameraObject = new engine::GameObject("viewCamera");
        cameraObject->transform()->SetPosition({0, -7, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 10;

        auto* touchArea = new engine::GameObject("touchArea");
        touchArea->SetTag("_PlayTouchArea");
        touchArea->transform()->SetPosition({0, -7, 0});
        touchArea->AddComponent<engine::BoxCollider>()->SetSize({20, 16, 0});  // y -15 to 1

        auto* gameScene = new engine::GameObject(Scene::kGameSceneName);
        auto* playScene = new engine::GameObject("PlayScene");
        playScene->transform()->SetParent(gameScene->transform(), false);
        playSceneHandler = playScene->AddComponent<PlaySceneHandler>();
        new engine::GameObject(Scene::kPopupWndName);
        new engine::GameObject(Scene::kUIOverlayName);

        auto* puzzle = new engine::GameObject("puzzle");
        pc = puzzle->AddComponent<PuzzleCtrl>();
        auto* boardRoot = new engine::GameObject("boardRoot");
        auto* boardObject = new engine::GameObject("board");
        boardObject->transform()->SetParent(boardRoot->transform(), false);
        board = boardObject->AddComponent<BubbleGrid>();
        auto* launcher = new engine::GameObject("shooterBoard");
        auto* current = new engine::GameObject("currentPosition");
        current->transform()->SetParent(launcher->transform(), false);
        auto* next = new engine::GameObject("nextPosition");
        next->transform()->SetParent(launcher->transform(), false);
        next->transform()->SetLocalPosition({-2, -0.5f, 0});
        auto* floor = new engine::GameObject("dropPosition");
        floor->transform()->SetPosition({0, -15, 0});

        pc->viewCamera = camera;
        pc->grid = board;
        pc->center = boardRoot;
        pc->shooterBoard = launcher;
        pc->currentPosition = current;
        pc->nextPosition = next;
        pc->dropPosition = floor;
        pc->minX = -5;
        pc->maxX = 5;
        pc->minY = -13;
        pc->maxY = 1;
        for (int i = 0; i < 40; ++i) {
            auto* dot = new engine::GameObject("dot" + std::to_string(i));
            dot->SetActive(false);
            pc->directions.push_back(dot);
        }
        playSceneHandler->Listen(pc);
        readyToken = pc->onPuzzleReady.Add([this] {
            // The ready ribbon closes and the first tutorial step hands control over.
            pc->GameStart();
            playSceneHandler->ShowTutorial(0);
        });
        clearToken = pc->onPuzzleClear.Add([this](std::shared_ptr<ScoreInfo>) { ++clears; });
        failToken = pc->onPuzzleFail.Add([this] { ++fails; });

        Scene::Reset();
        Scene::ChangeTo("PlayScene");
        Frames(60);
        ASSERT_EQ(Scene::CurrentScene(), playScene) << "the play screen receives the puzzle's messages";
    }

    void TearDown() override {
        engine::ScriptedInput::ClearAll();
        Coordinate::PC = nullptr;
        EngineTest::TearDown();
    }

    // Loads the level and runs until the player may aim.
    void Load(std::shared_ptr<Data::Level> level) {
        pc->LoadLevel(std::move(level), false);
        ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 300)) << "the level hands control to the player";
    }

    bool IsReady() const {
        return pc->shooterState == ShooterState::Stay && pc->ballChangeState == BallChangeState::None &&
               pc->State() == GAMESTATE::PLAY && pc->shooter;
    }
    // The turn has passed its end phase and the player holds the launcher again.
    bool IsTurnOver() const { return IsReady() && pc->Pump() == pc->idlePump.get(); }


    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Touches at a world point, holds still for a few frames and releases there.
    void Aim(engine::Vector3 target, int holdFrames = 12) {
        const engine::Vector2 at = ScreenOf(target);
        engine::ScriptedInput script;
        script.Press(at);
        for (int i = 0; i < holdFrames; ++i) script.MoveTo(at);
        script.Release(at);
        Frames(holdFrames + 3);
    }

    // One turn: aim at a world point and run until the turn has ended.
    bool Shoot(engine::Vector3 target, int maxFrames = 600) {
        Aim(target);
        return RunUntil([this] { return IsTurnOver() || pc->State() != GAMESTATE::PLAY; }, maxFrames);
    }

    engine::Vector3 CellPosition(int x, int y) const {
        return board->transform()->position() + Coordinate::PuzzleToWorld(x, y);
    }

    // The resting bubbles, in the layout of the level texts; trailing empty rows dropped.
    std::string BoardText() const {
        std::ostringstream out;
        const int rows = board->GetHighY();
        for (int y = 0; y <= rows; ++y) {
            if (y % 2 == 1) out << ' ';
            const int width = Coordinate::width - (y % 2);
            for (int x = 0; x < width; ++x) {
                BubbleHandler* b = board->Get(x, y);
                const int c = b ? b->ColorCodeOf() : -1;
                out << (b ? (c >= 0 && c < 6 ? kColors[static_cast<std::size_t>(c)] : '?') : '.');
                if (x + 1 < width) out << ' ';
            }
            out << '\n';
        }
        return out.str();
    }

    engine::Camera* camera = nullptr;
    PlaySceneHandler* playSceneHandler = nullptr;
    PuzzleCtrl* pc = nullptr;
    BubbleGrid* board = nullptr;
    int clears = 0;
    int fails = 0;
    int readyToken = 0, clearToken = 0, failToken = 0;
};

}  // namespace puzzle_test
