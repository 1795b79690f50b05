/*
 * Loads scene files in two stages: Parse reads and checks the JSON without touching the world,
 * then Activate builds it into the current world. Load runs both at once. LoadAsync only queues an
 * operation, and Step carries it through the same stages on separate calls, holding the parsed
 * JSON in the operation between them.
 */
#include "engine/res/SceneFiles.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneLoader.h"

namespace engine {

namespace {

// Shared with the callers of LoadAsync and not locked, so queueing and Step belong on one thread.
std::vector<std::shared_ptr<SceneLoadOperation>> pendingLoads;

std::shared_ptr<nlohmann::json> Parse(const std::string& name) {
    auto text = Resources::LoadText("scenes/" + name);
    if (!text) {
        Log::Error("Scene file '" + name + "' couldn't be loaded: not found");
        return nullptr;
    }
    auto j = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text, nullptr, false));
    if (j->is_discarded() || !j->is_object()) {
        Log::Error("Scene file '" + name + "' couldn't be loaded: not valid JSON");
        return nullptr;
    }
    return j;
}

bool Activate(const std::string& name, const nlohmann::json& j, bool additive) {
    World* world = World::Current();
    if (!world) return false;
    if (!additive) world->UnloadAllScenes();
    std::string previous = world->activeScene();
    // The new scene is active while its objects are built. An additive load then gives the role
    // back, unless no scene was active before.
    world->SetActiveScene(name);
    std::vector<std::string> errors;
    SceneLoader::BuildScene(j, world, "scenes/" + name, errors);
    for (auto& e : errors) Log::Error(e);
    if (additive) world->SetActiveScene(previous.empty() ? name : previous);
    Log::Info("Loaded scene file " + name);
    return true;
}

}  // namespace

bool SceneFiles::Exists(const std::string& name) { return !Resources::Find("scenes/" + name).empty(); }

bool SceneFiles::Load(const std::string& name, bool additive) {
    auto j = Parse(name);
    if (!j) return false;
    return Activate(name, *j, additive);
}

std::shared_ptr<SceneLoadOperation> SceneFiles::LoadAsync(const std::string& name, bool additive) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name = name;
    op->additive = additive;
    pendingLoads.push_back(op);
    return op;
}

void SceneFiles::Step() {
    // Walks a copy, since activation may run code that calls LoadAsync and grows the list; such a
    // load waits for the next Step.
    auto loads = pendingLoads;
    for (auto& op : loads) {
        if (!op->parsed) {
            op->parsed = true;
            auto j = Parse(op->name);
            if (!j) {
                op->hasFailed = true;
                op->done = true;
                op->progressValue = 1;
                continue;
            }
            op->parsedScene = j;
            op->progressValue = 0.9f;
            // Activation waits for a later Step even when it is already allowed, so a load takes
            // at least two.
            continue;
        }
        if (op->allowSceneActivation && !op->done) {
            Activate(op->name, *std::static_pointer_cast<nlohmann::json>(op->parsedScene), op->additive);
            op->parsedScene.reset();
            op->progressValue = 1;
            op->done = true;
        }
    }
    std::erase_if(pendingLoads, [](auto& op) { return op->done; });
}

std::vector<std::string> SceneFiles::All() {
    std::vector<std::string> out;
    for (auto& f : Resources::List("scenes")) {
        auto slash = f.find('/');
        auto dot = f.rfind('.');
        // For "scenes/Main.json" the slash is at 6 and the dot at 11, giving 4 characters from 7:
        // "Main". Subfolders stay in the name.
        out.push_back(f.substr(slash + 1, dot - slash - 1));
    }
    return out;
}

}  // namespace engine
