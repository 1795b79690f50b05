#pragma once
// A module's per-frame hook, put on whichever engine is current the first time the
// module needs it, and put again when a new engine takes over (tests make one per
// case). The module learns of the change so it can drop state of the old run.
// An EngineHook must outlive every engine it was put on: keep it for the process.
#include <functional>
#include <memory>

#include "engine/Engine.h"

namespace engine {

class EngineHook {
public:
    EngineHook(Engine::Phase phase, std::function<void()> step);

    // Installs the hook on the current engine when it has none yet. True when it was
    // installed now on an engine other than the last one; false when it already
    // stood, or when no engine exists.
    bool Ensure();
    // True while the hook stands on the current engine.
    bool Installed() const;

private:
    struct Alive {};
    Engine::Phase phase;
    std::function<void()> step;
    std::weak_ptr<Alive> alive;  // expires with the engine's hook list
    Engine* engine = nullptr;
    bool everInstalled = false;
};

}  // namespace engine
