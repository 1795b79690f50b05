#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {

namespace {
// Successive particles leave at this angle to each other, so any number of them
// spreads evenly around the circle without a random source.
constexpr float kGoldenAngle = 2.39996322972865332f;
}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("sprite", &ParticleSystem::sprite)
        .Field("color", &ParticleSystem::color)
        .Field("count", &ParticleSystem::count)
        .Field("burst", &ParticleSystem::burst)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("unscaledTime", &ParticleSystem::unscaledTime);
}
ENGINE_REGISTER(ParticleSystem, Behaviour, "ParticleSystem")

void ParticleSystem::Play() {
    if (paused) {
        paused = false;
        return;
    }
    if (playing) return;
    Restart();
}

void ParticleSystem::Restart() {
    playing = true;
    emitting = true;
    paused = false;
    cycleTime = 0;
    pendingEmission = 0;
    playedFrame = Time::frameCount();
    if (burst) Emit(count);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    emitting = false;
    paused = false;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (playing) paused = true;
}

void ParticleSystem::Emit(int n) {
    if (lifetime <= 0) return;
    n = std::min(n, kMaxParticles - static_cast<int>(live.size()));
    for (int i = 0; i < n; ++i) {
        const float angle = kGoldenAngle * static_cast<float>(emitted++);
        Particle p;
        p.velocity = Vector3{std::cos(angle), std::sin(angle), 0} * startSpeed;
        p.lifetime = lifetime;
        p.size = startSize;
        p.color = color;
        live.push_back(p);
    }
}

void ParticleSystem::Age(double dt) {
    for (auto& p : live) {
        p.age += static_cast<float>(dt);
        p.position += p.velocity * static_cast<float>(dt);
        p.color.a = color.a * std::max(0.0f, 1 - p.age / p.lifetime);
    }
    // Ages are float sums of frame times; a particle within their rounding of its
    // lifetime is dead, so a life of n frames ends in frame n.
    live.erase(std::remove_if(live.begin(), live.end(), [](const Particle& p) { return p.age >= p.lifetime - 1e-5f; }),
               live.end());
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Clear();
        Restart();
    }
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() {
    // Time starts in the frame of Play: the first step comes a frame later.
    if (paused || playedFrame == Time::frameCount()) return;
    const double dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (emitting) {
        const double cycle = std::max(0.0f, duration);
        const double rate = cycle > 0 ? std::clamp(count, 0, kMaxParticles) / cycle : 0;
        double left = dt;
        // Emission up to the end of the cycle, then the next cycle or the end.
        while (emitting && left > 0) {
            const double step = std::min(left, std::max(0.0, cycle - cycleTime));
            cycleTime += step;
            left -= step;
            if (!burst) {
                pendingEmission += step * rate;
                const int n = static_cast<int>(pendingEmission);
                pendingEmission -= n;
                Emit(n);
            }
            if (cycleTime + 1e-6 < cycle) break;
            if (loop && cycle > 0) {
                cycleTime = 0;
                if (burst) Emit(count);
                if (left > cycle) left = std::fmod(left, cycle);  // a long frame skips whole cycles
            } else {
                cycleTime = cycle;
                emitting = false;
            }
        }
    }
    Age(dt);
    if (playing && !emitting && live.empty()) playing = false;
}

}  // namespace engine
