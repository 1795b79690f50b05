#pragma once
// Bees lay honey and ladybirds lay leaves, without waiting for their animations.
#include "puzzle/GamePump.h"

class CreatePump : public GamePump {
public:
    PUMP_STATE State() const override { return PUMP_STATE::CREATE; }
    GamePump* Next() override;
};
