/*
 * Decides whether a full-screen ad may be shown, shows it and reports the outcome. An interstitial
 * passes through the running state, the skip flag, the use flag, the skip window and the service's
 * readiness; a video goes straight to the service. Both kinds then share ShowFullScreen, which
 * holds the scene lock while the ad is up and turns the service's result into the caller's yes or
 * no. Run has to come before the first interstitial, since running starts false.
 */
#include "services/AdManager.h"

#include "engine/time/Time.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "framework/Scene.h"
#include "framework/TaskRunner.h"
#include "services/AnswerWithin.h"
#include "services/Context.h"
#include "services/KELTAHelper.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"

using Zorvane::Diagnostics::Debugger;

ENGINE_REGISTER(AdManager, engine::Behaviour, "AdManager")

namespace {

const char* Flag(bool b) { return b ? "True" : "False"; }

std::string Seconds(float value) { return KELTAHelper::ValueText(engine::Value(static_cast<double>(value))); }

std::string BusyMessage() {
    PlatformContext* info = Zorvane::Platform::Info();
    return info ? info->appDisplayName : std::string();
}

}  // namespace

void AdManager::Reflect(engine::TypeBuilder<AdManager>& t) {
    t.Field("admobID", &AdManager::admobID)
        .Field("mode", &AdManager::mode)
        .Field("useVideo", &AdManager::useVideo)
        .Field("useInterstitial", &AdManager::useInterstitial)
        .Field("useBanner", &AdManager::useBanner);
}

void AdManager::Awake() { Zorvane::Context::AdManager = this; }

// Clears the shared pointer only while it still points here, so an older manager's end does not
// wipe out one that registered later.
void AdManager::OnDestroy() {
    if (Zorvane::Context::AdManager.get() == this) Zorvane::Context::AdManager = nullptr;
}

void AdManager::Run(int modeBits) {
    Debugger::Log("AdManager.Run");
    // Returning before running is raised means a stopped manager goes on refusing interstitials
    // for this profile.
    if (Zorvane::Profile::IsBigMouth()) {
        Debugger::Log("AdManager.Run - Stop because user is BigMouth.");
        return;
    }
    if (running) {
        Debugger::Log("AdManager.Run Already Running!!");
        return;
    }
    mode = modeBits;
    running = true;
    Debugger::Log("AdManager.Run - Mode : " + std::to_string(mode) + " Ads Type");
    // Full mode leaves the use flags as they stand; any other mode overwrites all three. Run(17)
    // is 16 + 1: interstitial and banner on, video off.
    if (mode != kAllModes) {
        useVideo = (mode & AdManagerMode::Video) != 0;
        useInterstitial = (mode & AdManagerMode::Interstitial) != 0;
        useBanner = (mode & AdManagerMode::Banner) != 0;
    }
    Debugger::Log(std::string("AdManager.Run use Video : ") + Flag(useVideo) + ", Interstiial : " +
                  Flag(useInterstitial) + ", Banner : " + Flag(useBanner));
}

void AdManager::Stop() {
    Debugger::Log("AdManager.Stop");
    if (!running) {
        Debugger::LogWarning("AdManager.Stop AdManager is not running..");
        return;
    }
    running = false;
}

void AdManager::SkipInterstitial(float seconds) {
    Debugger::Log("AdManager.SkipInterstitialForSeconds : " + Seconds(seconds));
    // The end is replaced, not extended: 30 seconds asked at 100 ends at 130, and a further call
    // for 5 seconds at 110 brings the end forward to 115.
    timeOfEndSkip = engine::Time::realtimeSinceStartup() + seconds;
}

