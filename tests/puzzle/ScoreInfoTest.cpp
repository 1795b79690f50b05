// The score record's combo rules over scripted turns, stars by threshold, saturation
// and the combo text's position.
#include "puzzle/ScoreInfo.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Drives a ScoreInfo through scripted turns and checks the streak levels and bonuses after each
// one. Play feeds a case's turns to one record, so a streak built by one turn carries into the
// next, while each case starts from a fresh record. The other tests set the public fields
// directly, which reaches long streaks and huge scores without playing up to them.
struct Turn {
    int popScore;
    int dropScore;
    int popLevel;
    int popBonus;
    int dropLevel;
    int dropBonus;
};

void Play(ScoreInfo& info, const std::vector<Turn>& turns) {
    for (std::size_t i = 0; i < turns.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "turn " << i + 1);
        const Turn& t = turns[i];
        // The order matters: the reset clears the last turn's scores, then the pop streak is
        // settled, then the drop streak, which pays nothing in a turn without a pop.
        info.InitComboScore();
        info.popScore = t.popScore;
        const int popBonus = info.SetPopCombo();
        info.dropScore = t.dropScore;
        const int dropBonus = info.SetDropCombo();
        EXPECT_EQ(info.popCombo, t.popLevel);
        EXPECT_EQ(popBonus, t.popBonus);
        EXPECT_EQ(info.dropCombo, t.dropLevel);
        EXPECT_EQ(dropBonus, t.dropBonus);
    }
}

TEST(ScoreInfoTest, AFreshRecordHasNoScoreAndNoStreaks) {
    const ScoreInfo info;
    EXPECT_EQ(info.score, 0);
    EXPECT_EQ(info.star, 0);
    // -1 stands for no streak, so the first popping turn reaches level 0 and pays 0 times its
    // score.
    EXPECT_EQ(info.popCombo, -1);
    EXPECT_EQ(info.boosterPopCombo, -1);
    EXPECT_EQ(info.dropCombo, -1);
    EXPECT_EQ(info.dropCount, 0);
}

