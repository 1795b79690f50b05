// The editor's level files on a temporary level folder: every operation against the
// folder states that matter, what the folder holds afterwards, the alerts, and what
// the backup folder kept of the files the operation replaced.
#include "EditorFixture.h"

namespace editortest {
namespace {

// One row of the table: a folder state, one operation on it, and what must be true afterwards.
// Rows are filled by position, so a new field has to go into each of them at the same place.
struct FileCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest demands.
    const char* name;
    std::vector<int> files;          // marked levels present before, each in its own number
    int levelNumber;                 // the panel's N
    // Gets both objects because the play test starts from the handler, while the file operations
    // are on the panel.
    std::function<void(EditSceneHandler&, EditLevelConditions&)> act;
    // Files() reports 0 for a level of 100 moves or fewer, so a 0 also stands for an edited level,
    // such as the one saved with 55 moves in GapUpdateStillWorks.
    std::map<int, int> after;        // file number -> marked level it holds (0: an empty new level)
    std::vector<std::string> alerts; // titles, in order
    // Holds only files whose old content was replaced or removed. An insert at 2 of 5 keeps 2 to
    // 5, but not 6, which did not exist before. Empty means no backup is expected.
    std::map<int, int> backedUp;     // the newest backup folder: file -> marked level
    // Deleting the last of three levels leaves the panel on 3, although no such file remains.
    int panelAfter;                  // the panel's N afterwards
};

// The folder, or the backup, in which each listed number still holds its own marked level; used
// where an operation must change nothing.
std::map<int, int> Same(std::initializer_list<int> numbers) {
    std::map<int, int> m;
    for (int n : numbers) m[n] = n;
    return m;
}

const std::vector<FileCase>& Cases() {
    // In CopyLevel the target comes first: CopyLevel(3, 4) puts level 4 into file 3. A gap stops
    // New, Add and DeleteLevel, which rely on whole numbering, while saving, copying and swapping
    // within the existing range go on. With files 1, 2 and 4, file 3 may be filled by a copy, but
    // 5 is refused. SaveAtTheEndPlusOneAppends expects level 1 in file 4 because there was no file
    // 4 to load, so the panel still held level 1.
    static const std::vector<FileCase> cases = {
        {"EmptyFolderNewWritesLevelOne", {}, 1, [](auto&, auto& p) { p.New(); }, {{1, 0}}, {}, {}, 1},
        {"GapNewIsRefused", {1, 2, 4}, 1, [](auto&, auto& p) { p.New(); }, Same({1, 2, 4}), {"error"}, {}, 1},
        {"GapAddIsRefused", {1, 2, 4}, 2, [](auto&, auto& p) { p.Add(); }, Same({1, 2, 4}), {"error"}, {}, 2},
        {"GapDeleteIsRefused", {1, 2, 4}, 2, [](auto&, auto& p) { p.DeleteLevel(); }, Same({1, 2, 4}), {"error"}, {}, 2},
        {"GapUpdateStillWorks", {1, 2, 4}, 2, [](auto&, auto& p) { p.move = 55; p.SaveLevel(); }, {{1, 1}, {2, 0}, {4, 4}}, {}, Same({2}), 2},
        {"GapCopyStillWorks", {1, 2, 4}, 1, [](auto&, auto& p) { p.CopyLevel(3, 4); }, {{1, 1}, {2, 2}, {3, 4}, {4, 4}}, {}, {}, 1},
        {"GapSwapStillWorks", {1, 2, 4}, 1, [](auto&, auto& p) { p.ChangeLevel(1, 4); }, {{1, 4}, {2, 2}, {4, 1}}, {}, Same({1, 4}), 1},
        {"AddAtTwoMovesTheRestUp", {1, 2, 3, 4, 5}, 2, [](auto&, auto& p) { p.Add(); },
         {{1, 1}, {2, 0}, {3, 2}, {4, 3}, {5, 4}, {6, 5}}, {}, Same({2, 3, 4, 5}), 2},
        {"AddPastTheEndPlusOneIsRefused", {1, 2, 3}, 5, [](auto&, auto& p) { p.Add(); }, Same({1, 2, 3}), {"error"}, {}, 5},
        {"AddAtTheEndPlusOneAppends", {1, 2, 3}, 4, [](auto&, auto& p) { p.Add(); }, {{1, 1}, {2, 2}, {3, 3}, {4, 0}}, {}, {}, 4},
        {"DeleteAtTwoMovesTheRestDown", {1, 2, 3, 4, 5}, 2, [](auto&, auto& p) { p.DeleteLevel(); },
         {{1, 1}, {2, 3}, {3, 4}, {4, 5}}, {"경고"}, Same({2, 3, 4, 5}), 2},
        {"DeleteTheLastLevel", {1, 2, 3}, 3, [](auto&, auto& p) { p.DeleteLevel(); }, Same({1, 2}), {"경고"}, Same({3}), 3},
        {"DeleteAtNineIsRefused", {1, 2, 3, 4, 5}, 9, [](auto&, auto& p) { p.DeleteLevel(); }, Same({1, 2, 3, 4, 5}), {"error"}, {}, 9},
        {"DeleteAtZeroIsRefused", {1, 2, 3}, 0, [](auto&, auto& p) { p.DeleteLevel(); }, Same({1, 2, 3}), {"error"}, {}, 0},
        {"DeleteAtMinusOneIsRefused", {1, 2, 3}, -1, [](auto&, auto& p) { p.DeleteLevel(); }, Same({1, 2, 3}), {"error"}, {}, -1},
        {"SwapThreeAndSeven", {1, 2, 3, 4, 5, 6, 7}, 1, [](auto&, auto& p) { p.ChangeLevel(3, 7); },
         {{1, 1}, {2, 2}, {3, 7}, {4, 4}, {5, 5}, {6, 6}, {7, 3}}, {}, Same({3, 7}), 1},
        {"SwapWithAMissingFileNamesIt", {1, 2, 3}, 1, [](auto&, auto& p) { p.ChangeLevel(3, 9); }, Same({1, 2, 3}), {"error"}, {}, 1},
        {"CopyFromAMissingFile", {1, 2}, 1, [](auto&, auto& p) { p.CopyLevel(1, 5); }, Same({1, 2}), {"error"}, {}, 1},
        {"CopyOverAFileKeepsIt", {1, 2}, 1, [](auto&, auto& p) { p.CopyLevel(2, 1); }, {{1, 1}, {2, 1}}, {}, Same({2}), 1},
        // A write past the last level + 1 would leave a gap that blocks every renumbering.
        {"SaveFarPastTheEndIsRefused", {1, 2, 3}, 99999, [](auto&, auto& p) { p.SaveLevel(); }, Same({1, 2, 3}), {"error"}, {}, 99999},
        {"SaveAtTheEndPlusOneAppends", {1, 2, 3}, 4, [](auto&, auto& p) { p.SaveLevel(); }, {{1, 1}, {2, 2}, {3, 3}, {4, 1}}, {}, {}, 4},
        {"GapSavePastTheHighestIsRefused", {1, 2, 4}, 5, [](auto&, auto& p) { p.SaveLevel(); }, Same({1, 2, 4}), {"error"}, {}, 5},
        {"PlayTestPastTheEndIsRefused", {1, 2}, 5, [](auto& h, auto&) { h.OnClickPlay(); }, Same({1, 2}), {"error"}, {}, 5},
        {"CopyFarPastTheEndIsRefused", {1, 2, 3}, 1, [](auto&, auto& p) { p.CopyLevel(99999, 2); }, Same({1, 2, 3}), {"error"}, {}, 1},
        {"CopyAtTheEndPlusOneAppends", {1, 2, 3}, 1, [](auto&, auto& p) { p.CopyLevel(4, 2); }, {{1, 1}, {2, 2}, {3, 3}, {4, 2}}, {}, {}, 1},
        {"GapCopyPastTheHighestIsRefused", {1, 2, 4}, 1, [](auto&, auto& p) { p.CopyLevel(5, 1); }, Same({1, 2, 4}), {"error"}, {}, 1},
        {"SwapFarPastTheEndIsRefused", {1, 2, 3}, 1, [](auto&, auto& p) { p.ChangeLevel(2, 99999); }, Same({1, 2, 3}), {"error"}, {}, 1},
        {"LevelZeroNewDoesNothing", {1, 2}, 0, [](auto&, auto& p) { p.New(); }, Same({1, 2}), {}, {}, 0},
        {"LevelZeroAddDoesNothing", {1, 2}, 0, [](auto&, auto& p) { p.Add(); }, Same({1, 2}), {}, {}, 0},
        {"LevelZeroSaveDoesNothing", {1, 2}, 0, [](auto&, auto& p) { p.SaveLevel(); }, Same({1, 2}), {}, {}, 0},
        {"LevelZeroPlayWritesNothing", {1, 2}, 0, [](auto& h, auto&) { h.OnClickPlay(); }, Same({1, 2}), {}, {}, 0},
        {"InvalidPlayTestStaysInTheEditor", {1, 2}, 2,
         [](auto& h, auto& p) {
             // Only the panel's palette changes here, not the file. The unchanged folder and the
             // empty backup then show that the level was checked before it was written.
             p.color = {BubbleColor::Blue};  // the level's red bubble is off the palette
             h.OnClickPlay();
         },
         Same({1, 2}), {"존재하지 않음"}, {}, 2},
    };
    return cases;
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FileCase. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class LevelFiles : public EditorTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(LevelFiles, OperationOnFolderState) {
    const FileCase& c = GetParam();
    // The files are written before the editor is entered, because entering already shows a level
    // from the folder.
    for (int n : c.files) PutLevel(n, Marked(n));
    Enter();
    panel->levelNumber = c.levelNumber;
    // Numbers of 0 and below are only set, not loaded. A number without a file, such as 9, is
    // loaded too, and the panel then keeps the level it showed on entry.
    if (c.levelNumber > 0) panel->LoadLevel(c.levelNumber);
    c.act(*handler, *panel);
    // Long enough for an alert's answer (the first button: yes), and for a scene
    // change, had one begun, to have left the editor.
    Frames(40);
    EXPECT_EQ(Files(), c.after);
    EXPECT_EQ(AlertTitles(), c.alerts);
    // Checked for refused operations as well: they must not leave a backup behind, since they
    // replaced nothing.
    EXPECT_EQ(NewestBackup(), c.backedUp);
    EXPECT_EQ(panel->levelNumber, c.panelAfter);
    EXPECT_TRUE(IsCurrent()) << "the editor stays";
    // Neither temporary files nor working folders may outlive an operation, whether it went
    // through or was refused.
    for (const auto& name : AuthoringTexts::List(Split(), ".tmp")) ADD_FAILURE() << "a temporary file stayed: " << name;
    for (const char* left : {"split.new", "split.old", "split/.complete"})
        EXPECT_FALSE(fs::exists(texts.path / "MASTER" / left)) << left << " stayed";
}

// The row's name replaces the index in the test name, as in
// Editor/LevelFiles.OperationOnFolderState/GapNewIsRefused, so a single row can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Editor, LevelFiles, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(EditorTest, AnInsertedLevelIsEmptyWithThePanelDefaultsAndTheBoardShowsIt) {
    PutLevels({1, 2, 3});
    Enter();
    panel->levelNumber = 2;
    panel->LoadLevel(2);
    // Makes sure a bubble is there first; otherwise the empty board at the end would prove
    // nothing.
    ASSERT_EQ(board->GetBubbles().size(), 1u);
    panel->Add();
    const auto inserted = JsonReader::Deserialize<Data::Level>(ReadText(File(2)));
    EXPECT_TRUE(inserted.bubbles.empty());
    // Level 2 had 102 moves in the panel, so 40 shows that the insert took the default and not the
    // values of the level loaded before.
    EXPECT_EQ(inserted.boardCondition.moveCount, 40);
    EXPECT_EQ(inserted.boardCondition.color, (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(inserted.boardCondition.starScore, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(inserted.num, 0);
    EXPECT_TRUE(board->GetBubbles().empty()) << "the board shows the new empty level 2";
}

TEST_F(EditorTest, DeleteShowsTheNewLevelAtNAndAskedNoKeepsEverything) {
    PutLevels({1, 2, 3});
    Enter();
    engine::Alert::SetScriptedAnswer(1);  // "아니요"
    // The number is set without loading, so it is the delete itself that has to bring the right
    // level onto the board.
    panel->levelNumber = 2;
    panel->DeleteLevel();
    Frames(2);
    EXPECT_EQ(Files(), Same({1, 2, 3}));
    EXPECT_EQ(BackupFolders(), 0);

    engine::Alert::SetScriptedAnswer(0);
    panel->DeleteLevel();
    Frames(2);
    // Old level 3 is now file 2, and its bubble sits in column 3 % 11 = 3, which is how the board
    // is recognised below.
    EXPECT_EQ(Files(), (std::map<int, int>{{1, 1}, {2, 3}}));
    ASSERT_EQ(board->GetBubbles().size(), 1u);
    EXPECT_EQ(board->GetBubbles()[0].x, 3) << "the board shows the level that moved into 2";
}

TEST_F(EditorTest, ASwapWritesEachLevelsNewPositionAndASavedLevelHasPositionZero) {
    PutLevels({1, 2, 3, 4, 5, 6, 7});
    Enter();
    panel->ChangeLevel(3, 7);
    // The stored position counts from zero: the level now in file 7 holds 6, and the one now in
    // file 3 holds 2.
    EXPECT_EQ(JsonReader::Deserialize<Data::Level>(ReadText(File(7))).num, 6);
    EXPECT_EQ(JsonReader::Deserialize<Data::Level>(ReadText(File(3))).num, 2);
    panel->levelNumber = 7;
    panel->LoadLevel(7);
    panel->SaveLevel();
    EXPECT_EQ(JsonReader::Deserialize<Data::Level>(ReadText(File(7))).num, 0);
}

TEST_F(EditorTest, TheMissingFileAlertNamesFileAFirst) {
    PutLevels({1});
    Enter();
    // With files 3 and 9 both missing the first argument is named; in the next call file 1 exists,
    // so the alert has to name 9.
    panel->ChangeLevel(3, 9);
    panel->ChangeLevel(1, 9);
    ASSERT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(Alerts()[0].second, File(3).string() + " 파일이 존재하지 않습니다.");
    EXPECT_EQ(Alerts()[1].second, File(9).string() + " 파일이 존재하지 않습니다.");
}

TEST_F(EditorTest, ARefusedNumberSaysTheRangeAndTheOperation) {
    PutLevels({1, 2, 3, 4});
    // Four files allow the numbers 1 to 5, the fifth being an append. Both refused numbers lie far
    // beyond that, one given through the panel and one as a copy target.
    Enter();
    panel->levelNumber = 99999;
    panel->SaveLevel();
    panel->levelNumber = 1;
    panel->CopyLevel(21474836, 1);
    EXPECT_EQ(Alerts(), (std::vector<std::pair<std::string, std::string>>{
                            {"error", "save : 레벨 번호 99999은(는) 1 ~ 5 범위를 벗어났습니다. 파일을 바꾸지 않았습니다."},
                            {"error", "copy : 레벨 번호 21474836은(는) 1 ~ 5 범위를 벗어났습니다. 파일을 바꾸지 않았습니다."}}));
    EXPECT_EQ(Files(), Same({1, 2, 3, 4}));
    panel->New();
    // The panel stood on 1, so New() appends after the last file and moves the panel there,
    // whatever number was shown.
    EXPECT_EQ(panel->levelNumber, 5) << "the numbering stays whole: an append still works";
}

TEST_F(EditorTest, TheNumberingAlertNamesTheFolder) {
    PutLevels({1, 2, 4});
    Enter();
    panel->New();
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0], (std::pair<std::string, std::string>{
                               "error", "경로 (" + (Split().string() + "/") + ")에 파일 개수와 마지막 레벨이 일치하지 않습니다."}));
}

TEST_F(EditorTest, AnUpdateKeepsTheReplacedTextAndAnUnchangedSaveWritesNothing) {
    PutLevels({1, 2});
    Enter();
    panel->levelNumber = 2;
    panel->LoadLevel(2);
    // Kept as raw text, so that the backup is compared byte for byte and not just by its move
    // count.
    const std::string before = ReadText(File(2));
    panel->SaveLevel();
    // The save must produce exactly the text that PutLevel wrote; a changed format or member order
    // would count as a change and leave a backup.
    EXPECT_EQ(BackupFolders(), 0) << "saving what the file already holds replaces nothing";
    panel->move = 33;
    panel->SaveLevel();
    EXPECT_EQ(JsonReader::Deserialize<Data::Level>(ReadText(File(2))).boardCondition.moveCount, 33);
    EXPECT_EQ(NewestBackup(), Same({2}));
    const fs::path backups = texts.path / "MASTER" / "backup";
    // Takes the first folder the iterator yields, which is the right one only because a single
    // save in this test replaced something.
    EXPECT_EQ(ReadText(fs::directory_iterator(backups)->path() / "2.txt"), before);
}

TEST_F(EditorTest, AnInvalidPlayTestStaysInTheEditorAndWritesNothing) {
    PutLevels({1});
    Enter();
    handler->OnClickClear();  // nothing on the board
    handler->OnClickPlay();
    // A scene change would need some frames to begin and finish, so the test waits before it
    // trusts that the editor is still current.
    Frames(60);
    EXPECT_TRUE(IsCurrent());
    EXPECT_EQ(AlertTitles(), (std::vector<std::string>{"보드"}));
    EXPECT_EQ(Files(), Same({1}));
}

TEST_F(EditorTest, APlayTestOpensThePlaySceneInEditModeWithTheSavedLevel) {
    PutLevels({1, 2});
    Enter();
    panel->levelNumber = 2;
    panel->LoadLevel(2);
    handler->OnClickPlay();
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene() && Scene::CurrentScene()->name() == "PlayScene"; }, 120));
    ASSERT_TRUE(Root::Data()->currentLevel);
    // 100 + 2 marks level 2, so the play scene got the level chosen in the panel and not level 1.
    EXPECT_EQ(Root::Data()->currentLevel->boardCondition.moveCount, 102);
}

