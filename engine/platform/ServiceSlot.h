#pragma once
// The one implementation of a platform service in use: the desktop's until a test
// or a build sets another. Main thread only.
#include <memory>

namespace engine {

template <typename Service, typename Desktop>
class ServiceSlot {
public:
    static Service& Current() {
        auto& s = Slot();
        if (!s) s = std::make_unique<Desktop>();
        return *s;
    }
    static bool IsSet() { return static_cast<bool>(Slot()); }
    // Null goes back to the desktop implementation.
    static void Set(std::unique_ptr<Service> service) { Slot() = std::move(service); }

private:
    static std::unique_ptr<Service>& Slot() {
        static std::unique_ptr<Service>* slot = new std::unique_ptr<Service>();
        return *slot;
    }
};

}  // namespace engine
