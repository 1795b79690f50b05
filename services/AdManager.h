#pragma once
// The ads facade: whether an interstitial may be shown for a screen, showing an
// interstitial or a rewarded video, banner control, a skip window for interstitials,
// an impression count and show events. It registers itself as
// Zorvane::Context::AdManager when its object (the module object) is created.
//
// The ads themselves come from the platform's ad service. The desktop has none:
// no interstitial is ever possible and no video is offered, unless the local
// stand-in video is put in (engine/platform/StandInVideoAds.h). A show that never
// answers counts as failed after a time-out, so no screen stays locked.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Ads.h"

// The mode bits of AdManager::Run.
struct AdManagerMode {
    static constexpr int Banner = 1;
    static constexpr int Interstitial = 16;
    static constexpr int Video = 256;
};

class AdManager : public engine::Behaviour {
public:
    enum class AdType { NONE = 0, INTERSTITIAL = 1, BANNER = 2, VIDEO = 3 };

    static constexpr const char* Version = "4.0";
    static constexpr int kAllModes = AdManagerMode::Banner | AdManagerMode::Interstitial | AdManagerMode::Video;
    // Seconds of real time after which a full-screen ad that never closed counts as failed.
    static constexpr float kShowTimeOutSeconds = 120.0f;

    std::string admobID;
    int mode = kAllModes;
    bool useVideo = false;
    bool useInterstitial = false;
    bool useBanner = false;
    // The next interstitial question answers no (SkipInterstitialOnce).
    bool skipInterstitial = false;

    engine::Event<AdType> OnPrevShow, OnShown, OnClosed;

    void Awake() override;
    void OnDestroy() override;

    void Run(int modeBits);
    void Stop();
    bool Running() const { return running; }
    void SkipInterstitialOnce() { skipInterstitial = true; }
    // No interstitial for the next `seconds` of real time.
    void SkipInterstitial(float seconds);
    float TimeOfEndSkip() const { return timeOfEndSkip; }

    // zone: a scene or popup name; isEnter: on entering it (true) or leaving it (false).
    bool IsPossibleToShowInterstitial(const std::string& zone, bool isEnter);
    // The callback gets true once a shown interstitial closed; false (on the next
    // frame) when none could be shown.
    void ShowInterstitial(const std::string& zone, bool isEnter, std::function<void(bool)> callback);
    bool IsPossibleToShowVideo() const;
    // The callback gets true when the video was watched to the end.
    void ShowVideo(const std::string& zone, std::function<void(bool)> callback, int level);

    void ShowBanner() {}
    void HideBanner() {}
    void BannerReload() {}
    void SetAdsMuted(bool) {}
    void CreateAdsInstance() {}
    void RunBannerAds();
    void RunInterstitialAds();
    void RunVideoAds();

    // Runs the callback with value one frame later, when there is a callback.
    static void CallbackNextFrame(std::function<void(bool)> callback, bool value);

    int ImpressionCount() const { return impressionCount; }
    void ImpressionCount(int value);
    float LastDisplayTime() const { return lastDisplayTime; }
    void LastDisplayTime(float value);
    // A video took the app to the background: the next resume shows no interstitial.
    bool VideoAdShown() const { return videoAdShown; }
    void VideoAdShown(bool value) { videoAdShown = value; }
    bool InterstitialAdShown() const { return interAdShown; }
    void InterstitialAdShown(bool value) { interAdShown = value; }
    bool HasDisplayedFullScreen() const { return true; }

    static void Reflect(engine::TypeBuilder<AdManager>& t);

private:
    void ShowFullScreen(engine::AdKind kind, AdType type, const std::string& zone, std::function<void(bool)> callback);

    bool running = false;
    int impressionCount = 0;
    bool videoAdShown = false;
    bool interAdShown = false;
    float lastDisplayTime = -1000;
    float timeOfEndSkip = 0;
};
