// The condition panel and its engine-UI controls, the safe file writes under the level
// folder, and how the editor's split files reach the episode files of the level data.
#include "EditorFixture.h"
#include "data/SplitLevels.h"
#include "editor/EditConditionsControls.h"
#include "engine/res/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace editortest {
namespace {

// Raising the event first with no subscriber must simply return. Init then acts as a partial
// reset: moves, colours, star scores, fixed bubbles and the clear goal go back to their starting
// values, while the level number, the rotating flag, the duck count and the shape with its size
// survive.
TEST(EditPanel, RaisingWithoutSubscriberDoesNothingAndInitKeepsTheFileAndShapeSettings) {
    EditLevelConditions panel;
    panel.New();
    panel.ChangeLevel(1, 2);
    int raised = 0;
    // Folds both arguments into one number, so 34 proves the values and their order; swapped
    // arguments would give 43.
    const int id = panel.OnChangeLevel.Add([&](int a, int b) { raised = a * 10 + b; });
    panel.ChangeLevel(3, 4);
    EXPECT_EQ(raised, 34);
    panel.OnChangeLevel.Remove(id);

    // The values set here differ from what Init writes, so a reset field cannot pass for a kept
    // one: 12 moves must become 40, while level number 7 must stay 7.
    panel.levelNumber = 7;
    panel.isSpinner = true;
    panel.rubberDuckCount = 3;
    panel.shape = BOARD_SHAPE::STAR;
    panel.shapeSize = 3;
    panel.move = 12;
    panel.color = {BubbleColor::Yellow};
    panel.starCount = {1, 2, 3};
    panel.fixedBubble = {BubbleColor::Red};
    panel.clearType = EditClearType::Spinner;
    panel.Init();
    EXPECT_EQ(panel.levelNumber, 7);
    EXPECT_TRUE(panel.isSpinner);
    EXPECT_EQ(panel.rubberDuckCount, 3);
    EXPECT_EQ(panel.shape, BOARD_SHAPE::STAR);
    EXPECT_EQ(panel.shapeSize, 3);
    EXPECT_EQ(panel.move, 40);
    EXPECT_EQ(panel.color, (std::vector<BubbleColor>{BubbleColor::Red, BubbleColor::Green, BubbleColor::Blue, BubbleColor::Orange}));
    EXPECT_EQ(panel.starCount, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(panel.fixedBubble.empty());
    EXPECT_EQ(panel.clearType, EditClearType::AllBurst);
}

TEST(EditPanel, ShapeSizeLimits) {
    // Each row holds a shape, its lowest size and its highest. CUSTOM and the end marker MAX_COUNT
    // have 0 for both, so they leave no size to choose.
    const std::vector<std::tuple<BOARD_SHAPE, int, int>> limits = {
        {BOARD_SHAPE::CUSTOM, 0, 0},   {BOARD_SHAPE::HEXAGON, 2, 4},       {BOARD_SHAPE::TRIANGLE, 2, 3},
        {BOARD_SHAPE::STAR, 2, 3},     {BOARD_SHAPE::CIRCLE, 2, 4},        {BOARD_SHAPE::DIAMOND, 2, 3},
        {BOARD_SHAPE::PARALLELOGRAM, 2, 3}, {BOARD_SHAPE::RECTANGLE, 2, 4}, {BOARD_SHAPE::MAX_COUNT, 0, 0},
    };
    for (auto [shape, low, high] : limits) {
        EXPECT_EQ(EditLevelConditions::GetMinShapeSize(shape), low) << ToString(shape);
        EXPECT_EQ(EditLevelConditions::GetMaxShapeSize(shape), high) << ToString(shape);
    }
}

// Opens the editor on a folder that holds level 1. The base SetUp has to run first because it
// prepares what PutLevels and Enter work on, and the level file has to exist before Enter so that
// there is a level to load into the fields.
class PanelControls : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        PutLevels({1});
        Enter();
        controls = panel->GetComponent<EditConditionsControls>();
        // A fatal failure in SetUp keeps the test body from running, so the tests below may use
        // the pointer without a check.
        ASSERT_NE(controls, nullptr);
    }
    // Walks from the handler's object down through panel and Back to the named child. Each result
    // is used at once, so the name must be that of an existing object with an input field on it.
    engine::ui::InputField* Field(const std::string& name) {
        return handler->gameObject()->transform()->Find("panel")->Find("Back")->Find(name)->gameObject()->GetComponent<engine::ui::InputField>();
    }
    EditConditionsControls* controls = nullptr;
};

