#include "screens/RewardedOffer.h"

#include "engine/platform/Application.h"
#include "framework/Scene.h"
#include "services/KELTAHelper.h"
#include "services/RewardVideoAd.h"

// A video can be shown now, and today has not used up the rewards it allows.
bool RewardedOffer::IsPossible() { return RewardVideoAd::IsPossibleToShowVideo() && RewardVideoAd::IsAvailableReward(); }

bool RewardedOffer::Offer() const {
    const bool possible = IsPossible();
    Log(possible ? "Show" : "Hide");
    return possible;
}

bool RewardedOffer::Watch(std::function<void(bool)> onDone) const {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        Log("Fail");
        return false;
    }
    Scene::Lock();
    Log("Impression");
    // The ads layer answers every video, within its time-out when the network never does.
    RewardVideoAd::ShowVideo([placement = placement, onDone = std::move(onDone)](bool isRewarded) {
        Scene::Unlock();
        Log(placement, isRewarded ? "Receive" : "Cancel");
        if (onDone) onDone(isRewarded);
    });
    return true;
}

void RewardedOffer::Log(const std::string& action) const { Log(placement, action); }

void RewardedOffer::Log(const std::string& placement, const std::string& action) {
    KELTAHelper::logEvent("RewardAds", {placement, action});
}
