#pragma once
// Watches the screen orientation every frame and keeps the layout's design
// resolution to it: 640 x 960 in portrait, 960 x 640 in landscape. A change is
// announced (onChange, and "OnOrientationChanged" to the screens) only on the frame
// after the screen's pixel size has really turned. The desktop window is a fixed
// portrait window, so there it stays portrait unless a test turns it.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// Subscribers by id; those added or removed while it is raised count from the next raise.
class OrientationChangeEvent {
public:
    using Handler = std::function<void(ScreenOrientation)>;
    int Add(Handler handler);
    void Remove(int id);
    void Invoke(ScreenOrientation orientation) const;
    bool empty() const { return handlers.empty(); }

private:
    std::vector<std::pair<int, Handler>> handlers;
    int lastId = 0;
};

// The platform's screen orientation and which turns it allows; the desktop keeps
// the defaults (portrait, every turn allowed).
struct ScreenState {
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
};

class OrientationObserver : public engine::Behaviour {
public:
    static constexpr const char* kRoutineName = "CoConfirmOrientation";

    static inline OrientationChangeEvent onChange;
    // When set, the screen counts as portrait whatever it reports.
    static inline bool androidLock = false;

    static ScreenOrientation Orientation() { return orientation; }
    static bool IsPortrate();
    static void UpdateCamResolution(ScreenOrientation o);
    // Unlocked, the screen may turn to all four orientations and rotates by itself.
    static void OrientationLock(bool isLock);

    // The design resolution of the layout in pixels, as last set by UpdateCamResolution.
    static engine::Vector2 NativeResolution() { return nativeResolution; }

    // The platform's screen; the desktop's never turns by itself.
    static ScreenState& screen() { return screenState; }
    // Portrait for the two upright orientations; under automatic rotation, portrait
    // only when no landscape turn is allowed.
    static bool IsPortraitScreen(const ScreenState& state);
    // Back to the start-up state (tests).
    static void Reset();

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<OrientationObserver>&) {}

private:
    void SetOrientation(ScreenOrientation o);
    engine::Routine CoConfirmOrientation(ScreenOrientation o);

    static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
    static inline engine::Vector2 nativeResolution{640, 960};
    static inline ScreenState screenState;
};
