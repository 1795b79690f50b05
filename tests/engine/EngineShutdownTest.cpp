// The app's pause and quit reach the preference store's files after every handler
// has had its say, whatever the handlers themselves save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/ScratchFiles.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// Kept outside LastWords so that it can still be read once the engine is destroyed; SetUp zeroes
// it for each test.
int quitCalls = 0;

// Stores without saving, as the game's own lifecycle handlers do.
class LastWords : public engine::Behaviour {
public:
    void OnApplicationPause(bool paused) override {
        if (paused) PlayerPrefs::SetString("lastPlayed", "paused");
    }
    void OnApplicationQuit() override {
        ++quitCalls;
        PlayerPrefs::SetString("lastPlayed", "quit");
    }
};

class PrefsEngineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Closes whatever store is open, so that the test writes only to its own scratch folder.
        PlayerPrefs::Close();
        dir = testing_support::MakeScratchFolder("engine-shutdown-");
        ASSERT_FALSE(dir.empty());
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        quitCalls = 0;
    }
    void TearDown() override {
        // The engine goes first: its quit handlers may still store a value, which needs the store
        // open and its folder in place.
        EngineTest::TearDown();
        PlayerPrefs::Close();
        testing_support::RemoveScratchFolder(dir);
    }
    // What a restart finds in the main file, with no log beside it.
    std::string StoredInTheMainFile(const std::string& key) {
        // SQLite's write-ahead log must be there but empty, its contents moved into the main file.
        EXPECT_EQ(fs::file_size(PlayerPrefs::StorePath() + "-wal"), 0u) << "checkpointed";
        const std::string alone = dir + "/alone";
        fs::create_directories(alone);
        // Copied before Close, because SQLite checkpoints when the last connection closes, and
        // that would hide a checkpoint the engine had not made.
        fs::copy_file(PlayerPrefs::StorePath(), alone + "/prefs.sqlite3");
        PlayerPrefs::Close();
        // From here on the open store is the copy, so a test can call this only as its last step.
        EXPECT_TRUE(PlayerPrefs::Open(alone));
        return PlayerPrefs::GetString(key);
    }
    std::string dir;
};

class EngineShutdownTest : public PrefsEngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EngineShutdownTest, WhatAQuitHandlerStoresIsSavedAfterIt) {
    // True shuts the engine down explicitly and then destroys it; false leaves the quit to the
    // destructor. Either way the handler must run exactly once.
    const bool explicitShutdown = GetParam();
    (new engine::GameObject("module"))->AddComponent<LastWords>();
    Frames(2);
    if (explicitShutdown) {
        engine->Shutdown();
        EXPECT_EQ(quitCalls, 1);
    }
    engine.reset();
    EXPECT_EQ(quitCalls, 1) << "the quit runs once";
    EXPECT_EQ(StoredInTheMainFile("lastPlayed"), "quit");
}

INSTANTIATE_TEST_SUITE_P(EndOfTheApp, EngineShutdownTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Shutdown" : "EngineDestroyed"; });

TEST_F(PrefsEngineTest, GoingToTheBackgroundCheckpointsWhatThePauseHandlersStored) {
    (new engine::GameObject("module"))->AddComponent<LastWords>();
    Frames(1);
    engine->SetPaused(true);
    EXPECT_EQ(StoredInTheMainFile("lastPlayed"), "paused");
    EXPECT_TRUE(fs::exists(dir + "/prefs.sqlite3.last-good"));
}

}  // namespace
