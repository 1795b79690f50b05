#include "services/Profile.h"

#include "engine/core/Value.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"

namespace Zorvane {

std::string Profile::ADID() {
    if (adid.empty()) {
        Diagnostics::Debugger::LogWarning("Profile.ADID not found using UUID");
        adid = UUID();
    }
    return adid;
}

void Profile::ADID(const std::string& value) { adid = value; }

namespace {
constexpr const char* kCurrentVersionKey = "CurrentVersion";
constexpr const char* kInstallVersionKey = "InstallVersion";
}  // namespace

void Profile::Init() {
    const std::string oldVersion = engine::PlayerPrefs::HasKey(kCurrentVersionKey)
                                       ? engine::PlayerPrefs::GetString(kCurrentVersionKey)
                                       : InstallVersion();
    if (oldVersion != currentVersion) {
        engine::Log::Info("Profile.OnAppVersionChanged " + oldVersion + " => " + currentVersion);
        Platform::BroadcastMessage("OnAppVersionChanged", engine::ValueArray{oldVersion, currentVersion});
        isVersionChanged = true;
    }
    engine::PlayerPrefs::SetString(kCurrentVersionKey, currentVersion);
}

const std::string& Profile::CurrentVersion() { return currentVersion; }

void Profile::CurrentVersion(const std::string& value) { currentVersion = value; }

std::string Profile::InstallVersion() {
    if (!engine::PlayerPrefs::HasKey(kInstallVersionKey))
        engine::PlayerPrefs::SetString(kInstallVersionKey, currentVersion);
    return engine::PlayerPrefs::GetString(kInstallVersionKey);
}

std::string Profile::UUID() {
    if (uuid.empty()) uuid = engine::Device::NewUuid();
    return uuid;
}

}  // namespace Zorvane
