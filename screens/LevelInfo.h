#pragma once
// Steps from a level to its neighbours within its package.
#include <memory>

#include "data/Level.h"
#include "data/Package.h"

class LevelInfo {
public:
    // The level at the next position of the package; none after the last.
    static std::shared_ptr<Data::Level> NextLevel(const Data::Package* package, const Data::Level* level);
    // The level at the previous position of the package; none before the first.
    static std::shared_ptr<Data::Level> PrevLevel(const Data::Package* package, const Data::Level* level);
};
