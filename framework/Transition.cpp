#include "framework/Transition.h"

#include <map>

#include "engine/routine/Scheduler.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/TaskRunner.h"
#include "services/AdManager.h"
#include "services/Context.h"

using Zorvane::Diagnostics::Debugger;

namespace {

// Launches a step on the task runner; the caller yields the handle to wait for it.
engine::Coroutine Launch(engine::Routine routine) { return TaskManager::StartRoutine(std::move(routine)); }

// A zero or negative duration ends the routine without a yield.
engine::Routine Wait(float duration) {
    if (duration > 0) co_yield engine::WaitForSeconds{duration};
}

// Waits the step's duration and draws nothing. It holds the table's place for each
// named effect until its class registers under the same name and replaces it.
class StandInTransition : public Transition {
public:
    explicit StandInTransition(std::string name) : name(std::move(name)) {}
    std::string Name() const override { return name; }
    engine::Routine CoTransitionIn(float duration) override { return Wait(duration); }
    engine::Routine CoTransitionOut(float duration) override { return Wait(duration); }

private:
    std::string name;
};

struct Entry {
    TransitionRegistry::Factory factory;
    bool standIn = false;
};

// Built at first use, because registrars in other .cpp files may run before this file's own
// statics exist.
std::map<std::string, Entry>& Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}

struct StandIns {
    StandIns() {
        for (const char* name : {"Fade", "Delay", "Spotlight", "StarSpotlight", "HexagonSpotlight", "Custom"})
            TransitionRegistry::RegisterStandIn(name, [n = std::string(name)] { return std::make_unique<StandInTransition>(n); });
    }
};
const StandIns standIns;

}  // namespace

REGISTER_TRANSITION(InterstitialTransition, "Interstitial")

engine::Routine Transition::TranslateOut(float duration, engine::Ref<engine::GameObject> nextScene) {
    // Read once, so that an unlock always pairs with its lock.
    const bool lock = needLock;
    // The lock spans both notifications, not just the effect between them.
    if (lock) Scene::Lock();
    Scene::OnWillLeaveScene();
    // An empty handle is not yielded; the scene is then told at once that it has been left.
    if (auto step = Launch(CoTransitionOut(duration))) co_yield step;
    Scene::OnDidLeaveScene(nextScene.get());
    if (lock) Scene::Unlock();
}

engine::Routine Transition::TranslateIn(float duration, engine::Value param) {
    const bool lock = needLock;
    if (lock) Scene::Lock();
    Scene::OnWillEnterScene(param);
    if (auto step = Launch(CoTransitionIn(duration))) co_yield step;
    Scene::OnDidEnterScene();
    if (lock) Scene::Unlock();
}

void InterstitialTransition::SetCond(const std::string& sceneName_, bool isEnter_) {
    sceneName = sceneName_;
    isEnter = isEnter_;
    needLock = false;
}

// The advert is requested on the way out, so entering only passes one yield.
engine::Routine InterstitialTransition::CoTransitionIn(float) { co_yield nullptr; }

engine::Routine InterstitialTransition::CoTransitionOut(float) {
    Debugger::Log("InterstitialTransition.CoTransitionOut");
    Debugger::Assert(!sceneName.empty());
    AdManager* ads = Zorvane::Context::AdManager.get();
    Debugger::Assert(ads && ads->IsPossibleToShowInterstitial(sceneName, isEnter));
    if (ads) ads->ShowInterstitial(sceneName, isEnter, [this](bool) { sceneName.clear(); });
    co_yield nullptr;
}

const std::vector<std::string>& TransitionRegistry::TableNames() {
    static const std::vector<std::string> names{"Fade",  "Delay", "Spotlight", "StarSpotlight", "HexagonSpotlight",
                                                "Custom", "Interstitial"};
    return names;
}

void TransitionRegistry::Register(const std::string& name, Factory factory) {
    Entries()[name] = Entry{std::move(factory), false};
}

void TransitionRegistry::RegisterStandIn(const std::string& name, Factory factory) {
    auto& entries = Entries();
    auto it = entries.find(name);
    if (it != entries.end() && !it->second.standIn) return;
    entries[name] = Entry{std::move(factory), true};
}

bool TransitionRegistry::IsStandIn(const std::string& name) {
    auto it = Entries().find(name);
    return it != Entries().end() && it->second.standIn;
}

std::unique_ptr<Transition> TransitionRegistry::Create(const std::string& name) {
    auto it = Entries().find(name);
    // An empty factory is treated like an unknown name, since calling an empty std::function would
    // throw.
    if (it == Entries().end() || !it->second.factory) return nullptr;
    return it->second.factory();
}
