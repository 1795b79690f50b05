#pragma once
// A rewarded video offered by a popup, with its "RewardAds" events [placement, action]:
// the offer is made only while a video can be shown and today's rewarded videos are
// not used up; taking it checks the network, locks the screens while the video plays
// and unlocks them when it answers.
#include <functional>
#include <string>

class RewardedOffer {
public:
    explicit RewardedOffer(std::string placement) : placement(std::move(placement)) {}

    // A video could be shown now, and another reward is allowed today.
    static bool IsPossible();
    // Logs "Show" when a video can be offered, else "Hide"; answers which.
    bool Offer() const;
    // Without network logs "Fail" and answers false; nothing else happens. Otherwise
    // locks the screens, logs "Impression" and plays the video; its answer unlocks them,
    // logs "Receive" or "Cancel" and is handed to onDone (true: the reward is earned).
    bool Watch(std::function<void(bool)> onDone) const;
    void Log(const std::string& action) const;
    static void Log(const std::string& placement, const std::string& action);

    const std::string placement;
};
