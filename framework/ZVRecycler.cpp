/*
 * An object is free while inactive; by default Release switches it off and Reset switches it on.
 */
#include "framework/ZVRecycler.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER(ZVRecycler, engine::Behaviour, "ZVRecycler")

bool ZVRecycler::IsRecycleable() const { return !gameObject()->activeSelf(); }

void ZVRecycler::Release() { gameObject()->SetActive(false); }

void ZVRecycler::Reset() { gameObject()->SetActive(true); }
