#pragma once
// Reduces the first touch to press, hold, drag and release events, and the Back
// key to an escape event that fires at most once per 0.6 s of game time. Nothing
// is raised while the game is paused (time scale 0).
#include "engine/core/Event.h"
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "framework/Singleton.h"

template <typename... Args>
using InputEvent = engine::Event<Args...>;

class InputManager : public SingletonComponent<InputManager> {
public:
    using PositionEvent = InputEvent<engine::Vector3>;

    // Positions are screen pixels from the bottom-left corner, z 0.
    static inline PositionEvent onMouseDown;
    static inline PositionEvent onMouseUp;
    static inline PositionEvent onMousePress;
    static inline PositionEvent onMouseDrag;
    static inline InputEvent<> onEscape;

    static inline float timeEscapeInterval = 0.6f;

    bool buttonDown = false;
    engine::Vector3 mousePosition{0, 0, 0};
    float timeEscape = 0;

    // The next escape is accepted only 0.6 s from now.
    void ResetAndroidEscapeKeyState();

    void Update() override;

    static void Reflect(engine::TypeBuilder<InputManager>& t);

private:
    void TouchStep();
    void KeyStep();
};
