#pragma once
// Holds the loaded data set for the whole run: which data set (its postfix), its
// loading from the binary level data resource on first use, and the authoring
// operations that read and write it as JSON texts or as the binary export.
//
// A resource that is missing or does not decode logs an error and leaves the game
// with an empty data set (no packages) until the next Reload.
#include <memory>
#include <string>

#include "data/Root.h"

template <typename T>
class DataContainer {
public:
    // The data set, loaded from the resource on the first read.
    static std::shared_ptr<T> Data();
    // Chooses the data set; the one already loaded stays until Reload.
    static void SetPostfix(const std::string& value);
    static const std::string& GetPostfix();
    // Loads the data set of the current postfix again and replaces the loaded one.
    static void Reload();

    // Reads and decodes the resource; null (with the error logged) when that fails.
    static std::shared_ptr<T> LoadBinary();
    // Decodes a data set from a file and makes it the loaded one (none on failure).
    static void LoadBinaryFromFile(const std::string& path);
    // Decodes a data set from bytes, as LoadBinary does after reading them.
    static std::shared_ptr<T> Decode(const std::string& bytes, const std::string& sourceName);

    // Authoring: the data set read from its JSON texts through the JSON file hook.
    static std::shared_ptr<T> Load();
    // Authoring: writes the data set's JSON texts through the JSON file hook.
    static void Save(const std::shared_ptr<T>& target);
    // Authoring: writes the binary export where the game reads the resource.
    static void SaveBinary(const std::shared_ptr<T>& target);
    // The binary export's bytes (zero values written).
    static std::string EncodeBinary(const T& target);

    // "Data.Root.MASTER.bin" ("Data.Root.bin" without a postfix).
    static std::string ResourceName();
    // The resource's path under the resources folder.
    static std::string ResourcePath();
    static const std::string& TypeName();

private:
    static void InstallFileSystem();

    static std::shared_ptr<T> instance;
    static std::string postfix;
};

// The data set of this game.
class Root : public DataContainer<Data::Root> {};
