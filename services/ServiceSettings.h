#pragma once
// Where the remote services live, the app's identifier they are told, and how long a
// request may take: the resource "ServiceSettings" gives the defaults (no service at
// all, so nothing is sent), and the file service-settings.json in the player's data
// folder may override any of them for this machine. A value of the wrong form is
// logged and left out. The channel key comes only from the build or that local file,
// never from the resources, and is never written to the log.
#include <optional>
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
    // Hosts of the web site and the help site (the consent notices' pages, the review
    // and feedback pages).
    std::string webSiteHost;
    std::string helpSiteHost;
    // Base addresses ("http://" or "https://" ..., ending in "/") of the event log and
    // of its second endpoint, which takes the "impression" events; empty sends nothing
    // (the events wait in the offline queue).
    std::string eventLogURL;
    std::string impressionLogURL;
    // The app's identifier in the event log and the control-center request: letters,
    // digits, '.', '_' and '-', at most 128.
    std::string appId;
    // Host (optionally ":port", 3000 unless given) of the game-services server; empty:
    // the game-services client sends nothing.
    std::string gameServicesHost;
    double requestTimeoutSeconds = 15;

    // The settings of this run, read on first use.
    static ServiceSettings& Get();
    // Reads them again (after the data folder changed, or in tests).
    static void Reload();

    // "http://" + host unless the host names its own scheme; no trailing "/".
    static std::string BaseURL(const std::string& host);
    // The endpoint as the event log appends to it (a trailing "/" added); none when it
    // is not an http or https address of plain characters.
    static std::optional<std::string> EndpointURL(const std::string& text);
    static bool IsValidAppId(const std::string& text);
    // "http://host:port/" of the game-services server for a host name or IPv4 address
    // with an optional port 1-65535 (3000 unless given); none for anything else (a
    // scheme, a path, other characters).
    static std::optional<std::string> GameServicesURL(const std::string& address);
};

}  // namespace Zorvane