TEST_F(PanelControls, FieldsEditThePanelAndShowWhatItHolds) {
    // A marked level has 100 plus its mark as its moves, so level 1 shows 101.
    EXPECT_EQ(Field("EditMove")->text(), "101") << "the loaded level's moves";
    // Each digit is one colour index, and commas and blanks are dropped. Repeated digits stay: "0,
    // 3, 3" becomes Red, Yellow, Yellow and is shown later as "033". The panel has the colours as
    // soon as SetText returns, with no frame in between.
    Field("EditColors")->SetText("0, 3, 3");
    EXPECT_EQ(panel->color, (std::vector<BubbleColor>{BubbleColor::Red, BubbleColor::Yellow, BubbleColor::Yellow}));
    Field("EditMove")->SetText("25");
    // Only the third score is edited; 10 and 2000 come from the loaded level and must stay as they
    // are.
    Field("EditStar3")->SetText("9000");
    Field("EditLevelNumber")->SetText("abc");
    // The texts are compared after a frame has run, so that the controls can write the panel's
    // values back into the fields. That turns the typed "abc" into "1" again.
    Frames(1);
    EXPECT_EQ(panel->move, 25);
    EXPECT_EQ(panel->starCount, (std::vector<int>{10, 2000, 9000}));
    EXPECT_EQ(Field("EditColors")->text(), "033");
    EXPECT_EQ(Field("EditLevelNumber")->text(), "1") << "a number that does not read shows the panel's again";

    // Cyclers: the clear goal, the shape (its size kept in its limits) and the generator list.
    controls->OnClickClearType();
    EXPECT_EQ(panel->clearType, EditClearType::CollectRubberDuck);
    controls->OnClickShape();
    EXPECT_EQ(panel->shape, BOARD_SHAPE::HEXAGON);
    EXPECT_EQ(panel->shapeSize, 2);
    // The highest size of a hexagon is 4, so 9 is cut down to it rather than refused.
    Field("EditShapeSize")->SetText("9");
    EXPECT_EQ(panel->shapeSize, 4);
    controls->OnClickGeneratorName();
    Frames(1);
    EXPECT_EQ(controls->clearTypeLabel->text, "CollectRubberDuck");
    EXPECT_EQ(controls->shapeLabel->text, "HEXAGON");
    EXPECT_EQ(controls->generatorLabel->text, "HEXA");
}

TEST_F(PanelControls, DigitKeysTypeIntoTheSelectedFieldAndReturnEndsTheEdit) {
    auto* field = Field("EditMove");
    // Key presses go to the selected object, so the field has to be selected before the script
    // starts.
    engine::events::EventSystem::current()->SetSelectedGameObject(field->gameObject());
    ASSERT_TRUE(field->isFocused());
    engine::ScriptedInput keys;
    // The field starts at "101": two Backspaces leave "1", the 7 makes it "17", and Return ends
    // the edit and takes the focus away.
    keys.PressKey(engine::KeyCode::Backspace).PressKey(engine::KeyCode::Backspace).PressKey(engine::KeyCode::Alpha7)
        .PressKey(engine::KeyCode::Return);
    // Runs one frame past the last scripted key. If 5 frames have run and the last key falls in
    // frame 9, this runs 9 - 5 + 1 = 5 more and stops at 10.
    Frames(keys.lastFrame() - engine->framesRun() + 1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "17");
    EXPECT_EQ(panel->move, 17);
}

// Starting from files 1 and 2 with marks 1 and 2, the copy gives file 3 mark 2, and the swap of 1
// and 3 then leaves marks 2, 2, 1. Copying first matters, as file 3 does not exist before it.
TEST_F(PanelControls, TheSwapAndCopyControlsHandTheirNumbersToThePanel) {
    PutLevels({2});
    Field("EditCopyTo")->SetText("3");
    Field("EditCopyFrom")->SetText("2");
    controls->OnClickCopyLevel();
    Field("EditSwapLevel1")->SetText("1");
    Field("EditSwapLevel2")->SetText("3");
    controls->OnClickChangeLevel();
    EXPECT_EQ(Files(), (std::map<int, int>{{1, 2}, {2, 2}, {3, 1}}));
}

