#pragma once
// The replaceable hook through which JSON texts and progress records are read and
// written by name. The game installs a ResourceFileSystem; tools and tests install
// their own.
#include <memory>
#include <stdexcept>
#include <string>

class IJsonFileSystem {
public:
    virtual ~IJsonFileSystem() = default;
    // The named text; a missing one throws JsonFileNotFoundException.
    virtual std::string Read(const std::string& path) = 0;
    virtual void Write(const std::string& path, const std::string& text) = 0;
    // The stored record text under key, empty when there is none.
    virtual std::string LoadContext(const std::string& key) = 0;
    virtual void SaveContext(const std::string& key, const std::string& text) = 0;
};

class JsonFileNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonFileSystem {
public:
    static void SetFileSystem(std::shared_ptr<IJsonFileSystem> implementation);
    static bool HasVaileFileSystem();
    static IJsonFileSystem* Current();

    // Forward to the installed hook. Without one, Read throws JsonFileNotFoundException,
    // LoadContext answers nothing stored, and the writes log an error and store nothing.
    static std::string Read(const std::string& path);
    static void Write(const std::string& path, const std::string& text);
    static std::string LoadContext(const std::string& key);
    static void SaveContext(const std::string& key, const std::string& text);

private:
    static std::shared_ptr<IJsonFileSystem> fsInterface;
};
