// What an insert, delete or swap cut off by a kill leaves in the level folder, at each
// moment it can be cut off, and what the editor makes of it when it is entered again:
// the old set or the new one, whole, with nothing left beside it and a log line.
#include "EditorFixture.h"
#include "editor/LevelSetFiles.h"

namespace editortest {
namespace {

// A folder of marked levels: {file number -> marked level}.
using Set = std::map<int, int>;

struct LeftCase {
    const char* name;
    // What each folder holds when the editor opens; none: the folder is not there.
    std::optional<Set> split, staged, old;
    bool splitMarked, stagedMarked;  // the mark that a set is whole / was swapped in
    std::vector<std::string> strays; // temporary files in split/
    Set after;
    const char* logged;
};

// Delete at 2 of levels 1..4: the old set and the new one.
const Set kOld{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
const Set kNew{{1, 1}, {2, 3}, {3, 4}};

const std::vector<LeftCase>& Cases() {
    static const std::vector<LeftCase> cases = {
        {"CutWhileTheNewSetIsBuilt", kOld, Set{{1, 1}, {2, 3}}, std::nullopt, false, false, {}, kOld,
         "before its new level set was in place; the old set stands"},
        {"CutWithTheNewSetWholeButNotSwappedIn", kOld, kNew, std::nullopt, false, true, {}, kOld,
         "before its new level set was in place; the old set stands"},
        {"CutRightAfterTheSwap", kNew, kOld, std::nullopt, true, false, {}, kNew,
         "after its new level set was in place; the new set stands"},
        {"CutWhileTheOldSetIsRemoved", kNew, Set{{4, 4}}, std::nullopt, true, false, {}, kNew,
         "after its new level set was in place; the new set stands"},
        {"CutBetweenTheTwoRenames", std::nullopt, kNew, kOld, false, true, {}, kNew,
         "between its two renames; its new level set is put in place"},
        {"CutAfterTheTwoRenames", kNew, std::nullopt, kOld, true, false, {}, kNew,
         "after its new level set was in place; the new set stands"},
        {"OnlyTheOldSetIsLeft", std::nullopt, std::nullopt, kOld, false, false, {}, kOld, "the old set is put back"},
        {"AStrayTemporaryFile", kOld, std::nullopt, std::nullopt, false, false, {"3.txt.tmp", "5.txt.tmp"}, kOld,
         "removed the stray temporary file"},
    };
    return cases;
}

void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.name; }

class LeftBehind : public EditorTest, public ::testing::WithParamInterface<LeftCase> {
protected:
    void Put(const fs::path& folder, const Set& set, bool isMarked) {
        fs::create_directories(folder);
        for (const auto& [n, k] : set) WriteText(folder / (std::to_string(n) + ".txt"), JsonWriter::Serialize(Marked(k)));
        if (isMarked) WriteText(folder / LevelSetFiles::kCompleteMark, "");
    }
};

TEST_P(LeftBehind, TheEditorOpensOnAWholeSet) {
    const LeftCase& c = GetParam();
    fs::remove_all(Split());
    if (c.split) Put(Split(), *c.split, c.splitMarked);
    if (c.staged) Put(LevelSetFiles::StagedFolder(Split()), *c.staged, c.stagedMarked);
    if (c.old) Put(LevelSetFiles::OldFolder(Split()), *c.old, false);
    for (const auto& stray : c.strays) WriteText(Split() / stray, "{ \"bubbles\": [");
    const auto lines = Logged([&] { Enter(); });
    EXPECT_EQ(Files(), c.after);
    EXPECT_TRUE(HasLine(lines, c.logged)) << "the log says what was done";
    EXPECT_FALSE(fs::exists(LevelSetFiles::StagedFolder(Split())));
    EXPECT_FALSE(fs::exists(LevelSetFiles::OldFolder(Split())));
    EXPECT_FALSE(fs::exists(Split() / LevelSetFiles::kCompleteMark));
    EXPECT_TRUE(AuthoringTexts::List(Split(), ".tmp").empty());
    EXPECT_EQ(board->GetBubbles().size(), 1u) << "level 1 is on the board";
    panel->New();
    EXPECT_EQ(panel->levelNumber, static_cast<int>(c.after.size()) + 1) << "and the numbering is whole";
}

INSTANTIATE_TEST_SUITE_P(Editor, LeftBehind, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LeftCase>& info) { return std::string(info.param.name); });

TEST_F(EditorTest, AFolderInOrderOpensWithoutALogLineAboutIt) {
    PutLevels({1, 2, 3});
    const auto lines = Logged([&] { Enter(); });
    EXPECT_FALSE(HasLine(lines, "cut off"));
    EXPECT_FALSE(HasLine(lines, "stray"));
}

// The next data set is another folder: it is looked at as it is opened.
TEST_F(EditorTest, SwitchingTheDataSetClearsWhatWasLeftInItsFolder) {
    PutLevels({1, 2});
    Enter();
    WriteText(File(1).string() + ".tmp", "half");
    const auto lines = Logged([&] { handler->OnClickDataSet(); });
    EXPECT_TRUE(HasLine(lines, "removed the stray temporary file"));
    EXPECT_TRUE(AuthoringTexts::List(Split(), ".tmp").empty());
}

// A new set that cannot be made changes nothing: the insert is refused as a whole.
TEST_F(EditorTest, AnInsertWhoseNewSetCannotBeMadeChangesNoFile) {
    PutLevels({1, 2, 3});
    Enter();
    WriteText(LevelSetFiles::StagedFolder(Split()), "a file where the new set would be built");
    panel->levelNumber = 2;
    const auto lines = Logged([&] { panel->Add(); });
    EXPECT_EQ(Files(), (Set{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_TRUE(HasLine(lines, "no level file changed"));
    fs::remove(LevelSetFiles::StagedFolder(Split()));
    panel->Add();
    EXPECT_EQ(Files(), (Set{{1, 1}, {2, 0}, {3, 2}, {4, 3}}));
}

// The new set keeps the files it does not change as they were, and the folder as it
// was linked.
TEST_F(EditorTest, ARenumberingKeepsTheOtherFilesAndALinkedFolder) {
    fs::create_directories(texts.path / "elsewhere");
    fs::remove_all(Split());
    fs::create_directory_symlink(texts.path / "elsewhere", Split());
    PutLevels({1, 2, 3});
    WriteText(Split() / "notes.md", "level 2 is hard");
    Enter();
    panel->levelNumber = 1;
    panel->DeleteLevel();
    Frames(2);
    EXPECT_EQ(Files(), (Set{{1, 2}, {2, 3}}));
    EXPECT_TRUE(fs::is_symlink(Split()));
    EXPECT_EQ(ReadText(texts.path / "elsewhere" / "notes.md"), "level 2 is hard");
    EXPECT_FALSE(fs::exists(texts.path / "elsewhere.new"));
}

}  // namespace
}  // namespace editortest
