// The level files: one level per file "<D>N.txt", numbered 1..L without gaps.
#include "data/DataContainer.h"
#include "data/JsonMembers.h"
#include "data/LevelCheck.h"
#include "data/SplitLevels.h"
#include "editor/EditCtrl.h"
#include "editor/EditLevelConditions.h"
#include "editor/EditSceneHandler.h"
#include "editor/LevelSetFiles.h"
#include "engine/log/Log.h"
#include "framework/Platform.h"

namespace fs = std::filesystem;

namespace {

// One button and an empty callback: the notice asks nothing, and callers go on to refuse the
// operation themselves.
void Notice(const std::string& title, const std::string& message) {
    Zorvane::Platform::SystemAlert(title, message, "확인", "", [](bool) {});
}

std::string FileName(int n) { return std::to_string(n) + ".txt"; }

}  // namespace

std::optional<fs::path> EditSceneHandler::DataSetFolder() const {
    const std::string root = AuthoringTexts::Root();
    if (root.empty()) {
        AuthoringTexts::LogUnavailable("EditScene");
        return std::nullopt;
    }
    const std::string& postfix = Root::GetPostfix();
    // Without a postfix the level root itself is the data set's folder.
    if (postfix.empty()) return fs::path(root);
    // The postfix becomes part of a path, so it is checked before it is joined on.
    if (!AuthoringTexts::IsSafePostfix(postfix)) {
        engine::Log::Error("EditScene : the data set \"" + postfix + "\" is no folder name (letters, digits and _ only); level files are off");
        return std::nullopt;
    }
    return fs::path(root + postfix + "/");
}

std::optional<fs::path> EditSceneHandler::LevelFolder() const {
    auto folder = DataSetFolder();
    if (!folder) return std::nullopt;
    // Joined as plain text, so this relies on the data set folder ending in "/", and so does the
    // root when there is no postfix.
    return fs::path(folder->string() + "split/");
}

std::optional<fs::path> EditSceneHandler::LevelFile(int n) const {
    auto folder = LevelFolder();
    if (!folder) return std::nullopt;
    return *folder / FileName(n);
}

// Swap and copy pass mend = false, so they carry a level over without the loader's changes.
std::shared_ptr<Data::Level> EditSceneHandler::ReadLevelFile(const fs::path& file, bool mend) const {
    const auto text = AuthoringTexts::Read(file);
    if (!text) return nullptr;
    auto read = std::make_shared<Data::Level>();
    try {
        // Checked apart from the reading below so that valid JSON of another shape, such as a
        // list, gets its own message.
        if (!JsonReader::Parse(*text, file.string()).is_object()) {
            engine::Log::Error("EditScene : " + file.string() + " holds no level (not a JSON object)");
            return nullptr;
        }
        *read = JsonReader::Deserialize<Data::Level>(*text);
    } catch (const JsonDeserializationException& e) {
        int line = 0, column = 0;
        // Turns the error's position into a line and column of the text, so the designer can find
        // the spot in the file.
        e.GetLineAndColumn(*text, line, column);
        engine::Log::Error("EditScene : " + file.string() + " is no level: " + e.what() + " on Line:" + std::to_string(line) +
                           "  Col:" + std::to_string(column));
        return nullptr;
    }
    if (!mend) return read;
    // As the game's loader does: what the board cannot hold is left out, and said.
    for (const auto& change : Data::LevelCheck::Sanitize(*read))
        engine::Log::Warning("EditScene : " + file.string() + ": " + change);
    return read;
}

// Callers make the text before they touch a file, so a level that can't be written leaves the
// folder as it was. The path is used only in the log.
std::optional<std::string> EditSceneHandler::LevelText(const fs::path& file, const Data::Level& written) {
    try {
        return JsonWriter::Serialize(written);
    } catch (const std::exception& e) {
        engine::Log::Error("EditScene : can't write the level " + file.string() + ": " + e.what());
        return std::nullopt;
    }
}

bool EditSceneHandler::WriteLevelFile(const fs::path& file, const Data::Level& written, AuthoringTexts::Backup& backup) {
    const auto text = LevelText(file, written);
    return text && AuthoringTexts::Replace(file, *text, backup);
}

