#pragma once
// Sets or moves single coordinates of a transform, and finds components on
// children by path.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Zorvane {

class TransformExt {
public:
    // Both keep z.
    static void SetLocalPositionXY(engine::Transform* tr, float x, float y);
    static void SetLocalScaleXY(engine::Transform* tr, float x, float y);

    static void SetLocalPositionX(engine::Transform* tr, float value);
    static void SetLocalPositionY(engine::Transform* tr, float value);
    static void SetLocalPositionZ(engine::Transform* tr, float value);
    static void AddLocalPositionX(engine::Transform* tr, float value);
    static void AddLocalPositionY(engine::Transform* tr, float value);
    static void AddLocalPositionZ(engine::Transform* tr, float value);

    // The T on the child at path ("a/b") under parent; null when there is no such child.
    template <typename T>
    static T* GetChildComponentNamed(const engine::Transform* parent, const std::string& path) {
        if (!parent) return nullptr;
        engine::Transform* child = parent->Find(path);
        return child ? child->gameObject()->GetComponent<T>() : nullptr;
    }
};

}  // namespace Zorvane