bool AdManager::IsPossibleToShowInterstitial(const std::string&, bool) {
    if (!running) {
        Debugger::LogWarning("AdManager.IsPossibleToShowInterstitial Running is false");
        return false;
    }
    // Asking has a side effect: while running, the first question spends the one-time skip, and
    // ShowInterstitial's own check counts as a question. A question refused because the manager is
    // stopped leaves the skip pending.
    if (skipInterstitial) {
        Debugger::Log("Flag skipInterstitial is true.");
        skipInterstitial = false;
        return false;
    }
    if (!useInterstitial || engine::Time::realtimeSinceStartup() < timeOfEndSkip) return false;
    return engine::AdsService::Current().IsReady(engine::AdKind::Interstitial);
}

void AdManager::ShowInterstitial(const std::string& zone, bool isEnter, std::function<void(bool)> callback) {
    if (!IsPossibleToShowInterstitial(zone, isEnter)) {
        CallbackNextFrame(std::move(callback), false);
        return;
    }
    ShowFullScreen(engine::AdKind::Interstitial, AdType::INTERSTITIAL, zone, std::move(callback));
}

bool AdManager::IsPossibleToShowVideo() const {
    return engine::AdsService::Current().IsReady(engine::AdKind::RewardedVideo);
}

// Asks neither running nor useVideo, so a video reaches the service even while interstitials are
// stopped.
void AdManager::ShowVideo(const std::string& zone, std::function<void(bool)> callback, int) {
    OnPrevShow.Invoke(AdType::VIDEO);
    ShowFullScreen(engine::AdKind::RewardedVideo, AdType::VIDEO, zone, std::move(callback));
}

// Locks the screens while the ad is up; the caller hears first, then the count and
// the closed event follow. An interstitial answers true once shown, a video only
// when watched to the end.
void AdManager::ShowFullScreen(engine::AdKind kind, AdType type, const std::string& zone,
                               std::function<void(bool)> callback) {
    // Kept for the closing lambda, so Unlock runs only if this call took the lock, even when the
    // current scene has changed meanwhile.
    const bool locked = Scene::CurrentScene() != nullptr;
    if (locked) Scene::Lock(BusyMessage());
    engine::Ref<AdManager> self(this);
    auto closed = [self, kind, type, locked, callback = std::move(callback)](engine::AdResult result) {
        if (locked) Scene::Unlock();
        const bool earned = kind == engine::AdKind::Interstitial ? result != engine::AdResult::Failed
                                                                  : result == engine::AdResult::Completed;
        Zorvane::Platform::SafeCallback(callback, earned);
        // Checked after the callback and before any member is touched, because the manager can be
        // gone by the time the ad ends.
        if (!self) return;
        // A video closed early answers false to the caller yet still counts as an impression. A
        // failed or timed-out show skips the count and the time, but OnClosed fires all the same.
        if (result != engine::AdResult::Failed) {
            self->ImpressionCount(self->ImpressionCount() + 1);
            self->LastDisplayTime(engine::Time::realtimeSinceStartup());
        }
        self->OnClosed.Invoke(type);
    };
    engine::AdsService::Current().Show(
        kind, zone,
        Zorvane::AnswerWithin<engine::AdResult>::Make("AdManager.Show " + zone, kShowTimeOutSeconds,
                                                      engine::AdResult::Failed, std::move(closed)));
}

void AdManager::RunBannerAds() { Debugger::Log("AdManager.RunBannerAds"); }

void AdManager::RunInterstitialAds() { Debugger::Log("AdManager.RunInterstitialAds"); }

void AdManager::RunVideoAds() { Debugger::Log("AdManager.RunVideoAds"); }

void AdManager::CallbackNextFrame(std::function<void(bool)> callback, bool value) {
    // Calling an empty std::function throws, so nothing is queued for one. Waiting a frame lets
    // the caller finish its own work before the answer arrives.
    if (!callback) return;
    TaskManager::DoNextFrame([callback = std::move(callback), value] { callback(value); });
}

void AdManager::ImpressionCount(int value) {
    impressionCount = value;
    Debugger::Log("AdManager.ImpressionCount : " + std::to_string(value));
}

void AdManager::LastDisplayTime(float value) {
    lastDisplayTime = value;
    Debugger::Log("AdManager.LastDisplayTime : " + Seconds(value));
}
