#pragma once
// The app's dealings with the desktop around it: opening a web page and whether
// the network can be reached.
#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // Logs the address and, when opening pages is allowed, hands it to the desktop's
    // browser (xdg-open, started directly with the address as its one argument, no
    // shell). Only http, https and mailto addresses without spaces or control
    // characters are opened. True when the page was handed on.
    static bool OpenURL(const std::string& url);
    // Off by default, so headless runs and tests never start a program.
    static void SetOpenUrlAllowed(bool allowed);
    static bool openUrlAllowed();
    // Takes the addresses instead of the browser (tests); an empty function restores
    // the browser.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // A desktop counts as on the local network unless told otherwise.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    static const char* ReachabilityName(NetworkReachability reachability);
};

}  // namespace engine
