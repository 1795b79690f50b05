#pragma once
// Creates or finds scene objects and components, and reads and writes members of
// an object by name.
#include <string>

#include "engine/core/GameObject.h"
#include "framework/ObjectExt.h"
#include "framework/TypeNames.h"

namespace Zorvane {

class SceneObjectExt {
public:
    // A new object named after T's full type name, kept across scene-file loads,
    // carrying a new T.
    template <typename T>
    static T* CreateTemporaryObjectWithComponent() {
        auto* holder = new engine::GameObject(TypeFullName<T>());
        engine::DontDestroyOnLoad(holder);
        return holder->AddComponent<T>();
    }
    // The same under parent: it lives as long as its parent does.
    template <typename T>
    static T* CreateTemporaryObjectWithComponent(engine::GameObject* parent) {
        auto* holder = new engine::GameObject(TypeFullName<T>());
        if (parent)
            holder->transform()->SetParent(parent->transform(), false);
        else
            engine::DontDestroyOnLoad(holder);
        return holder->AddComponent<T>();
    }

    template <typename T>
    static T* GetOrCreateComponent(engine::GameObject* thisGO) {
        if (!thisGO) return nullptr;
        if (T* found = thisGO->GetComponent<T>()) return found;
        return thisGO->AddComponent<T>();
    }

    // A new empty child of thisGO at local position (0, 0, 0).
    static engine::GameObject* CreateObjectWithName(engine::GameObject* thisGO, const std::string& name);
    // The child at the path of names ("a/b") under thisGO, else a new one as above.
    static engine::GameObject* GetOrCreateObjectWithName(engine::GameObject* thisGO, const std::string& name);

    // The member's value as T; T's default when target has no such member.
    template <typename T>
    static T GetPropValue(const engine::Object* target, const std::string& name) {
        if (!ObjectExt::HasProperty(target, name)) return T{};
        return ObjectExt::GetPropValue<T>(target, name);
    }
    // Writes the member when target has one.
    template <typename T>
    static void SetPropValue(engine::Object* target, const std::string& name, const T& val) {
        if (ObjectExt::HasProperty(target, name)) ObjectExt::SetPropValue<T>(target, name, val);
    }
};

}  // namespace Zorvane
