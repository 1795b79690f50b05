/*
 * Acts out a rewarded video without showing one. A setting text becomes an outcome and a length,
 * Show notes the placement, and a callback that reposts itself frame by frame reports the outcome
 * once the length has passed in real time.
 */
#include "engine/platform/StandInVideoAds.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/log/Log.h"
#include "engine/platform/FrameCallbacks.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Checks once a frame until the video's real time has run out.
void AnswerWhenDone(double endsAt, AdResult result, std::function<void(AdResult)> done) {
    // A frame that comes too early posts a new callback and passes done on to it; without mutable
    // the captured function would be copied, not moved.
    FrameCallbacks::Post([endsAt, result, done = std::move(done)]() mutable {
        if (Time::realtimeAsDouble() + 1e-6 >= endsAt) done(result);
        else AnswerWhenDone(endsAt, result, std::move(done));
    });
}

}  // namespace

std::optional<StandInVideoAds> StandInVideoAds::FromSetting(const std::string& text) {
    const std::size_t colon = text.find(':');
    const std::string kind = text.substr(0, colon);
    AdResult result;
    if (kind == "finished") result = AdResult::Completed;
    else if (kind == "cancelled") result = AdResult::Skipped;
    else if (kind == "failed") result = AdResult::Failed;
    else return std::nullopt;
    // The number must use up the whole text after the colon: "finished" keeps 2 seconds,
    // "finished:0.5" gives 0.5, while "finished:" and "finished:1s" are refused. NaN needs the
    // isfinite test, since it passes both range comparisons.
    float seconds = kDefaultSeconds;
    if (colon != std::string::npos) {
        const std::string number = text.substr(colon + 1);
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
        if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds) || seconds < 0 ||
            seconds > 3600)
            return std::nullopt;
    }
    return StandInVideoAds(result, seconds);
}

void StandInVideoAds::Show(AdKind kind, const std::string& placement, std::function<void(AdResult)> done) {
    if (kind != AdKind::RewardedVideo) {
        if (done) FrameCallbacks::Post([done] { done(AdResult::Failed); });
        return;
    }
    placements.push_back(placement);
    char text[32];
    // to_chars writes no terminating zero, so the text ends at written.ptr.
    const auto written = std::to_chars(text, text + sizeof text, seconds);
    Log::Info("Ads: the stand-in video for " + placement + " plays " + std::string(text, written.ptr) + " s");
    if (done) AnswerWhenDone(Time::realtimeAsDouble() + seconds, result, std::move(done));
}

}  // namespace engine
