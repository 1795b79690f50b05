/*
 * Totals stars over the packages and numbers the levels across them, skipping empty package slots.
 */
#include "data/Root.h"

#include "data/JsonMembers.h"

namespace Data {

int Root::StarCount() {
    int stars = 0;
    for (const auto& package : packages) {
        if (!package) continue;
        // Ends the sum instead of skipping, so an unlocked package after a locked one adds
        // nothing; PerfectStarCount has no such stop.
        if (package->record().locked) break;
        stars += package->StarCount();
    }
    return stars;
}

int Root::PerfectStarCount() {
    int perfect = 0;
    for (const auto& package : packages) {
        if (package) perfect += package->PerfectStarCount();
    }
    return perfect;
}

void Root::NumberLevels() {
    int before = 0;
    for (std::size_t i = 0; i < packages.size(); ++i) {
        auto& package = packages[i];
        if (!package) continue;
        package->index = static_cast<int>(i);
        for (std::size_t j = 0; j < package->levels.size(); ++j) {
            // Numbers start at 0: after a package of 20 levels, the next one starts at 20. An
            // empty level slot still uses up its number.
            if (package->levels[j]) package->levels[j]->levelNumber = before + static_cast<int>(j);
        }
        before += static_cast<int>(package->levels.size());
    }
}

void Root::DescribeJson(JsonMembers<Root>& m) {
    m.TypeName("Data.Root");
    m.Field("userdata", &Root::userdata);
    m.Field("packages", &Root::packages).FileLink("packages");
    m.Field("currentPackage", &Root::currentPackage).Ignore();
    m.Field("currentLevel", &Root::currentLevel).Ignore();
}

}  // namespace Data
