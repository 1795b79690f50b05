#pragma once
// The app's lifecycle context on the persistent module object: the app's identity
// (set in the module template), the first run and install date, frame-rate samples
// for the profile, an optional touch echo, the time of last play when the app leaves,
// and on the way back the "resume" interstitial, "OnGamePause" and a control-center
// refresh, all skipped once when a recover point marks a return from an errand
// outside the app (a purchase, the store or a web page).
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"

class PlatformContext : public engine::Behaviour {
public:
    enum class StoreType {
        AppleStore = 0,
        GoogleStore = 1,
        Tstore = 2,
        OllehStore = 3,
        AmazonStore = 4,
        BlackBerryStore = 5,
        MacAppStore = 6,
        MetroStore = 7,
        WP8Store = 8,
        FacebookStore = 9,
    };
    static const char* StoreTypeName(StoreType type);

    static constexpr const char* kInstalledKey = "installed";
    static constexpr const char* kLastPlayedKey = "lastPlayed";
    static constexpr float kFpsSampleSeconds = 2.0f;

    std::string pubID;
    std::string appID;
    std::string appDisplayName;
    engine::Vector3 prePosition;
    std::string bundleVersion;
    std::string bundleIdentifier;
    std::string revision;
    std::string sharedRevision;
    StoreType storeType = StoreType::GoogleStore;
    std::string storeKey;
    // No "lastPlayed" yet: true at every start until the app has once gone to the background or quit.
    bool isFirstRun = false;
    // Set through Zorvane::Platform::SetRecoverPoint; empty when none is set.
    std::string recoverPoint;
    std::chrono::sys_seconds lastPlayed{};
    std::chrono::sys_seconds installed{};

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Date-time text as stored under "lastPlayed" and "installed": the invariant
    // general form "MM/dd/yyyy HH:mm:ss" in UTC, the same under every locale.
    static std::string GeneralDateTimeText(std::chrono::sys_seconds time);
    // ISO 8601 in UTC ("2026-12-25T19:20:04Z"), for dates other records keep.
    static std::string DateTimeText(std::chrono::sys_seconds time);
    // Reads that form (one-digit month, day and hour allowed) and the ISO form
    // "yyyy-MM-ddTHH:mm:ssZ" of older stores; none for any other text.
    static std::optional<std::chrono::sys_seconds> ParseDateTime(const std::string& text);
    // The UTC date of such a text; none when it is not one.
    static std::optional<std::chrono::sys_days> ParseDate(const std::string& text);

    static void Reflect(engine::TypeBuilder<PlatformContext>& t) {
        t.Field("pubID", &PlatformContext::pubID)
            .Field("appID", &PlatformContext::appID)
            .Field("appDisplayName", &PlatformContext::appDisplayName)
            .Field("prePosition", &PlatformContext::prePosition)
            .Field("bundleVersion", &PlatformContext::bundleVersion)
            .Field("bundleIdentifier", &PlatformContext::bundleIdentifier)
            .Field("revision", &PlatformContext::revision)
            .Field("sharedRevision", &PlatformContext::sharedRevision)
            .Field("storeType", &PlatformContext::storeType)
            .Field("storeKey", &PlatformContext::storeKey)
            .Field("recoverPoint", &PlatformContext::recoverPoint);
    }

private:
    engine::Routine CoSampleFrameRate();
    engine::Routine CoEchoInput();
    // A stored date, or now when it is missing or unreadable (logged).
    static std::chrono::sys_seconds ReadDate(const char* key, bool& present);
    void BroadcastGamePause(bool paused);
};
