// The self-play bot driving the real game, as `pelloquin --autoplay` does: it clears
// the levels one after another through the clear popup's Next, their records and the
// gift box's coins are saved, and a new run on the same store goes on from the level
// map with the next level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OutcomeFixture.h"
#include "app/AutoPlay.h"
#include "data/DataContainer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/SceneFiles.h"
#include "framework/Scene.h"

using namespace engine;

namespace {

class AutoPlayTest : public screens_test::OutcomeTest {
protected:
    std::vector<std::shared_ptr<Data::Level>> Levels() const {
        std::vector<std::shared_ptr<Data::Level>> all;
        for (const auto& package : Root::Data()->packages)
            for (const auto& l : package->levels) all.push_back(l);
        return all;
    }
    int Cleared() const {
        int n = 0;
        for (const auto& l : Levels()) n += l->record().isClear ? 1 : 0;
        return n;
    }
};

TEST_F(AutoPlayTest, TheBotClearsLevelsInOrderAndANewRunGoesOnWithTheNextOne) {
    AutoPlayer* bot = AutoPlayer::Launch();
    ASSERT_TRUE(RunUntil([this] { return Cleared() >= 4; }, 20000)) << "four levels are cleared, " << Cleared() << " were";
    const auto levels = Levels();
    for (int i = 0; i < 4; ++i) {
        const auto& r = levels[static_cast<std::size_t>(i)]->record();
        EXPECT_TRUE(r.isClear) << "level " << i + 1 << " in order";
        EXPECT_GT(r.starCount, 0);
        EXPECT_GT(r.bestScore, 0);
        const std::string stored = PlayerPrefs::GetString(levels[static_cast<std::size_t>(i)]->key);
        EXPECT_NE(stored.find("\"bestScore\":" + std::to_string(r.bestScore)), std::string::npos) << stored;
    }
    EXPECT_GT(bot->shots, 0);
    EXPECT_EQ(Coins(), 10) << "the gift box of the fourth clear";
    EXPECT_NE(PlayerPrefs::GetString(Zorvane::Wallet::kInventoryKey).find("\"coin\", 10"), std::string::npos);
    ASSERT_TRUE(RunUntil([] { return !Scene::IsPopupOpen(); }, 600));
    Frames(5);
    const int nextNumber = Cleared();

    // The same store on a new engine: the start finds level 1 cleared and opens the map.
    engine.reset();
    Zorvane::Wallet::current(nullptr);
    engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
    Root::Reload();
    ASSERT_TRUE(SceneFiles::Load("Play"));
    AutoPlayer::Launch();
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene() && Scene::CurrentScene()->name() == "LevelScene"; }, 300));
    ASSERT_TRUE(RunUntil(
        [&] {
            auto root = Root::Data();
            return Scene::CurrentScene() && Scene::CurrentScene()->name() == "PlayScene" && root->currentLevel &&
                   root->currentLevel->levelNumber == nextNumber;
        },
        900))
        << "the bot starts level " << nextNumber + 1 << " through the ready popup";
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), 10) << "the wallet came back";
}

}  // namespace
