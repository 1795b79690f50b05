/*
 * Keeps one shared data set and one postfix per type T, and moves the set between memory, the
 * binary resource and the JSON texts. Data fills the shared instance on first use through
 * LoadBinary, which reads the resource and hands its bytes to Decode; Reload and
 * LoadBinaryFromFile replace that instance. LoadBinary, Decode and Load return a set without
 * making it the shared one. The postfix is part of the resource name, so SetPostfix has to come
 * before the load it is meant to affect.
 */
#include "data/DataContainer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/ContextPool.h"
#include "data/DataBuilder.h"
#include "data/JsonMembers.h"
#include "data/LevelCheck.h"
#include "data/ResourceFileSystem.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "framework/Debugger.h"
#include "services/KELTAHelper.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Seconds(Clock::time_point since) {
    std::ostringstream text;
    text << std::chrono::duration<double>(Clock::now() - since).count();
    return text.str();
}

}  // namespace

template <typename T>
std::shared_ptr<T> DataContainer<T>::instance;
template <typename T>
std::string DataContainer<T>::postfix;

template <typename T>
const std::string& DataContainer<T>::TypeName() {
    return JsonMembers<T>::Get().TypeName();
}

template <typename T>
std::string DataContainer<T>::ResourceName() {
    return TypeName() + (postfix.empty() ? "" : "." + postfix) + ".bin";
}

template <typename T>
std::string DataContainer<T>::ResourcePath() {
    return "data/" + ResourceName();
}

// The caller shares ownership, so a set obtained earlier stays alive and unchanged when Reload
// swaps the instance. Code that keeps the pointer goes on seeing the old set until it calls Data
// again.
template <typename T>
std::shared_ptr<T> DataContainer<T>::Data() {
    if (!instance) {
        instance = LoadBinary();
        // An unreadable resource does not come right by reading it again every frame.
        if (!instance) instance = std::make_shared<T>();
    }
    return instance;
}

template <typename T>
void DataContainer<T>::SetPostfix(const std::string& value) {
    engine::Log::Info("DataContainer.SetPostfix : " + value);
    postfix = value;
    ResourceFileSystem::subPath = value;
    KELTAHelper::Prefix("." + value);
}

template <typename T>
const std::string& DataContainer<T>::GetPostfix() {
    return postfix;
}

// A failed load replaces the old set with an empty one rather than keeping it. The old set stays
// in place until LoadBinary returns.
template <typename T>
void DataContainer<T>::Reload() {
    instance = LoadBinary();
    if (!instance) instance = std::make_shared<T>();
}

template <typename T>
void DataContainer<T>::InstallFileSystem() {
    // A hook that is already installed is kept, so a tool or test can set its own before the first
    // load.
    if (!JsonFileSystem::HasVaileFileSystem()) JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
}

template <typename T>
std::shared_ptr<T> DataContainer<T>::Decode(const std::string& bytes, const std::string& sourceName) {
    std::string error;
    auto decoded = DataBuilder::ReadRoot(bytes, &error);
    if (!decoded) {
        engine::Log::Error("DataContainer can't decode " + sourceName + " (" + std::to_string(bytes.size()) +
                           " bytes): " + error + "; the data set is empty");
        return nullptr;
    }
    // Sanitizing belongs to decoding, so sets from the resource and from a file both pass through
    // it. Its messages are logged as errors but do not make the decode fail.
    for (const auto& package : decoded->packages) {
        for (const auto& level : package->levels) {
            for (const auto& change : Data::LevelCheck::Sanitize(*level)) {
                engine::Log::Error("DataContainer " + sourceName + " level " + level->key + ": " + change);
            }
        }
    }
    return decoded;
}

template <typename T>
std::shared_ptr<T> DataContainer<T>::LoadBinary() {
    InstallFileSystem();
    ContextPool::Reset();
    const auto start = Clock::now();
    const std::string name = ResourceName();
    auto bytes = engine::Resources::LoadBytes(ResourcePath());
    if (!bytes) {
        engine::Log::Error("DataContainer can't find the level data resource " + name + "; the data set is empty");
        return nullptr;
    }
    auto loaded = Decode(std::string(bytes->begin(), bytes->end()), name);
    // Decode has already logged the reason.
    if (!loaded) return nullptr;
    engine::Log::Info(TypeName() + "." + postfix + " Binary Loading done - " + Seconds(start));
    return loaded;
}

