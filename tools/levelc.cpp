// The level compiler: reads a data set's authoring texts (Data.Root, packages and
// the episode files under <resources>/data/text/<data set>/), checks every level
// and that the editor's split level files agree with the episodes, and writes the
// binary level data resource.
//
//   levelc --resources DIR --data-set NAME --out FILE [--compare FILE] [--take-split yes]
//
// --compare names the committed resource; a difference is reported (not an error)
// so that the committed copy can be refreshed. --take-split first takes the level
// editor's split files into the episode files (and the package sizes), so that a
// level saved in the editor is compiled; episode files are rewritten only where
// they change.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/AuthoringTexts.h"
#include "data/DataContainer.h"
#include "data/JsonMembers.h"
#include "data/LevelCheck.h"
#include "data/ResourceFileSystem.h"
#include "data/SplitLevels.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    std::string resources;
    std::string dataSet;
    std::string out;
    std::string compare;
    bool takeSplit = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--resources") options.resources = value;
        else if (flag == "--data-set") options.dataSet = value;
        else if (flag == "--out") options.out = value;
        else if (flag == "--compare") options.compare = value;
        else if (flag == "--take-split") options.takeSplit = value == "yes";
        else return false;
    }
    return argc % 2 == 1 && !options.resources.empty() && !options.out.empty();
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the data set's texts as the game would, and writes the ones it is handed
// back to their files, each only when its text changes.
class TextFolderFileSystem : public ResourceFileSystem {
public:
    void Write(const std::string& path, const std::string& text) override {
        if (!AuthoringTexts::IsSafeLinkName(path)) {
            std::cerr << "levelc: refused to write the text \"" << path << "\"\n";
            failed = true;
            return;
        }
        const fs::path file = fs::path(TextFolder()) / (path + ".txt");
        if (ReadFile(file) == text) return;
        if (!AuthoringTexts::Write(file, text)) {
            failed = true;
            return;
        }
        std::cout << "levelc: rewrote " << file.string() << "\n";
    }
    bool failed = false;
};

// Structure and keys of the whole data set, every level's own rules, and the split files.
std::vector<std::string> CheckDataSet(Data::Root& root) {
    std::vector<std::string> problems;
    if (!root.userdata || root.userdata->key != "userdata") problems.push_back("the user data key is not \"userdata\"");
    if (root.packages.empty()) problems.push_back("the data set has no package");
    std::vector<std::shared_ptr<Data::Level>> running;
    for (std::size_t p = 0; p < root.packages.size(); ++p) {
        const auto& package = root.packages[p];
        const std::string where = "package " + std::to_string(p + 1) + " (" + package->name + ")";
        if (package->name.empty()) problems.push_back(where + " has no name");
        if (package->key != "packages." + package->name) problems.push_back(where + " has the key " + package->key);
        if (package->levels.empty()) problems.push_back(where + " has no level");
        if (package->levelCount != static_cast<int>(package->levels.size())) {
            problems.push_back(where + " says " + std::to_string(package->levelCount) + " levels but holds " +
                               std::to_string(package->levels.size()));
        }
        for (std::size_t i = 0; i < package->levels.size(); ++i) {
            const auto& level = package->levels[i];
            const std::string at = where + " level " + std::to_string(i);
            if (level->num != static_cast<int>(i)) problems.push_back(at + " has num " + std::to_string(level->num));
            if (level->key != package->key + ".levels." + std::to_string(i)) problems.push_back(at + " has the key " + level->key);
            for (const auto& problem : Data::LevelCheck::Problems(*level)) problems.push_back(at + ": " + problem);
            running.push_back(level);
        }
    }

    const fs::path split = fs::path(ResourceFileSystem::TextFolder()) / "split";
    std::size_t files = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(split, ec)) {
        if (entry.path().extension() == ".txt") ++files;
    }
    if (files != running.size()) {
        problems.push_back("split/ holds " + std::to_string(files) + " level files for " + std::to_string(running.size()) + " levels");
    }
    for (std::size_t n = 1; n <= running.size(); ++n) {
        const fs::path file = split / (std::to_string(n) + ".txt");
        auto text = ReadFile(file);
        if (!text) {
            problems.push_back("split/" + std::to_string(n) + ".txt is missing");
            continue;
        }
        try {
            auto level = JsonReader::Deserialize<Data::Level>(*text);
            if (!Data::SplitLevels::SameLevel(level, *running[n - 1])) {
                problems.push_back("split/" + std::to_string(n) + ".txt differs from level " + std::to_string(n) + " of the episodes");
            }
        } catch (const std::exception& e) {
            problems.push_back("split/" + std::to_string(n) + ".txt: " + e.what());
        }
    }
    return problems;
}

// The editor's split files become the episodes' levels; false when they cannot. A data
// set that would not compile is reported and no episode file is written.
bool TakeSplit(std::shared_ptr<Data::Root>& root) {
    std::string problem;
    auto split = Data::SplitLevels::Read(fs::path(ResourceFileSystem::TextFolder()) / "split", problem);
    bool changed = false;
    if (!split || !Data::SplitLevels::Apply(*root, *split, changed, problem)) {
        std::cerr << "levelc: can't take the split level files: " << problem << "\n";
        return false;
    }
    if (!changed) return true;
    const auto problems = CheckDataSet(*root);
    for (const auto& p : problems) std::cerr << "levelc: " << p << "\n";
    if (!problems.empty()) {
        std::cerr << "levelc: the split level files are not taken into the episodes\n";
        return false;
    }
    auto files = std::make_shared<TextFolderFileSystem>();
    JsonFileSystem::SetFileSystem(files);
    Root::Save(root);
    JsonFileSystem::SetFileSystem(nullptr);
    if (files->failed) return false;
    root = Root::Load();
    return root != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: levelc --resources DIR --data-set NAME --out FILE [--compare FILE]\n";
        return 2;
    }
    engine::Log::SetStderr(false);
    engine::Log::AddListener([](const std::string& message, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error || type == engine::LogType::Warning || type == engine::LogType::Exception) {
            std::cerr << "levelc: " << message << "\n";
        }
    });

    engine::Resources::SetRoot(options.resources);
    Root::SetPostfix(options.dataSet);
    auto root = Root::Load();
    if (!root) {
        std::cerr << "levelc: the texts of data set " << options.dataSet << " do not read\n";
        return 1;
    }
    if (options.takeSplit && !TakeSplit(root)) return 1;
    const auto problems = CheckDataSet(*root);
    for (const auto& problem : problems) std::cerr << "levelc: " << problem << "\n";
    if (!problems.empty()) return 1;

    const std::string bytes = Root::EncodeBinary(*root);
    const fs::path out(options.out);
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
    const fs::path temporary = out.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::cerr << "levelc: can't write " << temporary << "\n";
            return 1;
        }
    }
    fs::rename(temporary, out, ec);
    if (ec) {
        std::cerr << "levelc: can't write " << out << ": " << ec.message() << "\n";
        return 1;
    }

    std::size_t levels = 0;
    for (const auto& package : root->packages) levels += package->levels.size();
    std::cout << "levelc: " << options.dataSet << ": " << root->packages.size() << " packages, " << levels << " levels, "
              << bytes.size() << " bytes\n";
    if (!options.compare.empty()) {
        auto committed = ReadFile(options.compare);
        if (!committed || *committed != bytes) {
            std::cout << "levelc: note: " << options.compare
                      << " differs from the texts; refresh it with the target update_level_data\n";
        }
    }
    return 0;
}
