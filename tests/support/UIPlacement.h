#pragma once
// Puts an object under a parent with a layout rectangle anchored at the parent's lower-left
// corner, so a parent that fills the screen gives it these screen pixels.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

inline engine::ui::RectTransform* PlaceAtPixels(engine::GameObject* object, engine::GameObject* parent, float x,
                                                float y, float w, float h) {
    object->transform()->SetParent(parent->transform(), false);
    auto* rect = engine::ui::RectTransform::Of(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    return rect;
}

}  // namespace testing_support
