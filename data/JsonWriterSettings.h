#pragma once
// How a JsonWriter lays out its text.
#include <string>

class JsonWriterSettings {
public:
    // Nesting of objects beyond this fails the write (it means a cycle).
    int maxDepth = 25;
    std::string newLine = "\n";
    bool prettyPrint = true;
    std::string tab = "\t";
    // Carried for completeness: type hints and XML attributes are never written.
    std::string typeHintName;
    bool useXmlSerializationAttributes = false;
};
