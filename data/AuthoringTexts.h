#pragma once
// The authoring texts on disk: the folder that holds every data set's level
// sources (the folder the setting PELLOQUIN_LEVEL_DIR names, else the checkout's
// resources/data/text/), and the whole-file reads and safe writes the level editor
// and the level compiler make in it.
//
// A write never leaves a half-written file: the text goes to a temporary file in
// the same folder, which is then renamed over the old one. A Backup keeps, in a
// folder of its own outside the level folders, a copy of every file an operation
// replaces or removes, taken before the first change.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class AuthoringTexts {
public:
    // The folder standing for "Assets/Data/text/", ending in "/"; empty when there is
    // none (or the one named does not exist), and then every authoring file operation
    // is off.
    static std::string Root();
    // "" goes back to the default: PELLOQUIN_LEVEL_DIR when set, else the resources'
    // data/text/ folder when it exists.
    static void SetRoot(const std::string& folder);
    static bool IsAvailable() { return !Root().empty(); }
    // The folder of the level statistics export, "LevelInfo/": beside resources/ for
    // the checkout's level folder, beside the folder PELLOQUIN_LEVEL_DIR or SetRoot
    // names otherwise. Empty while there is no level folder.
    static std::filesystem::path StatisticsFolder();
    // Logs that the file work asked for is off, for want of the folder.
    static void LogUnavailable(const std::string& what);

    // A data-set postfix that may go into a path: letters, digits and "_" only.
    static bool IsSafePostfix(const std::string& postfix);
    // A file-link name that may go into a path: no "/", "\" or "..".
    static bool IsSafeLinkName(const std::string& name);

    static std::optional<std::string> Read(const std::filesystem::path& file);
    // Writes the whole text; false (logged) when it could not be written, the old file
    // then left as it was.
    static bool Write(const std::filesystem::path& file, const std::string& text);
    // Removes a file; false (logged) when it could not be removed.
    static bool Remove(const std::filesystem::path& file);
    static bool Exists(const std::filesystem::path& file);
    // The names of the entries of folder ending in extension, sorted.
    static std::vector<std::string> List(const std::filesystem::path& folder, const std::string& extension);

    // Copies of the files an operation is about to replace or remove, in
    // "<parent>/backup/<time>-<n>-<operation>/", the folder made on the first copy.
    class Backup {
    public:
        Backup(std::filesystem::path parent, std::string operation);
        // Copies file (when it exists) before it changes; each file once. False
        // (logged) when the copy failed: the operation must then leave the file alone.
        bool Keep(const std::filesystem::path& file);
        // The folder of this operation's copies; empty until a file was kept.
        const std::filesystem::path& Folder() const { return folder; }

    private:
        std::filesystem::path parent;
        std::string operation;
        std::filesystem::path folder;
        std::vector<std::filesystem::path> kept;
    };
    // Writes file after keeping its old text in backup; nothing is written (and true is
    // answered) when the file already holds exactly this text.
    static bool Replace(const std::filesystem::path& file, const std::string& text, Backup& backup);
};