// In change.taken the key is the file that gets new content and the value is the file it comes
// from, so the keys are what must be backed up. An insert also names the new last file, which does
// not exist yet. A failed backup stops everything before the first change.
bool EditSceneHandler::ReplaceLevelSet(const fs::path& folder, const LevelSetFiles::Change& change, AuthoringTexts::Backup& backup) {
    // Every file that moves or goes is kept before the first change.
    auto keep = [&](const std::string& name) { return backup.Keep(folder / name); };
    for (const auto& [name, text] : change.written)
        if (!keep(name)) return false;
    for (const auto& [name, from] : change.taken)
        if (!keep(name)) return false;
    for (const auto& name : change.removed)
        if (!keep(name)) return false;
    return LevelSetFiles::Replace(folder, change);
}

void EditSceneHandler::RecoverLevelFolder() {
    if (!AuthoringTexts::IsAvailable()) return;
    if (const auto folder = LevelFolder()) LevelSetFiles::Recover(*folder);
}

void EditSceneHandler::AlertMissingFile(int k) const {
    const auto file = LevelFile(k);
    // Without a level folder there is no full path, so the bare file name is shown.
    Notice("error", (file ? file->string() : FileName(k)) + " 파일이 존재하지 않습니다.");
}

// Both ends are included. Callers widen last by one where writing just past the end is allowed. A
// refusal has already been shown to the user when this returns false.
bool EditSceneHandler::IsInRange(int n, int last, const std::string& operation) const {
    if (n >= 1 && n <= last) return true;
    Notice("error", operation + " : 레벨 번호 " + std::to_string(n) + "은(는) 1 ~ " + std::to_string(last) +
                        " 범위를 벗어났습니다. 파일을 바꾸지 않았습니다.");
    return false;
}

int EditSceneHandler::WritableUpTo() const {
    const auto folder = LevelFolder();
    if (!folder) return 0;
    const auto names = AuthoringTexts::List(*folder, ".txt");
    const int last = Data::SplitLevels::LastNumber(names);
    // Past the end only while the numbering is whole: a folder with a gap is mended
    // within its numbers, never made longer.
    return static_cast<int>(names.size()) == last ? last + 1 : last;
}

// Returns -1 both when level files are off and when the count and the last number differ, as with
// 1, 2, 4. Callers test for a negative value before they renumber anything.
int EditSceneHandler::GetLastNumber() {
    const auto folder = LevelFolder();
    if (!folder) return -1;
    const auto names = AuthoringTexts::List(*folder, ".txt");
    const int last = Data::SplitLevels::LastNumber(names);
    if (static_cast<int>(names.size()) == last) return last;
    Notice("error", "경로 (" + folder->string() + ")에 파일 개수와 마지막 레벨이 일치하지 않습니다.");
    return -1;
}

