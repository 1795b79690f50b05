/*
 * Measures real frame lengths and adds them up into the game's running times; BeginFrame must run
 * once per frame before game code reads them.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

double RealClock::NextFrameDelta() {
    auto now = std::chrono::steady_clock::now();
    if (!started) {
        started = true;
        last = now;
        return 1.0 / 60.0;
    }
    double d = std::chrono::duration<double>(now - last).count();
    last = now;
    // A stall (debugger, window drag) must not fast-forward the game.
    return std::clamp(d, 0.0, 0.25);
}

void Time::BeginFrame(double unscaledDelta) {
    delta = unscaledDelta;
    unscaled += unscaledDelta;
    realtime += unscaledDelta;
    // At scale 0.5 a 0.02 s frame adds 0.01 s here.
    scaledTime += unscaledDelta * scale;
    ++frames;
}

// The target frame rate is kept.
void Time::Reset() {
    delta = 0;
    scaledTime = 0;
    unscaled = 0;
    realtime = 0;
    scale = 1;
    frames = 0;
}

}  // namespace engine