TEST(AuthoringFiles, NamesThatMayGoIntoAPath) {
    // A postfix may hold letters, digits and underscores; a dot, a blank, a slash or an empty name
    // is refused.
    for (const char* good : {"MASTER", "A", "set_2"}) EXPECT_TRUE(AuthoringTexts::IsSafePostfix(good)) << good;
    for (const char* bad : {"", "../A", "A/B", "A B", "A.B", "Ä"}) EXPECT_FALSE(AuthoringTexts::IsSafePostfix(bad)) << bad;
    // Link names may also hold a dot, but not two in a row: "x.y" passes and "a..b" fails. Both
    // kinds of slash are refused.
    for (const char* good : {"packages", "Episode1_package", "x.y"}) EXPECT_TRUE(AuthoringTexts::IsSafeLinkName(good)) << good;
    for (const char* bad : {"", "../x", "a/b", "a\\b", "..", "a..b"}) EXPECT_FALSE(AuthoringTexts::IsSafeLinkName(bad)) << bad;
}

TEST(AuthoringFiles, AReplacementKeepsTheOldTextOnceAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const fs::path file = folder.path / "split" / "1.txt";
    WriteText(file, "old");
    // One Backup stands for one operation and is handed to each Replace of it, which is how the
    // second replacement knows that the first text has already been kept.
    AuthoringTexts::Backup backup(folder.path, "update-1");
    EXPECT_TRUE(AuthoringTexts::Replace(file, "old", backup));
    // The backup folder has no path until a text really changes, so an operation that changes
    // nothing leaves no backup.
    EXPECT_TRUE(backup.Folder().empty()) << "an unchanged text is not written";
    EXPECT_TRUE(AuthoringTexts::Replace(file, "new", backup));
    EXPECT_TRUE(AuthoringTexts::Replace(file, "newer", backup));
    EXPECT_EQ(ReadText(file), "newer");
    ASSERT_FALSE(backup.Folder().empty());
    EXPECT_EQ(backup.Folder().parent_path(), folder.path / "backup");
    // Of "old", "new" and "newer", the copy must be the first: a second replacement in the same
    // operation does not overwrite it with "new".
    EXPECT_EQ(ReadText(backup.Folder() / "1.txt"), "old") << "the text before the operation";
    // The empty suffix lists files of any ending, so a leftover 1.txt.tmp would show up here.
    EXPECT_EQ(AuthoringTexts::List(file.parent_path(), ""), std::vector<std::string>{"1.txt"});
    // The same folder and operation name must still give a second backup folder, or the copy of
    // the earlier operation would be overwritten.
    AuthoringTexts::Backup another(folder.path, "update-1");
    EXPECT_TRUE(AuthoringTexts::Replace(file, "newest", another));
    EXPECT_NE(another.Folder(), backup.Folder());
    EXPECT_FALSE(AuthoringTexts::Write(folder.path / "missing" / "1.txt", "x")) << "a write into no folder fails";
}

TEST(AuthoringFiles, TheStatisticsGoBesideResourcesOrBesideANamedLevelFolder) {
    TempFolder folder;
    fs::create_directories(folder.path / "levels");
    AuthoringTexts::SetRoot((folder.path / "levels").string());
    EXPECT_EQ(AuthoringTexts::StatisticsFolder(), folder.path / "LevelInfo");
    AuthoringTexts::SetRoot("");
    // This half depends on the machine: it is checked when a level folder is available and the
    // environment variable does not name another one, which would move the statistics elsewhere.
    if (AuthoringTexts::IsAvailable() && !std::getenv("PELLOQUIN_LEVEL_DIR")) {
        EXPECT_EQ(AuthoringTexts::StatisticsFolder(), fs::path(engine::Resources::Root()).parent_path() / "LevelInfo");
    }
}

// Write builds the new text in a temporary file beside the target. A folder sitting under that
// name makes this step fail before 1.txt is touched, so the old text must still be there in full.
TEST(AuthoringFiles, AWriteThatCannotFinishLeavesTheOldFileWhole) {
    TempFolder folder;
    const fs::path file = folder.path / "1.txt";
    WriteText(file, "old level");
    fs::create_directories(folder.path / "1.txt.tmp");  // the temporary file cannot be made
    EXPECT_FALSE(AuthoringTexts::Write(file, "new level"));
    EXPECT_EQ(ReadText(file), "old level");
}

