/*
 * Checks that a PuzzleCtrl starts in PENDING and logs a line only when SetState gets a state other
 * than the current one, and that the type registry finds its board fields by name and can write
 * isSpinner through the entry it returns.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "puzzle/PuzzleCtrl.h"

namespace {

TEST(PuzzleCtrlStateTest, OnlyARealChangeOfStateIsLogged) {
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    PuzzleCtrl pc;
    EXPECT_EQ(pc.State(), GAMESTATE::PENDING);

    pc.SetState(GAMESTATE::PENDING);
    EXPECT_FALSE(log.Contains("STATE CHANGED"));

    // Three calls give two lines, since the repeated PLAY adds none: PENDING to PLAY, then PLAY to
    // FINAL.
    pc.SetState(GAMESTATE::PLAY);
    pc.SetState(GAMESTATE::PLAY);
    pc.SetState(GAMESTATE::FINAL);
    EXPECT_EQ(pc.State(), GAMESTATE::FINAL);
    EXPECT_EQ(log.CountContaining("STATE CHANGED"), 2);
    EXPECT_TRUE(log.Contains("STATE CHANGED : PENDING => PLAY"));
    EXPECT_TRUE(log.Contains("STATE CHANGED : PLAY => FINAL"));
    engine::Log::SetStderr(true);
}

TEST(PuzzleCtrlStateTest, SceneFilesCanSetTheBoardReferencesAndTheRotatingFlag) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find("PuzzleCtrl");
    ASSERT_NE(info, nullptr);
    for (const char* field : {"center", "spinnerCenter", "isSpinner"}) EXPECT_NE(info->FindField(field), nullptr) << field;

    PuzzleCtrl pc;
    ASSERT_TRUE(info->FindField("isSpinner")->set(pc, engine::Value(true)));
    EXPECT_TRUE(pc.isSpinner);
}

}  // namespace
