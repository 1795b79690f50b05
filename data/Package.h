#pragma once
// One package (episode) of levels, and the holder of the player's progress on it.
#include <memory>
#include <string>
#include <vector>

#include "data/ContextHolder.h"
#include "data/Level.h"

namespace Data {

struct PackageRecord {
    bool isClear = false;  // every level of the package has been cleared
    bool locked = true;

    static void DescribeJson(JsonMembers<PackageRecord>& m);
};

class Package : public ContextHolder<PackageRecord> {
public:
    using Record = PackageRecord;

    std::string key;
    std::string name;    // also names its level list in authoring texts
    int levelCount = 0;  // as authored; not used in play
    std::vector<std::shared_ptr<Level>> levels;
    int index = 0;  // position in the root's packages, set at start-up

    // Stars of the package's levels, summed from their records.
    int StarCount();
    // Levels of the package with three stars.
    int PerfectStarCount();

    std::string GetKey() const override { return key; }

    static void DescribeJson(JsonMembers<Package>& m);
};

}  // namespace Data
