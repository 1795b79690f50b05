#pragma once
// Components live on game objects; behaviours get the per-frame callbacks.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    ~Component() override;
    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    std::string GetName() const override;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <typename T>
    T* GetComponent() const;

    // Sends a message by name to this component's object (see GameObject::SendMessage).
    bool SendMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = true) const;

    bool IsBehaviour() const { return isBehaviour; }
    // Components whose object is being destroyed (or that are themselves) read as gone
    // in searches before the deferred destroy runs.
    bool IsDestroying() const { return destroying; }

protected:
    Component() = default;
    bool isBehaviour = false;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner = nullptr;
    bool destroying = false;
};

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults mark themselves: the world stops calling a callback that a type
    // leaves as it is.
    virtual void Update() { emptyCallbacks |= kUpdate; }
    virtual void LateUpdate() { emptyCallbacks |= kLateUpdate; }
    virtual void FixedUpdate() { emptyCallbacks |= kFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    // A contact began between one of this object's colliders and other.
    virtual void OnContactBegin(Collider* /*mine*/, Collider* /*other*/) {}

    // The routine's first step runs inside this call. No handle when the object is inactive.
    Coroutine StartCoroutine(Routine routine, const std::string& name = "");
    void StopCoroutine(const Coroutine& handle);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    bool awoken() const { return hasAwoken; }
    bool started() const { return hasStarted; }
    // Position in its world's creation order.
    std::uint64_t creationIndex() const { return sequence; }

    // The world lists that hold a behaviour while it is active and enabled.
    enum class Registry { None, Camera, Renderer, Canvas };
    Registry registry() const { return kind; }

protected:
    // Cameras, renderers and canvases name their list; the world keeps it as they come and go.
    explicit Behaviour(Registry registry);

private:
    friend class World;
    friend class GameObject;
    static constexpr unsigned kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4;
    unsigned emptyCallbacks = 0;
    bool isListed = false;
    Registry kind = Registry::None;
    std::uint64_t sequence = 0;
    bool isEnabled = true;
    bool hasAwoken = false;
    bool hasStarted = false;
    bool enableCalled = false;  // OnEnable ran without a matching OnDisable
};

}  // namespace engine
