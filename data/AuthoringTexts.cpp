/*
 * Locates the level folder and does whole-file work for the authoring texts. Root looks the folder
 * up through SetRoot on first use and keeps the answer in a static, next to a flag telling whether
 * the folder was named, which StatisticsFolder needs. Replace ties the file functions together: it
 * reads the old text, compares, has the Backup keep a copy and then calls Write, which goes
 * through a temporary file and a rename.
 */
#include "data/AuthoringTexts.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/platform/DurableFiles.h"
#include "engine/res/Resources.h"

namespace fs = std::filesystem;

namespace {

// Unset means not looked up yet, while an empty string means looked up and none found; so Root
// does not search again on each call.
std::optional<std::string>& RootSetting() {
    static std::optional<std::string> root;
    return root;
}

// Whether the level folder is one a setting named, not the checkout's.
bool& IsNamedRoot() {
    static bool named = false;
    return named;
}

// An empty folder stays empty: with a slash added, "no folder" would become the file system's
// root.
std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::string AuthoringTexts::Root() {
    if (!RootSetting()) SetRoot("");
    return *RootSetting();
}

void AuthoringTexts::SetRoot(const std::string& folder) {
    std::string named = folder;
    // The argument wins over the variable. A variable set to nothing counts as unset, and the
    // checkout's folder is then tried.
    if (named.empty())
        if (const char* setting = std::getenv("PELLOQUIN_LEVEL_DIR")) named = setting;
    std::error_code ec;
    IsNamedRoot() = !named.empty();
    if (named.empty()) {
        const fs::path checkout = fs::path(engine::Resources::Root()) / "data" / "text";
        RootSetting() = fs::is_directory(checkout, ec) ? WithSlash(checkout.string()) : std::string();
        return;
    }
    // A wrong name does not fall back to the checkout, so edits can't land in a folder other than
    // the one asked for.
    if (!fs::is_directory(named, ec)) {
        engine::Log::Error("The level folder " + named + " does not exist; level files are off");
        RootSetting() = std::string();
        return;
    }
    RootSetting() = WithSlash(named);
}

fs::path AuthoringTexts::StatisticsFolder() {
    // Root() has to run before IsNamedRoot() is read below, since the lookup is what sets that
    // flag.
    const std::string root = Root();
    if (root.empty()) return {};
    const fs::path folder = fs::path(root).parent_path();  // the root without its trailing "/"
    // The checkout's level folder is resources/data/text; LevelInfo/ goes beside resources/.
    const fs::path above = IsNamedRoot() ? folder.parent_path() : folder.parent_path().parent_path().parent_path();
    return above / "LevelInfo";
}

void AuthoringTexts::LogUnavailable(const std::string& what) {
    engine::Log::Warning(what + ": level files are off, there is no level folder (PELLOQUIN_LEVEL_DIR or resources/data/text/)");
}

bool AuthoringTexts::IsSafePostfix(const std::string& postfix) {
    // Empty needs its own test, because all_of accepts an empty range. The spelled-out ranges do
    // not change with the locale as isalnum can.
    return !postfix.empty() && std::all_of(postfix.begin(), postfix.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool AuthoringTexts::IsSafeLinkName(const std::string& name) {
    // Two dots are refused anywhere, so "a..b" fails while "a.b" passes.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::optional<std::string> AuthoringTexts::Read(const fs::path& file) {
    // Binary mode keeps line ends as they are stored, which the exact comparison in Replace relies
    // on.
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened is answered without a log entry; an empty one gives an empty
    // string, not nullopt.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        engine::Log::Error("Can't read " + file.string());
        return std::nullopt;
    }
    return text.str();
}

bool AuthoringTexts::Write(const fs::path& file, const std::string& text) {
    // The temporary name ends in ".tmp", so a level folder's "*.txt" never counts it.
    fs::path temporary = file;
    // The suffix is added, not swapped for the extension: "a.txt" becomes "a.txt.tmp".
    temporary += ".tmp";
    if (!engine::WriteDurably(temporary, text)) {
        // The message is logged before the clean-up, since removing the file could change errno.
        engine::Log::Error("Can't write " + temporary.string() + ": " + std::strerror(errno));
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        engine::Log::Error("Can't put " + file.string() + " in place: " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool AuthoringTexts::Remove(const fs::path& file) {
    std::error_code ec;
    // remove answers false with ec clear when there was nothing to remove; that counts as a
    // failure here, with its own message.
    if (!fs::remove(file, ec) || ec) {
        engine::Log::Error("Can't remove " + file.string() + (ec ? ": " + ec.message() : std::string(": no such file")));
        return false;
    }
    return true;
}

bool AuthoringTexts::Exists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

std::vector<std::string> AuthoringTexts::List(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that can't be opened gives an empty list, and an error part way ends the loop with
    // the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The size test comes first, as the subtraction would wrap around for a name shorter than
        // the extension.
        if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

AuthoringTexts::Backup::Backup(fs::path parent, std::string operation)
    : parent(std::move(parent)), operation(std::move(operation)) {}

bool AuthoringTexts::Backup::Keep(const fs::path& file) {
    // A file that does not exist yet has nothing to lose, so Replace may go on to create it.
    if (!Exists(file)) return true;
    // A second copy would overwrite the original text with the already changed one.
    if (std::find(kept.begin(), kept.end(), file) != kept.end()) return true;
    std::error_code ec;
    if (folder.empty()) {
        // Several operations within a second each get a folder of their own.
        static std::atomic<int> sequence{0};
        char number[16];
        std::snprintf(number, sizeof number, "%04d", ++sequence % 10000);
        const fs::path candidate = parent / "backup" / (Stamp() + "-" + number + "-" + operation);
        fs::create_directories(candidate, ec);
        if (ec) {
            engine::Log::Error("Can't make the backup folder " + candidate.string() + ": " + ec.message());
            return false;
        }
        // Set only once the folder exists, so after a failure the next Keep tries again.
        folder = candidate;
    }
    const auto text = Read(file);
    if (!text || !Write(folder / file.filename(), *text)) {
        engine::Log::Error("Can't back up " + file.string() + " into " + folder.string());
        return false;
    }
    kept.push_back(file);
    return true;
}

bool AuthoringTexts::Replace(const fs::path& file, const std::string& text, Backup& backup) {
    // Identical text ends here, before a backup is made. A missing or unreadable file goes on to
    // Keep.
    if (const auto old = Read(file); old && *old == text) return true;
    if (!backup.Keep(file)) return false;
    return Write(file, text);
}
