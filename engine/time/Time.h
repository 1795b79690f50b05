#pragma once
// Frame time, fed by an injectable clock: real time in a window, a fixed step in
// headless runs, a manual clock in tests. Game code reads time only from here.
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Unscaled seconds that the coming frame covers.
    virtual double NextFrameDelta() = 0;
};

class RealClock : public Clock {
public:
    double NextFrameDelta() override;

private:
    bool started = false;
    std::chrono::steady_clock::time_point last;
};

class FixedStepClock : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step(step) {}
    double NextFrameDelta() override { return step; }

private:
    double step;
};

// Tests set the next frame's delta; 1/60 s until changed.
class ManualClock : public Clock {
public:
    double NextFrameDelta() override { return delta; }
    void SetDelta(double seconds) { delta = seconds; }

private:
    double delta = 1.0 / 60.0;
};

class Time {
public:
    static float deltaTime() { return static_cast<float>(delta * scale); }
    static float unscaledDeltaTime() { return static_cast<float>(delta); }
    static float time() { return static_cast<float>(scaledTime); }
    static double timeAsDouble() { return scaledTime; }
    static float unscaledTime() { return static_cast<float>(unscaled); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime); }
    static double realtimeAsDouble() { return realtime; }
    static float timeScale() { return static_cast<float>(scale); }
    static void SetTimeScale(float s) { scale = s < 0 ? 0 : s; }
    static float fixedDeltaTime() { return static_cast<float>(fixedDelta); }
    static int frameCount() { return frames; }
    static int targetFrameRate() { return targetFps; }
    static void SetTargetFrameRate(int fps) { targetFps = fps; }

    // Engine only: starts a frame that covers delta unscaled seconds.
    static void BeginFrame(double unscaledDelta);
    static void Reset();

private:
    static inline double delta = 0;
    static inline double scaledTime = 0;
    static inline double unscaled = 0;
    static inline double realtime = 0;
    static inline double scale = 1;
    static inline double fixedDelta = 1.0 / 60.0;
    static inline int frames = 0;
    static inline int targetFps = 60;
};

}  // namespace engine