TEST(ScoreInfoTest, CombosFollowTheTurnsOfAPuzzle) {
    struct Case {
        const char* name;
        std::vector<Turn> turns;
    };
    // In the second case the turn {50, 0, 1, 50, 0, 0} is the second pop in a row: level 1 pays 1
    // x 50, and the missing drop leaves the drop level at 0.
    const Case cases[] = {
        {"the second popping turn earns one times its pop score", {{40, 0, 0, 0, -1, 0}, {60, 0, 1, 60, -1, 0}}},
        {"a turn without a pop ends both streaks",
         {{40, 100, 0, 0, 0, 200}, {50, 0, 1, 50, 0, 0}, {0, 0, -1, 0, -1, 0}}},
        {"ten popping turns saturate at seven",
         {{10, 0, 0, 0, -1, 0}, {10, 0, 1, 10, -1, 0}, {10, 0, 2, 20, -1, 0}, {10, 0, 3, 30, -1, 0},
          {10, 0, 4, 40, -1, 0}, {10, 0, 5, 50, -1, 0}, {10, 0, 6, 60, -1, 0}, {10, 0, 7, 70, -1, 0},
          {10, 0, 7, 70, -1, 0}, {10, 0, 7, 70, -1, 0}}},
        {"popping and dropping turns earn two, four, six and again six times the drop",
         {{10, 100, 0, 0, 0, 200}, {10, 100, 1, 10, 1, 400}, {10, 100, 2, 20, 2, 600}, {10, 100, 3, 30, 2, 600}}},
        {"a pop without a drop keeps the drop level for the next drop",
         {{10, 100, 0, 0, 0, 200}, {10, 0, 1, 10, 0, 0}, {10, 100, 2, 20, 1, 400}}},
        {"bubbles that fall without a pop earn no drop bonus", {{0, 100, -1, 0, -1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreInfo info;
        Play(info, c.turns);
    }
}

TEST(ScoreInfoTest, TheBonusIsFixedWhenTheComboIsAppliedNotWhenItIsShown) {
    ScoreInfo info;
    info.popScore = 40;
    info.SetPopCombo();
    info.InitComboScore();
    info.popScore = 60;
    const int bonus = info.SetPopCombo();
    info.InitComboScore();  // the next shot parks before the text shows
    EXPECT_EQ(bonus, 60);
}

TEST(ScoreInfoTest, PerShotResetKeepsScoreStreaksAndDropCount) {
    ScoreInfo info;
    info.score = 500;
    info.popCombo = 3;
    info.dropCombo = 1;
    info.dropCount = 12;
    info.popScore = 40;
    info.dropScore = 60;
    info.popComboPositions = {{1, 2, 0}};
    info.dropComboPositions = {{1, 2, 0}};
    info.InitComboScore();
    EXPECT_EQ(info.popScore, 0);
    EXPECT_EQ(info.dropScore, 0);
    EXPECT_TRUE(info.popComboPositions.empty());
    EXPECT_TRUE(info.dropComboPositions.empty());
    EXPECT_EQ(info.score, 500);
    EXPECT_EQ(info.popCombo, 3);
    EXPECT_EQ(info.dropCombo, 1);
    EXPECT_EQ(info.dropCount, 12);
}

TEST(ScoreInfoTest, ScoresSaturateInsteadOfOverflowing) {
    ScoreInfo info;
    info.score = std::numeric_limits<std::int32_t>::max() - 5;
    info.AddScore(100);
    EXPECT_EQ(info.score, std::numeric_limits<std::int32_t>::max());
    // Level 6 rises to 7, and 7 times half the maximum is about 7.5 billion, so the product has to
    // be clamped before it is held in 32 bits.
    info.popScore = std::numeric_limits<std::int32_t>::max() / 2;
    info.popCombo = 6;
    EXPECT_EQ(info.SetPopCombo(), std::numeric_limits<std::int32_t>::max());
}

TEST(ScoreInfoTest, AStreakSetPastItsCapStillReadsInsideTheMultiplierTables) {
    ScoreInfo info;
    // The level 40 pays like level 7, 7 x 10, and the drop level 9 pays like level 2, 6 x 10.
    info.popCombo = 40;
    info.dropCombo = 9;
    info.popScore = 10;
    info.dropScore = 10;
    EXPECT_EQ(info.SetPopCombo(), 70);
    EXPECT_EQ(info.SetDropCombo(), 60);
}

TEST(ScoreInfoTest, StarsCountTheThresholdsReached) {
    struct Case {
        int score;
        std::vector<int> thresholds;
        int stars;
    };
    // A score equal to a threshold earns its star, a threshold of 0 earns none, and four reached
    // thresholds still give three stars.
    const Case cases[] = {
        {900, {1000, 3000, 5000}, 0},  {1000, {1000, 3000, 5000}, 1}, {3200, {1000, 3000, 5000}, 2},
        {5000, {1000, 3000, 5000}, 3}, {9000, {}, 0},                 {9000, {1000, 0, 0}, 1},
        {9000, {0, 0, 0}, 0},          {9000, {1000, 3000, 5000, 7000}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.score << " against " << c.thresholds.size() << " thresholds");
        EXPECT_EQ(ScoreInfo::StarsFor(c.score, c.thresholds), c.stars);
    }
}

TEST(ScoreInfoTest, ComboTextSitsCentredAboveTheCountedPiecesAndFarOffWithoutAny) {
    EXPECT_EQ(ScoreInfo::GetComboPosition({}), (engine::Vector3{0, 997.5f, 0}));
    // The expected y is the smallest y, -2, less 1.5, and z comes back as 0 although the pieces
    // lie at 5.
    EXPECT_EQ(ScoreInfo::GetComboPosition({{-2, 3, 5}, {4, 1, 5}, {1, -2, 5}}), (engine::Vector3{1, -3.5f, 0}));
}

}  // namespace
