/*
 * Init creates the shared module object from its template and Holder hands it out, so Init must
 * have succeeded before Holder is used.
 */
#include "framework/Module.h"

#include "engine/res/Resources.h"
#include "framework/Debugger.h"

namespace Zorvane {

using Diagnostics::Debugger;

void Module::Init() {
    if (_holder) {
        Debugger::LogWarning("Multiple Module cctor() called");
        return;
    }
    engine::GameObject* original = engine::Resources::LoadTemplate(ModuleCntx);
    if (!original) {
        Debugger::LogError(std::string("Module.Init : '") + ModuleCntx + "' not found in the resources folder");
        // _holder stays empty on failure, so a later Init tries again instead of only warning.
        return;
    }
    engine::GameObject* holder = engine::Instantiate(original, engine::Vector3{0, 0, 0}, engine::Vector3{0, 0, 0});
    if (!holder) return;
    holder->SetName(kHolderName);
    // Without this the object would go away with the scene file that was loaded when it was made.
    engine::DontDestroyOnLoad(holder);
    _holder = holder;
}

engine::GameObject* Module::Holder() {
    Debugger::Assert(_holder != nullptr);
    return _holder.get();
}

}  // namespace Zorvane
