// The shipped data set MASTER: its texts, its committed binary and what the game
// and its tutorials expect of the levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/DataContainer.h"
#include "data/JsonMembers.h"
#include "data/LevelCheck.h"
#include "DataTestSupport.h"
#include "engine/res/Resources.h"

namespace {

using datatest::MemoryFileSystem;
using datatest::ReadFile;

// Holds the data set parsed from the texts as the reference, against which tests compare the
// binary, the writer's output and the expected level contents. Each test loads it afresh, so a
// test may swap the file system without affecting the next one.
class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        // The postfix is shared by the whole test program, so the old value is read before it is
        // changed and put back in TearDown.
        previousPostfix = Root::GetPostfix();
        engine::Resources::SetRoot(PELLOQUIN_RESOURCES);
        Root::SetPostfix("MASTER");
        JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
        // Loading comes last, once the resource root, the postfix and the file system are set.
        texts = Root::Load();
        ASSERT_NE(texts, nullptr);
    }
    void TearDown() override {
        Root::SetPostfix(previousPostfix);
        JsonFileSystem::SetFileSystem(nullptr);
    }

    // Flattens the packages in their order, so index 10 is the first level of the second package
    // when the first holds ten. Only pointers are copied: the levels stay owned by texts, which is
    // why LevelNumber can return a reference after this vector is gone.
    std::vector<std::shared_ptr<Data::Level>> AllLevels() const {
        std::vector<std::shared_ptr<Data::Level>> all;
        for (const auto& package : texts->packages) all.insert(all.end(), package->levels.begin(), package->levels.end());
        return all;
    }
    // Level n, counted from 1 across packages as the screens show it.
    const Data::Level& LevelNumber(int n) const { return *AllLevels().at(static_cast<std::size_t>(n - 1)); }

    static std::filesystem::path TextFolder() { return std::filesystem::path(ResourceFileSystem::TextFolder()); }

    std::shared_ptr<Data::Root> texts;
    std::string previousPostfix;
};

// The lists compare element by element, so the same pieces in another order count as a different
// level.
bool SameLevel(const Data::Level& a, const Data::Level& b) {
    return a.key == b.key && a.num == b.num && a.isSpinner == b.isSpinner && a.rubberDuckCount == b.rubberDuckCount &&
           a.bubbles == b.bubbles && a.covers == b.covers && a.creators == b.creators && a.boardCondition == b.boardCondition;
}

TEST_F(ShippedLevels, TheCommittedBinaryIsAFreshCompileOfTheTexts) {
    auto committed = engine::Resources::LoadBytes(Root::ResourcePath());
    ASSERT_TRUE(committed.has_value()) << "resources/" << Root::ResourcePath() << " is missing";
    // The loaded bytes are copied into a string to match the type EncodeBinary returns. The
    // comparison sits inside EXPECT_TRUE so that a failure prints the message below and not two
    // whole binaries.
    const std::string bytes(committed->begin(), committed->end());
    EXPECT_TRUE(bytes == Root::EncodeBinary(*texts))
        << "resources/" << Root::ResourcePath()
        << " is stale; refresh it from the texts with: cmake --build build --target update_level_data";
}

TEST_F(ShippedLevels, TheBinaryDecodesToTheLevelsOfTheTexts) {
    // Reloading first makes Data() reflect the postfix chosen in SetUp, not a set read earlier in
    // the same run.
    Root::Reload();
    auto shipped = Root::Data();
    // Fatal on purpose: the loop indexes both package lists with p, so unequal sizes would read
    // past the end of one.
    ASSERT_EQ(shipped->packages.size(), texts->packages.size());
    EXPECT_EQ(shipped->userdata->key, "userdata");
    for (std::size_t p = 0; p < texts->packages.size(); ++p) {
        const auto& want = *texts->packages[p];
        const auto& got = *shipped->packages[p];
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.levelCount, want.levelCount);
        ASSERT_EQ(got.levels.size(), want.levels.size());
        for (std::size_t l = 0; l < want.levels.size(); ++l) {
            EXPECT_TRUE(SameLevel(*got.levels[l], *want.levels[l])) << want.levels[l]->key;
        }
    }
}

