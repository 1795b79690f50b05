/*
 * Changes a folder of level files as one unit, keeping all progress on disk so that an interrupted
 * change can be settled later. Replace first lets Recover clear leftovers, then Build gathers
 * kept, renamed and new files in a sibling folder, and an exchange or a pair of renames puts that
 * folder in place. Build writes the completion mark last, and the mark travels with the folder.
 * Recover reads it to tell a whole new set from a partial one, and a finished swap from one that
 * never happened.
 */
#include "editor/LevelSetFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/DurableFiles.h"

namespace fs = std::filesystem;
using engine::SyncFolder;
using engine::WriteDurably;

namespace {

const std::string kWho = "EditScene : ";

// The size test comes first because the subtraction is unsigned and would wrap for a name shorter
// than the ending.
bool EndsWith(const std::string& name, const std::string& end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// "…/split/" and "…/split" name the same folder; a linked folder is changed where it lies.
fs::path Resolve(const fs::path& folder) {
    // A path ending in a slash has no filename, so its parent is the same folder without the
    // slash.
    fs::path plain = folder.has_filename() ? folder : folder.parent_path();
    std::error_code ec;
    // Renaming a link would move the link and not the folder behind it, so the target is used and
    // the siblings land beside that target. If the target can't be resolved, the link's own path
    // is returned.
    if (fs::is_symlink(plain, ec)) {
        const fs::path target = fs::canonical(plain, ec);
        if (!ec) return target;
    }
    return plain;
}

// Starts from Resolve, so Replace and Recover arrive at the same siblings however the folder is
// written: "a/split/" with ".new" gives "a/split.new".
fs::path Sibling(const fs::path& folder, const std::string& suffix) {
    const fs::path base = Resolve(folder);
    return base.parent_path() / (base.filename().string() + suffix);
}

// An empty file counts as read: inserting no characters sets the fail state of out, while the
// result depends on in.
bool ReadAll(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return !in.bad();
}

// The new set shares the text of every file it keeps: a second name for the same
// file, or a copy where the file system has no second names.
bool Take(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Linked names share one content, so editing such a file in place would change the old set
    // too. Build therefore never links a name whose text is to change.
    fs::create_hard_link(from, to, ec);
    if (!ec) return true;
    std::string text;
    return ReadAll(from, text) && WriteDurably(to, text);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A folder that doesn't exist is no error to remove_all, so it counts as removed.
bool RemoveAll(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) engine::Log::Error(kWho + "can't remove " + folder.string() + ": " + ec.message());
    return !ec;
}

bool Rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) engine::Log::Error(kWho + "can't rename " + from.string() + " to " + to.string() + ": " + ec.message());
    return !ec;
}

// Returns false at the first failure and leaves the partial folder behind; Replace removes it.
bool Build(const fs::path& base, const fs::path& staged, const LevelSetFiles::Change& change) {
    std::error_code ec;
    // Passing base gives the new folder the attributes of the old one. An existing folder would
    // not be reported as an error, which is why Replace rules that out first.
    fs::create_directory(staged, base, ec);
    if (ec) {
        engine::Log::Error(kWho + "can't make " + staged.string() + ": " + ec.message());
        return false;
    }
    // A failed increment also ends the loop, so ec is checked again afterwards to tell a listing
    // error from the normal end.
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A mark carried over from base would declare this set whole before it is.
        if (EndsWith(name, ".tmp") || name == LevelSetFiles::kCompleteMark) continue;
        // Removed names stay out; written and taken names are supplied by the loops below and must
        // not first be filled with their old content.
        if (change.removed.count(name) || change.written.count(name) || change.taken.count(name)) continue;
        std::error_code copied;
        // Directories can't be hard-linked, so a subfolder is copied with its contents.
        if (it->is_directory(copied)) fs::copy(it->path(), staged / name, fs::copy_options::recursive, copied);
        else if (!Take(it->path(), staged / name)) copied = std::make_error_code(std::errc::io_error);
        if (copied) {
            engine::Log::Error(kWho + "can't take " + it->path().string() + " into " + staged.string());
            return false;
        }
    }
    if (ec) {
        engine::Log::Error(kWho + "can't list " + base.string() + ": " + ec.message());
        return false;
    }
    // Sources are read from base, never from staged, so the order of entries doesn't matter. A
    // swap can list 3.txt from 5.txt and 5.txt from 3.txt without either overwriting the other's
    // source.
    for (const auto& [name, from] : change.taken) {
        if (!Take(base / from, staged / name)) {
            engine::Log::Error(kWho + "can't take " + (base / from).string() + " as " + name);
            return false;
        }
    }
    for (const auto& [name, text] : change.written) {
        if (!WriteDurably(staged / name, text)) {
            engine::Log::Error(kWho + "can't write " + (staged / name).string() + ": " + std::strerror(errno));
            return false;
        }
    }
    // Must be the last file written: Recover takes its presence as proof that everything before it
    // succeeded.
    if (!WriteDurably(staged / LevelSetFiles::kCompleteMark, "")) {
        engine::Log::Error(kWho + "can't mark " + staged.string() + " whole");
        return false;
    }
    SyncFolder(staged);
    return true;
}

}  // namespace

