// The game's self-play bot plays every shipped level in the real play screen, from the
// map's start of the level to its clear or fail, and no turn may stall.
#include <iostream>
#include <string>
#include <vector>

#include "app/AutoPlay.h"
#include "board/BubbleHandler.h"
#include "support/PlaySceneFixture.h"

namespace {

using engine::Vector3;

class SelfPlayTest : public testing_support::PlaySceneTest {
protected:
    void SetUp() override {
        drawn = false;
        PlaySceneTest::SetUp();
    }

    // Plays until the puzzle is won or lost; false with the reason when a turn stalls.
    bool PlayToTheEnd(std::string& why) {
        while (pc->State() == GAMESTATE::PLAY && pc->remainCount > 0) {
            if (!RunUntil([this] { return IsReady() || pc->State() != GAMESTATE::PLAY || Ended(); }, 1200)) {
                why = "control never came back after move " + std::to_string(pc->MoveCount());
                return false;
            }
            if (pc->State() != GAMESTATE::PLAY || Ended()) break;
            // A turning board is aimed at once it has come to rest.
            if (pc->isSpinner) RunUntil([this] { return BoardAtRest(); }, 180);
            const int moves = pc->MoveCount();
            Aim(SelfPlayBot::Target(*pc));
            if (!RunUntil([this, moves] { return pc->MoveCount() != moves || pc->State() != GAMESTATE::PLAY; }, 60)) {
                if (pc->shooter) Aim(pc->shooter->transform()->position() + Vector3{0.3f, 6, 0});
                if (!RunUntil([this, moves] { return pc->MoveCount() != moves || pc->State() != GAMESTATE::PLAY; }, 60)) {
                    why = "no shot could be fired at move " + std::to_string(moves);
                    return false;
                }
            }
        }
        if (!RunUntil([this] { return Ended(); }, 1800)) {
            why = "the level never reported its end";
            return false;
        }
        return true;
    }

    void Aim(Vector3 target) {
        Touch(target);
        Frames(15);
    }

    bool Ended() const { return clears + fails > 0; }
    bool BoardAtRest() {
        const float angle = pc->spinnerCenter ? pc->spinnerCenter->transform()->eulerAngles().z : 0;
        const bool still = angle == lastAngle;
        lastAngle = angle;
        return still;
    }
    float lastAngle = 0;
    int clears = 0, fails = 0;
};

// One case per shipped level, so that the levels run side by side.
class SelfPlayLevelTest : public SelfPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(SelfPlayLevelTest, TheBotPlaysTheLevelToAClearOrAFailWithoutAStall) {
    const int levelNumber = GetParam();
    const auto clearToken = pc->onPuzzleClear.Add([this](std::shared_ptr<ScoreInfo>) { ++clears; });
    const auto failToken = pc->onPuzzleFail.Add([this] { ++fails; });
    bool shipped = false;
    for (const auto& package : Root::Data()->packages)
        for (const auto& level : package->levels) shipped = shipped || level->levelNumber == levelNumber;
    ASSERT_TRUE(shipped) << "level " << levelNumber + 1 << " is shipped";
    ASSERT_NO_FATAL_FAILURE(Open(levelNumber));
    std::string why;
    EXPECT_TRUE(PlayToTheEnd(why)) << why;
    EXPECT_EQ(clears + fails, 1) << "one end is reported";
    pc->onPuzzleClear.Remove(clearToken);
    pc->onPuzzleFail.Remove(failToken);
    std::cout << "[ self-play ] level " << levelNumber + 1 << (clears ? " cleared" : " failed") << " in "
              << pc->MoveCount() << " of " << pc->currentLevel->boardCondition.moveCount << " moves\n";
    RecordProperty("cleared", clears);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SelfPlayLevelTest, ::testing::Range(0, 50),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
