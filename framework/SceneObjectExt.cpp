/*
 * Makes named objects under an optional parent, or reuses a child already found by name.
 */
#include "framework/SceneObjectExt.h"

namespace Zorvane {

engine::GameObject* SceneObjectExt::CreateObjectWithName(engine::GameObject* thisGO, const std::string& name) {
    auto* created = new engine::GameObject(name);
    if (thisGO) created->transform()->SetParent(thisGO->transform(), false);
    created->transform()->SetLocalPosition({0, 0, 0});
    return created;
}

engine::GameObject* SceneObjectExt::GetOrCreateObjectWithName(engine::GameObject* thisGO, const std::string& name) {
    // Without thisGO there is nothing to search, so each such call makes a new object without a
    // parent.
    if (thisGO) {
        if (engine::Transform* found = thisGO->transform()->Find(name)) return found->gameObject();
    }
    return CreateObjectWithName(thisGO, name);
}

}  // namespace Zorvane
