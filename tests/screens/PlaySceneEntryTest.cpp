// Entering the play screen of the real main scene file as a new player: the level is
// handed to the puzzle, the ready ribbon opens once the board is in place, and play
// begins only after the ribbon has closed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "board/BubbleGrid.h"
#include "board/Coordinate.h"
#include "data/DataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/res/SceneFiles.h"
#include "framework/Scene.h"
#include "puzzle/BubbleProgress.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/PlaySceneHandler.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "support/PlaySceneFixture.h"

using namespace engine;

namespace {

class PlaySceneEntryTest : public testing_support::PlaySceneTest {
protected:
    void SetUp() override {
        drawn = false;
        PlaySceneTest::SetUp();
        // Subscribed before the scene's own handler, so this sees the moment just before
        // the screen answers the ready.
        pc->onPuzzleReady.Add([this] {
            ++readyCount;
            ribbonOpenBeforeReady = Scene::IsPopupOpen("ReadyRibbonPopup");
        });
    }

    int readyCount = 0;
    bool ribbonOpenBeforeReady = true;
};

TEST_F(PlaySceneEntryTest, NewPlayerEntersLevelOneRibbonThenPlay) {
    ASSERT_TRUE(RunUntil([this] { return readyCount > 0; }, 600)) << "the board reports ready";
    ASSERT_EQ(Scene::CurrentScene(), handler->gameObject());
    EXPECT_FALSE(handler->isEdit);

    auto root = Root::Data();
    ASSERT_TRUE(root && root->currentLevel);
    EXPECT_EQ(root->currentLevel->levelNumber, 0) << "a new player starts on level 1";
    EXPECT_EQ(pc->currentLevel, root->currentLevel) << "the controller plays the current level";
    EXPECT_EQ(handler->currentlevel, root->currentLevel);
    EXPECT_EQ(handler->levelText->text, "Level 1");
    EXPECT_GT(pc->grid->GetRemainColorBubbleCount(), 0) << "the level's bubbles are on the board";

    EXPECT_FALSE(ribbonOpenBeforeReady) << "the ribbon waits for the board";
    EXPECT_TRUE(Scene::IsPopupOpen("ReadyRibbonPopup")) << "the ribbon opens at once when the board is ready";

    // Play begins only once the ribbon has closed itself and its hide has ended.
    GameObject* ribbon = Scene::CurrentPopup();
    ASSERT_NE(ribbon, nullptr);
    int framesWithRibbon = 0;
    while (ribbon->activeSelf() && framesWithRibbon < 300) {
        EXPECT_EQ(pc->State(), GAMESTATE::PENDING) << "no play while the ribbon shows, frame " << framesWithRibbon;
        Frames(1);
        ++framesWithRibbon;
    }
    ASSERT_FALSE(ribbon->activeSelf()) << "the ribbon closes itself";
    ASSERT_TRUE(RunUntil([this] { return pc->State() == GAMESTATE::PLAY; }, 5)) << "closing the ribbon starts play";
    EXPECT_EQ(readyCount, 1) << "one load, one ready";
    ASSERT_TRUE(pc->shooter) << "a bubble waits in the launcher";

    const int moves = root->currentLevel->boardCondition.moveCount;
    EXPECT_EQ(handler->remainCount->text, std::to_string(moves));
    EXPECT_EQ(pc->viewCamera.get(), handler->cam.get()) << "aiming reads touches through the scene's camera";
    // The HUD pieces the controller drives come from the screen.
    EXPECT_EQ(pc->scoreProgress.get(), handler->scoreProgress.get());
    EXPECT_EQ(pc->btnCancel.get(), handler->btnCancel.get());
    ASSERT_TRUE(handler->scoreProgress);
    EXPECT_TRUE(PlaySceneHandler::isProgressLevel) << "the level's event-log stage is open";

    // The touch area spans the play field from the board's top edge to the lowest line.
    const float topY = handler->topLine->transform()->position().y;
    const float bottomY = handler->bottomLine->transform()->position().y;
    BoxCollider* area = handler->playTouchArea.get();
    EXPECT_EQ(area->gameObject()->tag(), "_PlayTouchArea");
    EXPECT_NEAR(area->transform()->position().y, topY, 1e-4);
    EXPECT_NEAR(area->size().y, topY - bottomY, 1e-4);
    EXPECT_NEAR(area->center().y, -(topY - bottomY) / 2, 1e-4);

    // The board hangs half a row under the top edge; the controller's bounds follow the walls.
    EXPECT_NEAR(handler->board->transform()->position().y, topY - 0.5f * Coordinate::sizeY, 1e-4);
    EXPECT_NEAR(pc->maxY, topY - 0.5f * Coordinate::sizeY, 1e-4);
    EXPECT_NEAR(pc->minY, bottomY, 1e-4);
    EXPECT_NEAR(pc->minX, handler->leftLine->transform()->position().x + 0.5f * Coordinate::sizeX, 1e-4);
    EXPECT_NEAR(pc->maxX, handler->rightLine->transform()->position().x - 0.5f * Coordinate::sizeX, 1e-4);
    EXPECT_NEAR(Coordinate::sizeY, Coordinate::sizeX * 0.866f, 1e-5);
    EXPECT_NEAR(handler->rightLine->transform()->localPosition().x,
                Coordinate::sizeX * static_cast<float>(Coordinate::width) * 0.5f, 1e-4);
}

TEST_F(PlaySceneEntryTest, EntryWithoutEditFlagIsRefused) {
    ASSERT_TRUE(RunUntil([this] { return readyCount > 0; }, 600));
    ASSERT_TRUE(RunUntil([this] { return pc->State() == GAMESTATE::PLAY; }, 300));
    // A parameter that is no dictionary with "isEdit" does not restart the puzzle.
    handler->OnEnterScene(Value(42));
    Frames(120);
    EXPECT_EQ(readyCount, 1);
    EXPECT_EQ(pc->State(), GAMESTATE::PLAY);
}

// Entered by name without its parameter, or with no level chosen (the bridge's ChangeScene
// can do both), the screen has nothing to play: it says why and goes on to the level map
// once its own entry is over, instead of standing empty.
TEST_F(PlaySceneEntryTest, EnteredWithNothingToPlayItSaysWhyAndGoesToTheLevelMap) {
    struct Case {
        const char* name;
        Value param;
        bool hasLevel;
        const char* error;
    };
    const Case cases[] = {
        {"no parameter", Value(), true, "PlayScene : entered without \"isEdit\""},
        {"no level", ValueMap{{"isEdit", false}, {"addMoveCount", 0}}, false, "PlayScene : entered without a current level"},
    };
    ASSERT_TRUE(RunUntil([this] { return readyCount > 0 && pc->State() == GAMESTATE::PLAY; }, 900));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene::ChangeTo("LevelScene");
        ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene()->name() == "LevelScene" && !Scene::IsLocked(); }, 300));
        const auto level = Root::Data()->currentLevel;
        if (!c.hasLevel) Root::Data()->currentLevel = nullptr;
        const int loads = readyCount;
        LogCapture log;
        Scene::ChangeTo("PlayScene", c.param);
        ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene()->name() == "PlayScene"; }, 300));
        ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene()->name() == "LevelScene" && !Scene::IsLocked(); }, 300))
            << "it goes on to the map by itself";
        Frames(60);
        EXPECT_EQ(Scene::CurrentScene()->name(), "LevelScene") << "and stays there";
        EXPECT_EQ(log.CountContaining(c.error), 1);
        EXPECT_EQ(log.CountContaining("starts while another change runs"), 0) << "one change after the other";
        EXPECT_EQ(readyCount, loads) << "no level was loaded";
        Root::Data()->currentLevel = level;
    }
}

TEST_F(PlaySceneEntryTest, MouseShotThroughThePlayFieldSpendsAMove) {
    ASSERT_TRUE(RunUntil([this] { return pc->State() == GAMESTATE::PLAY && pc->shooter; }, 900));
    Frames(30);  // the bars have slid in and the launcher rests
    const int moves = Root::Data()->currentLevel->boardCondition.moveCount;
    ASSERT_EQ(handler->remainCount->text, std::to_string(moves));

    // Straight up from the launcher, inside the play field.
    Vector3 target = pc->shooter->transform()->position();
    target.y += 4;
    Touch(target);
    ASSERT_TRUE(RunUntil([&] { return handler->remainCount->text == std::to_string(moves - 1); }, 300))
        << "the shot is taken and the moves counter follows";
}

}  // namespace
