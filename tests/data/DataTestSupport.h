#pragma once
// Fixtures shared by the data tests: an in-memory JSON file hook, a scratch folder
// and a resources root pointed at it.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/JsonFileSystem.h"
#include "data/ResourceFileSystem.h"
#include "engine/res/Resources.h"

namespace datatest {

// Texts and records kept in maps; every write is also recorded in order.
class MemoryFileSystem : public IJsonFileSystem {
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> records;
    std::vector<std::string> writes;

    std::string Read(const std::string& path) override {
        auto it = texts.find(path);
        if (it == texts.end()) throw JsonFileNotFoundException("Could not find file \"" + path + ".txt\"");
        return it->second;
    }
    void Write(const std::string& path, const std::string& text) override {
        writes.push_back(path);
        texts[path] = text;
    }
    std::string LoadContext(const std::string& key) override {
        auto it = records.find(key);
        return it == records.end() ? std::string() : it->second;
    }
    void SaveContext(const std::string& key, const std::string& text) override { records[key] = text; }
};

// Installs a file hook for one test and takes it away afterwards.
class ScopedFileSystem {
public:
    explicit ScopedFileSystem(std::shared_ptr<IJsonFileSystem> fs) { JsonFileSystem::SetFileSystem(std::move(fs)); }
    ~ScopedFileSystem() { JsonFileSystem::SetFileSystem(nullptr); }
};

class TempDir {
public:
    TempDir() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() / ("pelloquin-data-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;

    void WriteFile(const std::string& relative, const std::string& bytes) const {
        auto file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
};

// Points the resources folder at a scratch folder for one test.
class ScopedResourcesRoot {
public:
    explicit ScopedResourcesRoot(const std::filesystem::path& root) { engine::Resources::SetRoot(root.string()); }
    ~ScopedResourcesRoot() { engine::Resources::SetRoot(PELLOQUIN_RESOURCES); }
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace datatest
