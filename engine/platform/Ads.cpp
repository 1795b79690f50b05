#include "engine/platform/Ads.h"

#include "engine/platform/FrameCallbacks.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

using AdsSlot = ServiceSlot<AdsService, DesktopAds>;

AdsService& AdsService::Current() { return AdsSlot::Current(); }

void AdsService::SetCurrent(std::unique_ptr<AdsService> service) { AdsSlot::Set(std::move(service)); }

void DesktopAds::Show(AdKind, const std::string&, std::function<void(AdResult)> done) {
    if (done) FrameCallbacks::Post([done] { done(AdResult::Failed); });
}

}  // namespace engine
