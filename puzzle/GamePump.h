#pragma once
// One stage of the turn that follows a shot. The controller's phase routine asks the
// current phase once per frame which phase comes next; a phase stays by returning itself.
#include <cstdint>

enum class PUMP_STATE : std::int32_t {
    PLAY = 0, IDLE = 1, WAIT = 2, DROP = 3, MATCH = 4, CLOUD = 5, CREATE = 6, END = 7, CLEAR = 8, FAIL = 9
};

class PuzzleCtrl;

class GamePump {
public:
    virtual ~GamePump() = default;

    virtual PUMP_STATE State() const = 0;
    virtual GamePump* Next() = 0;
    // Prepares the phase to be entered.
    virtual void ResetPump() {}
    // Forgets what the phase collected over the level.
    virtual void InitPump() {}

    PuzzleCtrl* PC() const;
    GamePump* GetNextPhaseOfEnd() const;
};