TEST_F(ShippedLevels, TheTextsAreWhatTheGameWritesForThem) {
    // Save now fills a map from name to text instead of touching the disk, while ReadFile below
    // still reads the real files.
    auto fs = std::make_shared<MemoryFileSystem>();
    JsonFileSystem::SetFileSystem(fs);
    Root::Save(texts);
    ASSERT_FALSE(fs->texts.empty());
    for (const auto& [name, text] : fs->texts) {
        EXPECT_EQ(ReadFile(TextFolder() / (name + ".txt")), text) << name << ".txt is not in the writer's form";
    }

    // The editor's split files: level n of the data set, as the editor writes a level (a
    // saved level at position 0, a swapped or copied one with the position it was given).
    const auto all = AllLevels();
    std::size_t files = 0;
    // The comparison adds 1 for a .txt entry and 0 for others, so a stray split file fails the
    // count just as a missing one does.
    for (const auto& entry : std::filesystem::directory_iterator(TextFolder() / "split")) files += entry.path().extension() == ".txt";
    EXPECT_EQ(files, all.size());
    for (std::size_t n = 1; n <= all.size(); ++n) {
        const std::string text = ReadFile(TextFolder() / "split" / (std::to_string(n) + ".txt"));
        // A copy, because num is about to be overwritten and the level itself is shared with
        // texts.
        Data::Level asSaved = *all[n - 1];
        // Only num is taken from the split file; every other member must match the data set. A
        // file holding num 0 is thus compared with the level written with num 0, whatever its
        // position in the package.
        asSaved.num = JsonReader::Deserialize<Data::Level>(text).num;
        EXPECT_EQ(text, JsonWriter::Serialize(asSaved)) << "split/" << n << ".txt";
    }
}

TEST_F(ShippedLevels, PackagesHaveTheSizesOfTheLevelMap) {
    ASSERT_GE(texts->packages.size(), 3u);
    for (std::size_t p = 0; p < texts->packages.size(); ++p) {
        const auto& package = *texts->packages[p];
        // Ten levels and then twenty each give 10 + 20 + 20 = 50 for the three packages required
        // above, the minimum checked at the end.
        EXPECT_EQ(package.levels.size(), p == 0 ? 10u : 20u) << package.name;
        EXPECT_EQ(package.levelCount, static_cast<int>(package.levels.size())) << package.name;
    }
    EXPECT_GE(AllLevels().size(), 50u);
}

TEST_F(ShippedLevels, EveryLevelIsSound) {
    for (const auto& level : AllLevels()) {
        // Each problem is reported as its own failure, so one run lists them for all levels.
        for (const auto& problem : Data::LevelCheck::Problems(*level)) ADD_FAILURE() << level->key << ": " << problem;
    }
}

TEST_F(ShippedLevels, EveryGoalKindCoverAndCreatorAppears) {
    std::set<int> bubbles, covers, creators;
    int rescue = 0, rotating = 0, popAll = 0, twoColour = 0;
    for (const auto& level : AllLevels()) {
        for (const auto& b : level->bubbles) {
            bubbles.insert(b.t);
            // Adds 1 for a kind 0 bubble whose colour code has two digits: 20 counts, while 5 and
            // the code 99 do not.
            twoColour += b.t == 0 && b.c > 9 && b.c != 99;
        }
        for (const auto& b : level->covers) covers.insert(b.t);
        for (const auto& b : level->creators) creators.insert(b.t);
        // The order matters: a rotating level that also has ducks counts as rotating only, so each
        // level falls into exactly one group.
        if (level->isSpinner) ++rotating;
        else if (level->rubberDuckCount > 0) ++rescue;
        else ++popAll;
    }
    EXPECT_GT(rescue, 0);
    EXPECT_GT(rotating, 0);
    EXPECT_GT(popAll, 0);
    EXPECT_GT(twoColour, 0);
    // These lists are a minimum. A further kind in the data passes, but a listed kind that no
    // level uses any more fails.
    for (int kind : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 20, 21, 22, 24, 25, 30, 31, 32, 60, 61, 62, 1000, 1200, 1300}) {
        EXPECT_TRUE(bubbles.count(kind)) << "no level places the bubble kind " << kind;
    }
    for (int kind : {13, 16, 17, 18, 19, 23}) EXPECT_TRUE(covers.count(kind)) << "no level places the cover kind " << kind;
    for (int kind : {26, 27}) EXPECT_TRUE(creators.count(kind)) << "no level places the creator kind " << kind;
}

