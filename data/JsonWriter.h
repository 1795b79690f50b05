#pragma once
// Writes values as JSON text: numbers, booleans, texts, arrays, maps, nlohmann
// values and every class that describes its members (see JsonMembers.h). Writing
// keeps a member path stack, so record holders get their keys stamped and file
// links are written as texts of their own through the JSON file hook.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/JsonWriterSettings.h"

class JsonWriter {
public:
    // output and settings must be given: a null one is an argument error naming it.
    JsonWriter(std::string* output, JsonWriterSettings* settings);
    explicit JsonWriter(std::string* output);

    template <typename V>
    void Write(const V& value);

    // The value's text with default settings (pretty printed).
    template <typename V>
    static std::string Serialize(const V& value);

    JsonWriterSettings& Settings() { return *settings; }
    std::vector<std::string>& PathStack() { return *pathStack; }
    int Depth() const { return depth; }

    // A writer into another text that shares this writer's settings and path stack.
    JsonWriter LinkedWriter(std::string* linkedOutput) const;

    // Primitives used by the member mapping.
    void WriteNull();
    void WriteBool(bool value);
    void WriteInt(std::int64_t value);
    void WriteUInt(std::uint64_t value);
    void WriteDouble(double value);
    void WriteString(const std::string& value);
    void BeginObject();
    void WriteMemberName(const std::string& name, bool first);
    void EndObject(bool hadMembers);
    void BeginArray();
    void WriteElementSeparator(bool first);
    void EndArray();
    // Set right before an array element is written; the element's writer takes it.
    void MarkElementStart() { elementStart = true; }
    bool TakeElementStart() {
        bool was = elementStart;
        elementStart = false;
        return was;
    }
    // The path stack joined with "." from the bottom.
    std::string JoinedPath() const;

private:
    JsonWriter(std::string* output, JsonWriterSettings* settings, std::shared_ptr<std::vector<std::string>> pathStack,
               std::shared_ptr<JsonWriterSettings> ownedSettings);
    void NewLineAndIndent(int level);

    std::string* output;
    std::shared_ptr<JsonWriterSettings> ownedSettings;
    JsonWriterSettings* settings;
    std::shared_ptr<std::vector<std::string>> pathStack;
    int depth = 0;
    bool elementStart = false;
};

#include "data/JsonMembers.h"
