/*
 * Finds a package's neighbours and the package that owns a level, reading the shared data root
 * anew on each call.
 */
#include "screens/PackageInfo.h"

#include "data/DataContainer.h"

namespace {
std::shared_ptr<Data::Package> At(const Data::Package* package, int step) {
    auto root = Root::Data();
    if (!package || !root) return nullptr;
    // Relies on index being the package's position in root->packages; stepping past either end
    // gives null.
    const long at = static_cast<long>(package->index) + step;
    if (at < 0 || at >= static_cast<long>(root->packages.size())) return nullptr;
    return root->packages[static_cast<std::size_t>(at)];
}
}  // namespace

std::shared_ptr<Data::Package> PackageInfo::NextPackage(const Data::Package* package) { return At(package, 1); }

std::shared_ptr<Data::Package> PackageInfo::PrevPackage(const Data::Package* package) { return At(package, -1); }

// Searches all packages and compares addresses, so a copy of a level is not found and gives null.
std::shared_ptr<Data::Package> PackageInfo::Of(const Data::Level* level) {
    auto root = Root::Data();
    if (!level || !root) return nullptr;
    for (const auto& package : root->packages)
        if (package)
            for (const auto& l : package->levels)
                if (l.get() == level) return package;
    return nullptr;
}
