#pragma once
// An ad network for tests: which kinds are ready is set by the test, and shows end
// as scripted (by default: Completed when ready, Failed when not), after the frames
// asked for, or never. Every show is recorded.
#include <deque>
#include <set>
#include <vector>

#include "engine/platform/Ads.h"

namespace engine {

class FakeAds : public AdsService {
public:
    static constexpr int kNever = -1;
    struct ShowCall {
        AdKind kind;
        std::string placement;
    };

    std::string name() const override { return "fake"; }
    bool IsReady(AdKind kind) const override { return ready.count(kind) > 0; }
    void Show(AdKind kind, const std::string& placement, std::function<void(AdResult)> done) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override { banner = false; }
    bool bannerVisible() const override { return banner; }

    void SetReady(AdKind kind, bool value);
    // The end of the next show (queued in order): afterFrames frames later, or kNever.
    void ScriptShow(AdResult result, int afterFrames = 1);
    const std::vector<ShowCall>& shows() const { return calls; }

private:
    std::set<AdKind> ready;
    std::deque<std::pair<AdResult, int>> scripts;
    std::vector<ShowCall> calls;
    bool banner = false;
};

}  // namespace engine
