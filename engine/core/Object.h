#pragma once
// The base of everything in the object tree (game objects, components, assets)
// and the weak handle that reads as null once its object is destroyed.
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Shared between an object and every handle to it; cleared when the object dies.
struct ObjectToken {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Positive, unique among the objects alive in a run.
    int GetInstanceID() const { return instanceId; }
    const std::shared_ptr<ObjectToken>& Token() const { return token; }
    virtual std::string GetName() const = 0;

protected:
    // Marks every handle to this object as none; called once its destruction begins.
    void Invalidate() { token->object = nullptr; }

private:
    std::shared_ptr<ObjectToken> token;
    int instanceId;
};

// A weak handle: compares and reads as null once its target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            token = static_cast<const Object*>(target)->Token();
            ptr = target;
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token && token->object ? ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { token.reset(); ptr = nullptr; }

private:
    std::shared_ptr<ObjectToken> token;
    T* ptr = nullptr;
};

}  // namespace engine
