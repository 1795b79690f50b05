#pragma once
// Reads JSON text into values: the counterpart of JsonWriter. Members are matched
// by name; missing members keep the defaults of a freshly made object, unknown
// ones are ignored, members of the wrong type keep their defaults. File-linked
// members hold the name of a text fetched through the JSON file hook.
#include <string>

#include <nlohmann/json.hpp>

#include "data/JsonDeserializationException.h"

class JsonReader {
public:
    explicit JsonReader(std::string text);

    // Parses the text into a T; a text that is not JSON throws JsonDeserializationException.
    template <typename T>
    T Deserialize();
    template <typename T>
    static T Deserialize(const std::string& text);

    // Parses a text into a JSON value (the same errors); sourceName names it in errors.
    static nlohmann::json Parse(const std::string& text, const std::string& sourceName = {});
    // Fetches and parses a linked text through the JSON file hook. A link name holding
    // "/", "\" or ".." is refused (JsonFileNotFoundException).
    nlohmann::json ReadLinked(const std::string& linkName);

    const std::string& Text() const { return text; }

private:
    std::string text;
};

#include "data/JsonMembers.h"
