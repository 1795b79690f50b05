#pragma once
// The base of every pooled object: holds the object's pool state.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

enum class RECYCLE_STATE { ABANDONED = 0, PREPARED = 1, OCCUPIED = 2 };

class ZVRecycler : public engine::Behaviour {
public:
    RECYCLE_STATE State = RECYCLE_STATE::PREPARED;

    // Free for reuse only while inactive.
    virtual bool IsRecycleable() const;
    virtual void Release();
    virtual void Reset();
    bool IsPrepared() const { return State == RECYCLE_STATE::PREPARED && IsRecycleable(); }

    static void Reflect(engine::TypeBuilder<ZVRecycler>& t) { t.Field("State", &ZVRecycler::State); }
};
