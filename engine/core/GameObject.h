#pragma once
// A node of the object tree: name, tag, layer, active flag, a Transform and its
// components.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
struct TypeInfo;

class GameObject : public Object {
public:
    // A new root object in the current world (or the given one), active.
    explicit GameObject(const std::string& name = "GameObject", World* world = nullptr);
    ~GameObject() override;

    std::string GetName() const override { return objectName; }
    const std::string& name() const { return objectName; }
    void SetName(const std::string& n) { objectName = n; }
    const std::string& tag() const { return objectTag; }
    void SetTag(const std::string& t) { objectTag = t; }
    bool CompareTag(const std::string& t) const { return objectTag == t; }
    int layer() const { return objectLayer; }
    void SetLayer(int l) { objectLayer = l; }

    Transform* transform() const { return transformComponent; }
    World* world() const { return ownerWorld; }
    // The scene file this object was loaded or created in.
    const std::string& scene() const { return sceneName; }

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // Adds a component; on an active object its Awake and OnEnable run inside the call.
    template <typename T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(const std::string& typeName);
    Component* AttachComponent(std::unique_ptr<Component> c);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transformComponent->Children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponent(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls the named message on every component of this object that has it. The
    // object must be active. Logs an error when requireReceiver and nobody answered.
    bool SendMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = true);
    // The same on this object and every active descendant.
    bool BroadcastMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = true);

    bool IsDestroying() const { return destroying; }

    // An active object by name, or by path "root/child" from a root.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class World;
    friend class Transform;
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* child : transformComponent->Children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void PropagateActivation(bool becameActive);
    // Whether an object is active in the hierarchy is asked for many times a frame (every
    // collider each physics step, every renderer and UI item) and changes seldom: the
    // answer is kept until any object's active flag or parent changes.
    static void HierarchyChanged();

    std::string objectName;
    std::string objectTag = "Untagged";
    std::string sceneName;
    int objectLayer = 0;
    bool isActiveSelf = true;
    bool destroying = false;
    mutable bool activeKept = false;
    mutable std::uint64_t activeKeptAt = 0;  // the hierarchy's change count when activeKept was found
    World* ownerWorld = nullptr;
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

template <typename T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

// Deferred destroy of an object (with its children) or a component, at the end of the frame.
void Destroy(Object* target);
void Destroy(Object* target, float delaySeconds);
void DestroyImmediate(Object* target);
// Keeps the object's root across scene-file loads.
void DontDestroyOnLoad(GameObject* object);
// Deep clone: reflected fields copied, references inside the clone's tree remapped.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Vector3 euler, Transform* parent = nullptr);
template <typename T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
    if (!originalComponent) return nullptr;
    GameObject* clone = Instantiate(originalComponent->gameObject(), parent);
    return clone ? clone->template GetComponent<T>() : nullptr;
}

}  // namespace engine
