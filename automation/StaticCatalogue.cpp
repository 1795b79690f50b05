/*
 * Keeps one process-wide map from "Class.Method" to the function behind it, seeded with two
 * entries on first use. Registering changes the map alone, while both lookups also ask the server
 * settings' allow-list on each call, so an entry can be registered and still not be found.
 */
#include "automation/StaticCatalogue.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "automation/Server.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Scene.h"

namespace HCP {

namespace {

std::map<std::string, StaticCatalogue::Entry>& Entries() {
    // Built on the first call, so registering from another file's static initialiser works
    // whatever the initialisation order.
    static std::map<std::string, StaticCatalogue::Entry> entries = [] {
        std::map<std::string, StaticCatalogue::Entry> e;
        auto add = [&](StaticCatalogue::Entry entry) {
            // std::move is only a cast here; the entry is emptied inside emplace, after the key
            // has been built from it.
            e.emplace(entry.className + "." + entry.method, std::move(entry));
        };
        auto yesNo = [](bool b) { return std::optional<std::string>(b ? "True" : "False"); };
        add({"Scene", "IsPopupOpen", {StaticCatalogue::ParamKind::Text},
             [yesNo](const std::vector<std::optional<std::string>>& a) {
                 // An argument that is none picks the overload without a name.
                 return yesNo(a[0] ? Scene::IsPopupOpen(*a[0]) : Scene::IsPopupOpen());
             }});
        add({"PlayerPrefs", "HasKey", {StaticCatalogue::ParamKind::Text},
             [yesNo](const std::vector<std::optional<std::string>>& a) {
                 return yesNo(a[0] && engine::PlayerPrefs::HasKey(*a[0]));
             }});
        return e;
    }();
    return entries;
}

bool Allowed(const std::string& key) { return Server::Settings().callStaticAllowList.count(key) > 0; }

}  // namespace

void StaticCatalogue::Register(Entry entry) {
    std::string key = entry.className + "." + entry.method;
    // Registering an existing key replaces its entry, the seeded ones included.
    Entries()[key] = std::move(entry);
}

void StaticCatalogue::Unregister(const std::string& className, const std::string& method) {
    Entries().erase(className + "." + method);
}

bool StaticCatalogue::HasAllowedClass(const std::string& className) {
    return std::any_of(Entries().begin(), Entries().end(),
                       [&](const auto& e) { return e.second.className == className && Allowed(e.first); });
}

const StaticCatalogue::Entry* StaticCatalogue::FindAllowed(const std::string& className, const std::string& method) {
    std::string key = className + "." + method;
    auto it = Entries().find(key);
    // Null covers both an unknown key and one not on the list. The pointer leads into the map and
    // is good until that entry is erased.
    return it != Entries().end() && Allowed(key) ? &it->second : nullptr;
}

}  // namespace HCP
