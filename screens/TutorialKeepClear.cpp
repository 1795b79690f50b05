/*
 * Registers the marker component by name; it has no behaviour here.
 */
#include "screens/TutorialKeepClear.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_PLAIN(TutorialKeepClear, engine::Component, "TutorialKeepClear")
