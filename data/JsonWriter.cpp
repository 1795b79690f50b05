/*
 * Appends JSON text piece by piece to a string the caller owns. The caller drives the order:
 * BeginObject, then a WriteMemberName before each value, then EndObject, with a depth counter
 * setting the indentation and stopping runaway nesting. Linked writers share the settings and the
 * path stack but count their depth from 0.
 */
#include "data/JsonWriter.h"

#include <cmath>
#include <stdexcept>

// The delegated constructor runs first, so when both pointers are null the error names output.
JsonWriter::JsonWriter(std::string* output, JsonWriterSettings* settings)
    : JsonWriter(output, settings, std::make_shared<std::vector<std::string>>(), nullptr) {
    if (!settings) throw std::invalid_argument("settings");
}

JsonWriter::JsonWriter(std::string* output)
    : JsonWriter(output, nullptr, std::make_shared<std::vector<std::string>>(), std::make_shared<JsonWriterSettings>()) {}

// ownedSettings must stay declared before settings, which reads it during initialisation; "this->"
// is needed because the parameter of the same name has been moved from.
JsonWriter::JsonWriter(std::string* output, JsonWriterSettings* settings, std::shared_ptr<std::vector<std::string>> pathStack,
                       std::shared_ptr<JsonWriterSettings> ownedSettings)
    : output(output),
      ownedSettings(std::move(ownedSettings)),
      settings(settings ? settings : this->ownedSettings.get()),
      pathStack(std::move(pathStack)) {
    if (!output) throw std::invalid_argument("output");
}

JsonWriter JsonWriter::LinkedWriter(std::string* linkedOutput) const {
    return JsonWriter(linkedOutput, settings, pathStack, ownedSettings);
}

std::string JsonWriter::JoinedPath() const {
    std::string joined;
    for (std::size_t i = 0; i < pathStack->size(); ++i) {
        if (i > 0) joined += '.';
        joined += (*pathStack)[i];
    }
    return joined;
}

void JsonWriter::NewLineAndIndent(int level) {
    *output += settings->newLine;
    for (int i = 0; i < level; ++i) *output += settings->tab;
}

void JsonWriter::WriteNull() { *output += "null"; }

void JsonWriter::WriteBool(bool value) { *output += value ? "true" : "false"; }

void JsonWriter::WriteInt(std::int64_t value) { *output += std::to_string(value); }

void JsonWriter::WriteUInt(std::uint64_t value) { *output += std::to_string(value); }

// JSON has no infinity or NaN, so these are written as null.
void JsonWriter::WriteDouble(double value) {
    if (!std::isfinite(value)) {
        WriteNull();
        return;
    }
    *output += nlohmann::json(value).dump();
}

// With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
// would throw.
void JsonWriter::WriteString(const std::string& value) {
    *output += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonWriter::BeginObject() {
    // With maxDepth 25 the 26th nested object throws, before depth or output change. Arrays do not
    // count.
    if (depth + 1 > settings->maxDepth) {
        throw JsonSerializationException("The maxiumum depth of " + std::to_string(settings->maxDepth) +
                                         " was exceeded. Check for cycles in object graph.");
    }
    ++depth;
    *output += '{';
}

void JsonWriter::WriteMemberName(const std::string& name, bool first) {
    if (!first) *output += ',';
    if (settings->prettyPrint) NewLineAndIndent(depth);
    WriteString(name);
    *output += ':';
}

void JsonWriter::EndObject(bool hadMembers) {
    // Lowered first so that the brace lines up with the line that opened the object; an empty
    // object stays "{}".
    --depth;
    if (settings->prettyPrint && hadMembers) NewLineAndIndent(depth);
    *output += '}';
}

void JsonWriter::BeginArray() { *output += '['; }

void JsonWriter::WriteElementSeparator(bool first) {
    if (!first) *output += ',';
}

void JsonWriter::EndArray() { *output += ']'; }
