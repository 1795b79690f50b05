// What a level must satisfy before it is saved or played (one alert per failed rule,
// in order), the one-star score, the star check and the score rewrite.
#include "EditorFixture.h"

namespace editortest {
namespace {

// The place of the letter is the colour index: r is 0, g 1, b 2, y 3, p 4 and o 5. The letter must
// be one of these six, since the result of a failed search is not handled.
int ColorOf(char c) { return static_cast<int>(std::string("rgbypo").find(c)); }

// Row 0 from the left, one record per word: a colour letter (Normal), two letters (a
// two-colour Normal), "?" (random), "D" or "G" and a colour (a rubber duck or a
// ghost), "S" (the rotating board's centre).
std::vector<Data::Bubble> Board(const std::string& words) {
    std::vector<Data::Bubble> records;
    std::istringstream in(words);
    std::string w;
    int x = 0;
    while (in >> w) {
        // Eleven cells make a row, so the twelfth word (x = 11) lands in column 0 of row 1.
        Data::Bubble b{x % 11, x / 11, 0, 0};
        ++x;
        if (w == "?") b.c = 99;
        else if (w == "S") b.t = 1300;
        else if (w[0] == 'D' || w[0] == 'G') {
            // Ducks and ghosts are picked out before the two-letter case, because "Dr" has two
            // letters as well and would be read as two colours there.
            b.t = w[0] == 'D' ? 1000 : 20;
            b.c = w[1] == '?' ? 99 : ColorOf(w[1]);
        } else if (w.size() == 2) {
            const int a = ColorOf(w[0]), c = ColorOf(w[1]);
            // The lower colour goes into the units and the higher into the tens, so the order of
            // the letters does not matter: "rb" and "br" both give 0 + 10 * 2 = 20.
            b.c = std::min(a, c) + 10 * std::max(a, c);
        } else {
            b.c = ColorOf(w[0]);
        }
        records.push_back(b);
    }
    return records;
}

using AlertList = std::vector<std::pair<std::string, std::string>>;

// One board in the notation of Board, the settings it is checked against, and the alerts in the
// order they must appear. An empty alert list means that the level is valid.
struct ValidationCase {
    const char* name;
    const char* board;
    std::vector<int> palette;
    EditClearType clearType;
    bool isSpinner;
    int rubberDuckCount;
    AlertList alerts;
};

// Too many colours give one alert for the number and one more for each colour missing from the
// palette: "r g b" against {0} gives three. A lone purple duck against {0} gives no number alert,
// as both sides have one colour. The duck rules follow the rotating flag before the goal, so a
// Spinner goal without the flag is treated as AllBurst.
const std::vector<ValidationCase>& Cases() {
    static const std::vector<ValidationCase> cases = {
        {"EmptyBoard", "", {0, 1, 2, 5}, EditClearType::AllBurst, false, 0, {{"보드", "보드에 버블이 존재하지 않음."}}},
        {"TwoColourCountsAsItsHigherColour", "rb rb", {2}, EditClearType::AllBurst, false, 0, {}},
        {"TwoColourOutsideThePalette", "rb", {0}, EditClearType::AllBurst, false, 0, {{"존재하지 않음", "보드에 Blue 컬러가 존재."}}},
        {"RandomNeverAlerts", "? ? ?", {0}, EditClearType::AllBurst, false, 0, {}},
        {"RepeatedPaletteColourOnce", "r", {0, 1, 0, 1}, EditClearType::AllBurst, false, 0, {{"컬러 중복", "설정에 컬러값 중복."}}},
        {"MoreBoardColoursThanPalette", "r g b", {0}, EditClearType::AllBurst, false, 0,
         {{"색상지정오류", "보드에 컬러종류가 3개 존재하고, 설정에는 1개로 되어있다."},
          {"존재하지 않음", "보드에 Green 컬러가 존재."},
          {"존재하지 않음", "보드에 Blue 컬러가 존재."}}},
        {"RotatingBoardWithADuckWhateverTheGoal", "S Dr", {0}, EditClearType::CollectRubberDuck, true, 1,
         {{"Spinner", "1개의 러버덕이 존재한다."}}},
        {"CollectWithOtherDuckCount", "Dr Dg Db", {0, 1, 2}, EditClearType::CollectRubberDuck, false, 2,
         {{"Collect Rubber Duck", "보드에는 3개의 러버덕이 있지만, 클리어조건에는 2개로 되어있다."}}},
        {"CollectWithTheDucksOfTheGoal", "Dr Dg r", {0, 1}, EditClearType::CollectRubberDuck, false, 2, {}},
        {"APurpleDuckAddsPurple", "Dp", {0}, EditClearType::AllBurst, false, 0,
         {{"존재하지 않음", "보드에 Purple 컬러가 존재."}, {"All Burst", "1개의 러버덕이 존재한다."}}},
        {"GhostsAddTheirColour", "Gy r", {0}, EditClearType::AllBurst, false, 0,
         {{"색상지정오류", "보드에 컬러종류가 2개 존재하고, 설정에는 1개로 되어있다."}, {"존재하지 않음", "보드에 Yellow 컬러가 존재."}}},
        {"SpinnerGoalWithoutARotatingBoardCountsAsAllBurst", "Dr", {0}, EditClearType::Spinner, false, 0,
         {{"All Burst", "1개의 러버덕이 존재한다."}}},
        {"EveryRuleCanFailTogether", "", {1, 1}, EditClearType::AllBurst, false, 0,
         {{"보드", "보드에 버블이 존재하지 않음."}, {"컬러 중복", "설정에 컬러값 중복."}}},
    };
    return cases;
}

// GoogleTest finds this overload by the argument's type and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }

class Validation : public EditorTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(Validation, AlertsOfTheBoard) {
    const ValidationCase& c = GetParam();
    Data::Level level;
    level.bubbles = Board(c.board);
    level.boardCondition.color = c.palette;
    level.isSpinner = c.isSpinner;
    level.rubberDuckCount = c.rubberDuckCount;
    // The goal is read from the panel, while the palette, the rotating flag and the duck count
    // come from the level.
    panel->clearType = c.clearType;
    // The check itself raises the alerts, so it has to run before they are read.
    EXPECT_EQ(handler->IsValidLevel(level), c.alerts.empty());
    EXPECT_EQ(Alerts(), c.alerts);
    for (const auto& a : engine::Alert::Shown()) EXPECT_EQ(a.buttons, (std::vector<std::string>{"확인"}));
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Editor, Validation, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ValidationCase>& info) { return std::string(info.param.name); });

TEST(EditorStars, TheOneStarScoreIsThePopScoreOfTheBubbleRecords) {
    Data::Level level;
    // Fifty records fill rows 0 to 3 and six cells of row 4; the two ducks go to row 9, where they
    // share no cell with them.
    for (int i = 0; i < 50; ++i) level.bubbles.push_back({i % 11, i / 11, 0, 0});
    level.bubbles.push_back({0, 9, 0, 1000});
    level.bubbles.push_back({1, 9, 1, 1000});
    level.covers.push_back({0, 0, 0, 13});
    EXPECT_EQ(EditSceneHandler::GetStar1Score(level), 600);
}

class StarTools : public EditorTest {};

// Levels are listed by their number from 1, so indices 2, 3 and 6 appear as 3, 4 and 7: one has a
// zero, one has two scores, one has a negative score. Level 2, with no scores at all, is passed
// over.
TEST_F(StarTools, TheStarCheckListsTheLevelsWithoutThreePositiveScores) {
    auto package = std::make_shared<Data::Package>();
    const std::vector<std::vector<int>> stars = {{1, 2, 3}, {}, {0, 4000, 6000}, {5, 6}, {1, 2, 3}, {1, 2, 3}, {1, -2, 3}};
    for (const auto& s : stars) {
        auto l = std::make_shared<Data::Level>();
        l->boardCondition.starScore = s;
        package->levels.push_back(l);
    }
    handler->editPackage = package;
    const auto lines = Logged([&] { handler->OnClickStarCheck(); });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "NotValid Level : 3, 4, 7, "), lines.end());
    package->levels.resize(2);
    // The two levels left are a complete one and one without scores, so the line ends right after
    // its heading.
    const auto clean = Logged([&] { handler->OnClickStarCheck(); });
    EXPECT_NE(std::find(clean.begin(), clean.end(), "NotValid Level : "), clean.end());
}