template <typename T>
void DataContainer<T>::LoadBinaryFromFile(const std::string& path) {
    InstallFileSystem();
    const auto start = Clock::now();
    engine::Log::Info("start loading down loaded file : " + path);
    ContextPool::Reset();
    std::ifstream in(path, std::ios::binary);
    engine::Log::Info(std::string(in ? "File Exist : " : "File not Exist : ") + path);
    std::ostringstream bytes;
    // An empty file puts the fail state on bytes, not on in, so it still goes to Decode as an
    // empty string instead of counting as unreadable.
    if (in) bytes << in.rdbuf();
    // On failure the instance becomes null, not an empty set, so the next Data call falls back to
    // loading the resource.
    instance = in ? Decode(bytes.str(), path) : nullptr;
    if (!in) engine::Log::Error("DataContainer can't read " + path);
    engine::Log::Info("Download Binary Loading done - " + Seconds(start));
}

// A missing text gives an empty set, while a malformed one is logged with its position and gives
// null, so callers must check the result.
template <typename T>
std::shared_ptr<T> DataContainer<T>::Load() {
    InstallFileSystem();
    ContextPool::Reset();
    const auto start = Clock::now();
    std::shared_ptr<T> loaded;
    try {
        JsonReader reader(JsonFileSystem::Read(TypeName()));
        loaded = std::make_shared<T>(reader.Deserialize<T>());
    } catch (const JsonFileNotFoundException& e) {
        engine::Log::Warning(std::string(e.what()) + " " + TypeName() + ".Load() Fail, Making empty one");
        loaded = std::make_shared<T>();
    } catch (const JsonDeserializationException& e) {
        int line = 0, column = 0;
        e.GetLineAndColumn(e.Source(), line, column);
        const std::string file = e.SourceName().empty() ? TypeName() : e.SourceName();
        engine::Log::Error("JsonDeserializationException : " + std::string(e.what()) + "  on " + file + ".txt Line:" +
                           std::to_string(line) + "  Col:" + std::to_string(column));
    }
    engine::Log::Info(TypeName() + " Loading done - " + Seconds(start));
    return loaded;
}

template <typename T>
void DataContainer<T>::Save(const std::shared_ptr<T>& target) {
    Zorvane::Diagnostics::Debugger::Assert(target != nullptr, "DataContainer.Save target is null");
    if (!target) return;
    engine::Log::Info(TypeName() + " Saving");
    InstallFileSystem();
    try {
        // Linked texts are written while Serialize runs, before the main text. A failure part way
        // can therefore leave some of them already stored. Serializing also stamps the keys of
        // context holders inside target.
        JsonFileSystem::Write(TypeName(), JsonWriter::Serialize(*target));
    } catch (const std::exception& e) {
        engine::Log::Error(TypeName() + " Saving failed: " + e.what());
    }
}

template <typename T>
std::string DataContainer<T>::EncodeBinary(const T& target) {
    // Zeros are written because decoding keeps a fresh object's default for an absent field: a
    // field that defaults to 5 but holds 0 would come back as 5.
    return DataBuilder::Write(target, true);
}

template <typename T>
void DataContainer<T>::SaveBinary(const std::shared_ptr<T>& target) {
    Zorvane::Diagnostics::Debugger::Assert(target != nullptr, "DataContainer.SaveBinary target is null");
    if (!target) return;
    engine::Log::Info(TypeName() + "." + postfix + " Saving");
    const std::filesystem::path file = std::filesystem::path(engine::Resources::Root()) / ResourcePath();
    // A directory error is not reported here; if it keeps the file from opening, the stream check
    // after the write catches it.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string bytes = EncodeBinary(*target);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        engine::Log::Error("DataContainer can't write " + file.string());
        return;
    }
    engine::Log::Info(file.string() + " Saving Done");
}

// The member bodies live in this source file, so another T needs its own instantiation here to
// link. Decode also returns what ReadRoot yields, which fits Data::Root.
template class DataContainer<Data::Root>;
