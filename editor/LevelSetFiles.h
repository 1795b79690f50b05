#pragma once
// A level folder changed as a whole: the operations that renumber levels (insert,
// delete, swap) build the new set of files in "<folder>.new" beside the folder and
// swap it in with one rename, so a kill at any moment leaves the old set or the new
// one, each whole. Recover, run when the editor opens a folder, clears what a
// cut-off operation left behind and says so in the log.
#include <filesystem>
#include <map>
#include <set>
#include <string>

class LevelSetFiles {
public:
    struct Change {
        // File name -> the text it holds in the new set.
        std::map<std::string, std::string> written;
        // File name -> the name of the file of the old set whose text it takes.
        std::map<std::string, std::string> taken;
        // Files of the old set that the new set leaves out.
        std::set<std::string> removed;
    };

    // Puts the changed set in place of folder's files; every file not named stays as
    // it is. False (logged, the folder as it was) when the new set could not be made.
    static bool Replace(const std::filesystem::path& folder, const Change& change);
    // Completes or drops an operation a kill cut off and removes stray temporary
    // files; each step logged. Nothing happens to a folder left in order.
    static void Recover(const std::filesystem::path& folder);

    // The folder the new set is built in, and the one the old set waits in where the
    // file system cannot swap two folders in one step.
    static std::filesystem::path StagedFolder(const std::filesystem::path& folder);
    static std::filesystem::path OldFolder(const std::filesystem::path& folder);
    // In a staged set, the mark that it is whole; in the folder, that it was swapped in.
    static constexpr const char* kCompleteMark = ".complete";
};
