#pragma once
// The player's profile. For now it holds the device identifiers that the start-up
// reads to pick the data set, and the version check that the platform layer runs
// at start-up.
#include <string>

namespace Zorvane {

class Profile {
public:
    // The device's advertising identifier. Without a stored one, the generated
    // device identifier is stored in its place (with a warning) and returned.
    static std::string ADID();
    static void ADID(const std::string& value);

    // The identifier generated for this device, made on first use.
    static std::string UUID();

    // The version check: when the version last run differs from this build's,
    // broadcasts "OnAppVersionChanged" with [old, new] to every root object; then
    // stores this build's version as the one last run.
    static void Init();
    // This build's version.
    static const std::string& CurrentVersion();
    static void CurrentVersion(const std::string& value);
    // The version of the first run, stored then.
    static std::string InstallVersion();
    // The last Init found a new version.
    static bool IsVersionChanged() { return isVersionChanged; }

private:
    static inline std::string adid;
    static inline std::string uuid;
    static inline std::string currentVersion = "1.0.0";
    static inline bool isVersionChanged = false;
};

}  // namespace Zorvane
