/*
 * Compares, on each Update, the orientation last taken up with the shared screen state, and on a
 * difference starts a routine that announces the turn once the pixel size agrees. Update turns
 * only to Portrait or LandscapeLeft, which also stand for the upside-down and right-hand variants.
 * The design resolution changes as the routine starts, ahead of the announcement. Orientation,
 * resolution and screen state are static, so callers need no observer instance to read them.
 */
#include "ui/OrientationObserver.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "framework/Debugger.h"
#include "framework/IHandlerBase.h"
#include "framework/Scene.h"

ENGINE_REGISTER(OrientationObserver, engine::Behaviour, "OrientationObserver")

int OrientationChangeEvent::Add(Handler handler) {
    // 0 marks a refused empty handler; real ids start at 1.
    if (!handler) return 0;
    handlers.emplace_back(++lastId, std::move(handler));
    return lastId;
}

void OrientationChangeEvent::Remove(int id) {
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
}

void OrientationChangeEvent::Invoke(ScreenOrientation o) const {
    // Looping over a copy lets a handler add or remove subscribers without invalidating the loop;
    // one removed midway is still called this time.
    const auto snapshot = handlers;
    for (const auto& entry : snapshot) entry.second(o);
}

bool OrientationObserver::IsPortraitScreen(const ScreenState& state) {
    switch (state.orientation) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown: return true;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight: return false;
        case ScreenOrientation::AutoRotation:
            // One allowed landscape turn is enough to count as landscape, so AutoRotation with the
            // default flags gives false.
            return !state.autorotateToLandscapeLeft && !state.autorotateToLandscapeRight;
        default: return true;
    }
}

bool OrientationObserver::IsPortrate() { return androidLock || IsPortraitScreen(screenState); }

void OrientationObserver::UpdateCamResolution(ScreenOrientation o) {
    // The main camera stands in for the sprite toolkit's camera, whose design
    // resolution this sets.
    engine::Camera* camera = engine::Camera::main();
    Zorvane::Diagnostics::Debugger::Assert(camera != nullptr);
    // Without a main camera the previous resolution stays, as it does for orientations other than
    // the two below.
    if (!camera) return;
    if (o == ScreenOrientation::Portrait)
        nativeResolution = {640, 960};
    else if (o == ScreenOrientation::LandscapeLeft)
        nativeResolution = {960, 640};
}

void OrientationObserver::OrientationLock(bool isLock) {
    // While androidLock is set, a request to unlock is ignored, but a request to lock still goes
    // through.
    if (androidLock && !isLock) return;
    screenState.autorotateToPortrait = !isLock;
    screenState.autorotateToPortraitUpsideDown = !isLock;
    screenState.autorotateToLandscapeLeft = !isLock;
    screenState.autorotateToLandscapeRight = !isLock;
    // Locking leaves the orientation value alone; if it is AutoRotation, it then reads as portrait
    // because both landscape flags are false.
    if (!isLock) screenState.orientation = ScreenOrientation::AutoRotation;
}

// Subscribers of onChange are kept.
void OrientationObserver::Reset() {
    orientation = ScreenOrientation::Portrait;
    nativeResolution = {640, 960};
    screenState = ScreenState{};
    androidLock = false;
}

void OrientationObserver::Awake() {
    // Taken as reported, so a start in LandscapeRight is turned to LandscapeLeft by the first
    // Update, unless androidLock makes it Portrait.
    orientation = screenState.orientation;
    UpdateCamResolution(orientation);
}

void OrientationObserver::Update() {
    if (IsPortrate()) {
        if (orientation != ScreenOrientation::Portrait) SetOrientation(ScreenOrientation::Portrait);
    } else if (orientation != ScreenOrientation::LandscapeLeft) {
        SetOrientation(ScreenOrientation::LandscapeLeft);
    }
}

void OrientationObserver::SetOrientation(ScreenOrientation o) {
    // Recorded before the screen has turned; otherwise Update would see a difference on each frame
    // and restart the routine.
    orientation = o;
    // Only the newest turn waits for the screen: a window that cannot turn would
    // otherwise keep one waiting routine per change.
    StopCoroutine(kRoutineName);
    StartCoroutine(CoConfirmOrientation(o), kRoutineName);
}

engine::Routine OrientationObserver::CoConfirmOrientation(ScreenOrientation o) {
    UpdateCamResolution(o);
    const auto turned = [o] {
        const int w = engine::Screen::width();
        const int h = engine::Screen::height();
        // Both comparisons are strict, so a square screen such as 800 x 800 keeps the routine
        // waiting.
        return o == ScreenOrientation::LandscapeLeft ? h < w : w < h;
    };
    while (!turned()) co_yield nullptr;
    co_yield nullptr;
    onChange.Invoke(o);
    Scene::SendMessage<IHandlerBase>("OnOrientationChanged", static_cast<int>(o), false);
}
