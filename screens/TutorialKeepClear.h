#pragma once
// Marks a part of a screen that a tutorial shown over it leaves uncovered while the
// part is shown: its message box and its arrow stand clear of everything drawn there.
#include "engine/core/Component.h"

class TutorialKeepClear : public engine::Component {};
