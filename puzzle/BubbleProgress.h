#pragma once
// The score bar with its three star marks. The star count itself is the score
// record's rule (ScoreInfo::StarsFor); the bar mirrors it and animates each star once.
#include <array>
#include <cstdint>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Bounds.h"
#include "engine/render/SpriteRenderer.h"

class Progress;
class ScoreInfo;

class BubbleProgress : public engine::Behaviour {
public:
    engine::Ref<Progress> scoreProgress;
    std::array<engine::Ref<engine::SpriteRenderer>, 3> stars;
    std::array<engine::Ref<engine::SpriteRenderer>, 3> starEffects;
    std::array<engine::Ref<engine::GameObject>, 3> starEffectRoots;
    std::array<engine::Ref<engine::ParticleSystem>, 3> starParticle;
    std::array<std::int32_t, 3> scores{0, 0, 0};
    engine::Bounds bound;

    // Lays the stars out along the bar and empties it; nothing for no thresholds.
    void Init(const std::vector<int>& _scores);
    // Fills the bar to the score, animates newly reached stars and writes the star count.
    void SetProgress(ScoreInfo& scoreInfo);
    void AnimationStar(int index);

    static void Reflect(engine::TypeBuilder<BubbleProgress>& t);

private:
    std::string TweenId() const;
};
