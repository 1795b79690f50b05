#pragma once
// Waits for the next shot: only a landing leaves this phase.
#include "puzzle/GamePump.h"

class IdlePump : public GamePump {
public:
    PUMP_STATE State() const override { return PUMP_STATE::IDLE; }
    GamePump* Next() override { return this; }
};
