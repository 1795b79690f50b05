/*
 * Drives the progress records of levels, packages and the user through a preference store kept in
 * a scratch folder. A holder's key is the link between the two sides: SaveContext writes the
 * record as JSON text under that key, and record() or LoadContext reads it back. Tests therefore
 * check a save by reading the raw text or by making a second holder with the same key. The
 * ContextPool test covers the other way to save, one call for the holders still alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/ContextPool.h"
#include "data/Root.h"
#include "DataTestSupport.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using datatest::ScopedFileSystem;
using datatest::TempDir;

// Records go through the game's own hook into a preference store in a scratch folder.
class ProgressRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // The store has to be open before it can be emptied. If opening fails, the assertion ends
        // SetUp and gtest skips the test body, though TearDown still runs.
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path.string()));
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override { engine::PlayerPrefs::Close(); }

    // Saves the store, closes it and opens it again: what a later run of the game sees.
    void Restart() {
        // A failed ASSERT here returns from Restart only; the calling test goes on with its next
        // line.
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path.string()));
    }

    static std::shared_ptr<Data::Level> LevelWithKey(const std::string& key) {
        auto level = std::make_shared<Data::Level>();
        level->key = key;
        return level;
    }

    // TearDown runs before the members are destroyed, so the store is closed while dir still
    // exists.
    TempDir dir;
    ScopedFileSystem hook{std::make_shared<ResourceFileSystem>()};
};

TEST_F(ProgressRecords, FreshRecordsHoldTheirDefaultsAndAreNotStored) {
    auto level = LevelWithKey("packages.E.levels.0");
    Data::Package package;
    package.key = "packages.E";
    Data::UserData user;
    user.key = "userdata";

    EXPECT_TRUE(level->record().locked);
    EXPECT_TRUE(package.record().locked);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("packages.E.levels.0")) << "reading a record stores nothing";

    level->SaveContext();
    package.SaveContext();
    // SaveContext follows a first access to the record here; the checks above already did that for
    // the level and the package.
    user.record();
    user.SaveContext();
    // The whole text is compared, so member order and the writing of members still at their
    // default are both fixed. Reordering or adding a member changes this string.
    EXPECT_EQ(engine::PlayerPrefs::GetString("packages.E.levels.0"),
              "{\"locked\":true,\"isClear\":false,\"isGainReward\":false,\"starCount\":0,\"bestScore\":0,"
              "\"tryCount\":0,\"goodTryCount\":0,\"continueClickCount\":0,\"continueImpCount\":0}");
    EXPECT_EQ(engine::PlayerPrefs::GetString("packages.E"), "{\"isClear\":false,\"locked\":true}");
    EXPECT_EQ(engine::PlayerPrefs::GetString("userdata"),
              "{\"isFirstPlay\":false,\"isOpendReview\":false,\"isUnlockLightningItem\":false,"
              "\"isUnlockRainbowItem\":false,\"isFirstBombBooster\":true,\"isFirstRocketBooster\":true,"
              "\"isFirstCoinPoor\":true,\"isFirstUseCoin\":true,\"isFirstBuyIAP\":true,\"notice\":true,"
              "\"useStarCount\":0}");
}

TEST_F(ProgressRecords, ASavedRecordReadsBackInALaterRun) {
    {
        // The first holder dies with this scope, so the values checked after Restart can come only
        // from the store.
        auto level = LevelWithKey("packages.E.levels.3");
        auto& record = level->record();
        record.locked = false;
        record.isClear = true;
        record.starCount = 3;
        record.bestScore = 123456;
        record.tryCount = 7;
        level->SaveContext();
    }
    Restart();
    auto again = LevelWithKey("packages.E.levels.3");
    const auto& record = again->record();
    EXPECT_FALSE(record.locked);
    EXPECT_TRUE(record.isClear);
    EXPECT_EQ(record.starCount, 3);
    EXPECT_EQ(record.bestScore, 123456);
    EXPECT_EQ(record.tryCount, 7);
    EXPECT_EQ(record.goodTryCount, 0);
}

TEST_F(ProgressRecords, StoredTextsReadTolerantly) {
    struct Case {
        const char* stored;
        bool locked;
        int starCount;
    };
    // Tolerance works member by member: in the first text locked stays true while starCount is
    // still read as 2. In the third, 2.5 is no integer, so starCount stays 0.
    const Case cases[] = {
        {"{\"isClear\":true,\"starCount\":2}", true, 2},             // a missing member keeps its default
        {"{\"locked\":false,\"wolves\":[1,2],\"starCount\":1}", false, 1},  // an unknown member is ignored
        {"{\"locked\":\"no\",\"starCount\":2.5}", true, 0},          // a mistyped member keeps its default
        {"null", true, 0},                                            // null is no record
    };
    for (const auto& c : cases) {
        engine::PlayerPrefs::SetString("k", c.stored);
        // A new holder in each pass makes record() read the text just stored instead of a record
        // it already has.
        auto level = LevelWithKey("k");
        EXPECT_EQ(level->record().locked, c.locked) << c.stored;
        EXPECT_EQ(level->record().starCount, c.starCount) << c.stored;
    }
}

TEST_F(ProgressRecords, ACorruptRecordStartsFreshAndIsKeptUntilItsOwnerSaves) {
    // The text breaks off after a valid locked:false. The record must still show locked as true
    // below, so nothing of a half-read text may leak into it.
    const std::string corrupt = "{\"locked\":false,\"starCount\":";
    engine::PlayerPrefs::SetString("packages.E.levels.1", corrupt);
    auto level = LevelWithKey("packages.E.levels.1");
    {
        // The capture surrounds the load alone, so the count of one error belongs to this read.
        engine::LogCapture log;
        EXPECT_FALSE(level->LoadContext());
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains("packages.E.levels.1"));
    }
    EXPECT_TRUE(level->record().locked);
    EXPECT_EQ(engine::PlayerPrefs::GetString("packages.E.levels.1"), corrupt) << "reading leaves the stored text alone";

    level->record().starCount = 1;
    // The first save after the failed load is what replaces the corrupt text.
    level->SaveContext();
    EXPECT_EQ(LevelWithKey("packages.E.levels.1")->record().starCount, 1);
}

TEST_F(ProgressRecords, AHolderWithoutKeyWarnsAndGetsAFreshRecord) {
    engine::PlayerPrefs::SetString("", "{\"locked\":false}");
    Data::Level level;
    engine::LogCapture log;
    EXPECT_TRUE(level.record().locked);
    EXPECT_TRUE(log.Contains("ContextHolder key is null for Type : Data.Level+Record"));
}

TEST_F(ProgressRecords, ThePoolKnowsLiveHoldersOnlyAndSavesThemAll) {
    // The sizes below are exact, so the pool is reset before the first holder is made.
    ContextPool::Reset();
    auto a = LevelWithKey("a");
    {
        auto b = LevelWithKey("b");
        EXPECT_EQ(ContextPool::list().size(), 2u);
    }
    ASSERT_EQ(ContextPool::list().size(), 1u) << "a destroyed holder leaves the pool";
    EXPECT_EQ(ContextPool::list()[0]->GetKey(), "a");

    a->record().starCount = 2;
    // a is never saved by its own SaveContext, so the 2 read by the new holder must have been
    // written by this call.
    ContextPool::SaveAllContext();
    EXPECT_EQ(LevelWithKey("a")->record().starCount, 2);
}

}  // namespace
