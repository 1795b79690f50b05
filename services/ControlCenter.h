#pragma once
// The remote control center: asked once at start-up (and again on resume) for the
// per-device user level and messages. The encrypted request itself comes with the
// player services; until then a start-up with an endpoint set reports that nothing
// was sent, and with no endpoint (the default) nothing happens at all.
#include <functional>
#include <string>

namespace Zorvane {

class ControlCenter {
public:
    using Fetcher = std::function<void()>;

    // Sends the control-center request when the network is reachable.
    static void GetControlCenterInfo();

    // The control center's address; empty (the default) sends nothing.
    static void Endpoint(const std::string& url);
    static const std::string& Endpoint();
    // Replaces what runs the request (tests record here); an empty fetcher restores the default.
    static void SetFetcher(Fetcher fetcher);
};

}  // namespace Zorvane
