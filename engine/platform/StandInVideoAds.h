#pragma once
// A rewarded video without an ad network, for tests and local trials: a video is
// always ready, plays for a set time of real time and then ends as set (watched to
// the end, closed early, or failed). Interstitials and banners stay unavailable.
//
// The setting PELLOQUIN_TEST_VIDEO puts it in place of the desktop's service:
// "finished", "cancelled" or "failed", optionally followed by ":" and the seconds
// the video plays (default 2), e.g. PELLOQUIN_TEST_VIDEO=finished:0.5.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Ads.h"

namespace engine {

class StandInVideoAds : public AdsService {
public:
    static constexpr const char* kSetting = "PELLOQUIN_TEST_VIDEO";
    static constexpr float kDefaultSeconds = 2.0f;

    explicit StandInVideoAds(AdResult result = AdResult::Completed, float seconds = kDefaultSeconds)
        : result(result), seconds(seconds) {}

    // The stand-in a setting text asks for; none for an empty or malformed text.
    static std::optional<StandInVideoAds> FromSetting(const std::string& text);

    std::string name() const override { return "stand-in video"; }
    bool IsReady(AdKind kind) const override { return kind == AdKind::RewardedVideo; }
    void Show(AdKind kind, const std::string& placement, std::function<void(AdResult)> done) override;
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
    bool bannerVisible() const override { return false; }

    AdResult endsAs() const { return result; }
    float playSeconds() const { return seconds; }
    // Placements of the videos shown, in order.
    const std::vector<std::string>& shown() const { return placements; }

private:
    AdResult result;
    float seconds;
    std::vector<std::string> placements;
};

}  // namespace engine
