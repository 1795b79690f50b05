#pragma once
// Steps from a package to its neighbours in the data root.
#include <memory>

#include "data/Package.h"

class PackageInfo {
public:
    // The package at the next index of the data root; none after the last.
    static std::shared_ptr<Data::Package> NextPackage(const Data::Package* package);
    // The package at the previous index; none before the first.
    static std::shared_ptr<Data::Package> PrevPackage(const Data::Package* package);
    // The package of the data root that holds the level; none when no package does.
    static std::shared_ptr<Data::Package> Of(const Data::Level* level);
};