TEST_F(EditorTest, ALevelPlacedByHandKeepsTheOneStarScoreOfItsBubblesInThePanel) {
    PutLevels({1});
    Enter();
    handler->OnClickClear();
    board->currentBubble = {0, 0, 0, 0};
    // Five bubbles raise the first star score from the marked level's 10 to 50, while the second
    // and third keep the 2000 and 3000 they had.
    for (int x = 0; x < 5; ++x) board->SetBubble(x, 0);
    panel->SaveLevel();
    const auto saved = JsonReader::Deserialize<Data::Level>(ReadText(File(1)));
    EXPECT_EQ(saved.boardCondition.starScore, (std::vector<int>{50, 2000, 3000}));
    EXPECT_EQ(panel->starCount[0], 50);
}

TEST_F(EditorTest, FilesAreOffWithoutALevelFolderOrWithAPostfixThatIsNoFolderName) {
    PutLevels({1});
    Enter();
    Root::SetPostfix("../MASTER");
    // The log is captured only around the call, so lines from entering the editor cannot satisfy
    // the check.
    EXPECT_TRUE(HasLine(Logged([&] { panel->New(); }), "is no folder name"));
    EXPECT_EQ(Files(), Same({1}));
    EXPECT_FALSE(handler->LevelFolder());
    Root::SetPostfix("MASTER");
    AuthoringTexts::SetRoot((texts.path / "nowhere").string());
    EXPECT_FALSE(AuthoringTexts::IsAvailable());
    EXPECT_TRUE(HasLine(Logged([&] { panel->New(); }), "level files are off"));
    // Files() lists by full path and so still reads the real folder while the editor's root points
    // to one that does not exist.
    EXPECT_EQ(Files(), Same({1}));
    EXPECT_TRUE(Alerts().empty()) << "the log says it, no alert";
}

