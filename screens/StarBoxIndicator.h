#pragma once
// The star box as the clear popup and the lobby show it: below 20 stars a gauge with
// "n/20" and a mask over its unfilled share; from 20 on the opened box, pulsing and
// shaking until it is opened. The screen that shows it owns the objects.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextMesh;
class SpriteRenderer;
}  // namespace engine
class AnimateScaleUpAndDown;

class StarBoxIndicator {
public:
    static constexpr int kStarsPerBox = 20;
    // The mask's width over an empty gauge.
    static constexpr float kMaskWidth = 2.3f;
    // Where the box rests between shakes.
    static constexpr engine::Vector3 kRest{0.02f, -0.09f, 0};

    engine::Ref<engine::GameObject> starBox;
    engine::Ref<engine::GameObject> starBoxProgress;
    engine::Ref<engine::GameObject> starBoxOpen;
    engine::Ref<AnimateScaleUpAndDown> aniStarBox;
    engine::Ref<engine::TextMesh> starText;
    // A sliced sprite anchored at the gauge's right end; its width is the unfilled share.
    engine::Ref<engine::SpriteRenderer> mask;
    engine::Sequence shakeSeq;

    // Stars earned and not yet spent on boxes. Never below 0: a data set switched under
    // a player who spent more than it holds shows an empty box, not a debt.
    static int Available();
    // "{0:#,##0}/20" of the stars available.
    static std::string Label(int starCount);

    void Show(int starCount);
    // Ends the shake and puts the box back at rest.
    void StopShake();

private:
    void StartShake();
};
