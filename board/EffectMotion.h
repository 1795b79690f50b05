#pragma once
// Motion and clean-up parts of effect templates: the baby duck's drop, bob and sway,
// a line of streaks running across a row, and particle objects that remove
// themselves once their particles are done.
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

// Drops in from 8.5 units above on every activation, then bobs and sways for good.
class BabyUpAndDown : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> baby;  // the part that sways
    float duration = 1;                    // seconds of one half of the bob
    engine::Sequence seq;                  // the bob
    engine::Sequence seq2;                 // the sway
    engine::Vector3 orgPos;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<BabyUpAndDown>& t);

private:
    void KillSequences();
    engine::Routine CoUpAndDown();
    engine::TweenHandle fall;  // the drop, apart from the sway so that its loops never drop again
};

// Streaks that run from rightX to leftX, each again and again with a new look and speed.
class LineParticle : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> particleList;
    float leftX = -22;
    float rightX = 8;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<LineParticle>& t);

private:
    void Launch(std::size_t index);
    static std::string SequenceId(const engine::SpriteRenderer& streak);
};

// A sprite that grows from fromScale to toScale while it fades out, restarted on every
// activation: the visible part of a pop or crash effect.
class BurstAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> target;
    float duration = 0.5f;
    float fromScale = 0.3f;
    float toScale = 1.4f;
    float spin = 0;                             // degrees turned over the duration
    bool loop = false;                          // pulse for as long as the object is active
    engine::Ref<engine::ParticleSystem> tintFrom;  // takes this system's colour on start

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<BurstAnimation>& t);

private:
    float baseAlpha = 1;  // the template's own tint, where every burst starts
};

// Removes its object once its particle system has nothing left to show.
class ParticleAutoDestroy : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> ps;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ParticleAutoDestroy>& t);
};

// Removes its object one particle cycle after it starts.
class DestroyParticles : public engine::Behaviour {
public:
    void Start() override;
    static void Reflect(engine::TypeBuilder<DestroyParticles>&) {}
};