// Broken level files load as far as they go, say so in the log, and are never
// written over by loading.
TEST_F(EditorTest, ABrokenLevelFileLoadsAsFarAsItGoesAndStaysAsItWas) {
    PutLevels({1});
    WriteText(File(2), "{ \"bubbles\": [ {\"x\": 1, \"y\": 0, ");
    WriteText(File(3), "[1, 2, 3]");
    // One good bubble, one in column 40 and one of kind 777: the last two must be dropped without
    // losing the first.
    WriteText(File(4), R"({"bubbles":[{"x":2,"y":0,"c":1,"t":0},{"x":40,"y":0,"c":1,"t":0},{"x":3,"y":0,"c":0,"t":777}]})");
    WriteText(File(5), R"({"bubbles":5,"isSpinner":"yes","boardCondition":[],"covers":[{"x":1,"y":0,"c":0,"t":13}]})");
    WriteText(File(6), R"({"bubbles":[{"x":"a","y":0,"c":0,"t":0},{"x":4,"y":1e20,"c":0,"t":0},{"x":4,"y":1,"c":0,"t":0},)"
                       R"({"x":4,"y":1,"c":2,"t":0},{"x":-3,"y":-1,"c":0,"t":0}],"covers":[{"x":4,"y":1,"c":0,"t":0}]})");
    // The length is passed because the text starts with a zero byte; without it the string would
    // end there and the file would be empty.
    WriteText(File(7), std::string("\0\xff\xfe{", 4));
    // A copy of each broken file, taken before the editor is entered and compared at the end, so a
    // write at entry or by a later load is caught too.
    std::map<int, std::string> written;
    for (int n = 2; n <= 7; ++n) written[n] = ReadText(File(n));
    Enter();
    // Puts one bubble on the board, against which the unreadable files are measured: it must still
    // be there after each failed load.
    panel->LoadLevel(1);
    for (int n : {2, 3, 7}) {
        const std::string before = ReadText(File(n));
        panel->levelNumber = n;
        const auto lines = Logged([&] { panel->LoadLevel(n); });
        EXPECT_TRUE(HasLine(lines, File(n).string())) << n << ": the log names the file";
        EXPECT_EQ(board->GetBubbles().size(), 1u) << n << ": the board keeps what it showed";
        EXPECT_EQ(ReadText(File(n)), before);
    }
    const std::string before = ReadText(File(4));
    panel->levelNumber = 4;
    auto lines = Logged([&] { panel->LoadLevel(4); });
    ASSERT_EQ(board->GetBubbles().size(), 1u) << "the cell off the board and the unknown kind are left out";
    EXPECT_EQ(board->GetBubbles()[0].x, 2);
    EXPECT_TRUE(HasLine(lines, "(40, 0)") && HasLine(lines, "777")) << "each part left out is logged";
    EXPECT_EQ(panel->color, (std::vector<BubbleColor>{BubbleColor::Red, BubbleColor::Green, BubbleColor::Blue, BubbleColor::Orange}))
        << "a missing palette gets the game's own";
    EXPECT_EQ(panel->starCount.size(), 3u);
    EXPECT_EQ(ReadText(File(4)), before);

    // Members of the wrong type keep their defaults; the cover has no bubble under it.
    panel->levelNumber = 5;
    panel->LoadLevel(5);
    // A "bubbles" member that is no list counts as no bubbles. The file still loads, so the board
    // is emptied here, unlike with the unreadable files above.
    EXPECT_TRUE(board->GetBubbles().empty());
    EXPECT_FALSE(panel->isSpinner);
    EXPECT_EQ(panel->move, 40);
    EXPECT_TRUE(board->GetCovers().empty());

    // Cell numbers that are no integers read as 0; a second piece on a cell, a cell
    // off the board and a cover of a kind that is no cover are left out.
    panel->levelNumber = 6;
    lines = Logged([&] { panel->LoadLevel(6); });
    // "a" becomes x = 0 and 1e20 becomes y = 0, giving (0, 0) and (4, 0). Of the two pieces on (4,
    // 1) the first stays, and (-3, -1) is dropped.
    EXPECT_EQ(board->GetBubbles(), (std::vector<Data::Bubble>{{0, 0, 0, 0}, {4, 0, 0, 0}, {4, 1, 0, 0}}));
    EXPECT_TRUE(board->GetCovers().empty());
    EXPECT_FALSE(lines.empty());
    for (const auto& [n, text] : written) EXPECT_EQ(ReadText(File(n)), text) << n << " is as it was written";
    EXPECT_EQ(BackupFolders(), 0);
}

