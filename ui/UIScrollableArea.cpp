#include "ui/UIScrollableArea.h"

ENGINE_REGISTER(UIScrollableArea, engine::Behaviour, "UIScrollableArea")
