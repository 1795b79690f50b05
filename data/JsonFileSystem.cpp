/*
 * Holds the one installed hook and forwards calls to it, deciding what happens when there is none.
 */
#include "data/JsonFileSystem.h"

#include "engine/log/Log.h"

std::shared_ptr<IJsonFileSystem> JsonFileSystem::fsInterface;

void JsonFileSystem::SetFileSystem(std::shared_ptr<IJsonFileSystem> implementation) {
    fsInterface = std::move(implementation);
}

bool JsonFileSystem::HasVaileFileSystem() { return fsInterface != nullptr; }

// The pointer does not own the hook, and is null when none is installed. It must not be kept
// across SetFileSystem, which may release the hook it points to.
IJsonFileSystem* JsonFileSystem::Current() { return fsInterface.get(); }

std::string JsonFileSystem::Read(const std::string& path) {
    if (!fsInterface) throw JsonFileNotFoundException("No JSON file system to read " + path);
    return fsInterface->Read(path);
}

void JsonFileSystem::Write(const std::string& path, const std::string& text) {
    if (!fsInterface) {
        engine::Log::Error("JsonFileSystem.Write without a file system, dropping " + path);
        return;
    }
    fsInterface->Write(path, text);
}

std::string JsonFileSystem::LoadContext(const std::string& key) {
    // Having no hook looks the same to the caller as having no stored record.
    if (!fsInterface) return {};
    return fsInterface->LoadContext(key);
}

void JsonFileSystem::SaveContext(const std::string& key, const std::string& text) {
    if (!fsInterface) {
        engine::Log::Error("JsonFileSystem.SaveContext without a file system, dropping the record " + key);
        return;
    }
    fsInterface->SaveContext(key, text);
}
