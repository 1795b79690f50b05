// The growing and shrinking of a queued bubble piece.
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

engine::Routine BubbleHandler::CoAppearBubble(std::function<void()> callback, float scale) {
    engine::Transform* t = transform();
    t->SetLocalScale({0.1f, 0.1f, 0.1f});
    const float to = Coordinate::sizeX * scale;
    engine::Tween::Scale(t, {to, to, to}, 0.3f).SetEase(engine::Ease::OutBack);
    co_yield engine::WaitForSeconds{0.3f};
    // The piece is not touched after the wait: the callback is the caller's step and
    // runs even when the piece went back to the pool meanwhile.
    if (callback) callback();
}

engine::Routine BubbleHandler::CoDisappearBubble(std::function<void()> callback) {
    engine::Transform* t = transform();
    engine::Tween::Scale(t, {0.1f, 0.1f, 0.1f}, 0.3f);
    co_yield engine::WaitForSeconds{0.3f};
    if (callback) callback();
}
