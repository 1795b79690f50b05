#pragma once
// Stand-in for a state-machine animator: named states from a clip table given as
// data, one current state whose normalized time runs on with scaled time, and
// bool parameters. It animates nothing itself; callers read its state.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float length = 0;  // seconds of the state's clip
    // Time in the state over its length. It keeps growing past 1 (for a looping
    // state it counts the loops run so far); a state of no length reads 1.
    float normalizedTime = 0;
    bool loop = false;
    bool IsName(const std::string& state) const { return name == state; }
};

class Animator : public Behaviour {
public:
    // Data. State name → clip length in seconds.
    std::map<std::string, float> clips;
    std::vector<std::string> loopingClips;
    // Entered whenever the animator is enabled (empty: no state until Play).
    std::string defaultState;
    // Bool parameters with their values on enable.
    std::map<std::string, bool> parameters;
    float speed = 1;
    bool unscaledTime = false;

    // Enters the state from its start; playing the current state again lets it run on.
    // An unknown state logs a warning and leaves the animator as it was.
    void Play(const std::string& state);
    // Enters the state (or restarts the current one) at a normalized time.
    void Play(const std::string& state, float normalizedTime);

    bool HasState(const std::string& state) const { return clips.count(state) > 0; }
    bool IsInState(const std::string& state) const { return !current.empty() && current == state; }
    const std::string& currentStateName() const { return current; }
    float currentStateLength() const { return currentLength; }
    float currentStateNormalizedTime() const;
    bool currentStateLoops() const { return currentLoops; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // In a state that has not run out: a looping one, or one before normalized time 1.
    bool IsPlaying() const;

    // Unknown names are added; GetBool of an unknown name is false.
    void SetBool(const std::string& name, bool value) { values[name] = value; }
    bool GetBool(const std::string& name) const;

    void OnEnable() override;
    void Update() override;

    static void Reflect(TypeBuilder<Animator>& t);

private:
    void Enter(const std::string& state, float normalizedTime);

    std::string current;
    float currentLength = 0;
    bool currentLoops = false;
    double timeInState = 0;
    int enteredFrame = -1;
    std::map<std::string, bool> values;
};

}  // namespace engine
