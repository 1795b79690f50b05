/*
 * Filters web addresses and passes the accepted ones to a replacement opener or to xdg-open, and
 * keeps the reachability value that callers set. OpenURL checks the address first, then looks for
 * an opener, then for permission, and only then starts a process.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {

namespace {

struct State {
    bool allowed = false;
    std::function<bool(const std::string&)> opener;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

State& S() {
    static State* state = new State();
    return *state;
}

constexpr std::size_t kMaxUrl = 8192;

bool OpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrl) return false;
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and fall
    // under the 0x20 limit.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    std::string head;
    for (char c : url.substr(0, 8)) head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0 || head.rfind("mailto:", 0) == 0;
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // A shell reads an empty PATH entry as the current directory; here it is skipped, so a
        // program lying there is not picked up by that route.
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// Starts the browser detached: the child forks the browser's process and leaves at
// once, so nothing waits on the browser and no zombie is left behind.
bool Launch(const std::string& url) {
    std::string program = FindOnPath("xdg-open");
    if (program.empty()) {
        Log::Warning("OpenURL: xdg-open is not installed; the page is not opened");
        return false;
    }
    // Everything the children need is made before fork: after it only
    // async-signal-safe calls are made.
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) {
        Log::Warning("OpenURL: could not start xdg-open");
        return false;
    }
    if (child == 0) {
        pid_t browser = fork();
        if (browser == 0) {
            // A session of its own keeps the browser from being hung up with the terminal that
            // started the app.
            setsid();
            int null = open("/dev/null", O_RDWR);
            // If /dev/null cannot be opened the browser still starts, with the streams it
            // inherited.
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
            }
            execve(argv[0], argv.data(), environ);
            // Reached only when execve fails. _exit skips the exit handlers and the stdio buffers
            // copied from the parent, which would otherwise be run or written twice.
            _exit(127);
        }
        _exit(browser < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait; it is repeated until the short-lived child is reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Success means that the second fork worked. Whether execve then succeeded is not reported
    // back.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool Application::OpenURL(const std::string& url) {
    auto& s = S();
    if (!OpenableUrl(url)) {
        Log::Warning("OpenURL: refused to open '" + url.substr(0, 200) + "'");
        return false;
    }
    Log::Info("OpenURL: " + url);
    // An opener is used even while opening pages is not allowed; the permission guards only the
    // real browser.
    if (s.opener) return s.opener(url);
    if (!s.allowed) return false;
    return Launch(url);
}

void Application::SetOpenUrlAllowed(bool allowed) { S().allowed = allowed; }

bool Application::openUrlAllowed() { return S().allowed; }

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { S().opener = std::move(opener); }

NetworkReachability Application::internetReachability() { return S().reachability; }

void Application::SetInternetReachability(NetworkReachability reachability) { S().reachability = reachability; }

const char* Application::ReachabilityName(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Reached for a value outside the enumeration, such as one cast from an integer.
    return "NotReachable";
}

}  // namespace engine
