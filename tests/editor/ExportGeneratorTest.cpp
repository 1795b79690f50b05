// The level statistics export against its golden file, and the levels generated from
// bubble patterns: stacked chunks, the generator files and the stored generator levels.
#include "EditorFixture.h"

namespace editortest {
namespace {

// ReadText opens this file and the export in binary mode, so a difference in line endings alone
// also fails the comparison.
const fs::path kGolden = fs::path(EDITOR_TEST_DIR) / "golden" / "LevelInfoMASTER.csv";

// The smallest filled level: two colours and one bubble at (0, 0). The move count is the caller's
// mark by which a test recognises the level later.
Data::Level Plain(int moves) {
    Data::Level level;
    level.boardCondition.moveCount = moves;
    level.boardCondition.color = {0, 1};
    level.bubbles = {{0, 0, 0, 0}};
    return level;
}

// Two packages of 10 and 20 levels with the kinds that the categories merge, kinds
// outside the twenty columns, every goal and a level without bubbles.
void WriteTwoPackages(const fs::path& folder) {
    // Move counts run on across the packages, 21 to 30 and then 31 to 50, so no two of the thirty
    // levels share one.
    std::vector<Data::Level> first, second;
    for (int k = 1; k <= 10; ++k) first.push_back(Plain(20 + k));
    for (int k = 11; k <= 30; ++k) second.push_back(Plain(20 + k));
    // The entries are x, y, c and t. The golden file depends on these cells, so a change here
    // needs a matching change there.
    first[0].bubbles = {{0, 0, 0, 0}, {1, 0, 20, 0}, {2, 0, 0, 31}, {3, 0, 99, 0}, {4, 1, 0, 30}};
    first[0].covers = {{0, 0, 0, 18}, {1, 0, 0, 17}};
    first[1].bubbles = {{0, 0, 0, 60}, {1, 0, 1, 60}, {2, 0, 0, 0}};
    first[2].isSpinner = true;
    first[2].bubbles = {{4, 5, 0, 0}, {5, 6, 0, 1300}};
    first[3].rubberDuckCount = 2;
    first[3].bubbles = {{0, 0, 1, 0}, {0, 1, 0, 1000}, {1, 1, 1, 1000}};
    first[4].bubbles = {{0, 0, 0, 24}, {1, 0, 0, 25}, {2, 0, 3, 62}, {3, 2, 0, 22}};
    first[4].creators = {{0, 0, 0, 26}};
    first[5].bubbles.clear();
    // Index 19 is the last level of the second package, the thirtieth overall, so the end of the
    // list holds more than a plain level too.
    second[19].bubbles = {{0, 0, 0, 60}, {1, 0, 0, 61}, {2, 3, 0, 0}};
    WriteText(folder / "Episode1_package.txt", JsonWriter::Serialize(first));
    WriteText(folder / "Episode2_package.txt", JsonWriter::Serialize(second));
    // "levels" names a package file without its ".txt", and levelCount repeats the size of the
    // list written above; both must stay in step with those two writes.
    WriteText(folder / "packages.txt",
              R"([{"key":"packages.Episode1","name":"Episode1","levelCount":10,"levels":"Episode1_package"},)"
              R"({"key":"packages.Episode2","name":"Episode2","levelCount":20,"levels":"Episode2_package"}])");
}

using AlertList = std::vector<std::pair<std::string, std::string>>;

// The inherited Split(), File() and Files() still point into texts.path / "MASTER", not into this
// fixture's folder, so the tests here build their paths from project and levels.
class ExportGenerator : public EditorTest {
protected:
    // A level folder named by the setting; the export goes into "LevelInfo/" beside it.
    void SetUp() override {
        // The base set-up comes first because it points the root at texts.path and finds the
        // handler; the root is then moved before Enter(), so the editor is entered over the new
        // folder.
        EditorTest::SetUp();
        project = texts.path / "project";
        levels = project / "text";
        fs::create_directories(levels / "MASTER" / "split");
        AuthoringTexts::SetRoot(levels.string());
        Enter();
    }
    fs::path project, levels;
};

TEST_F(ExportGenerator, TheExportOfTwoPackagesIsTheGoldenFile) {
    WriteTwoPackages(levels / "MASTER");
    handler->OnMakeLevelInfo();
    const fs::path csv = project / "LevelInfo" / "LevelInfoMASTER.csv";
    // ReadText returns an empty string for a file that is not there, so existence is checked first
    // to give a clear failure.
    ASSERT_TRUE(fs::exists(csv));
    EXPECT_EQ(ReadText(csv), ReadText(kGolden)) << "the export differs from " << kGolden << "; it wrote:\n" << ReadText(csv);
    EXPECT_EQ(AlertTitles(), (std::vector<std::string>{"확인"}));
    // A second export replaces the first.
    handler->OnMakeLevelInfo();
    EXPECT_EQ(ReadText(csv), ReadText(kGolden));
}

TEST_F(ExportGenerator, APackageListLinkingOutOfTheFolderIsRefused) {
    WriteTwoPackages(levels / "MASTER");
    // Replaces the list the helper wrote. The two package files stay in place, and only the list
    // differs from the export that succeeds.
    WriteText(levels / "MASTER" / "packages.txt", R"([{"name":"x","levels":"../../secret"}])");
    handler->OnMakeLevelInfo();
    EXPECT_FALSE(fs::exists(project / "LevelInfo" / "LevelInfoMASTER.csv"));
    // The same link met by the data reader is refused too.
    WriteText(levels / "MASTER" / "other.txt", R"({"levels":"../x"})");
    EXPECT_THROW(JsonReader::Deserialize<Data::Package>(R"({"name":"a","levels":"../x"})"), JsonFileNotFoundException);
}

// One chunk of rows 1, 1, 2: a filler row first, then each chunk on the next two rows.
TEST_F(ExportGenerator, ChunksStackWithTheirRowParityAndStopPastRowForty) {
    auto chunk = std::make_shared<Data::Level>();
    chunk->bubbles = {{3, 1, 0, 0}, {4, 1, 0, 0}, {3, 2, 0, 0}};
    std::set<int> counts;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        auto level = handler->GetPatternLevel({chunk});
        ASSERT_TRUE(level);
        const auto& cells = level->bubbles;
        // Takes off the 11 filler cells and counts three per chunk: 23 cells give n = 4. The
        // division drops a remainder, so the size check below is what proves that only whole
        // chunks were added.
        const int n = (static_cast<int>(cells.size()) - 11) / 3;
        counts.insert(n);
        ASSERT_EQ(cells.size(), 11u + 3u * n);
        for (int x = 0; x < 11; ++x) EXPECT_EQ(cells[x], (Data::Bubble{x, 0, 99, 0}));
        // The chunk starts on odd row 1 and is two rows high, so the next one starts on row 3,
        // again odd, and needs no filler between. The cells come out with 99 although the chunk
        // holds 0.
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(cells[11 + 3 * k], (Data::Bubble{3, 2 * k + 1, 99, 0}));
            EXPECT_EQ(cells[12 + 3 * k], (Data::Bubble{4, 2 * k + 1, 99, 0}));
            EXPECT_EQ(cells[13 + 3 * k], (Data::Bubble{3, 2 * k + 2, 99, 0}));
        }
        EXPECT_EQ(level->boardCondition.color, std::vector<int>{0});
        EXPECT_EQ(level->boardCondition.starScore, (std::vector<int>{2000, 4000, 6000}));
        EXPECT_EQ(level->boardCondition.moveCount, 40);
    }
    // Over the twenty fixed seeds each of the three counts must turn up at least once, and no
    // other.
    EXPECT_EQ(counts, (std::set<int>{4, 5, 6}));

