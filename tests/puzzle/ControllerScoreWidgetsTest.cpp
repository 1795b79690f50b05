// The play-screen widgets that follow the puzzle's score: the score bar with its stars,
// the moves-change label, and the score text of a played level.
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "engine/render/TextMesh.h"
#include "puzzle/BubbleProgress.h"
#include "puzzle/RemainPlusMinusHandler.h"
#include "puzzle/ScoreInfo.h"
#include "ui/Progress.h"

namespace {

using puzzle_test::LevelFromText;
using puzzle_test::PuzzleTest;

class ControllerScoreWidgetsTest : public testing_support::EngineTest {
protected:
    BubbleProgress* MakeBar() {
        auto* barObject = new engine::GameObject("scoreBar");
        auto* bar = barObject->AddComponent<BubbleProgress>();
        bar->scoreProgress = barObject->AddComponent<Progress>();
        for (int i = 0; i < 3; ++i) {
            auto* effect = new engine::GameObject("starEffect" + std::to_string(i));
            effect->transform()->SetParent(barObject->transform(), false);
            effect->SetActive(false);
            bar->starEffects[static_cast<std::size_t>(i)] = effect->AddComponent<engine::SpriteRenderer>();
        }
        return bar;
    }
};

struct BarCase {
    std::vector<int> thresholds;
    std::vector<int> scores;  // reached one after the other
    int stars;
    float percent;
    int starsShown;
};

TEST_F(ControllerScoreWidgetsTest, TheBarCountsReachedThresholdsAndClampsItsFill) {
    const std::vector<BarCase> cases{
        {{1000, 3000, 5000}, {900}, 0, 18, 0},
        {{1000, 3000, 5000}, {900, 3200}, 2, 64, 2},
        {{1000, 3000, 5000}, {6000}, 3, 120, 3},
        {{1000, 3000, 0}, {2000}, 1, 0, 1},  // a last threshold of 0: no fill, no free third star
    };
    for (const auto& c : cases) {
        BubbleProgress* bar = MakeBar();
        bar->Init(c.thresholds);
        ScoreInfo info;
        for (int s : c.scores) {
            info.score = s;
            bar->SetProgress(info);
        }
        EXPECT_EQ(info.star, c.stars) << c.scores.back();
        EXPECT_FLOAT_EQ(bar->scoreProgress->Percent(), c.percent) << c.scores.back();
        int shown = 0;
        for (auto& e : bar->starEffects) shown += e->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.starsShown) << "each reached star animates once";
    }
}

TEST_F(ControllerScoreWidgetsTest, AMovesChangeReadsSignedInGreenOrRed) {
    struct Case {
        int count;
        const char* text;
        bool red;
    };
    for (const Case& c : {Case{-2, "- 2", true}, Case{3, "+ 3", false}, Case{0, "+ 0", false}}) {
        EXPECT_EQ(RemainPlusMinusHandler::TextFor(c.count), c.text);
        const engine::Color color = RemainPlusMinusHandler::ColorFor(c.count);
        EXPECT_EQ(color.r == 1, c.red) << c.count;
        EXPECT_EQ(color.g == 1, !c.red) << c.count;
    }
}

class ControllerScoreTextTest : public PuzzleTest {};

TEST_F(ControllerScoreTextTest, TheScoreTextShowsTheScoreGroupedByThousands) {
    auto* label = new engine::GameObject("scoreText");
    pc->scoreText = label->AddComponent<engine::TextMesh>();
    Load(LevelFromText(R"(
R R . . . . . . . . .
)", {0, 0, 0}, 4));
    EXPECT_EQ(pc->scoreText->text, "0") << "a load shows the new record";
    ASSERT_TRUE(Shoot(CellPosition(2, 0)));
    ASSERT_TRUE(RunUntil([this] { return clears > 0; }, 600));
    EXPECT_EQ(pc->scoreText->text, "1,530") << "three pops and three bonus bubbles";
}

}  // namespace
