#pragma once
// Advertising. Results come on a later frame. The desktop has no ad network: no ad
// is ever ready and a show fails.
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class AdKind { Banner, Interstitial, RewardedVideo };
// Completed: watched to the end (a rewarded video earns its reward); Skipped: closed
// early; Failed: nothing could be shown.
enum class AdResult { Completed, Skipped, Failed };

class AdsService {
public:
    virtual ~AdsService() = default;
    virtual std::string name() const = 0;
    virtual bool IsReady(AdKind kind) const = 0;
    // A full-screen ad (interstitial or rewarded video) for the named placement.
    virtual void Show(AdKind kind, const std::string& placement, std::function<void(AdResult)> done) = 0;
    virtual void ShowBanner(const std::string& placement) = 0;
    virtual void HideBanner() = 0;
    virtual bool bannerVisible() const = 0;

    // The desktop's service unless a test or the local stand-in setting chose another.
    static AdsService& Current();
    // Null goes back to the default.
    static void SetCurrent(std::unique_ptr<AdsService> service);
};

class DesktopAds : public AdsService {
public:
    std::string name() const override { return "desktop"; }
    bool IsReady(AdKind) const override { return false; }
    void Show(AdKind kind, const std::string& placement, std::function<void(AdResult)> done) override;
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
    bool bannerVisible() const override { return false; }
};

}  // namespace engine
