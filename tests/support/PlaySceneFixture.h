#pragma once
// The real play screen of the shipped scene file, on a fresh engine and an empty
// preference store, drawn off-screen at the portrait size: the level map's part is
// played by Open, which starts a shipped level the way the map would.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "app/AutoPlay.h"
#include "board/Coordinate.h"
#include "data/DataContainer.h"
#include "data/Package.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/res/SceneFiles.h"
#include "framework/Scene.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/PlaySceneHandler.h"
#include "screens/TutorialPopupHandler.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "support/EngineFixture.h"

namespace testing_support {

// Closes each level tutorial as soon as it may be closed, as a player who knows the
// game taps it away: cases about other things play on undisturbed.
class TutorialDismisser : public engine::Behaviour {
public:
    void Update() override {
        engine::GameObject* top = Scene::CurrentPopup();
        if (!top || top->name() != TutorialPopupHandler::kName || Scene::IsPopupShowing() || Scene::IsPopupClosing())
            return;
        if (auto* tutorial = top->GetComponent<TutorialPopupHandler>(); tutorial && tutorial->isCloseable) tutorial->Close();
    }
};

class PlaySceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedSizeX = Coordinate::sizeX;
        savedSizeY = Coordinate::sizeY;
        if (drawn)
            engine::render::Graphics::Install(*engine, std::make_unique<engine::render::OffscreenBackend>(
                                                           engine::render::kScreenWidth, engine::render::kScreenHeight));
        engine::Random::Seed(1);
        engine::Input::Reset();
        engine::ScriptedInput::ClearAll();
        engine::PlayerPrefs::DeleteAll();
        KELTALight::SetSender([](const std::string&) {});
        KELTAHelper::SetSender([](const std::string&) {});
        BeforeLoad();
        Root::SetPostfix("MASTER");
        Root::Reload();
        ASSERT_TRUE(engine::SceneFiles::Load("Play"));
        engine::Transform* play = engine::GameObject::Find(Scene::kGameSceneName)->transform()->Find("PlayScene");
        ASSERT_NE(play, nullptr);
        handler = play->gameObject()->GetComponent<PlaySceneHandler>();
        ASSERT_NE(handler, nullptr);
        pc = handler->puzzleCtrl.get();
        ASSERT_NE(pc, nullptr);
        if (dismissTutorials) (new engine::GameObject("TutorialDismisser"))->AddComponent<TutorialDismisser>();
    }
    // Runs after the store is emptied and before the scene file loads.
    virtual void BeforeLoad() {}

    void TearDown() override {
        engine::ScriptedInput::ClearAll();
        KELTALight::SetSender(nullptr);
        KELTAHelper::SetSender(nullptr);
        Coordinate::PC = nullptr;
        engine::render::Graphics::Shutdown();
        EngineTest::TearDown();
        // The screen fit changed the shared cell size; the other cases expect the default.
        Coordinate::sizeX = savedSizeX;
        Coordinate::sizeY = savedSizeY;
    }

    bool IsReady() const {
        return pc->State() == GAMESTATE::PLAY && pc->shooterState == ShooterState::Stay && pc->shooter &&
               pc->ballChangeState == BallChangeState::None && pc->Pump() == pc->idlePump.get();
    }

    // The shipped level with this running number, or none.
    static std::shared_ptr<Data::Level> ShippedLevel(int levelNumber) {
        for (const auto& package : Root::Data()->packages)
            for (const auto& l : package->levels)
                if (l->levelNumber == levelNumber) return l;
        return nullptr;
    }

    // Opens the shipped level with this running number, as the level map would.
    void Open(int levelNumber) {
        // The screen's own first level, or the one played last, comes to rest first.
        ASSERT_TRUE(RunUntil([this] { return IsReady() || pc->State() == GAMESTATE::FINAL || pc->State() == GAMESTATE::OVER; },
                             900))
            << "the level on screen comes to rest";
        std::shared_ptr<Data::Level> level = ShippedLevel(levelNumber);
        ASSERT_TRUE(level);
        Root::Data()->currentLevel = level;
        handler->Init();
        Frames(2);
        ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900)) << "the level starts";
    }

    // Scripts a touch at a world point, held still for twelve frames, then released there.
    void Touch(engine::Vector3 target) const {
        const engine::Vector3 screen = handler->cam->WorldToScreenPoint(target);
        engine::ScriptedInput script;
        script.Press({screen.x, screen.y});
        for (int i = 0; i < 12; ++i) script.MoveTo({screen.x, screen.y});
        script.Release({screen.x, screen.y});
    }

    // Touches at a world point and runs until that turn has ended.
    void Shoot(engine::Vector3 target) {
        const int moves = pc->remainCount;
        Touch(target);
        ASSERT_TRUE(RunUntil([&] { return pc->remainCount == moves - 1 && IsReady(); }, 900)) << "the turn ends";
    }

    // The self-play bot shoots until the level is no longer in play, then the case waits
    // for the popup that the outcome opens (one of the names given).
    bool BotPlaysToTheEnd(std::initializer_list<const char*> popups) {
        for (int shots = 0; shots < 80; ++shots) {
            if (!RunUntil([this] { return IsReady() || pc->State() != GAMESTATE::PLAY; }, 1800)) return false;
            if (pc->State() != GAMESTATE::PLAY) break;
            Touch(SelfPlayBot::Target(*pc));
            Frames(15);
        }
        return RunUntil([&] {
            for (const char* name : popups)
                if (Scene::IsPopupOpen(name)) return true;
            return false;
        }, 1800);
    }

    // Frames are drawn into pixels; off, nothing is drawn and the screen keeps its size.
    bool drawn = true;
    // Level tutorials are closed as they open; off, they wait for the case.
    bool dismissTutorials = true;
    PlaySceneHandler* handler = nullptr;
    PuzzleCtrl* pc = nullptr;
    float savedSizeX = 1, savedSizeY = 0.866f;
};

}  // namespace testing_support