// Split levels of a data set of packages sized 2, 2 and 2.
class SplitIntoEpisodes : public ::testing::Test {
protected:
    // Builds the same six levels twice: in packages of two, and as the flat list that the split
    // files would give. With p = 1 and i = 1 the mark is 1 * 2 + 1 + 1 = 4.
    void SetUp() override {
        root = std::make_shared<Data::Root>();
        for (int p = 0; p < 3; ++p) {
            auto package = std::make_shared<Data::Package>();
            package->name = "Episode" + std::to_string(p + 1);
            package->levelCount = 2;
            for (int i = 0; i < 2; ++i) {
                auto level = std::make_shared<Data::Level>(Marked(p * 2 + i + 1));
                // The position counts from 0 within the package, not through the whole data set.
                level->num = i;
                package->levels.push_back(level);
            }
            root->packages.push_back(package);
        }
        for (int k = 1; k <= 6; ++k) split.push_back(Marked(k));
    }
    // Flattens the packages into one list to compare: the marks of a package's levels, then its
    // level count as a negative number. The untouched set reads 1, 2, -2, 3, 4, -2, 5, 6, -2. On
    // the way it checks that positions run from 0 in each package.
    std::vector<int> Marks() const {
        std::vector<int> marks;
        for (const auto& package : root->packages) {
            for (std::size_t i = 0; i < package->levels.size(); ++i) {
                EXPECT_EQ(package->levels[i]->num, static_cast<int>(i));
                marks.push_back(package->levels[i]->boardCondition.moveCount - 100);
            }
            // Taken from the stored count and not from the size of the list, so a count that was
            // not updated along with the levels shows up.
            marks.push_back(-static_cast<int>(package->levelCount));
        }
        return marks;
    }
    std::shared_ptr<Data::Root> root;
    std::vector<Data::Level> split;
    bool changed = false;
    std::string problem;
};

TEST_F(SplitIntoEpisodes, TheSameLevelsChangeNothing) {
    split[3].num = 9;  // a swapped level carries its old position: that is no change
    ASSERT_TRUE(Data::SplitLevels::Apply(*root, split, changed, problem));
    EXPECT_FALSE(changed);
}

// The first packages keep their size and levels move across the borders. Seven levels split into
// 2, 2 and 3; after two are erased, the remaining five split into 2, 2 and 1. The second Apply
// works on the packages the first one left.
TEST_F(SplitIntoEpisodes, EditsInsertsAndDeletesMoveThroughAndTheLastPackageTakesTheDifference) {
    split.insert(split.begin() + 1, Marked(9));
    ASSERT_TRUE(Data::SplitLevels::Apply(*root, split, changed, problem));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Marks(), (std::vector<int>{1, 9, -2, 2, 3, -2, 4, 5, 6, -3}));
    split.erase(split.begin(), split.begin() + 2);
    ASSERT_TRUE(Data::SplitLevels::Apply(*root, split, changed, problem));
    EXPECT_EQ(Marks(), (std::vector<int>{2, 3, -2, 4, 5, -2, 6, -1}));
}

TEST_F(SplitIntoEpisodes, TooFewLevelsForThePackagesAreRefusedAndChangeNothing) {
    // Four levels fill the first two packages and leave none for the third. The refusal must come
    // before any package is written, as the unchanged marks show.
    split.resize(4);
    EXPECT_FALSE(Data::SplitLevels::Apply(*root, split, changed, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(Marks(), (std::vector<int>{1, 2, -2, 3, 4, -2, 5, 6, -2}));
}

// Goes through three states of one folder: file 2 missing, file 2 unreadable, and all three files
// readable. The highest number, 3, tells how many files are expected.
TEST(SplitFiles, AGapOrABrokenFileIsReported) {
    TempFolder folder;
    WriteText(folder.path / "1.txt", JsonWriter::Serialize(Marked(1)));
    WriteText(folder.path / "3.txt", JsonWriter::Serialize(Marked(3)));
    std::string problem;
    EXPECT_FALSE(Data::SplitLevels::Read(folder.path, problem));
    EXPECT_NE(problem.find("not files 1 to 3"), std::string::npos) << problem;
    WriteText(folder.path / "2.txt", "{ broken");
    EXPECT_FALSE(Data::SplitLevels::Read(folder.path, problem));
    WriteText(folder.path / "2.txt", JsonWriter::Serialize(Marked(2)));
    const auto levels = Data::SplitLevels::Read(folder.path, problem);
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->size(), 3u);
    // Index 2 must be file 3, whose moves are 100 + 3: the levels come in the order of their file
    // numbers.
    EXPECT_EQ((*levels)[2].boardCondition.moveCount, 103);
}

}  // namespace
}  // namespace editortest
