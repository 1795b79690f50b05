#pragma once
// The main loop: one world, the clock, and the fixed order of one frame.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {

struct EngineOptions {
    bool headless = false;
    int frames = -1;  // -1: until quit
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string screenshot;
    // Draw every frame, changed or not (drawing benchmarks); else only what is needed.
    bool drawEveryFrame = false;
    bool bridge = false;
    bool autoplay = false;
    std::string bootScene = "Boot";
};

class Engine {
public:
    // BeforeUpdate runs after the behaviours' starts and before their updates (the UI's
    // event system delivers the frame's pointer events there).
    enum class Phase { Poll, FixedStep, BeforeUpdate, AfterUpdate, AfterLateUpdate, Draw, EndOfFrame, AfterFrame };

    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<ManualClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    World& world() { return objects; }
    Clock& clock() { return *frameClock; }
    template <typename C>
    C* clockAs() {
        return dynamic_cast<C*>(frameClock.get());
    }

    void Frame();
    void RunFrames(int count);
    int framesRun() const { return frameCounter; }

    // Module hooks run at their place in the frame, in the order added.
    int AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(int id);

    void Quit() { quitRequested = true; }
    bool quitting() const { return quitRequested; }
    // The app went to the background (true) or came back (false). Going to the
    // background is a checkpoint of the preference store, after every pause handler.
    void SetPaused(bool paused);
    // The app's end: every behaviour's OnApplicationQuit, then the preference store's
    // last save and checkpoint, so what a quit handler stores is kept. Runs once; the
    // destructor runs it when the owner has not.
    void Shutdown();

private:
    void RunHooks(Phase phase);

    World objects;
    std::unique_ptr<Clock> frameClock;
    double fixedAccumulator = 0;
    int frameCounter = 0;
    bool quitRequested = false;
    bool shutDown = false;
    int nextHook = 1;
    std::multimap<Phase, std::pair<int, std::function<void()>>> hooks;
};

}  // namespace engine
