/*
 * Works out what the groups over an object add up to, by walking from the object up its parents
 * and folding one setting of every enabled group met: alphas multiply, flags must all be on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui {

namespace {

template <typename F>
void ForGroupsAbove(const GameObject* object, F&& visit) {
    for (const GameObject* g = object; g;
         g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
        // Acted on only after all groups on this object are visited, so one beside the ignoring
        // group still counts, whichever comes first.
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            visit(*group);
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject* object) {
    // Alpha 0.5 on the object and 0.5 on its parent give 0.25; no groups, or a null object, give
    // 1.
    float a = 1;
    ForGroupsAbove(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool allowed = true;
    ForGroupsAbove(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool blocks = true;
    ForGroupsAbove(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

ENGINE_REGISTER_FULL(CanvasGroup, Behaviour, "CanvasGroup", "engine.ui.CanvasGroup")

}  // namespace engine::ui
