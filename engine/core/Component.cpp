/*
 * Forwards a component's name, tag, transform and messages to the game object that owns it, and
 * keeps a behaviour's enabled state in step with its world. Without an owner the forwarded calls
 * answer null, empty or false. OnEnable and OnDisable run as a pair tracked by enableCalled, and
 * coroutines go to the world's scheduler together with the behaviour that started them. The
 * registrars at the end make three types known by name.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// name() and tag() return references, so the case without an owner needs a string that outlives
// the call.
const std::string kNoName;
}

Component::~Component() { Invalidate(); }

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

std::string Component::GetName() const { return owner ? owner->name() : std::string(); }
const std::string& Component::name() const { return owner ? owner->name() : kNoName; }
const std::string& Component::tag() const { return owner ? owner->tag() : kNoName; }
bool Component::CompareTag(const std::string& t) const { return owner && owner->CompareTag(t); }

bool Component::SendMessage(const std::string& method, const Value& arg, bool requireReceiver) const {
    return owner && owner->SendMessage(method, arg, requireReceiver);
}

Behaviour::Behaviour() { isBehaviour = true; }

Behaviour::Behaviour(Registry registry) : kind(registry) { isBehaviour = true; }

Behaviour::~Behaviour() {
    // A behaviour freed without passing through the world's destroy leaves no dangling entry.
    if (isListed && gameObject() && gameObject()->world()) gameObject()->world()->Unlist(this);
}

bool Behaviour::isActiveAndEnabled() const { return isEnabled && gameObject() && gameObject()->activeInHierarchy(); }

// Before Awake, on an inactive object or in an asset world, only the flag changes and no callback
// runs here.
void Behaviour::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    World* world = gameObject() ? gameObject()->world() : nullptr;
    if (!world || world->isAssetWorld()) return;
    if (!hasAwoken || !gameObject()->activeInHierarchy()) return;
    if (value && !enableCalled) {
        // Set before OnEnable runs, so a handler that calls SetEnabled(false) from inside it still
        // gets the matching OnDisable.
        enableCalled = true;
        world->List(this);
        OnEnable();
    } else if (!value && enableCalled) {
        enableCalled = false;
        world->Unlist(this);
        OnDisable();
    }
}

Coroutine Behaviour::StartCoroutine(Routine routine, const std::string& name) {
    World* w = gameObject() ? gameObject()->world() : nullptr;
    // The enabled flag is not tested: a disabled behaviour on an active object can still start a
    // coroutine.
    if (!w || w->isAssetWorld() || !gameObject()->activeInHierarchy() || IsDestroying()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + GetName() + "' is inactive");
        return nullptr;
    }
    return w->scheduler().Start(this, std::move(routine), name);
}

void Behaviour::StopCoroutine(const Coroutine& handle) {
    if (gameObject() && gameObject()->world()) gameObject()->world()->scheduler().Stop(handle);
}

void Behaviour::StopCoroutine(const std::string& name) {
    if (gameObject() && gameObject()->world()) gameObject()->world()->scheduler().StopNamed(this, name);
}

void Behaviour::StopAllCoroutines() {
    if (gameObject() && gameObject()->world()) gameObject()->world()->scheduler().StopAll(this);
}

namespace {
struct BehaviourReflect {
    static void Reflect(TypeBuilder<Behaviour>& t) {
        t.Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
    }
};
const Registrar<Component, void, NoReflect<Component>> componentType{"Component"};
const Registrar<Behaviour, Component, BehaviourReflect> behaviourType{"Behaviour"};
// No fields are reflected for Transform, so CloneTree copies position, angles and scale itself.
const Registrar<Transform, Component, NoReflect<Transform>> transformType{"Transform"};
}  // namespace

}  // namespace engine
