/*
 * Checks the level data set from its star and number arithmetic to the way it is loaded, cached,
 * repaired and replaced. The first tests build packages in memory and use a map-backed file hook
 * for saved progress. The resource tests write a small binary set into a scratch folder and read
 * it back through Root. Postfix, resources root, file hook and loaded set are global state, so a
 * changed file is followed by Rescan and Reload before Data is read, and TearDown restores the
 * postfix.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/ContextPool.h"
#include "data/DataBuilder.h"
#include "data/DataContainer.h"
#include "DataTestSupport.h"
#include "engine/log/Log.h"
#include "services/KELTAHelper.h"

namespace {

using datatest::MemoryFileSystem;
using datatest::ScopedFileSystem;
using datatest::ScopedResourcesRoot;
using datatest::TempDir;

// Builds a package whose keys follow its name: package A gets packages.A, and its second level
// packages.A.levels.1. Saved progress is stored under these keys, so they have to be unique within
// a test.
std::shared_ptr<Data::Package> PackageOf(const std::string& name, int levels) {
    auto package = std::make_shared<Data::Package>();
    package->name = name;
    package->key = "packages." + name;
    for (int i = 0; i < levels; ++i) {
        auto level = std::make_shared<Data::Level>();
        level->key = package->key + ".levels." + std::to_string(i);
        level->num = i;
        level->boardCondition.color = {0, 1, 2};
        level->boardCondition.starScore = {100, 2000, 4000};
        package->levels.push_back(level);
    }
    return package;
}

// Stars saved for every level of a package, and the package's lock.
void StoreProgress(MemoryFileSystem& fs, const Data::Package& package, bool locked, std::vector<int> stars) {
    fs.records[package.key] = std::string("{\"locked\":") + (locked ? "true" : "false") + "}";
    // Levels beyond the end of stars get no record. There must not be more stars than levels, as
    // the index is used unchecked.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        fs.records[package.levels[i]->key] = "{\"starCount\":" + std::to_string(stars[i]) + "}";
    }
}

TEST(DataSet, StarsCountUpToTheFirstLockedPackage) {
    auto fs = std::make_shared<MemoryFileSystem>();
    ScopedFileSystem scoped(fs);
    Data::Root root;
    root.packages = {PackageOf("A", 2), PackageOf("B", 1), PackageOf("C", 2)};
    StoreProgress(*fs, *root.packages[0], false, {3, 2});
    StoreProgress(*fs, *root.packages[1], true, {3});
    StoreProgress(*fs, *root.packages[2], false, {1, 1});

    // A gives 3 + 2 = 5. B is locked and ends the count, so neither its 3 stars nor the 2 of the
    // unlocked C are added. The perfect count passes the lock: one level with 3 stars in A and one
    // in B make 2.
    EXPECT_EQ(root.StarCount(), 5);
    EXPECT_EQ(root.PerfectStarCount(), 2) << "perfect levels count in every package";
    EXPECT_EQ(root.packages[2]->StarCount(), 2);
}

TEST(DataSet, LevelsAreNumberedAcrossPackages) {
    Data::Root root;
    root.packages = {PackageOf("A", 10), PackageOf("B", 12), PackageOf("C", 3)};
    root.NumberLevels();
    EXPECT_EQ(root.packages[1]->index, 1);
    EXPECT_EQ(root.packages[1]->levels[0]->levelNumber, 10);
    EXPECT_EQ(root.packages[1]->levels[0]->num, 0);
    // Level numbers start at 0 and run on across packages: 10 levels in A and 12 in B come first,
    // so the third level of C is 10 + 12 + 2 = 24, while num stays local to its package.
    EXPECT_EQ(root.packages[2]->levels[2]->levelNumber, 24);
}

TEST(DataSet, NewObjectsHoldTheirDefaults) {
    Data::Level level;
    EXPECT_EQ(level.boardCondition.moveCount, 40);
    EXPECT_TRUE(level.boardCondition.color.empty());
    EXPECT_TRUE(level.boardCondition.startColor.empty());
    EXPECT_TRUE(level.boardCondition.starScore.empty());
    Data::UserData::Record user;
    EXPECT_FALSE(user.isFirstPlay || user.isOpendReview || user.isUnlockLightningItem || user.isUnlockRainbowItem);
    EXPECT_TRUE(user.isFirstBombBooster && user.isFirstRocketBooster && user.isFirstCoinPoor && user.isFirstUseCoin &&
                user.isFirstBuyIAP && user.notice);
    EXPECT_EQ(user.useStarCount, 0);
}

// Each test points the resources folder at a scratch folder holding a resource of its own.
class LevelDataResource : public ::testing::Test {
protected:
    // The postfix T makes Data.Root.T.bin the resource that these tests read and write.
    void SetUp() override {
        previousPostfix = Root::GetPostfix();
        Root::SetPostfix("T");
    }
    void TearDown() override {
        Root::SetPostfix(previousPostfix);
        JsonFileSystem::SetFileSystem(nullptr);
    }

    // Returns the bytes of a data set with packages P0, P1 and so on, two levels in each, ready to
    // be written as a resource.
    static std::string SmallDataSet(int packages) {
        Data::Root root;
        root.userdata->key = "userdata";
        for (int p = 0; p < packages; ++p) root.packages.push_back(PackageOf("P" + std::to_string(p), 2));
        return DataBuilder::Write(root, true);
    }

    // Members are destroyed in reverse order, so resources moves the root away before dir deletes
    // the folder. The declaration order therefore matters.
    TempDir dir;
    ScopedResourcesRoot resources{dir.path};
    std::string previousPostfix;
};

TEST_F(LevelDataResource, ThePostfixNamesTheResourceAndTheEventLogPrefix) {
    EXPECT_EQ(Root::ResourceName(), "Data.Root.T.bin");
    EXPECT_EQ(KELTAHelper::Prefix(), ".T");
    EXPECT_EQ(ResourceFileSystem::subPath, "T");
    // An empty postfix drops its dot as well, which leaves no double dot in the name.
    Root::SetPostfix("");
    EXPECT_EQ(Root::ResourceName(), "Data.Root.bin");
    Root::SetPostfix("MASTER");
    EXPECT_EQ(Root::ResourceName(), "Data.Root.MASTER.bin");
}

TEST_F(LevelDataResource, TheDataSetLoadsOnceAndAgainOnReload) {
    dir.WriteFile("data/Data.Root.T.bin", SmallDataSet(2));
    Root::Reload();
    auto first = Root::Data();
    ASSERT_EQ(first->packages.size(), 2u);
    EXPECT_EQ(first->packages[1]->levels[1]->key, "packages.P1.levels.1");
    EXPECT_EQ(Root::Data(), first) << "a second read gives the same data set";
    EXPECT_EQ(ContextPool::list().size(), 1u + 2u + 4u) << "the user data, the packages and the levels";

    dir.WriteFile("data/Data.Root.T.bin", SmallDataSet(3));
    // Two caches stand between the new file and the test: Rescan renews the view of the resources
    // folder, and Reload gives up the data set already built.
    engine::Resources::Rescan();
    Root::Reload();
    auto second = Root::Data();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->packages.size(), 3u);
    EXPECT_EQ(ContextPool::list().size(), 1u + 3u + 6u) << "the old data set's holders are forgotten";
}

TEST_F(LevelDataResource, ABrokenResourceLogsAnErrorAndLeavesAnEmptyDataSet) {
    const std::string good = SmallDataSet(2);
    // The last text is split into two literals because a hex escape takes in every hex digit that
    // follows, and a, b and c are hex digits. The lengths are given so that the strings hold
    // exactly these bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 11)},
        {"length past the end", std::string("\x0a\x05" "abc", 5)},
    };
    for (const auto& [what, bytes] : cases) {
        dir.WriteFile("data/Data.Root.T.bin", bytes);
        engine::Resources::Rescan();
        engine::LogCapture log;
        Root::Reload();
        auto data = Root::Data();
        ASSERT_NE(data, nullptr) << what;
        EXPECT_TRUE(data->packages.empty()) << what;
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << what;
        EXPECT_TRUE(log.Contains("Data.Root.T.bin")) << what;
        // The empty set left by the failure is kept like a good one, so the second read does not
        // try the resource again.
        log.Clear();
        Root::Data();
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << "the failure is reported once, not on every read";
    }
}

TEST_F(LevelDataResource, AMissingResourceLogsAnErrorAndLeavesAnEmptyDataSet) {
    engine::LogCapture log;
    // Nothing was written to the scratch folder, so the load finds no resource at all.
    Root::Reload();
    EXPECT_TRUE(Root::Data()->packages.empty());
    EXPECT_TRUE(log.Contains("can't find the level data resource Data.Root.T.bin"));
}

TEST_F(LevelDataResource, PlacementsTheBoardCannotHoldAreDroppedOnLoad) {
    Data::Root root;
    auto package = PackageOf("P", 1);
    auto& level = *package->levels[0];
    // Only the first bubble survives. Even rows end at x = 10 and odd rows at x = 9, which rules
    // out (11, 0) and (10, 1); row 200 is too far down, 77 is no accepted type, and the last entry
    // repeats cell (0, 0).
    level.bubbles = {{0, 0, 1, 0}, {11, 0, 1, 0}, {10, 1, 1, 0}, {3, 200, 1, 0}, {4, 0, 1, 77}, {0, 0, 2, 0}};
    // Type 0 is refused as a cover. The cover at (1, 0) stays although no bubble is loaded there,
    // so loading does not ask for a bubble beneath.
    level.covers = {{0, 0, 0, 0}, {1, 0, 0, 16}};
    // The 9 is dropped and the second 1 is a repeat, which leaves {1}. The cleared star scores
    // come back as three values.
    level.boardCondition.color = {9, 1, 1};
    level.boardCondition.starScore.clear();
    root.packages.push_back(package);
    dir.WriteFile("data/Data.Root.T.bin", DataBuilder::Write(root, true));
    engine::Resources::Rescan();

    engine::LogCapture log;
    Root::Reload();
    const auto& loaded = *Root::Data()->packages[0]->levels[0];
    EXPECT_EQ(loaded.bubbles, (std::vector<Data::Bubble>{{0, 0, 1, 0}}));
    EXPECT_EQ(loaded.covers, (std::vector<Data::Bubble>{{1, 0, 0, 16}}));
    EXPECT_EQ(loaded.boardCondition.color, (std::vector<int>{1}));
    EXPECT_EQ(loaded.boardCondition.starScore.size(), 3u);
    // Five bubbles and one cover are dropped, which makes at least 6 errors; the palette and star
    // score repairs may add more.
    EXPECT_GE(log.Count(engine::LogType::Error), 6);
}

TEST_F(LevelDataResource, ADownloadedFileReplacesTheDataSet) {
    dir.WriteFile("download.bin", SmallDataSet(4));
    Root::LoadBinaryFromFile((dir.path / "download.bin").string());
    EXPECT_EQ(Root::Data()->packages.size(), 4u);

    dir.WriteFile("data/Data.Root.T.bin", SmallDataSet(1));
    engine::Resources::Rescan();
    engine::LogCapture log;
    // A failed download does not keep the four packages loaded before it: the next read falls back
    // to the resource with one package.
    Root::LoadBinaryFromFile((dir.path / "missing.bin").string());
    EXPECT_TRUE(log.Contains("File not Exist : "));
    EXPECT_EQ(Root::Data()->packages.size(), 1u) << "without a downloaded data set the packaged one loads";
}

TEST_F(LevelDataResource, TheExportIsWrittenWhereTheGameReadsIt) {
    auto root = std::make_shared<Data::Root>();
    root->userdata->key = "userdata";
    root->packages.push_back(PackageOf("X", 3));
    // Saving has to use the same folder and postfix as loading, or the Reload below would find no
    // packages.
    Root::SaveBinary(root);
    engine::Resources::Rescan();
    Root::Reload();
    ASSERT_EQ(Root::Data()->packages.size(), 1u);
    EXPECT_EQ(Root::Data()->packages[0]->levels.size(), 3u);
}

}  // namespace
