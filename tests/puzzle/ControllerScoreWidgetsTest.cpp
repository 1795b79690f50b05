// The play-screen widgets that follow the puzzle's score: the score bar with its stars,
// the floating texts (pop points, combo bonus, moves change, plus/minus mark), and what
// a played level shows of them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/ZVPool.h"
#include "puzzle/BubbleComboScoreHandler.h"
#include "puzzle/BubbleProgress.h"
#include "puzzle/BubbleScoreHandler.h"
#include "puzzle/PlusMinusHandler.h"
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
    // Score over the last threshold times 100: 900 of 5000 gives 18, 3200 gives 64 and 6000 gives
    // 120. With a last threshold of 0 it stays 0.
    float percent;
    // Counted at the end of a case; the scores 900 and 3200 pass two thresholds in one step and
    // still have to show both stars.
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
        // Stars already shown belong to a bar, so a case that reused one would also count those of
        // the case before.
        BubbleProgress* bar = MakeBar();
        bar->Init(c.thresholds);
        // SetProgress takes the score from this record and writes the star count back into it, so
        // the same record is passed for each score of a case.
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
    // Zero counts as a gain, giving "+ 0" in green. The sign is set apart from the magnitude by a
    // space, so -2 reads "- 2".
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
    // The label is attached before the load because the load itself writes the opening "0".
    pc->scoreText = label->AddComponent<engine::TextMesh>();
    Load(LevelFromText(R"(
R R . . . . . . . . .
)", {0, 0, 0}, 4));
    EXPECT_EQ(pc->scoreText->text, "0") << "a load shows the new record";
    ASSERT_TRUE(Shoot(CellPosition(2, 0)));
    // Waiting for the clear matters because the bonus bubbles are credited after the shot: 3 pops
    // of 10 give 30, and the 3 moves left of 4 give 500 each, 1530 together.
    ASSERT_TRUE(RunUntil([this] { return clears > 0; }, 600));
    EXPECT_EQ(pc->scoreText->text, "1,530") << "three pops and three bonus bubbles";
}

// A floating text taken from the pool and started at a point; colour() reads the text's
// or the sprite's colour.
struct FloatingLabel {
    // This reference turns false when the component is destroyed, which is how the test tells
    // destruction from a return to the pool.
    engine::Ref<engine::Component> label;
    // Reads the live text or sprite, so it may be called only while the label exists.
    std::function<engine::Color()> colour;
};

struct FloatCase {
    const char* name;
    // A function rather than a ready label, so that a float begins when its own case runs; labels
    // made together would have played out during the first case.
    std::function<FloatingLabel()> start;
    engine::Color colourAtStart;
    engine::Vector3 rise;
};

constexpr engine::Vector3 kAt{1, 2, -50};

// Places the label before the caller's SetData starts the float, because the rise is expected
// relative to kAt. T must be the component carried by the pooled object of that name.
template <typename T>
T* Take(const char* pooled) {
    T* label = ZVPool::GetItem<T>(pooled);
    if (label) label->transform()->SetPosition(kAt);
    return label;
}

std::vector<FloatCase> FloatCases() {
    const engine::Color white{1, 1, 1, 1};
    return {
        {"pop points",
         [] {
             auto* l = Take<BubbleScoreHandler>("BubbleScore");
             l->SetData("30");
             return FloatingLabel{l, [t = l->text] { return t->color; }};
         },
         white, {0, 0.5f, 0}},
        {"combo bonus",
         [] {
             auto* l = Take<BubbleComboScoreHandler>("BubbleComboScore");
             l->SetData("120\nGOOD!");
             return FloatingLabel{l, [t = l->text] { return t->color; }};
         },
         white, {0, 0.5f, -3}},
        {"moves change",
         [] {
             auto* l = Take<RemainPlusMinusHandler>("RemainPlusMinus");
             // Starts in the loss colour while the other three start white, so this case is the
             // one that proves the run to white.
             l->SetData(-2);
             return FloatingLabel{l, [t = l->text] { return t->color; }};
         },
         RemainPlusMinusHandler::ColorFor(-2), {0, 0.5f, 0}},
        {"plus/minus mark",
         [] {
             auto* l = Take<PlusMinusHandler>("PlusMinus");
             l->SetData(BubbleType::Plus);
             return FloatingLabel{l, [s = l->sprite] { return s->color; }};
         },
         white, {0, 0.5f, 0}},
    };
}