// Handles "new" (append), "add" (insert) and, for any other type, overwriting the level number on
// the panel. Only the overwrite sets the one-star score and runs IsValidLevel, so a fresh level
// need not be playable yet.
bool EditSceneHandler::Save(const std::string& type) {
    if (!conditions) return false;
    const auto folder = LevelFolder();
    if (!folder) return false;
    auto built = GetLevel();
    // The data set folder can be dereferenced here because LevelFolder, which is built from it,
    // has just succeeded.
    AuthoringTexts::Backup backup(*DataSetFolder(), type + "-" + std::to_string(conditions->levelNumber));
    if (type == "new") {
        const int last = GetLastNumber();
        if (last < 0) return false;
        // The panel moves to the new number first, because the shared write at the end takes its
        // file name from there.
        conditions->levelNumber = last + 1;
    } else if (type == "add") {
        const int last = GetLastNumber();
        if (last < 0) return false;
        const int n = conditions->levelNumber;
        // Past L + 1 an insert would leave a gap: nothing moves.
        if (!IsInRange(n, last + 1, "add")) return false;
        // Made before the change is put together, so a level that can't be turned into text moves
        // no file.
        const auto text = LevelText(*folder / FileName(n), *built);
        if (!text) return false;
        LevelSetFiles::Change change;
        // Inserting at 3 with last = 5 gives 6 from 5, 5 from 4 and 4 from 3, then the new level
        // as 3. With n = last + 1 the loop does not run and the insert is a plain append.
        for (int i = last + 1; i >= n + 1; --i) change.taken[FileName(i)] = FileName(i - 1);
        change.written[FileName(n)] = *text;
        if (!ReplaceLevelSet(*folder, change, backup)) return false;
        engine::Log::Info("EditScene : inserted level " + std::to_string(n) +
                          (n <= last ? "; levels " + std::to_string(n) + " to " + std::to_string(last) + " moved up by one" : ""));
        return true;
    } else {
        if (conditions->levelNumber <= 0) {
            engine::Log::Warning("EditScene : no level file " + std::to_string(conditions->levelNumber) + " to save");
            return false;
        }
        if (!IsInRange(conditions->levelNumber, WritableUpTo(), "save")) return false;
        auto& stars = built->boardCondition.starScore;
        if (!stars.empty()) {
            // Computed from the board before validation, so IsValidLevel sees the score that would
            // be saved. The panel shows it even if the level is then refused.
            stars[0] = GetStar1Score(*built);
            // The panel's star scores are the level's own: the one-star score shows there too.
            if (!conditions->starCount.empty()) conditions->starCount[0] = stars[0];
        }
        if (!IsValidLevel(*built)) return false;
    }
    // Reached by "new" and by an overwrite; "add" has returned above because it changes several
    // files.
    return WriteLevelFile(*folder / FileName(conditions->levelNumber), *built, backup);
}

// A refused append or insert leaves the board as the designer drew it.
void EditSceneHandler::OnNew() {
    // The numbering is checked before Init, since Save would refuse only after the board had been
    // reset.
    if (!conditions || conditions->levelNumber <= 0 || GetLastNumber() < 0) return;
    Init();
    if (Save("new")) OnLevelLoad(conditions->levelNumber);
}

void EditSceneHandler::OnAdd() {
    if (!conditions || conditions->levelNumber <= 0) return;
    const int last = GetLastNumber();
    // Save makes the same checks again, but by then Init has run; checking here first keeps a
    // refused insert from costing the drawing.
    if (last < 0 || !IsInRange(conditions->levelNumber, last + 1, "add")) return;
    Init();
    if (Save("add")) OnLevelLoad(conditions->levelNumber);
}

void EditSceneHandler::OnSaveLevel() {
    // Init is not called here: the board as drawn is what gets saved. Loading the level afterwards
    // shows what the file really holds.
    if (conditions && conditions->levelNumber > 0 && Save("update")) OnLevelLoad(conditions->levelNumber);
}

void EditSceneHandler::OnDeleteLevel() {
    if (!conditions) return;
    const int n = conditions->levelNumber;
    const int last = GetLastNumber();
    if (last < 0 || !IsInRange(n, last, "delete")) return;
    const auto file = LevelFile(n);
    if (!file) return;
    // A deleted level is gone from the numbering: ask first.
    engine::Ref<EditSceneHandler> self = this;
    Zorvane::Platform::SystemAlert("경고", file->string() + " 레벨을 삭제하겠습니까?", "네", "아니요", [self, n](bool yes) {
        if (!self || !yes || !self->conditions) return;
        // DeleteLevel takes its number from the panel, so a number changed while the question was
        // open would delete a level the user was not asked about.
        if (self->conditions->levelNumber != n) {
            engine::Log::Warning("EditScene : the level number changed while asking; level " + std::to_string(n) + " is kept");
            return;
        }
        self->DeleteLevel();
        // After the delete, number n holds the level that used to follow it, so the board is
        // loaded again.
        self->OnLevelLoad(n);
    });
}

