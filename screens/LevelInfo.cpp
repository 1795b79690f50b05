/*
 * Finds a level's neighbour by its num in the package's own list, so a step does not cross into
 * another package.
 */
#include "screens/LevelInfo.h"

namespace {
std::shared_ptr<Data::Level> At(const Data::Package* package, const Data::Level* level, int step) {
    if (!package || !level) return nullptr;
    // Signed arithmetic lets num 0 with step -1 give -1, which the range check turns into null.
    const long at = static_cast<long>(level->num) + step;
    if (at < 0 || at >= static_cast<long>(package->levels.size())) return nullptr;
    return package->levels[static_cast<std::size_t>(at)];
}
}  // namespace

std::shared_ptr<Data::Level> LevelInfo::NextLevel(const Data::Package* package, const Data::Level* level) {
    return At(package, level, 1);
}

std::shared_ptr<Data::Level> LevelInfo::PrevLevel(const Data::Package* package, const Data::Level* level) {
    return At(package, level, -1);
}
