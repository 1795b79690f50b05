/*
 * Maps resource names to files below one root folder and caches the objects built from them. An
 * index from lower-case relative paths to full paths is built at the first lookup, and again at
 * the next lookup after SetRoot or Rescan. The load methods go through Find; templates and
 * settings are then parsed as JSON and handed to SceneLoader, which may call back in here for
 * nested ones.
 */
#include "engine/res/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/res/Asset.h"
#include "engine/res/SceneLoader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The mutex is recursive because LoadTemplate and LoadAsset keep it locked while they call Find,
// and while SceneLoader resolves "template:" and "asset:" values through the same two methods.
struct ResourceState {
    std::recursive_mutex mutex;
    std::string root;
    bool indexed = false;
    std::map<std::string, std::string> byKey;  // lower-case relative path, with and without extension
    std::vector<std::string> files;            // relative paths
    // Raw pointers to objects built in World::Assets(); clearing this map only forgets them.
    std::map<std::string, GameObject*> templates;
    // Owned here: clearing the map destroys the assets, and pointers handed out by LoadAsset die
    // with them.
    std::map<std::string, std::unique_ptr<Asset>> assets;
};

ResourceState& State() {
    static ResourceState* s = new ResourceState();
    return *s;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Brings a requested name into the form of the index keys: "\Widgets\Icon" becomes "widgets/icon".
std::string NormalizeName(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    while (!name.empty() && name.front() == '/') name.erase(0, 1);
    return Lower(name);
}

void EnsureIndex(ResourceState& s) {
    if (s.indexed) return;
    // Set before the scan, so a missing folder is logged once and lookups then find nothing until
    // SetRoot or Rescan clears the flag.
    s.indexed = true;
    s.byKey.clear();
    s.files.clear();
    if (s.root.empty()) {
        const char* env = std::getenv("PELLOQUIN_RESOURCES");
        s.root = env && *env ? env : PELLOQUIN_RESOURCES;
    }
    std::error_code ec;
    if (!fs::is_directory(s.root, ec)) {
        Log::Error("Resources folder not found: " + s.root);
        return;
    }
    for (auto it = fs::recursive_directory_iterator(s.root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file()) continue;
        std::string rel = fs::relative(it->path(), s.root).generic_string();
        s.files.push_back(rel);
        std::string key = Lower(rel);
        // emplace keeps the first entry for a key: "a/b.json" and "a/b.txt" share the short key
        // "a/b", which goes to the one the scan meets first.
        s.byKey.emplace(key, it->path().string());
        auto dot = key.rfind('.');
        auto slash = key.rfind('/');
        // A dot inside a folder name starts no extension: in "v1.2/readme" the dot at 2 lies
        // before the slash at 4, so only the full key is stored.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            s.byKey.emplace(key.substr(0, dot), it->path().string());
    }
    std::sort(s.files.begin(), s.files.end());
}

// Binary mode keeps the bytes as stored, which LoadBytes needs. An empty file gives an empty
// string; one that can't be opened gives nullopt.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

void Resources::SetRoot(const std::string& root) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.root = root;
    s.indexed = false;
    // Cached objects came from the old folder.
    s.templates.clear();
    s.assets.clear();
}

const std::string& Resources::Root() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    EnsureIndex(s);
    return s.root;
}

std::string Resources::Find(const std::string& name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    EnsureIndex(s);
    auto it = s.byKey.find(NormalizeName(name));
    return it == s.byKey.end() ? std::string() : it->second;
}

std::vector<std::string> Resources::List(const std::string& folder) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    EnsureIndex(s);
    std::string prefix = NormalizeName(folder);
    // The closing slash keeps "scenes" from also matching "scenes_old/a.json".
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    for (auto& f : s.files)
        if (prefix.empty() || Lower(f).rfind(prefix, 0) == 0) out.push_back(f);
    return out;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    std::string path = Find(name);
    if (path.empty()) return std::nullopt;
    return ReadFile(path);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& name) {
    auto text = LoadText(name);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

GameObject* Resources::LoadTemplate(const std::string& name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::string key = NormalizeName(name);
    auto cached = s.templates.find(key);
    if (cached != s.templates.end()) {
        // A cached object that no longer passes the Ref check is dropped and built anew from its
        // file.
        if (Ref<GameObject>(cached->second)) return cached->second;
        s.templates.erase(cached);
    }
    std::string path = Find(name);
    if (path.empty()) return nullptr;
    auto text = ReadFile(path);
    if (!text) {
        Log::Error("Can't read template " + path);
        return nullptr;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Template " + path + " is not valid JSON");
        return nullptr;
    }
    std::vector<std::string> errors;
    GameObject* g = SceneLoader::BuildTemplate(j, World::Assets(), name, errors);
    for (auto& e : errors) Log::Error(e);
    // Field errors don't keep a template out of the cache. A failed build isn't cached, so the
    // next call reads the file again.
    if (g) s.templates[key] = g;
    return g;
}

Asset* Resources::LoadAsset(const std::string& name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::string key = NormalizeName(name);
    auto cached = s.assets.find(key);
    if (cached != s.assets.end()) return cached->second.get();
    std::string path = Find(name);
    if (path.empty()) return nullptr;
    auto text = ReadFile(path);
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || j.is_discarded() || !j.is_object()) {
        Log::Error("Settings resource " + path + " is not valid JSON");
        return nullptr;
    }
    std::string type = j.value("type", std::string());
    const TypeInfo* info = TypeRegistry::Find(type);
    std::unique_ptr<Object> made = info && info->factory ? info->factory() : nullptr;
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset) {
        Log::Error("Settings resource " + path + " has an unknown type '" + type + "'");
        return nullptr;
    }
    // Ownership moves to the derived pointer only after the cast has succeeded; on the error path
    // above, made still deletes the object.
    made.release();
    std::unique_ptr<Asset> owned(asset);
    asset->SetName(fs::path(name).filename().string());
    std::vector<std::string> errors;
    SceneLoader::ApplyAssetFields(*asset, *info, j, name, errors);
    for (auto& e : errors) Log::Error(e);
    asset->OnLoaded();
    Asset* raw = owned.get();
    s.assets[key] = std::move(owned);
    return raw;
}

void Resources::UnloadUnusedAssets() {
    // Templates and settings stay cached for the run; nothing here holds GPU memory.
}

void Resources::Rescan() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Only the index is rebuilt; templates and assets already cached keep the contents they were
    // loaded with.
    s.indexed = false;
}

}  // namespace engine
