#pragma once
// Where the remote services live and how long a request may take: the resource
// "ServiceSettings" gives the defaults (no control center at all), and the file
// service-settings.json in the player's data folder may override any of them for
// this machine. The channel key comes only from the build or that local file, never
// from the resources, and is never written to the log.
#include <string>

namespace Zorvane {

struct ServiceSettings {
    static constexpr const char* kResourceName = "ServiceSettings";
    static constexpr const char* kLocalFileName = "service-settings.json";

    // Host (optionally "http://" or "https://" and a port) of the control-center
    // service; empty: the game asks no control center.
    std::string controlCenterHost;
    // The 16-character key shared with the control-center service.
    std::string channelKey;
    // Hosts of the maker's web site and help site (the consent notices' pages).
    std::string webSiteHost;
    std::string helpSiteHost;
    double requestTimeoutSeconds = 15;

    // The settings of this run, read on first use.
    static ServiceSettings& Get();
    // Reads them again (after the data folder changed, or in tests).
    static void Reload();

    // "http://" + host unless the host names its own scheme; no trailing "/".
    static std::string BaseURL(const std::string& host);
};

}  // namespace Zorvane
