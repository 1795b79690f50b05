/*
 * Tracks which named state is current and how far it has run. Play and the default entry in
 * OnEnable both go through Enter, which caches the clip's length and looping, so Update only has
 * to add time. The getters work out normalized time from those cached values when asked.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("clips", &Animator::clips)
        .Field("loopingClips", &Animator::loopingClips)
        .Field("defaultState", &Animator::defaultState)
        .Field("parameters", &Animator::parameters)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime);
}
ENGINE_REGISTER(Animator, Behaviour, "Animator")

void Animator::Play(const std::string& state) {
    // A current state whose clip has left the table falls through, so the overload below warns
    // about it.
    if (state == current && HasState(state)) return;
    Play(state, 0);
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!HasState(state)) {
        Log::Warning("Animator on " + name() + ": no state named " + state);
        return;
    }
    Enter(state, normalizedTime);
}

void Animator::Enter(const std::string& state, float normalizedTime) {
    current = state;
    // Cached here, so later edits to clips or loopingClips count only from the next Enter.
    currentLength = std::max(0.0f, clips.at(state));
    currentLoops = std::find(loopingClips.begin(), loopingClips.end(), state) != loopingClips.end();
    // Entering a 2 s state at 0.25 starts it 0.5 s in.
    timeInState = static_cast<double>(std::max(0.0f, normalizedTime)) * currentLength;
    // The state's time starts now: it first moves in the next frame, as a tween does.
    enteredFrame = Time::frameCount();
}

float Animator::currentStateNormalizedTime() const {
    if (current.empty()) return 0;
    // Guards the division; a state without length counts as run out at once.
    if (currentLength <= 0) return 1;
    return static_cast<float>(timeInState / currentLength);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    return {current, currentLength, currentStateNormalizedTime(), currentLoops};
}

bool Animator::IsPlaying() const {
    if (current.empty()) return false;
    return currentLoops ? currentLength > 0 : currentStateNormalizedTime() < 1;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = values.find(name);
    return it != values.end() && it->second;
}

void Animator::OnEnable() {
    // Values given through SetBool are lost at each enable.
    values = parameters;
    current.clear();
    currentLength = 0;
    currentLoops = false;
    timeInState = 0;
    if (defaultState.empty()) return;
    if (HasState(defaultState))
        Enter(defaultState, 0);
    else
        Log::Warning("Animator on " + name() + ": no default state named " + defaultState);
}

void Animator::Update() {
    if (current.empty() || enteredFrame == Time::frameCount()) return;
    timeInState += static_cast<double>(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    // A negative speed runs the state backwards, but not before its start.
    timeInState = std::max(0.0, timeInState);
}

}  // namespace engine
