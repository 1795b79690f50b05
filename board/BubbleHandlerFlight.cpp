// The falls and flights of a bubble piece.
#include "board/BubbleHandler.h"
#include "engine/tween/Tween.h"

engine::Routine BubbleHandler::CoAnimationDrop(float offsetTime, float animationTime, engine::Vector3 from,
                                               engine::Vector3 to, Point /*point*/, PointCallback returnPoint) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    engine::Tween::Kill(BounceId());
    if (offsetTime > 0) co_yield engine::WaitForSeconds{offsetTime};
    if (!self || !self->Serves(record)) {
        if (returnPoint) returnPoint(nullptr, 0);
        co_return;
    }
    const engine::Vector3 mid{(from.x + to.x) / 2, from.y - 0.5f, from.z};
    engine::Tween::Path(transform(), {from, mid, to}, animationTime).SetEase(engine::Ease::InSine);
    co_yield engine::WaitForSeconds{animationTime};
    const bool serves = self && self->Serves(record);
    const int points = serves ? dropScore : 0;
    if (returnPoint) returnPoint(serves ? this : nullptr, points);
}

engine::Routine BubbleHandler::CoFly(std::vector<engine::Vector3> path, float animationTime) {
    engine::Ref<BubbleHandler> self(this);
    const std::shared_ptr<Data::Bubble> record = bubbleInfo;
    state = BubbleState::Fly;
    engine::Tween::LocalPath(transform(), std::move(path), animationTime);
    co_yield engine::WaitForSeconds{animationTime};
    if (self && self->Serves(record)) state = BubbleState::Stay;
}
