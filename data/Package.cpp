/*
 * Adds up star results afresh from the level records at each call, skipping empty level slots, and
 * gives JSON the field names of a package and its progress record.
 */
#include "data/Package.h"

#include "data/JsonMembers.h"

namespace Data {

void PackageRecord::DescribeJson(JsonMembers<PackageRecord>& m) {
    m.TypeName("Data.Package+Record");
    m.Field("isClear", &PackageRecord::isClear);
    m.Field("locked", &PackageRecord::locked);
}

int Package::StarCount() {
    int stars = 0;
    for (const auto& level : levels) {
        if (level) stars += level->record().starCount;
    }
    return stars;
}

int Package::PerfectStarCount() {
    int perfect = 0;
    for (const auto& level : levels) {
        if (level && level->record().starCount == 3) ++perfect;
    }
    return perfect;
}

void Package::DescribeJson(JsonMembers<Package>& m) {
    m.TypeName("Data.Package");
    m.ContextHolder();
    m.Field("key", &Package::key);
    m.Field("name", &Package::name).ArrayKey();
    m.Field("levelCount", &Package::levelCount);
    // A package named "a" links its levels to "a_package", so renaming a package also changes
    // which level list it points to.
    m.Field("levels", &Package::levels).FileLink("$name$_package");
    m.Field("index", &Package::index).Ignore();
}

}  // namespace Data