TEST_F(StarTools, TheStarCheckReadsThePackageOfTheLevelShown) {
    const auto& packages = Root::Data()->packages;
    // The second package is indexed below, so the test must stop here if there is none.
    ASSERT_GE(packages.size(), 2u);
    Enter();
    EXPECT_EQ(handler->editPackage, packages[0]);
    // Level numbers run on through the packages: one more than the size of the first package is
    // the first level of the second.
    panel->levelNumber = static_cast<int>(packages[0]->levels.size()) + 1;
    panel->LoadLevel(panel->levelNumber);
    EXPECT_EQ(handler->editPackage, packages[1]);
}

TEST_F(StarTools, TheScoreRewriteTakesTheTableAndKeepsOneStarBelowTwo) {
    const auto table = EditSceneHandler::SetScore();
    ASSERT_EQ(table.size(), 210u);
    EXPECT_EQ(table.begin()->first, 1);
    EXPECT_EQ(table.rbegin()->first, 210) << "every level number from 1 to 210 has its row";
    // Each row gives the two-star and the three-star score of a level; the samples include the
    // first and last level and the highest score.
    const std::map<int, std::pair<int, int>> telling = {{1, {4800, 9600}},     {2, {6300, 12500}},   {5, {4500, 9000}},
                                                        {10, {3700, 7300}},    {100, {4200, 8400}}, {162, {23700, 47300}},
                                                        {210, {3200, 6400}}};
    for (const auto& [n, scores] : telling) EXPECT_EQ(table.at(n), scores) << n;
    for (const auto& [n, scores] : table) {
        EXPECT_EQ(scores.first % 100, 0) << n;
        EXPECT_EQ(scores.second % 100, 0) << n;
        // Both scores are whole hundreds, so the three-star score may fall 100 short of double:
        // level 2 has 6300 and 12500, level 1 exactly 4800 and 9600.
        EXPECT_TRUE(scores.second == 2 * scores.first || scores.second == 2 * scores.first - 100) << n;
        if (n != 60) EXPECT_GT(scores.first, 2300) << n << ": the lowest two-star score is level 60's";
        if (n != 162) EXPECT_LT(scores.first, 23700) << n << ": the highest is level 162's";
    }
    EXPECT_EQ(table.at(60).first, 2300);
    Data::Level first = Marked(1);
    // The one-star score of 9000 lies above the table's two-star score of 4800 and must come down,
    // here to 3800. The old 1 and 2 are simply replaced by the table's pair.
    first.boardCondition.starScore = {9000, 1, 2};
    WriteText(texts.path / "A" / "split" / "1.txt", JsonWriter::Serialize(first));
    handler->Score();
    const auto rewritten = JsonReader::Deserialize<Data::Level>(ReadText(texts.path / "A" / "split" / "1.txt"));
    EXPECT_EQ(rewritten.boardCondition.starScore, (std::vector<int>{3800, 4800, 9600}));
    // The whole file is written again, so the board has to come through the reading and writing
    // unchanged.
    EXPECT_EQ(rewritten.bubbles, first.bubbles);
}

}  // namespace
}  // namespace editortest
