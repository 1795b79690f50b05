#pragma once
// Lets the clouds change and spread, and waits as long as they report.
#include "puzzle/GamePump.h"

class CloudPump : public GamePump {
public:
    PUMP_STATE State() const override { return PUMP_STATE::CLOUD; }
    GamePump* Next() override;
    void ResetPump() override { isWait = false; waitTime = 0; }

    bool isWait = false;
    float waitTime = 0;
};
