#pragma once
// Scrolls a content object along one axis under a background UI item. For now it
// is what the UI manager's registry asks of it: whether a swipe is under way, so
// that only one area scrolls at a time.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class UIScrollableArea : public engine::Behaviour {
public:
    // A swipe has started and the finger is still down.
    bool IsMovingScroll() const { return isMovingScroll; }

    static void Reflect(engine::TypeBuilder<UIScrollableArea>&) {}

protected:
    bool isMovingScroll = false;
};
