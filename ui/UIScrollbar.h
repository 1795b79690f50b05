#pragma once
// The toolkit's scrollbar: a thumb that slides along a bar of scrollBarLength as the
// scroll position runs 0..1. rawPercent keeps the unclamped value last given, so a
// bar can show the content pulled past an end.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

enum class UIScrollAxes { XAxis = 0, YAxis = 1 };

class UIScrollbar : public engine::Behaviour {
public:
    float scrollBarLength = 1;
    float thumbLength = 0.1f;
    engine::Ref<engine::Transform> thumbTransform;
    UIScrollAxes scrollAxes = UIScrollAxes::YAxis;
    float percent = 0;
    float rawPercent = 0;

    // Stores the value, clamps it into percent and places the thumb; raises nothing.
    void SetScrollPercentWithoutEvent(float value);
    void PositionThumb();

    static void Reflect(engine::TypeBuilder<UIScrollbar>& t);
};