    // A chunk of 21 rows: after two of them the next row is past 40, and no third begins.
    auto tall = std::make_shared<Data::Level>();
    // The first copy fills rows 0 to 20. Row 21 is odd but the chunk starts on an even row, so a
    // filler of 10 cells goes there and the second copy fills rows 22 to 42.
    for (int y = 0; y <= 20; ++y) tall->bubbles.push_back({5, y, 0, 0});
    auto level = handler->GetPatternLevel({tall});
    ASSERT_TRUE(level);
    EXPECT_EQ(level->bubbles.size(), 21u + 10u + 21u) << "two chunks and the parity filler between them";
    EXPECT_EQ(level->bubbles.back().y, 42);
    EXPECT_FALSE(handler->GetPatternLevel({}));
}

TEST_F(ExportGenerator, GeneratorFilesAreWrittenOnlyWhenAskedAndStoredLevelsDrawnFromThem) {
    auto chunk = std::make_shared<Data::Level>();
    chunk->bubbles = {{2, 0, 0, 0}, {3, 0, 0, 0}};
    for (const char* name : {"hexa", "quad", "tri", "ver"})
        WriteText(levels / ("pattern_" + std::string(name) + "_package.txt"), JsonWriter::Serialize(std::vector{chunk}));

    panel->selectGeneratorPackageName = GENERATOR_PACKAGE_NAME::ALL;
    panel->GetRandomGeneratorLevel();
    EXPECT_EQ(Alerts(), (AlertList{{"Generator 레벨이 없습니다.", "Generator 버튼부터 누르세요."}}));

    engine::Alert::Reset();
    engine::Alert::SetScriptedAnswer(1);  // "취소"
    panel->Generator();
    Frames(2);
    EXPECT_TRUE(AuthoringTexts::List(levels, "_package.txt").size() == 4u) << "nothing generated on cancel";
    engine::Alert::SetScriptedAnswer(0);  // "생성"
    panel->Generator();
    Frames(2);
    const auto names = AuthoringTexts::List(levels, "_package.txt");
    // The 4 pattern files plus 10 generated ones: one for each of the four patterns and one for
    // each of their six pairs.
    EXPECT_EQ(names.size(), 14u);
    for (const char* name : {"generator_hexa_package.txt", "generator_hexa_quad_package.txt", "generator_tri_ver_package.txt"}) {
        ASSERT_TRUE(fs::exists(levels / name)) << name;
        EXPECT_EQ(JsonReader::Deserialize<std::vector<Data::Level>>(ReadText(levels / name)).size(), 30u) << name;
    }

    panel->selectGeneratorPackageName = GENERATOR_PACKAGE_NAME::QUAD_VER;
    panel->GetRandomGeneratorLevel();
    EXPECT_EQ(handler->generatorLevel.size(), 10u);
    ASSERT_TRUE(handler->level);
    EXPECT_FALSE(board->GetBubbles().empty()) << "the stored level is on the board";
    EXPECT_EQ(panel->starCount, (std::vector<int>{2000, 4000, 6000}));

    panel->RandomGenerator();
    // The chunk is one row of two cells starting on an even row, so each further chunk needs a
    // 10-cell filler row before it: four chunks give 8 + 30 = 38.
    EXPECT_GE(board->GetBubbles().size(), 4 * 2u + 3 * 10u) << "four chunks or more, with their fillers";
}

TEST_F(ExportGenerator, AStoredLevelIsLookedForAgainWhenAGeneratorFileWasMissing) {
    panel->GetRandomGeneratorLevel();
    EXPECT_TRUE(handler->generatorLevel.empty());
    // The ten files hold the same single level, so the 7 moves expected below do not depend on
    // which package is selected or drawn.
    for (const char* name : {"hexa", "hexa_quad", "hexa_tri", "hexa_ver", "quad", "quad_tri", "quad_ver", "tri", "tri_ver", "ver"})
        WriteText(levels / ("generator_" + std::string(name) + "_package.txt"), JsonWriter::Serialize(std::vector{Plain(7)}));
    panel->GetRandomGeneratorLevel();
    EXPECT_EQ(handler->generatorLevel.size(), 10u);
    EXPECT_EQ(panel->move, 7);
}

}  // namespace
}  // namespace editortest
