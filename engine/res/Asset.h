#pragma once
// A settings object loaded from the resources by name; its fields are reflected.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    std::string GetName() const override { return assetName; }
    const std::string& name() const { return assetName; }
    void SetName(const std::string& n) { assetName = n; }
    // Called once after the fields are read.
    virtual void OnLoaded() {}

private:
    std::string assetName;
};

}  // namespace engine
