/*
 * Picks the ads service on first use and supplies the desktop one. Current fills an empty slot
 * through DefaultAds, so a service set beforehand keeps the environment setting from being read.
 */
#include "engine/platform/Ads.h"

#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/platform/FrameCallbacks.h"
#include "engine/platform/ServiceSlot.h"
#include "engine/platform/StandInVideoAds.h"

namespace engine {

using AdsSlot = ServiceSlot<AdsService, DesktopAds>;

namespace {

// The desktop's service, or the stand-in video when the local setting asks for it.
std::unique_ptr<AdsService> DefaultAds() {
    const char* setting = std::getenv(StandInVideoAds::kSetting);
    // Unset and empty both mean the plain desktop service, without an error in the log.
    if (!setting || !*setting) return std::make_unique<DesktopAds>();
    if (auto standIn = StandInVideoAds::FromSetting(setting)) return std::make_unique<StandInVideoAds>(*standIn);
    Log::Error(std::string(StandInVideoAds::kSetting) + " '" + setting +
               "' is not finished, cancelled or failed (optionally :seconds); no video is offered");
    return std::make_unique<DesktopAds>();
}

}  // namespace

AdsService& AdsService::Current() {
    if (!AdsSlot::IsSet()) AdsSlot::Set(DefaultAds());
    return AdsSlot::Current();
}

void AdsService::SetCurrent(std::unique_ptr<AdsService> service) { AdsSlot::Set(std::move(service)); }

void DesktopAds::Show(AdKind, const std::string&, std::function<void(AdResult)> done) {
    // Posting keeps done from running inside Show. An empty callback is dropped here because
    // calling an empty std::function throws.
    if (done) FrameCallbacks::Post([done] { done(AdResult::Failed); });
}

}  // namespace engine