TEST_F(EditorTest, LoadingLevelZeroKeepsTheBoardAsDrawn) {
    PutLevels({1});
    Enter();
    board->currentBubble = {0, 0, 3, 0};
    board->SetBubble(6, 4);
    panel->levelNumber = 0;
    panel->LoadLevel(0);
    // One bubble comes from level 1, shown on entry, and one was placed by hand; a reload or a
    // clear would lose the second.
    EXPECT_EQ(board->GetBubbles().size(), 2u);
}

TEST_F(EditorTest, TheNextDataSetOfASingleEntryListIsItself) {
    PutLevels({1});
    Enter();
    handler->OnClickDataSet();
    EXPECT_EQ(Root::GetPostfix(), "MASTER");
    EXPECT_EQ(handler->dataSet->text, "DataSet : MASTER");
    EXPECT_FALSE(Root::Data()->packages.empty()) << "the data set was loaded again";
    // Compares the pointers' targets: after the reload the data set and the editor must share one
    // level object, not two equal ones.
    EXPECT_EQ(Root::Data()->currentLevel, handler->level);
}

TEST_F(EditorTest, BackAsksAndLeavesForTheLevelMapOnlyOnYes) {
    PutLevels({1});
    Enter();
    engine::Alert::SetScriptedAnswer(1);
    handler->OnEscape();
    // Waits out a possible scene change, so that staying is a result of the answer and not of
    // looking too early.
    Frames(60);
    EXPECT_TRUE(IsCurrent());
    EXPECT_EQ(Alerts(), (std::vector<std::pair<std::string, std::string>>{{"경고", "정말로 나가겠습니까?"}}));
    engine::Alert::SetScriptedAnswer(0);
    handler->OnEscape();
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene() && Scene::CurrentScene()->name() == "LevelScene"; }, 120));
}

TEST_F(EditorTest, LeavingAndEnteringAgainShowsTheSameLevel) {
    PutLevels({1, 2, 3});
    Enter();
    panel->levelNumber = 3;
    panel->LoadLevel(3);
    Scene::ChangeTo("LevelScene");
    // Waits for the lock to go as well as for the name, so the first change has finished before
    // Enter() asks for the next one.
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene()->name() == "LevelScene" && !Scene::IsLocked(); }, 120));
    Enter();
    EXPECT_EQ(panel->levelNumber, 3);
    ASSERT_EQ(board->GetBubbles().size(), 1u);
    EXPECT_EQ(board->GetBubbles()[0].x, 3);
    // The number alone could survive while the content did not; the column and the 103 moves show
    // that level 3 itself is back.
    EXPECT_EQ(panel->move, 103);
}

}  // namespace
}  // namespace editortest
