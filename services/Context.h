#pragma once
// Static slots through which the framework reaches service components that live on
// scene objects. A slot reads as none once its component is destroyed.
#include "engine/core/Object.h"

class AdManager;
class CofferyContext;
class PlatformContext;

namespace Zorvane {

class Context {
public:
    // The ads facade; set when its object is created, before the first scene change.
    static inline engine::Ref<::AdManager> AdManager;
    // The platform context; set when that object is created.
    static inline engine::Ref<::PlatformContext> ZVPlatform;
    // The catalogue context; set when that object is created.
    static inline engine::Ref<::CofferyContext> Coffery;
};

}  // namespace Zorvane
