/*
 * Works out how many stars wait to be spent and switches the star box between a masked gauge and
 * an opened, shaking box. Show picks the state from the count and starts or stops the shake. It
 * shares shakeSeq with StartShake and StopShake, which also tells it whether a shake is already
 * running.
 */
#include "screens/StarBoxIndicator.h"

#include <algorithm>
#include <string>

#include "data/DataContainer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/AnimateScaleUpAndDown.h"
#include "ui/TextMeshEx.h"

using engine::Vector3;

int StarBoxIndicator::Available() {
    auto root = Root::Data();
    if (!root) return 0;
    return std::max(0, root->StarCount() - root->userdata->record().useStarCount);
}

std::string StarBoxIndicator::Label(int starCount) {
    return TextMeshEx::FormatN0(starCount) + "/" + std::to_string(kStarsPerBox);
}

void StarBoxIndicator::Show(int starCount) {
    const bool isOpen = starCount >= kStarsPerBox;
    if (starBoxProgress) starBoxProgress->SetActive(!isOpen);
    if (starBoxOpen) starBoxOpen->SetActive(isOpen);
    if (mask) mask->gameObject()->SetActive(!isOpen);
    if (!isOpen) {
        if (aniStarBox) aniStarBox->StopAnimation();
        if (starText) starText->text = Label(starCount);
        if (mask) {
            // With 5 stars the share is 1 - 5 / 20 = 0.75, so the mask is 2.3 * 0.75 = 1.725 wide.
            const float share = 1.0f - static_cast<float>(starCount) / static_cast<float>(kStarsPerBox);
            mask->size.x = kMaskWidth * share;
        }
        StopShake();
        return;
    }
    if (aniStarBox) aniStarBox->StartAnimation();
    // A running shake is left alone, so a repeated Show doesn't set a second sequence on the same
    // box.
    if (!shakeSeq.IsActive()) StartShake();
}

void StarBoxIndicator::StopShake() {
    // Killing the sequence can leave the box tilted or off its place, hence the reset below.
    shakeSeq.Kill();
    shakeSeq = {};
    if (!starBox) return;
    starBox->transform()->SetLocalEulerAngles({0, 0, 0});
    starBox->transform()->SetLocalPosition(kRest);
}

void StarBoxIndicator::StartShake() {
    if (!starBox) return;
    engine::Transform* box = starBox->transform();
    constexpr float step = 0.2f;
    const Vector3 up{0.02f, 0.1f, 0}, mid{0.02f, 0, 0};
    engine::Sequence seq = engine::Tween::Sequence();
    const auto turn = [&](float at, float degrees) {
        seq.Insert(at, engine::Tween::LocalRotate(box, {0, 0, degrees}, step));
    };
    // The last turn starts at 2.0 and ends upright at 2.2, and the moves end at kRest, so the loop
    // restarts without a jump.
    for (float at : {0.0f, 0.4f}) turn(at, 5);
    for (float at : {0.2f, 0.6f, 1.0f, 1.4f, 1.8f}) turn(at, -5);
    for (float at : {0.8f, 1.2f, 1.6f, 2.0f}) turn(at, 0);
    seq.Insert(0, engine::Tween::LocalMove(box, up, step))
        .Insert(0.2f, engine::Tween::LocalMove(box, kRest, step))
        .Insert(0.6f, engine::Tween::LocalMove(box, up, step))
        .Insert(0.8f, engine::Tween::LocalMove(box, kRest, step))
        .Insert(1.0f, engine::Tween::LocalMove(box, mid, step / 2))
        .Insert(1.1f, engine::Tween::LocalMove(box, kRest, step / 2))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(starBox.get());
    shakeSeq = seq;
}
