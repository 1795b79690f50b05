#pragma once
// The game's JSON file hook: progress records live in the preference store,
// authoring texts under the resources folder ("data/text/<data set>/<name>.txt").
// The game never writes authoring texts.
#include <string>

#include "data/JsonFileSystem.h"

class ResourceFileSystem : public IJsonFileSystem {
public:
    // The data-set folder of the authoring texts (the data-set postfix).
    static std::string subPath;

    // The folder that holds the texts of the current data set, ending in "/".
    static std::string TextFolder();

    std::string Read(const std::string& path) override;
    void Write(const std::string& path, const std::string& text) override;
    std::string LoadContext(const std::string& key) override;
    void SaveContext(const std::string& key, const std::string& text) override;
};
