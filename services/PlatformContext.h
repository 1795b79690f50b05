#pragma once
// The app's lifecycle context on the persistent module object: it fills the slot
// Zorvane::Context::ZVPlatform, records the install time on the first run and
// holds the recover point that a service sets before sending the player out of
// the app, consumed when the app comes back.
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class PlatformContext : public engine::Behaviour {
public:
    // Preference holding the UTC time of the first start.
    static constexpr const char* kInstalledKey = "installed";

    // Set through Zorvane::Platform::SetRecoverPoint; empty when none is set.
    std::string recoverPoint;

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // Date-time text as stored in the preference store: ISO 8601 in UTC
    // ("2026-12-25T19:20:04Z"), the same under every locale.
    static std::string DateTimeText(std::chrono::sys_seconds time);
    // The UTC date of such a text (only its leading "yyyy-MM-dd" is read); none when it has none.
    static std::optional<std::chrono::sys_days> ParseDate(const std::string& text);

    static void Reflect(engine::TypeBuilder<PlatformContext>& t) { t.Field("recoverPoint", &PlatformContext::recoverPoint); }
};
