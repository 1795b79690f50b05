/*
 * Runs the loading screen as one coroutine that starts the load, then moves the bar once per frame
 * and checks the operation for failure, completion and delay. The new scene may activate only
 * after the bar has been drawn full. A failed load is replaced by a new operation, and the loop
 * goes on with that one.
 */
#include "framework/LoadingHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/res/SceneFiles.h"
#include "engine/time/Time.h"
#include "services/KELTALight.h"
#include "ui/IndicatorWithMessage.h"
#include "ui/Progress.h"

ENGINE_REGISTER(LoadingHandler, engine::Behaviour, "LoadingHandler")

namespace {

std::string FloatText(float value) {
    char buf[32];
    // Gives the shortest text that reads back as the same float, so 30 appears as "30". to_chars
    // writes no terminating zero, hence the explicit end.
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// From t = 1 on, the result is exactly the target; the tests for a full bar below rely on that.
float Lerp01(float to, double t) { return to * static_cast<float>(std::clamp(t, 0.0, 1.0)); }

// The busy overlay owns the platform's activity indicator: showing the overlay
// switches the spinner on, and putting the overlay away at once leaves only the
// spinner, which the screen manager's first unlock stops.
void StartActivityIndicator() {
    IndicatorWithMessage::Show("");
    IndicatorWithMessage::Instance()->gameObject()->SetActive(false);
}

}  // namespace

void LoadingHandler::Start() {
    KELTALight::logEvent("LoadCompleteTime", {FloatText(engine::Time::realtimeSinceStartup()), "IN"});
    StartCoroutine(CoMoveProgress(), "CoMoveProgress");
}

void LoadingHandler::SetProgress(float progressValue) {
    if (progress) progress->Percent(progressValue);
    // 45 percent becomes 4 by integer division, which shows "Loading.".
    LoadingText(static_cast<int>(progressValue) / 10);
}

void LoadingHandler::LoadingText(int i) {
    if (i <= 2) SetText("Loading");
    else if (i <= 4) SetText("Loading.");
    else if (i <= 7) SetText("Loading..");
    else SetText("Loading...");
}

void LoadingHandler::SetText(const std::string& text) {
    if (loadingText) loadingText->text = text;
}

void LoadingHandler::BeginLoad() {
    asyncOp = engine::SceneFiles::LoadAsync(kMainSceneFile);
    // Held back so that the scene cannot replace this screen before CoMoveProgress has filled the
    // bar.
    asyncOp->allowSceneActivation = false;
}

engine::Routine LoadingHandler::CoMoveProgress() {
    StartActivityIndicator();
    BeginLoad();
    // In double, so that sixty frames of 1/60 s add up to the full second.
    double timer = 0;
    // Counts unscaled time, while the bar's timer follows the game's time scale.
    float waited = 0;
    bool reportedSlow = false;
    bool reportedFailure = false;
    if (asyncOp->isDone() && !asyncOp->failed()) co_return;
    co_yield nullptr;
    while (true) {
        if (asyncOp->failed()) {
            if (!reportedFailure)
                engine::Log::Error(std::string("LoadingHandler : the scene file '") + kMainSceneFile +
                                   "' could not be loaded; trying again every " + FloatText(kRetrySeconds) + " s");
            reportedFailure = true;
            SetText(kFailedText);
            // Real time, so the retry comes even when the time scale is 0. The timers restart with
            // the new operation, but the two reported flags stay set, so repeated failures do not
            // fill the log.
            co_yield engine::WaitForSecondsRealtime{kRetrySeconds};
            BeginLoad();
            timer = 0;
            waited = 0;
            co_yield nullptr;
            continue;
        }
        timer += engine::Time::deltaTime();
        const float loaded = asyncOp->progress();
        // From 0.9 on the bar heads for 100 percent instead of the loaded share. The timer is not
        // reset here: if it stands at 0.6, the bar shows 60 percent and is full 0.4 s later.
        if (loaded >= 0.9f) {
            const float shown = Lerp01(1, timer);
            SetProgress(shown * 100);
            if (shown == 1) asyncOp->allowSceneActivation = true;
        } else {
            // With half loaded and the timer at 0.4, the bar shows 20 percent.
            const float shown = Lerp01(loaded, timer);
            SetProgress(shown * 100);
            // The bar climbs towards what is loaded so far, then starts again from 0.
            if (shown >= loaded) timer = 0;
        }
        // Tested after the activation step, because the operation may finish only once activation
        // is allowed.
        if (asyncOp->isDone()) co_return;
        waited += engine::Time::unscaledDeltaTime();
        if (!reportedSlow && waited >= kLoadTimeoutSeconds) {
            engine::Log::Error(std::string("LoadingHandler : the scene file '") + kMainSceneFile +
                               "' has not finished loading after " + FloatText(kLoadTimeoutSeconds) + " s (at " +
                               FloatText(std::floor(loaded * 100)) + " %); still waiting");
            reportedSlow = true;
        }
        co_yield nullptr;
    }
}

void LoadingHandler::Reflect(engine::TypeBuilder<LoadingHandler>& t) {
    t.Field("cam", &LoadingHandler::cam)
        .Field("progress", &LoadingHandler::progress)
        .Field("loadingText", &LoadingHandler::loadingText);
}
