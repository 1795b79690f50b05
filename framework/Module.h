#pragma once
// Owner of the persistent module object: one instance of the template
// "ModuleContext", named "__ZorvanePlatform__" and kept across scene-file loads,
// made once by the platform layer's start-up.
#include "engine/core/GameObject.h"

namespace Zorvane {

class Module {
public:
    static constexpr const char* ModuleCntx = "ModuleContext";
    static constexpr const char* kHolderName = "__ZorvanePlatform__";

    // Makes the module object; a second call only warns.
    static void Init();
    // The module object; asserts that it exists.
    static engine::GameObject* Holder();

private:
    static inline engine::Ref<engine::GameObject> _holder;
};

}  // namespace Zorvane
