#pragma once
// A holder of one progress record of type T, stored as compact JSON text in the
// preference store under the holder's key. The record is read on first use,
// cached, and written back only when its owner calls SaveContext.
#include <optional>
#include <string>

#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/JsonReader.h"
#include "data/JsonWriter.h"
#include "engine/log/Log.h"

template <typename T>
class ContextHolder : public IContextHolder {
public:
    ContextHolder() { ContextPool::Add(this); }
    ContextHolder(const ContextHolder& other) : IContextHolder(), writerSetting(other.writerSetting), _cntx(other._cntx) {
        ContextPool::Add(this);
    }
    ContextHolder& operator=(const ContextHolder& other) {
        writerSetting = other.writerSetting;
        _cntx = other._cntx;
        return *this;
    }
    ~ContextHolder() override { ContextPool::Remove(this); }

    // The record, loaded on the first read.
    T& record() {
        if (!_cntx) LoadContext();
        return *_cntx;
    }

    // Loads the record from the store; false when a fresh one had to be made.
    bool LoadContext() override {
        const std::string key = GetKey();
        if (key.empty()) {
            engine::Log::Warning("ContextHolder key is null for Type : " + JsonMembers<T>::Get().TypeName());
            _cntx.emplace();
            return true;
        }
        const std::string text = JsonFileSystem::LoadContext(key);
        if (text.empty()) {
            _cntx.emplace();
            return false;
        }
        try {
            JsonReader reader(text);
            nlohmann::json parsed = JsonReader::Parse(text, key);
            if (parsed.is_null()) {
                _cntx.emplace();
                return false;
            }
            if (!parsed.is_object()) throw JsonDeserializationException("Expected a JSON object.", 0, text, key);
            T loaded{};
            JsonValue<T>::Read(reader, parsed, loaded);
            _cntx = std::move(loaded);
            return true;
        } catch (const std::exception& e) {
            // The stored text stays as it is until the owner saves a new record over it.
            engine::Log::Error("ContextHolder can't read the record " + key + " (" + e.what() +
                               "), starting from a fresh one");
            _cntx.emplace();
            return false;
        }
    }

    // Writes the cached record under the key; nothing when no record was read.
    void SaveContext() override {
        if (!_cntx) return;
        writerSetting.prettyPrint = false;
        std::string text;
        try {
            JsonWriter writer(&text, &writerSetting);
            writer.Write(*_cntx);
        } catch (const std::exception& e) {
            engine::Log::Error("ContextHolder can't write the record " + GetKey() + " : " + e.what());
            return;
        }
        JsonFileSystem::SaveContext(GetKey(), text);
    }

    // Whether the record has been read (or made) yet.
    bool HasRecord() const { return _cntx.has_value(); }

private:
    JsonWriterSettings writerSetting;
    std::optional<T> _cntx;
};
