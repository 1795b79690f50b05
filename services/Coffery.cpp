#include "services/Coffery.h"

namespace Zorvane::Store {

bool Coffery::IsRich() { return rememberedRich || whale; }

void Coffery::MarkRich() { rememberedRich = true; }

void Coffery::SetWhale(bool isWhale) { whale = isWhale; }

void Coffery::Reset() {
    rememberedRich = false;
    whale = false;
}

}  // namespace Zorvane::Store
