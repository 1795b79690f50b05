/*
 * Reads authoring texts from disk and keeps progress records in the preference store; the two
 * paths share no state.
 */
#include "data/ResourceFileSystem.h"

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/Resources.h"

std::string ResourceFileSystem::subPath;

std::string ResourceFileSystem::TextFolder() {
    std::string folder = engine::Resources::Root() + "/data/text/";
    // With subPath "b" the result ends in "/data/text/b/"; an empty subPath adds nothing, which
    // avoids a doubled slash.
    if (!subPath.empty()) folder += subPath + "/";
    return folder;
}

std::string ResourceFileSystem::Read(const std::string& path) {
    const std::string file = TextFolder() + path + ".txt";
    std::ifstream in(file, std::ios::binary);
    // Throwing lets a caller tell a missing text from an empty one.
    if (!in) throw JsonFileNotFoundException("Could not find file \"" + file + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ResourceFileSystem::Write(const std::string& path, const std::string&) {
    engine::Log::Error("ResourceFileSystem.Write is not implemented while writing " + path);
}

// A key with no saved record gives empty text, not an exception.
std::string ResourceFileSystem::LoadContext(const std::string& key) { return engine::PlayerPrefs::GetString(key, ""); }

// The store is flushed at every scene entry, not here.
void ResourceFileSystem::SaveContext(const std::string& key, const std::string& text) {
    engine::PlayerPrefs::SetString(key, text);
}
