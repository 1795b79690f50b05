/*
 * Drives effect motion through tweens and routines tied to activation. OnEnable puts an object
 * into its starting pose and launches its motion, and OnDisable kills what was launched, so a
 * reused object begins afresh and no endless loop outlives its activation. The baby's motion is
 * staged by a routine, while each streak relaunches itself from its completion callback. The two
 * particle behaviours have no motion and only decide when to destroy their object.
 */
#include "board/EffectMotion.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER(BabyUpAndDown, engine::Behaviour, "BabyUpAndDown")
ENGINE_REGISTER(LineParticle, engine::Behaviour, "LineParticle")
ENGINE_REGISTER(ParticleAutoDestroy, engine::Behaviour, "ParticleAutoDestroy")
ENGINE_REGISTER(DestroyParticles, engine::Behaviour, "DestroyParticles")
ENGINE_REGISTER(BurstAnimation, engine::Behaviour, "BurstAnimation")

void BabyUpAndDown::Reflect(engine::TypeBuilder<BabyUpAndDown>& t) {
    t.Field("baby", &BabyUpAndDown::baby).Field("duration", &BabyUpAndDown::duration);
}

// Read once, before OnEnable lifts the object. Reading it on each activation would take a raised
// or half-dropped position as the rest position.
void BabyUpAndDown::Awake() { orgPos = transform()->localPosition(); }

void BabyUpAndDown::OnEnable() {
    KillSequences();
    transform()->SetLocalPosition(orgPos + engine::Vector3{0, 8.5f, 0});
    // The sway turns by relative angles, so it must start from zero or a tilt left by an
    // interrupted sway would stay.
    if (baby) baby->transform()->SetLocalEulerAngles({0, 0, 0});
    StopCoroutine("CoUpAndDown");
    StartCoroutine(CoUpAndDown(), "CoUpAndDown");
}

void BabyUpAndDown::OnDisable() {
    KillSequences();
    // Killing the tweens is not enough: a routine still waiting would create new ones on resuming.
    StopCoroutine("CoUpAndDown");
}

void BabyUpAndDown::KillSequences() {
    seq.Kill();
    seq2.Kill();
    fall.Kill();
}

// Timeline from activation: at 0.5 s the sway and the drop begin, at 1.5 s the bob. The bob waits
// for the drop's full second because both move the same transform.
engine::Routine BabyUpAndDown::CoUpAndDown() {
    co_yield engine::WaitForSeconds{0.5f};
    seq2 = engine::Tween::Sequence();
    if (baby) {
        engine::Transform* b = baby->transform();
        // The angles go 0, 3, -3 and back to 0 over 4 s. The turns sum to zero, so each restart
        // joins without a jump or a growing tilt.
        seq2.Append(engine::Tween::LocalRotate(b, {0, 0, 3}, 1).SetRelative().SetEase(engine::Ease::Linear))
            .Append(engine::Tween::LocalRotate(b, {0, 0, -6}, 2).SetRelative().SetEase(engine::Ease::Linear))
            .Append(engine::Tween::LocalRotate(b, {0, 0, 3}, 1).SetRelative().SetEase(engine::Ease::Linear));
    }
    seq2.SetLoops(-1, engine::LoopType::Restart);
    fall = engine::Tween::LocalMove(transform(), orgPos, 1).SetEase(engine::Ease::OutBack, 0.5f);

    co_yield engine::WaitForSeconds{1};
    seq = engine::Tween::Sequence();
    // One round takes twice the duration plus the 0.1 s rest, 2.1 s by default, and ends at
    // orgPos, where the next begins.
    seq.Append(engine::Tween::LocalMove(transform(), orgPos + engine::Vector3{0, 0.2f, 0}, duration)
                   .SetEase(engine::Ease::Linear))
        .Append(engine::Tween::LocalMove(transform(), orgPos, duration).SetEase(engine::Ease::Linear))
        .AppendInterval(0.1f)
        .SetLoops(-1, engine::LoopType::Restart);
}

void LineParticle::Reflect(engine::TypeBuilder<LineParticle>& t) {
    t.Field("particleList", &LineParticle::particleList)
        .Field("leftX", &LineParticle::leftX)
        .Field("rightX", &LineParticle::rightX);
}

std::string LineParticle::SequenceId(const engine::SpriteRenderer& streak) {
    // The instance id of the streak's object keeps the ids apart, so each streak's sequence can be
    // killed without holding a handle.
    return std::to_string(streak.gameObject()->GetInstanceID());
}