// The axes are compared one by one without stopping, and the text in what tells the callers apart,
// because failures are reported at these shared lines.
void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The timeline at 60 frames a second: the scale goes from 0.5 to 1.2 by frame 9 and back to 1 by
// frame 18, then rise and fade share frames 18 to 36, when the label is destroyed. The steps of 9,
// 9, 9, 8 and 3 frames add up to 38.
TEST_F(ControllerScoreWidgetsTest, FloatingTextsPopSettleRiseFadeToClearWhiteAndDestroyThemselves) {
    for (const FloatCase& c : FloatCases()) {
        SCOPED_TRACE(c.name);
        const FloatingLabel f = c.start();
        ASSERT_TRUE(f.label);
        engine::Transform* t = f.label->transform();
        EXPECT_FLOAT_EQ(t->localScale().x, 0.5f);
        const engine::Color c0 = f.colour();
        EXPECT_FLOAT_EQ(c0.r, c.colourAtStart.r);
        EXPECT_FLOAT_EQ(c0.g, c.colourAtStart.g);
        EXPECT_FLOAT_EQ(c0.a, 1);

        Frames(9);  // 0.15 s
        EXPECT_NEAR(t->localScale().x, 1.2f, 0.05f);
        Frames(9);  // 0.3 s
        EXPECT_NEAR(t->localScale().x, 1.0f, 0.02f);
        ExpectNear(t->position(), kAt, 0.02f, "no rise before 0.3 s");
        EXPECT_NEAR(f.colour().a, 1, 0.02f);
        Frames(9);  // 0.45 s
        EXPECT_GT(t->position().y, kAt.y + 0.1f);
        EXPECT_LT(t->position().y, kAt.y + c.rise.y - 0.02f);
        const float alpha = f.colour().a;
        EXPECT_TRUE(alpha > 0.1f && alpha < 0.9f) << alpha;
        Frames(8);  // 0.583 s: the last frame before the end
        ExpectNear(t->position(), kAt + c.rise, 0.02f, "risen by the offset");
        const engine::Color late = f.colour();
        EXPECT_NEAR(late.r, 1, 0.03f);
        EXPECT_NEAR(late.g, 1, 0.03f) << "the colour runs to white";
        EXPECT_NEAR(late.a, 0, 0.03f);
        Frames(3);
        EXPECT_FALSE(f.label) << "gone after 0.6 s, not back in the pool";
    }
}

TEST_F(ControllerScoreWidgetsTest, ATextTakenOffTheScreenMidFloatIsDestroyed) {
    auto* score = Take<BubbleScoreHandler>("BubbleScore");
    score->SetData("10");
    auto* moves = Take<RemainPlusMinusHandler>("RemainPlusMinus");
    moves->SetData(1);
    auto* mark = Take<PlusMinusHandler>("PlusMinus");
    mark->SetData(BubbleType::MinusTurn);
    EXPECT_EQ(mark->sprite->sprite, "text_minus1");
    Frames(5);
    // References are needed here: once the next frame has destroyed the labels, the raw pointers
    // above dangle and must not be used.
    const engine::Ref<engine::Component> labels[] = {score, moves, mark};
    EXPECT_TRUE(score->seq.IsActive());
    for (const auto& l : labels) l->gameObject()->SetActive(false);
    // Checked before a frame runs: deactivation kills the sequence at once, while the object
    // itself is gone by the next frame.
    EXPECT_FALSE(score->seq.IsActive()) << "the pop points' sequence dies with it";
    Frames(1);
    for (const auto& l : labels) EXPECT_FALSE(l);
    EXPECT_NE(ZVPool::GetItem("BubbleScore"), nullptr) << "the pool makes a new one";
}

TEST_F(ControllerScoreWidgetsTest, APlusOrMinusBubbleShowsItsOwnMark) {
    EXPECT_EQ(PlusMinusHandler::SpriteFor(BubbleType::PlusTurn), "text_plus1");
    EXPECT_EQ(PlusMinusHandler::SpriteFor(BubbleType::Plus), "bbl_plus_2");
    EXPECT_EQ(PlusMinusHandler::SpriteFor(BubbleType::Minus), "bbl_minus_2");
    EXPECT_EQ(PlusMinusHandler::SpriteFor(BubbleType::MinusTurn), "text_minus1");
}

