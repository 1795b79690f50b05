#pragma once
// Waits the goal's celebration time, then ends the puzzle and begins the bonus.
#include "puzzle/GamePump.h"

class ClearPump : public GamePump {
public:
    PUMP_STATE State() const override { return PUMP_STATE::CLEAR; }
    GamePump* Next() override;
    void ResetPump() override { isWait = false; waitTime = 0; }
    void SetWaitTime(bool wait, float seconds) { isWait = wait; waitTime = seconds; }

    bool isWait = false;
    float waitTime = 0;
};