fs::path LevelSetFiles::StagedFolder(const fs::path& folder) { return Sibling(folder, ".new"); }

fs::path LevelSetFiles::OldFolder(const fs::path& folder) { return Sibling(folder, ".old"); }

bool LevelSetFiles::Replace(const fs::path& folder, const Change& change) {
    Recover(folder);
    const fs::path base = Resolve(folder), staged = StagedFolder(folder), old = OldFolder(folder);
    std::error_code ec;
    if (!fs::is_directory(base, ec)) {
        engine::Log::Error(kWho + base.string() + " is no folder; no level file changed");
        return false;
    }
    // Recover has just run, so anything still here could not be cleared. Building into an old
    // staged folder would mix two sets.
    if (Exists(staged) || Exists(old)) {
        engine::Log::Error(kWho + "the leftovers " + staged.string() + " or " + old.string() + " stand in the way; no level file changed");
        return false;
    }
    if (!Build(base, staged, change)) {
        RemoveAll(staged);
        engine::Log::Error(kWho + "no level file of " + base.string() + " changed");
        return false;
    }
    // One step where the file system swaps two folders; else two renames, which
    // Recover completes when a kill falls between them.
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, base.c_str(), RENAME_EXCHANGE) == 0) {
        // After the exchange the staged path names the old set, so this removal deletes the old
        // files. The parent is synced first, so the swap is flushed before they go.
        SyncFolder(base.parent_path());
        RemoveAll(staged);
    } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
        // These errors mean the exchange is not supported. The old set steps aside first, because
        // a rename can't replace a folder that still has files in it.
        if (!Rename(base, old)) {
            RemoveAll(staged);
            return false;
        }
        // If this fails the old set is put back. The staged set stays on disk: should the put-back
        // fail too, Recover finds a whole set with no base and completes the move; otherwise it
        // drops it.
        if (!Rename(staged, base)) {
            Rename(old, base);
            return false;
        }
        SyncFolder(base.parent_path());
        RemoveAll(old);
    } else {
        engine::Log::Error(kWho + "can't put " + staged.string() + " in place of " + base.string() + ": " +
                           std::strerror(errno) + "; no level file changed");
        RemoveAll(staged);
        return false;
    }
    // Removed only after the old set has been dealt with, so a kill before this point still lets
    // Recover see that the new set got in.
    fs::remove(base / kCompleteMark, ec);
    return true;
}

void LevelSetFiles::Recover(const fs::path& folder) {
    const fs::path base = Resolve(folder), staged = StagedFolder(folder), old = OldFolder(folder);
    std::error_code ec;
    const std::string cutOff = kWho + "an insert, delete or swap of the levels in " + base.string() + " was cut off ";
    // A missing base can result from a kill between the two renames. A staged set is accepted only
    // with its mark, since a partial one would lose levels; otherwise the old set returns.
    if (!fs::is_directory(base, ec)) {
        if (fs::is_directory(staged, ec) && Exists(staged / kCompleteMark)) {
            if (Rename(staged, base)) engine::Log::Warning(cutOff + "between its two renames; its new level set is put in place");
        } else if (fs::is_directory(old, ec)) {
            if (Rename(old, base)) engine::Log::Warning(cutOff + "before its new level set was whole; the old set is put back");
        }
    }
    // The mark in the folder tells whether the new set got in before the kill.
    const std::string stands = Exists(base / kCompleteMark) ? "after its new level set was in place; the new set stands"
                                                             : "before its new level set was in place; the old set stands";
    // With base in place, the staged folder is either a new set that never got in or the old set
    // after an exchange. It can go in both cases; the mark only decides the wording of the log.
    if (fs::is_directory(staged, ec) && RemoveAll(staged))
        engine::Log::Warning(cutOff + stands + " and " + staged.string() + " is removed");
    // Also clears the old set when the staged one was moved into place above.
    if (fs::is_directory(old, ec) && RemoveAll(old))
        engine::Log::Warning(cutOff + "after its new level set was in place; the new set stands and " + old.string() + " is removed");
    fs::remove(base / kCompleteMark, ec);
    // Collected first and removed afterwards, so the folder doesn't change while it is being
    // listed.
    std::vector<fs::path> strays;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec))
        if (EndsWith(it->path().filename().string(), ".tmp")) strays.push_back(it->path());
    for (const auto& stray : strays) {
        std::error_code removed;
        fs::remove(stray, removed);
        if (removed)
            engine::Log::Error(kWho + "can't remove the stray temporary file " + stray.string() + ": " + removed.message());
        else
            engine::Log::Warning(kWho + "removed the stray temporary file " + stray.string() +
                                 ", left by a write that was cut off; the file it was for is as it was before");
    }
}