void EditSceneHandler::DeleteLevel() {
    if (!conditions) return;
    const auto folder = LevelFolder();
    if (!folder) return;
    const int last = GetLastNumber();
    const int n = conditions->levelNumber;
    if (last < 0 || !IsInRange(n, last, "delete")) return;
    AuthoringTexts::Backup backup(*DataSetFolder(), "delete-" + std::to_string(n));
    LevelSetFiles::Change change;
    // Deleting 3 with last = 5 gives 3 from 4 and 4 from 5, and then 5.txt is removed. When n is
    // the last level nothing moves and only the removal remains.
    for (int i = n; i <= last - 1; ++i) change.taken[FileName(i)] = FileName(i + 1);
    change.removed.insert(FileName(last));
    if (!ReplaceLevelSet(*folder, change, backup)) {
        engine::Log::Error("EditScene : level " + std::to_string(n) + " is not deleted; the level files are as they were");
        return;
    }
    engine::Log::Info("EditScene : deleted level " + std::to_string(n) + "; the old files are in " + backup.Folder().string());
}

void EditSceneHandler::OnChangeLevel(int a, int b) {
    if (a <= 0 || b <= 0) return;
    ChangeLevel(a, b);
    // Loads the level again whether or not the swap went through, since the level on the board may
    // be one of the two.
    OnLevelLoad(conditions ? conditions->levelNumber : 0);
}

void EditSceneHandler::ChangeLevel(int a, int b) {
    if (a <= 0 || b <= 0) return;
    const auto fileA = LevelFile(a), fileB = LevelFile(b);
    if (!fileA || !fileB) return;
    if (!AuthoringTexts::Exists(*fileA) || !AuthoringTexts::Exists(*fileB)) {
        // Names one missing file: b when a is there, otherwise a, also when both are missing.
        AlertMissingFile(AuthoringTexts::Exists(*fileA) ? b : a);
        return;
    }
    auto levelA = ReadLevelFile(*fileA, false), levelB = ReadLevelFile(*fileB, false);
    if (!levelA || !levelB) {
        engine::Log::Error("EditScene : levels " + std::to_string(a) + " and " + std::to_string(b) + " are not swapped");
        return;
    }
    // The number stored in a level counts from 0, so file N holds N - 1. Swapping levels 2 and 5
    // stores 4 in the level going to 5.txt and 1 in the one going to 2.txt.
    levelA->num = b - 1;
    levelB->num = a - 1;
    // Each level is paired with the file it goes to, so an error names the target. Both texts must
    // exist before anything is changed.
    const auto textA = LevelText(*fileB, *levelA), textB = LevelText(*fileA, *levelB);
    if (!textA || !textB) return;
    // Both files change in one step: a cut-off swap never leaves one level twice.
    LevelSetFiles::Change change;
    change.written[FileName(b)] = *textA;
    change.written[FileName(a)] = *textB;
    AuthoringTexts::Backup backup(*DataSetFolder(), "swap-" + std::to_string(a) + "-" + std::to_string(b));
    ReplaceLevelSet(fileA->parent_path(), change, backup);
}

void EditSceneHandler::OnCopyLevel(int to, int from) {
    if (to <= 0 || from <= 0) return;
    CopyLevel(to, from);
    OnLevelLoad(conditions ? conditions->levelNumber : 0);
}

// The source is looked for before the target number is checked, so a missing source is what gets
// reported when both are wrong.
void EditSceneHandler::CopyLevel(int to, int from) {
    const auto source = LevelFile(from), target = LevelFile(to);
    if (!source || !target) return;
    if (!AuthoringTexts::Exists(*source)) {
        AlertMissingFile(from);
        return;
    }
    // Past the last level + 1 a copy would leave a gap that blocks every renumbering.
    if (!IsInRange(to, WritableUpTo(), "copy")) return;
    auto copied = ReadLevelFile(*source, false);
    if (!copied) {
        engine::Log::Error("EditScene : level " + std::to_string(from) + " is not copied");
        return;
    }
    // The copy takes the number of its new place, again counted from 0: a copy to 7.txt stores 6.
    copied->num = to - 1;
    AuthoringTexts::Backup backup(*DataSetFolder(), "copy-" + std::to_string(from) + "-" + std::to_string(to));
    // Only one file changes, so this needs no set replacement as a swap does. A level already at
    // the target is kept in the backup.
    WriteLevelFile(*target, *copied, backup);
}