void LineParticle::OnEnable() {
    for (std::size_t i = 0; i < particleList.size(); ++i) Launch(i);
}

void LineParticle::OnDisable() {
    for (auto& streak : particleList)
        if (streak) engine::Tween::Kill(SequenceId(*streak));
}

void LineParticle::Launch(std::size_t index) {
    engine::SpriteRenderer* streak = particleList[index].get();
    if (!streak) return;
    engine::Transform* t = streak->transform();
    const engine::Vector3 start = t->localPosition();
    // Only y is kept from the current position; x returns to the right edge, since the last run
    // left it at leftX.
    t->SetLocalPosition({rightX, start.y, -0.5f});
    streak->SetSprite("particle_line0" + std::to_string(engine::Random::Range(1, 5)));
    t->SetLocalScale({engine::Random::Range(5.0f, 15.0f), 1, 1});
    engine::Ref<LineParticle> self(this);
    engine::Tween::Sequence()
        .SetId(SequenceId(*streak))
        .Insert(static_cast<float>(index) * 0.1f,
                engine::Tween::LocalMove(t, {leftX, start.y, -0.5f}, engine::Random::Range(0.4f, 0.6f))
                    .SetEase(engine::Ease::Linear))
        .OnComplete([self, index] {
            // The handle is tested first because the component may be gone by the time the run
            // completes. An inactive one ends the chain here, and the next OnEnable starts it
            // again.
            if (self && self->isActiveAndEnabled()) self->Launch(index);
        })
        .Play();
}

void ParticleAutoDestroy::Reflect(engine::TypeBuilder<ParticleAutoDestroy>& t) {
    t.Field("ps", &ParticleAutoDestroy::ps);
}

// Replaces whatever the field held with the system on this same object. If there is none, Update
// never destroys the object.
void ParticleAutoDestroy::Start() { ps = GetComponent<engine::ParticleSystem>(); }

void ParticleAutoDestroy::Update() {
    if (ps && !ps->IsAlive()) engine::Destroy(gameObject());
}

void DestroyParticles::Start() {
    auto* ps = GetComponent<engine::ParticleSystem>();
    // With no particle system the delay is zero, so the object goes without waiting for a cycle.
    engine::Destroy(gameObject(), ps ? ps->duration : 0.0f);
}

void BurstAnimation::Reflect(engine::TypeBuilder<BurstAnimation>& t) {
    t.Field("target", &BurstAnimation::target)
        .Field("duration", &BurstAnimation::duration)
        .Field("fromScale", &BurstAnimation::fromScale)
        .Field("toScale", &BurstAnimation::toScale)
        .Field("spin", &BurstAnimation::spin)
        .Field("loop", &BurstAnimation::loop)
        .Field("tintFrom", &BurstAnimation::tintFrom);
}

void BurstAnimation::Awake() {
    // Kept because the fade drives the alpha to 0; a later activation could not recover the
    // starting value from the sprite.
    if (target) baseAlpha = target->color.a;
}

void BurstAnimation::OnEnable() {
    if (!target) return;
    engine::Transform* t = target->transform();
    engine::Color c = tintFrom ? tintFrom->color : target->color;
    // Only the hue comes from tintFrom; its alpha is overwritten, so the burst starts as opaque as
    // the template.
    c.a = baseAlpha;
    target->color = c;
    t->SetLocalScale(engine::Vector3{1, 1, 1} * fromScale);
    t->SetLocalEulerAngles({0, 0, 0});
    const int loops = loop ? -1 : 1;
    engine::Tween::Scale(t, engine::Vector3{1, 1, 1} * toScale, duration).SetLoops(loops);
    engine::Tween::Fade(target.get(), 0, duration).SetEase(engine::Ease::InQuad).SetLoops(loops);
    // The turn is relative, which is why the angles are reset to zero above. A spin of 0 creates
    // no tween.
    if (spin != 0) engine::Tween::LocalRotate(t, {0, 0, spin}, duration).SetRelative().SetLoops(loops);
}

void BurstAnimation::OnDisable() {
    if (!target) return;
    // Two targets are needed: the fade runs on the renderer, the scale and spin on its transform.
    engine::Tween::KillTarget(target.get());
    engine::Tween::KillTarget(target->transform());
}
