/*
 * Registers CustomTransition as "Custom", the name its constructor also passes on.
 */
#include "framework/CustomTransition.h"

REGISTER_TRANSITION(CustomTransition, "Custom")
