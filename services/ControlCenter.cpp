#include "services/ControlCenter.h"

#include "engine/platform/Application.h"
#include "framework/Debugger.h"

namespace Zorvane {

namespace {

std::string endpoint;

void DefaultFetcher() {
    if (endpoint.empty()) {
        Diagnostics::Debugger::Log("ControlCenter.GetControlCenterInfo : no endpoint set, nothing sent");
        return;
    }
    Diagnostics::Debugger::LogWarning("ControlCenter.GetControlCenterInfo : the request channel is not part of this "
                                      "build, nothing sent to " + endpoint);
}

ControlCenter::Fetcher& CurrentFetcher() {
    static ControlCenter::Fetcher fetcher = DefaultFetcher;
    return fetcher;
}

}  // namespace

void ControlCenter::GetControlCenterInfo() {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
    CurrentFetcher()();
}

void ControlCenter::Endpoint(const std::string& url) { endpoint = url; }

const std::string& ControlCenter::Endpoint() { return endpoint; }

void ControlCenter::SetFetcher(Fetcher fetcher) { CurrentFetcher() = fetcher ? std::move(fetcher) : DefaultFetcher; }

}  // namespace Zorvane
