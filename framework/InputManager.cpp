/*
 * Polls the input once per frame and turns it into the static events, touch first and then the
 * Back key. The buttonDown flag pairs each release with an earlier press, and timeEscape holds the
 * time from which the next escape is measured.
 */
#include "framework/InputManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(InputManager, engine::Behaviour, "InputManager")

void InputManager::Reflect(engine::TypeBuilder<InputManager>&) {}

void InputManager::ResetAndroidEscapeKeyState() { timeEscape = engine::Time::time(); }

void InputManager::Update() {
    if (engine::Time::timeScale() <= 0) return;
    TouchStep();
    KeyStep();
}

void InputManager::TouchStep() {
    using engine::Input;
    if (Input::touchCount() == 0) return;
    const engine::Vector3 old = mousePosition;
    auto firstTouch = [] {
        const engine::Vector2 p = Input::GetTouch(0).position;
        return engine::Vector3{p.x, p.y, 0};
    };
    // The press is handled before the hold, so one frame can raise both.
    if (Input::GetMouseButtonDown(0) && !buttonDown) {
        buttonDown = true;
        mousePosition = firstTouch();
        if (!onMouseDown.empty()) onMouseDown.Invoke(mousePosition);
    }
    if (Input::GetMouseButtonUp(0) && buttonDown) {
        buttonDown = false;
        mousePosition = firstTouch();
        if (!onMouseUp.empty()) onMouseUp.Invoke(mousePosition);
    }
    if (Input::GetMouseButton(0) && buttonDown) {
        // Hold listeners get the position from before this frame's touch is read, drag listeners
        // the new one.
        if (!onMousePress.empty()) onMousePress.Invoke(mousePosition);
        mousePosition = firstTouch();
        if (old != Input::mousePosition() && !onMouseDrag.empty()) onMouseDrag.Invoke(mousePosition);
    }
}

void InputManager::KeyStep() {
    // The desktop build stands in for the editor, where the Back key counts too.
    const engine::PlatformKind platform = engine::Device::platform();
    if (platform != engine::PlatformKind::Android && platform != engine::PlatformKind::Desktop) return;
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    const float now = engine::Time::time();
    // A rejected key does not move timeEscape: after an escape at 10.0 s, one at 10.5 is dropped
    // and one at 10.7 passes.
    if (now - timeEscape <= timeEscapeInterval) return;
    timeEscape = now;
    if (!onEscape.empty()) onEscape.Invoke();
}