TEST_F(ShippedLevels, LevelsSuitTheirTutorialsAndItems) {
    // Looks through the bubbles only; a kind that lies in the covers needs its own search, as for
    // level 31 below.
    auto holds = [](const Data::Level& level, int kind) {
        return std::any_of(level.bubbles.begin(), level.bubbles.end(), [&](const Data::Bubble& b) { return b.t == kind; });
    };
    auto at = [](const Data::Level& level, int x, int y) -> int {
        for (const auto& b : level.bubbles) {
            if (b.x == x && b.y == y) return b.t;
        }
        // Kind 0 is a real kind, so an empty cell needs a value outside the kinds looked for.
        return -1;
    };
    // The item unlock levels of MASTER: bomb 7, rocket 11, rainbow 14, lightning 19.
    EXPECT_TRUE(holds(LevelNumber(7), 7));
    // The first number is the level and the second the kind it must hold, so level 11 is searched
    // for kind 12.
    EXPECT_TRUE(holds(LevelNumber(11), 12));
    EXPECT_TRUE(holds(LevelNumber(14), 8));
    EXPECT_TRUE(holds(LevelNumber(19), 5));
    // Tutorials point at cells: the ducks of level 5, the mother duck of level 10.
    EXPECT_EQ(LevelNumber(5).rubberDuckCount, 3);
    // The count of 3 above and these three cells belong together: moving a duck in the level data
    // means changing this list too.
    for (auto [x, y] : {std::pair{5, 6}, std::pair{1, 11}, std::pair{8, 11}}) EXPECT_EQ(at(LevelNumber(5), x, y), 1000) << x << "," << y;
    EXPECT_TRUE(LevelNumber(10).isSpinner);
    // Tutorials that introduce a kind: water bombs 4, copies 12, balls 17, bricks 22, ropes 31.
    EXPECT_TRUE(holds(LevelNumber(4), 22));
    EXPECT_TRUE(holds(LevelNumber(12), 2));
    EXPECT_TRUE(holds(LevelNumber(17), 14));
    EXPECT_TRUE(holds(LevelNumber(22), 1));
    // begin() and end() come from two separate calls, which is valid because both refer to the
    // same level object inside texts.
    EXPECT_TRUE(std::any_of(LevelNumber(31).covers.begin(), LevelNumber(31).covers.end(),
                            [](const Data::Bubble& b) { return b.t == 16; }));
    // The bricks of levels 40 and 50 stand on the cells that turn them on a rotating board.
    for (auto [n, cells] : {std::pair{40, std::vector<std::pair<int, int>>{{1, 6}, {1, 7}, {2, 8}, {2, 9}, {3, 10}, {9, 6}, {8, 7}, {8, 8}, {7, 9}, {7, 10}}},
                            std::pair{50, std::vector<std::pair<int, int>>{{3, 7}, {2, 8}, {6, 7}, {8, 8}}}}) {
        EXPECT_TRUE(LevelNumber(n).isSpinner) << n;
        // An empty cell yields -1 and fails like a wrong kind, and the message names the level and
        // the cell.
        for (auto [x, y] : cells) EXPECT_EQ(at(LevelNumber(n), x, y), 1) << "level " << n << " at " << x << "," << y;
    }
}

}  // namespace
