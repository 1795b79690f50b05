#include "screens/RewardedOffer.h"

#include "engine/platform/Application.h"
#include "framework/Scene.h"
#include "services/KELTAHelper.h"

bool RewardedOffer::IsPossible() { return false; }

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
    Scene::Unlock();
    Log("Cancel");
    if (onDone) onDone(false);
    return true;
}

void RewardedOffer::Log(const std::string& action) const { KELTAHelper::logEvent("RewardAds", {placement, action}); }
