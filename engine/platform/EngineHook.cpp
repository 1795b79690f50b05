#include "engine/platform/EngineHook.h"

namespace engine {

EngineHook::EngineHook(Engine::Phase phase, std::function<void()> step) : phase(phase), step(std::move(step)) {}

bool EngineHook::Installed() const { return engine && engine == Engine::Current() && !alive.expired(); }

bool EngineHook::Ensure() {
    Engine* current = Engine::Current();
    if (!current) return false;
    if (Installed()) return false;
    // An engine at the address of a destroyed one is still a new engine: the token
    // captured by the old hook died with it.
    auto token = std::make_shared<Alive>();
    alive = token;
    engine = current;
    current->AddHook(phase, [token, this] { step(); });
    bool replaced = everInstalled;
    everInstalled = true;
    return replaced;
}

}  // namespace engine
