#pragma once
// The game's rewarded videos (a continue, a retry with a booster, a doubled level
// reward) over the ads facade, with a daily video counter kept in the preference
// store: "REWARD_DATE" is the local date the current period began
// ("yyyy/MM/dd 00:00:00"), "REWARD_COUNT" the videos watched to the end in it. Offers
// stop once a day has had DAILY_REWARD_COUNT of them.
#include <functional>
#include <string>

class RewardVideoAd {
public:
    static constexpr int DAILY_REWARD_COUNT = 5;
    static constexpr int DAY = 1;
    static constexpr const char* rewardDateKey = "REWARD_DATE";
    static constexpr const char* rewardCountKey = "REWARD_COUNT";
    static constexpr const char* rewardPopupKey = "REWARD_VIDEOAD_POPUP";
    static constexpr const char* kZone = "rvzone";

    // At start-up: a new period when none is stored or the stored one is over.
    static void Init();
    static void SetRewardDate();
    // The network is reachable and the ads facade has a video to show.
    static bool IsPossibleToShowVideo();
    // callback gets true when the video was watched to the end, which counts one of
    // today's rewards; without an ads facade it gets false on the next frame.
    static void ShowVideo(std::function<void(bool)> callback);
    static void SetRewardCount();
    // Another rewarded video is allowed today.
    static bool IsAvailableReward();
    static bool IsShowRewardAdAlaertPopup();
    static void SetShowRewardAdAlertPopup();
    static bool IsPossibleToCoinRoulette() { return isPossibleToCoinRoulette; }
    static void SetPossibleToCoinRoulette(bool value) { isPossibleToCoinRoulette = value; }

    // Today's local date in the stored form.
    static std::string TodayText();

private:
    // Whole days from the stored period start to today; none when nothing readable is stored.
    static bool DaysSinceRewardDate(int& days);

    static inline bool isPossibleToCoinRoulette = false;
};
