#pragma once
// Resources by name or path under the resources folder: text, raw bytes, scene
// files, templates and settings objects. Names are looked up case-insensitively,
// with or without the file extension ("widgets/MissionIcon" finds
// "widgets/MissionIcon.json").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Asset;

class Resources {
public:
    // The folder everything is read from; defaults to the build's resources folder
    // (or $PELLOQUIN_RESOURCES when set).
    static void SetRoot(const std::string& root);
    static const std::string& Root();

    static std::optional<std::string> LoadText(const std::string& name);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& name);
    // Full path of the resource file, or empty when there is none.
    static std::string Find(const std::string& name);
    // Every resource path (relative, with extension) below folder ("" for all).
    static std::vector<std::string> List(const std::string& folder = "");

    // A template object, loaded once and cached; null (with a logged error) when the
    // file is missing or broken. Templates live outside every scene and never update.
    static GameObject* LoadTemplate(const std::string& name);
    // A settings object of a registered asset type, loaded once and cached.
    static Asset* LoadAsset(const std::string& name);
    template <typename T>
    static T* Load(const std::string& name) {
        return dynamic_cast<T*>(LoadAsset(name));
    }
    // Drops cached templates and assets that nothing holds (no-op for the ones in use).
    static void UnloadUnusedAssets();
    // Forgets the file index (after files were written at run time).
    static void Rescan();
};

}  // namespace engine
