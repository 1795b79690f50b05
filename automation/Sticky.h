#pragma once
// A component that gives its object an element id stable across runs: "HCP-", then
// "UNSAFE-" for one made at run time, then a GUID. A sticky set up with the scene keeps
// its GUID in the scene data. The game ships no kind of it; the bridge reads the ones
// a screen's objects carry.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace HCP {

class Sticky : public engine::Behaviour {
public:
    static constexpr const char* kMoreThanOne =
        "HCP.Sticky Error - You cannot attach more than one Sticky component to a single game object.";

    std::string m_sUniqueGuid;
    bool m_bUnsafe = true;
    std::string m_sPath;
    std::string m_sName;

    std::string Id() const;
    // Recomputed and cached.
    const std::string& Path();
    const std::string& Name();
    void CalculatePath();
    void CalculateName();
    // A new random GUID, only while there is none.
    void GenerateUId();
    // The scene editor's reset: a sticky of the scene, with its GUID and cache.
    void Reset();

    void Start() override;

    static void Reflect(engine::TypeBuilder<Sticky>& t);

protected:
    Sticky() = default;
};

// Marks a field to be kept across runs; nothing reads it.
struct StickyAttribute {};

namespace Extensions {

// The object's component of kind T, added when it has none.
template <typename T>
T* EnsureComponent(engine::GameObject* object) {
    if (!object) return nullptr;
    if (T* c = object->GetComponent<T>()) return c;
    return object->AddComponent<T>();
}

}  // namespace Extensions

}  // namespace HCP
