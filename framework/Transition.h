#pragma once
// A scene change runs the current transition's out-step before the old scene
// leaves and its in-step after the new one has entered. Transitions are made by
// name from a registry; each named class registers itself with
// REGISTER_TRANSITION(Type, "Name") in its own .cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Value.h"
#include "engine/routine/Routine.h"

class Transition {
public:
    virtual ~Transition() = default;

    // Lock input (curtains) while the step runs.
    bool needLock = true;

    virtual std::string Name() const = 0;
    virtual engine::Routine CoTransitionIn(float duration) = 0;
    virtual engine::Routine CoTransitionOut(float duration) = 0;

    // The entering half of a change: the current scene is activated and told, then the in-effect runs.
    engine::Routine TranslateIn(float duration, engine::Value param);
    // The leaving half: the current scene is told, the out-effect runs, then it leaves.
    engine::Routine TranslateOut(float duration, engine::Ref<engine::GameObject> nextScene);
};

// The transition the screen manager picks when an advert may show between two
// scenes: it requests the advert and goes on a frame later without waiting for it.
class InterstitialTransition : public Transition {
public:
    std::string sceneName;
    bool isEnter = false;

    // The advert's zone and whether it belongs to entering it; input stays unlocked from now on.
    void SetCond(const std::string& sceneName_, bool isEnter_);

    std::string Name() const override { return "Interstitial"; }
    engine::Routine CoTransitionIn(float duration) override;
    engine::Routine CoTransitionOut(float duration) override;
};

class TransitionRegistry {
public:
    using Factory = std::function<std::unique_ptr<Transition>()>;

    // The names of the screen manager's table, in table order.
    static const std::vector<std::string>& TableNames();

    // A registered class replaces a stand-in of the same name whatever the order of
    // registration; a stand-in never replaces a registered class.
    static void Register(const std::string& name, Factory factory);
    static void RegisterStandIn(const std::string& name, Factory factory);
    static bool IsStandIn(const std::string& name);
    // A new instance, or null for a name nothing registered.
    static std::unique_ptr<Transition> Create(const std::string& name);
};

template <typename T>
struct TransitionRegistrar {
    explicit TransitionRegistrar(const char* name) {
        TransitionRegistry::Register(name, [] { return std::make_unique<T>(); });
    }
};

#define TRANSITION_CONCAT_INNER(a, b) a##b
#define TRANSITION_CONCAT(a, b) TRANSITION_CONCAT_INNER(a, b)
#define REGISTER_TRANSITION(Type, Name) \
    static const ::TransitionRegistrar<Type> TRANSITION_CONCAT(transitionRegistrar_, __LINE__){Name};
