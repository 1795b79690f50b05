#pragma once
// Fades and switches off a subtree of UI elements together: its alpha multiplies the
// alpha of every element below; with interactable off its controls take no input;
// with blocksRaycasts off its elements are not hit by the pointer. A group that
// ignores its parent groups stops the multiplication there.
#include "engine/core/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class GameObject;
}  // namespace engine

namespace engine::ui {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on the object and above it allow, up to the first that
    // ignores its parents.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);

    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace engine::ui
