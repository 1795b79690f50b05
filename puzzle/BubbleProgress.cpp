/*
 * Lays three star marks along a score bar, fills the bar as the score grows and plays a one-time
 * animation for each star reached. Init measures the bar, stores the thresholds and switches the
 * star effects off; it has to run before SetProgress, which divides by the last threshold. An
 * effect object's active flag doubles as the record that its star has been animated. All star
 * sequences carry one id per instance, so Init can finish them together before it resets the parts
 * they move.
 */
#include "puzzle/BubbleProgress.h"

#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/ScoreInfo.h"
#include "ui/Progress.h"

ENGINE_REGISTER(BubbleProgress, engine::Behaviour, "BubbleProgress")

std::string BubbleProgress::TweenId() const { return std::to_string(GetInstanceID()); }

void BubbleProgress::Init(const std::vector<int>& _scores) {
    if (_scores.empty()) return;
    // Animations still running are finished first, otherwise they would go on moving the effects
    // that are reset below.
    engine::Tween::Complete(TweenId());
    bound = engine::Bounds(transform()->position(), {0, 0, 0});
    if (scoreProgress) {
        // The extent of the whole bar: the drawn quad shrinks with the fill, and an empty
        // bar would put every star on its middle.
        scoreProgress->Percent(100);
        // Measured while the bar is at 100 percent; the fill goes back to 0 only after the extent
        // has been taken.
        const engine::Bounds b = scoreProgress->bounds();
        const engine::Vector3 lo = b.min(), hi = b.max(), c = bound.center;
        // The box is widened to take in this object's own position as well, so the width can
        // exceed that of the bar when the object lies outside it.
        const engine::Vector3 mn{std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        const engine::Vector3 mx{std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        bound = engine::Bounds((mn + mx) * 0.5f, mx - mn);
        scoreProgress->Percent(0);
    }
    // Fewer than three thresholds leave the missing ones at 0, which StarsFor reads as no star.
    scores = {0, 0, 0};
    for (std::size_t i = 0; i < scores.size() && i < _scores.size(); ++i) scores[i] = _scores[i];
    const float width = bound.size().x;
    const std::int32_t last = scores.back();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (starEffectRoots[i]) starEffectRoots[i]->transform()->SetLocalPosition({0, -8, -3});
        // Switching the effect off also re-arms it: SetProgress animates only stars whose effect
        // is inactive.
        if (starEffects[i]) starEffects[i]->gameObject()->SetActive(false);
        if (starParticle[i]) starParticle[i]->Stop();
        if (!stars[i]) continue;
        stars[i]->SetSprite("obj_star_empty");
        engine::Vector3 p = stars[i]->transform()->localPosition();
        p.x = -0.5f * width;
        // A star stands at its threshold's share of the width, measured from the left end. With
        // thresholds 1000, 2000 and 4000 and a width of 8 the stars land at x = -2, 0 and 4. If
        // the last threshold is 0 they stay at the left end, which avoids a division by zero.
        if (last != 0) p.x += static_cast<float>(static_cast<double>(scores[i]) / last) * width;
        stars[i]->transform()->SetLocalPosition(p);
    }
}

void BubbleProgress::SetProgress(ScoreInfo& scoreInfo) {
    const std::int32_t last = scores.back();
    // The last threshold means a full bar: 3000 points of 4000 give 75 percent. A score above it
    // passes a value over 100.
    if (scoreProgress && last > 0)
        scoreProgress->Percent(static_cast<float>(static_cast<double>(scoreInfo.score) / last * 100.0));
    const std::vector<int> thresholds(scores.begin(), scores.end());
    const std::int32_t reached = ScoreInfo::StarsFor(scoreInfo.score, thresholds);
    for (std::int32_t i = 0; i < reached && i < static_cast<std::int32_t>(starEffects.size()); ++i) {
        const auto& effect = starEffects[static_cast<std::size_t>(i)];
        // One call can start several stars when the score jumps past more than one threshold.
        // AnimationStar activates the effect at once, so the next call skips it.
        if (effect && !effect->gameObject()->activeSelf()) AnimationStar(i);
    }
    scoreInfo.star = reached;
}

void BubbleProgress::AnimationStar(int index) {
    const auto i = static_cast<std::size_t>(index);
    ZVSoundHelper::Play("play_star" + std::to_string(index + 1));
    engine::SpriteRenderer* effect = starEffects[i].get();
    if (!effect) return;
    effect->gameObject()->SetActive(true);
    effect->transform()->SetLocalScale({0, 0, 0});
    effect->color = {1, 1, 1, 0};
    engine::Transform* t = effect->transform();
    auto sequence = engine::Tween::Sequence();
    // In the first half second the effect grows to double size and fades in; in the second it
    // shrinks to normal, turns once and travels to its star.
    sequence.Insert(0, engine::Tween::Scale(t, {2, 2, 2}, 0.5f).SetEase(engine::Ease::OutBounce))
        .Insert(0, engine::Tween::Fade(effect, 1.0f, 0.5f))
        .Insert(0.5f, engine::Tween::Scale(t, {1, 1, 1}, 0.5f))
        .Insert(0.5f, engine::Tween::LocalRotate(t, {0, 0, -360}, 0.5f).SetEase(engine::Ease::Linear).SetRelative());
    if (starEffectRoots[i] && stars[i]) {
        // The path starts at the effect's position but moves its root, dips through a middle point
        // and ends one unit in front of the star mark.
        const engine::Vector3 from = t->position();
        engine::Vector3 to = stars[i]->transform()->position();
        to.z -= 1;
        sequence.Insert(0.5f, engine::Tween::Path(starEffectRoots[i]->transform(),
                                                  {from, {from.x + 1, from.y - 0.5f, from.z}, to}, 0.5f));
    }
    // The callback holds its own reference to the particle system instead of this component, and
    // checks it because the particle system may be gone by then.
    engine::Ref<engine::ParticleSystem> particle = starParticle[i];
    sequence.SetId(TweenId())
        .OnComplete([particle] {
            ZVSoundHelper::Play("play_progress");
            if (particle) particle->Play();
        })
        .Play();
}

namespace {

// A fixed array of references, reflected as the list a scene file gives; entries past
// its end are ignored, missing ones stay empty.
template <typename R, std::size_t N>
void ArrayField(engine::TypeBuilder<BubbleProgress>& t, const char* name, std::array<R, N> BubbleProgress::*member) {
    t.Property(
        name, [member](const BubbleProgress& p) { return std::vector<R>((p.*member).begin(), (p.*member).end()); },
        [member](BubbleProgress& p, const std::vector<R>& list) {
            for (std::size_t i = 0; i < N; ++i) (p.*member)[i] = i < list.size() ? list[i] : R{};
        });
}

}  // namespace

void BubbleProgress::Reflect(engine::TypeBuilder<BubbleProgress>& t) {
    t.Field("scoreProgress", &BubbleProgress::scoreProgress);
    ArrayField(t, "stars", &BubbleProgress::stars);
    ArrayField(t, "starEffects", &BubbleProgress::starEffects);
    ArrayField(t, "starEffectRoots", &BubbleProgress::starEffectRoots);
    ArrayField(t, "starParticle", &BubbleProgress::starParticle);
}
