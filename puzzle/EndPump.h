#pragma once
// Scrolls the board so its lowest bubbles stay in view, then decides clear, fail or idle.
#include "puzzle/GamePump.h"

class EndPump : public GamePump {
public:
    PUMP_STATE State() const override { return PUMP_STATE::END; }
    GamePump* Next() override;
    void ResetPump() override { isWait = false; }

    bool isWait = false;
    bool finished = false;
};
