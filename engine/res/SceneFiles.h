#pragma once
// Scene files ("scenes/NAME.json") loaded into the current world, at once or
// asynchronously with activation held back (progress stays at 0.9 until allowed).
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {

class SceneLoadOperation : public AsyncOperation {
public:
    bool isDone() const override { return done; }
    float progress() const override { return progressValue; }
    bool allowSceneActivation = true;
    bool failed() const { return hasFailed; }
    const std::string& sceneName() const { return name; }

private:
    friend class SceneFiles;
    std::string name;
    bool additive = false;
    bool done = false;
    bool hasFailed = false;
    bool parsed = false;
    float progressValue = 0;
    std::shared_ptr<void> parsedScene;
};

class SceneFiles {
public:
    static bool Exists(const std::string& name);
    // A missing or broken file is logged and the current screens stay as they are.
    static bool Load(const std::string& name, bool additive = false);
    static std::shared_ptr<SceneLoadOperation> LoadAsync(const std::string& name, bool additive = false);
    // Engine only: advances pending asynchronous loads, once per frame.
    static void Step();
    // For the resource check: every scene file name.
    static std::vector<std::string> All();
};

}  // namespace engine
