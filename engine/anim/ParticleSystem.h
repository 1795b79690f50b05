#pragma once
// Stand-in for a particle effect: plays for a duration (once or looping),
// emitting particles whose looks come from data; the renderer draws the live
// particles, placed relative to the system's transform.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

namespace engine {

struct Particle {
    Vector3 position;  // relative to the system's transform
    Vector3 velocity;  // units per second
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;  // the system's colour, its alpha fading to 0 over the lifetime
};

class ParticleSystem : public Behaviour {
public:
    static constexpr int kMaxParticles = 1000;

    // Data.
    std::string sprite;
    Color color = Color::white();
    int count = 50;  // particles per cycle (at most kMaxParticles)
    bool burst = false;  // all at the start of each cycle, or spread evenly over it
    float lifetime = 5;
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;  // plays from the start whenever enabled
    float startSize = 1;
    float startSpeed = 5;
    bool unscaledTime = false;

    // From the start when stopped; resumes when paused; nothing while playing.
    void Play();
    // Emission ends; live particles run out their lives unless cleared.
    void Stop(bool clear = false);
    void Pause();
    void Clear() { live.clear(); }

    // From Play until it was stopped, or, once a cycle that does not loop has
    // ended, until its last particle died.
    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return paused; }
    bool isEmitting() const { return playing && emitting; }
    // Not playing and no particle left.
    bool isStopped() const { return !playing && live.empty(); }
    // Particles left, or more to come.
    bool IsAlive() const { return isEmitting() || !live.empty(); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(cycleTime); }
    int particleCount() const { return static_cast<int>(live.size()); }
    const std::vector<Particle>& particles() const { return live; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    void Restart();
    void Emit(int n);
    void Age(double dt);

    std::vector<Particle> live;
    bool playing = false;
    bool emitting = false;
    bool paused = false;
    double cycleTime = 0;
    double pendingEmission = 0;
    int emitted = 0;
    int playedFrame = -1;
};

}  // namespace engine
