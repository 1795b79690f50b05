/*
 * Checks which addresses OpenURL accepts, what happens without permission, how the system opener
 * is launched, and the reported network reachability. No engine is needed, as the tests call
 * Application's static functions directly. They replace the opener, the permission and the
 * reachability for the whole process, so the fixture's teardown puts these back after each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"

using namespace engine;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class PlatformApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderr(false); }
    // The opener installed by a test may refer to that test's local variables, so it is removed
    // here. The reachability must return to the local network, since a later test expects that as
    // the starting value.
    void TearDown() override {
        Application::SetUrlOpener(nullptr);
        Application::SetOpenUrlAllowed(false);
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Log::SetStderr(true);
    }
};

TEST_F(PlatformApplicationTest, OnlyPlainWebAndMailAddressesAreOpened) {
    std::vector<std::string> opened;
    // Takes the place of the real launch and is called without the permission being switched on.
    // It sees only addresses that passed the check, so the list also proves that refused ones
    // never got this far.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        // The scheme is matched without regard to case, and accepted addresses reach the opener
        // unchanged. The explicit length 22 covers the 20 characters up to the slash, the zero
        // byte and the x; without it the string would end at the zero byte and be an accepted
        // address.
        bool opens;
    } cases[] = {
        {"https://example.com/privacy-policy/", true},
        {"HTTP://example.com/terms-of-service/", true},
        {"mailto:help@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {std::string("https://example.com/\0x", 22), false},
        {"", false},
        {"https://example.com/" + std::string(9000, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy-policy/", "HTTP://example.com/terms-of-service/",
                                                "mailto:help@example.com"}));
}

TEST_F(PlatformApplicationTest, WithoutPermissionAnAddressIsOnlyLogged) {
    // Has to exist before the call whose message it captures.
    LogCapture log;
    EXPECT_FALSE(Application::openUrlAllowed());
    EXPECT_FALSE(Application::OpenURL("https://example.com/"));
    EXPECT_TRUE(log.Contains("OpenURL: https://example.com/"));
}

// A stand-in xdg-open on PATH writes the arguments it got, one per line.
TEST_F(PlatformApplicationTest, TheBrowserGetsTheAddressAsItsOneArgumentWithoutAShell) {
    fs::path dir = fs::temp_directory_path() / ("pelloquin-open-" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same id could hold an args.txt that ends the
    // wait below too soon.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path out = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // The script prints its argument count and then each argument on a line. It writes to a
        // ".part" file and renames it when complete, so the test, which waits for args.txt to
        // appear, cannot read a half-written one.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << out.string() << ".part\"\nmv \"" << out.string()
               << ".part\" \"" << out.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    std::string savedPath = oldPath ? oldPath : "";
    // The test's directory comes first, so its xdg-open is found before one that is installed.
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

    Application::SetOpenUrlAllowed(true);
    // Full of characters a shell would act on, yet without spaces or control characters, so it
    // passes OpenURL's own check. A shell would expand ${IFS} to white space and run touch,
    // creating the file looked for below.
    const std::string url = "https://example.com/?q=1;touch${IFS}pwned&x=`id`$(id)'\"|";
    bool launched = Application::OpenURL(url);
    // Restored before the assertion, which leaves the test on failure and would otherwise keep the
    // altered PATH for later tests.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(launched);

    // Waits at most 500 times 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(10ms);  // the browser runs detached
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A count of 1 and the unchanged address show that it was neither split nor expanded.
    EXPECT_EQ(lines, (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned")) << "the address went through a shell";
    fs::remove_all(dir);
}

TEST_F(PlatformApplicationTest, ADesktopIsOnTheLocalNetworkUntilToldOtherwise) {
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_STREQ(Application::ReachabilityName(Application::internetReachability()), "NotReachable");
}

}  // namespace