TEST_F(ControllerScoreWidgetsTest, AQuestPointFadesInItsColourForASecondThenLeaves) {
    const engine::Color gold{1, 0.8f, 0.1f, 1};
    struct Case {
        const char* format;
        const char* text;
    };
    // With one argument, "{0}" is the number and "{1}" names nothing, so the second format falls
    // back to the bare 25.
    for (const Case& c : {Case{"+{0}", "+25"}, Case{"{1} pts", "25"}}) {
        SCOPED_TRACE(c.format);
        auto* label = Take<BubbleScoreHandler>("BubbleScore");
        engine::Ref<BubbleScoreHandler> ref(label);
        label->ShowQuestPoint(25, c.format, gold);
        EXPECT_EQ(label->text->text, c.text) << "a format that does not take the number shows it plainly";
        EXPECT_FLOAT_EQ(label->transform()->localScale().x, 1.2f);
        Frames(30);
        // After 30 of 60 frames a quadratic ease-out has covered 1 - 0.5 * 0.5 = 0.75, leaving
        // alpha 0.25; a linear fade would leave 0.5.
        EXPECT_NEAR(label->text->color.a, 0.25f, 0.05f) << "half way on the default ease";
        EXPECT_FLOAT_EQ(label->text->color.g, 0.8f);
        Frames(32);
        EXPECT_FALSE(ref);
    }
}

// Two turns that each pop a group: the second is a pop combo of level 1.
class ControllerComboTest : public PuzzleTest {
protected:
    // Runs frames until the turn ends, recording the texts of every combo label shown.
    std::vector<std::string> ShootAndWatch(engine::Vector3 target, const char* pooled, int maxFrames = 600) {
        std::vector<std::string> seen;
        // Labels are polled on each frame, so those already recorded are remembered by address and
        // noted once.
        std::vector<engine::GameObject*> known;
        Aim(target);
        for (int i = 0; i < maxFrames && !(IsTurnOver() || pc->State() != GAMESTATE::PLAY); ++i) {
            for (engine::GameObject* g : ZVPool::GetUsingItems(pooled)) {
                if (!g->activeSelf() || std::find(known.begin(), known.end(), g) != known.end()) continue;
                known.push_back(g);
                if (auto* combo = g->GetComponent<BubbleComboScoreHandler>()) {
                    seen.push_back(combo->text->text);
                    // Sampled in the frame the label is first seen, as the scores can go on
                    // changing after it; the expected bonus text is built from the pop score of
                    // that moment.
                    comboZ = g->transform()->position().z;
                    popScoreAtCombo = pc->scoreInfo->popScore;
                    scoreBefore = pc->scoreInfo->score;
                } else if (auto* mark = g->GetComponent<PlusMinusHandler>()) {
                    seen.push_back(mark->sprite->sprite);
                }
            }
            Frames(1);
        }
        return seen;
    }
    float comboZ = 0;
    int popScoreAtCombo = 0;
    int scoreBefore = 0;
};

TEST_F(ControllerComboTest, TheSecondPoppingTurnShowsTheBonusAndAddsIt) {
    auto* label = new engine::GameObject("scoreText");
    pc->scoreText = label->AddComponent<engine::TextMesh>();
    Load(LevelFromText(R"(
R R . . . . . G G . .
)", {0, 1, 1}, 5));
    EXPECT_TRUE(ShootAndWatch(CellPosition(2, 0), "BubbleComboScore").empty()) << "the first pop only starts the streak";
    EXPECT_EQ(pc->scoreInfo->popCombo, 0);
    const int afterFirst = pc->scoreInfo->score;

    const std::vector<std::string> shown = ShootAndWatch(CellPosition(6, 0), "BubbleComboScore");
    ASSERT_EQ(shown.size(), 1u);
    const std::string& text = shown[0];
    const auto newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos);
    ASSERT_GT(popScoreAtCombo, 0);
    EXPECT_EQ(text.substr(0, newline), std::to_string(popScoreAtCombo)) << "level 1: once the turn's pop score";
    const auto& words = BubbleComboScoreHandler::praiseWords;
    EXPECT_NE(std::find(words.begin(), words.end(), text.substr(newline + 1)), words.end()) << text;
    EXPECT_FLOAT_EQ(comboZ, -55);
    // Each group is two bubbles and the shot, 30 points, so the second turn adds at least 30 + 30
    // to the first 30. The check is a lower bound, since other points may be credited before the
    // watch ends.
    EXPECT_GE(pc->scoreInfo->score, afterFirst + 2 * popScoreAtCombo) << "the pops and the bonus both count";
}

TEST_F(ControllerComboTest, APoppedPlusBubbleShowsItsMark) {
    auto level = LevelFromText(R"(
R R . . . . . . . . .
)", {0, 1, 1}, 5);
    // The fields are x, y, colour and type. The Plus continues the red pair and the shot at (3, 0)
    // lands beside it, so it goes with their group.
    level->bubbles.push_back({2, 0, 0, static_cast<int>(BubbleType::Plus)});
    level->bubbles.push_back({9, 0, 1, 0});  // keeps the level going
    Load(level);
    const std::vector<std::string> shown = ShootAndWatch(CellPosition(3, 0), "PlusMinus");
    EXPECT_EQ(shown, std::vector<std::string>{"bbl_plus_2"});
}

}  // namespace
