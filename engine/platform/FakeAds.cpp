/*
 * Each show is recorded, its result settled at once from the oldest script or from readiness, and
 * only the callback waits, queued through FrameCallbacks.
 */
#include "engine/platform/FakeAds.h"

#include <algorithm>

#include "engine/platform/FrameCallbacks.h"

namespace engine {

void FakeAds::SetReady(AdKind kind, bool value) {
    if (value) ready.insert(kind);
    else ready.erase(kind);
}

void FakeAds::ScriptShow(AdResult result, int afterFrames) { scripts.emplace_back(result, afterFrames); }

void FakeAds::Show(AdKind kind, const std::string& placement, std::function<void(AdResult)> done) {
    calls.push_back({kind, placement});
    std::pair<AdResult, int> script{IsReady(kind) ? AdResult::Completed : AdResult::Failed, 1};
    // A script overrides readiness, so a kind that is not ready can still complete.
    if (!scripts.empty()) {
        script = scripts.front();
        scripts.pop_front();
    }
    // The script is already used up here, even when nobody is called back.
    if (!done || script.second == kNever) return;
    FrameCallbacks::Post([done, result = script.first] { done(result); }, std::max(script.second, 1));
}

void FakeAds::ShowBanner(const std::string& placement) {
    calls.push_back({AdKind::Banner, placement});
    // Asking for a banner that is not ready also hides one already up.
    banner = IsReady(AdKind::Banner);
}

}  // namespace engine
