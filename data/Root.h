#pragma once
// The top of a data set: the user data holder and the packages in play order, plus
// the package and level the screens are showing or playing.
#include <memory>
#include <vector>

#include "data/Package.h"
#include "data/UserData.h"

namespace Data {

class Root {
public:
    std::shared_ptr<UserData> userdata = std::make_shared<UserData>();
    std::vector<std::shared_ptr<Package>> packages;
    std::shared_ptr<Package> currentPackage;
    std::shared_ptr<Level> currentLevel;

    // Stars of the packages in order, up to the first locked package.
    int StarCount();
    int PerfectStarCount();

    // Gives every package its index and every level its running number across packages.
    void NumberLevels();

    static void DescribeJson(JsonMembers<Root>& m);
};

}  // namespace Data
