#pragma once
// Ends a puzzle whose moves ran out.
#include "puzzle/GamePump.h"

class FailPump : public GamePump {
public:
    PUMP_STATE State() const override { return PUMP_STATE::FAIL; }
    GamePump* Next() override;
};
