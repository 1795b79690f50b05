/*
 * Checks the device layer: turning locale names into languages, making and validating UUIDs,
 * keeping an advertising identifier in the preferences folder, and reporting platform and screen
 * size. Device keeps state for the whole process, so the tests put back what they change: the
 * environment through a destructor, the identifier and the open store through a fixture, the
 * language override and screen size by hand. Which identifier comes back depends on whether
 * PlayerPrefs has a folder open at the time of the call, so the order of Open, Close and Forget
 * matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back after it.
class ScopedEnv {
public:
    // A null value removes the variable, while "" leaves it set but empty. Only the first call for
    // a name records the old value, so setting LC_ALL three times still restores what was there
    // before the test.
    void Set(const char* name, const char* value) {
        if (!saved.count(name)) {
            const char* old = std::getenv(name);
            // The text is copied because a later setenv may invalidate the pointer from getenv.
            // nullopt remembers that the variable did not exist, so the destructor unsets it
            // instead of leaving it empty.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

TEST(PlatformDeviceTest, TheLanguageIsReadFromTheLocaleName) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German},   {"sv_SE", SystemLanguage::Swedish},
        {"da_DK.utf8", SystemLanguage::Danish},    {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"nn_NO", SystemLanguage::Norwegian},      {"no_NO", SystemLanguage::Norwegian},
        {"en_US.UTF-8", SystemLanguage::English},  {"fr_CA@euro", SystemLanguage::French},
        {"ko_KR.EUC-KR", SystemLanguage::Korean},  {"DE_at", SystemLanguage::German},
        {"C", SystemLanguage::English},            {"POSIX", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},      {"xx_YY.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},             {"deutsch", SystemLanguage::Unknown},
    };
    // Comparing names instead of enum values makes a failure readable, and the std::string on one
    // side makes it a comparison of text, not of pointers.
    for (const auto& c : cases)
        EXPECT_EQ(Device::LanguageName(Device::LanguageOfLocale(c.locale)), std::string(Device::LanguageName(c.language)))
            << '"' << c.locale << '"';
}

TEST(PlatformDeviceTest, TheLocaleVariablesCountInTheirPosixOrder) {
    ScopedEnv env;
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", nullptr);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English) << "no locale at all is the C locale";
    // Variables are added from weakest to strongest, so each new one has to win over those already
    // set.
    env.Set("LANG", "sv_SE.UTF-8");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Swedish);
    env.Set("LC_MESSAGES", "da_DK.UTF-8");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Danish);
    env.Set("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::German);
    // LC_MESSAGES still holds da_DK here, so skipping the empty LC_ALL must give Danish, not the
    // English of an absent locale.
    env.Set("LC_ALL", "");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Danish) << "an empty variable counts as unset";
    Device::SetSystemLanguage(SystemLanguage::Norwegian);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Norwegian);
    // Clearing the override brings the environment back into effect, and keeps Norwegian from
    // leaking into later tests.
    Device::SetSystemLanguage(std::nullopt);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Danish);
}

TEST(PlatformDeviceTest, UuidsAreVersionFourAndTellOthersApart) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string id = Device::NewUuid();
        EXPECT_TRUE(Device::IsUuid(id)) << id;
        // IsUuid also accepts capitals, so the lower case of new identifiers needs its own check.
        EXPECT_EQ(id, [&] {
            std::string lower = id;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return lower;
        }());
        EXPECT_TRUE(seen.insert(id).second) << "a repeated identifier: " << id;
    }
    // The third text has version digit 1 instead of 4, and the fourth has variant digit c, outside
    // 8 to b. The others lack hyphens, contain a g, are empty or are one digit too long.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"123e4567-e89b-42d3-a456-426614174000", true},  {"123E4567-E89B-42D3-A456-426614174000", true},
        {"123e4567-e89b-12d3-a456-426614174000", false}, {"123e4567-e89b-42d3-c456-426614174000", false},
        {"123e4567e89b42d3a456426614174000", false},     {"123e4567-e89b-42d3-a456-42661417400g", false},
        {"", false},                                     {"123e4567-e89b-42d3-a456-4266141740000", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::IsUuid(c.text), c.valid) << c.text;
}

class PlatformAdvertisingIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("pelloquin-adid-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Device::ForgetAdvertisingIdentifier();
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, so no open database loses its files.
        PlayerPrefs::Close();
        Device::ForgetAdvertisingIdentifier();
        fs::remove_all(dir);
        Log::SetStderr(true);
    }
    // Gives the first line without its newline, or an empty string when the file is missing.
    std::string FileText() {
        std::ifstream in(dir / "advertising_id");
        std::string s;
        std::getline(in, s);
        return s;
    }
    fs::path dir;
};

TEST_F(PlatformAdvertisingIdTest, TheIdentifierIsMadeOnceAndKeptInTheDataFolder) {
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    std::string id = Device::advertisingIdentifier();
    EXPECT_TRUE(Device::IsUuid(id)) << id;
    EXPECT_EQ(Device::advertisingIdentifier(), id);
    EXPECT_EQ(FileText(), id);
    Device::ForgetAdvertisingIdentifier();  // as a new run would
    EXPECT_EQ(Device::advertisingIdentifier(), id);
}

TEST_F(PlatformAdvertisingIdTest, ADamagedFileIsReplacedWithANewIdentifier) {
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the store opens. The folder must already exist, since ofstream does not create one.
    std::ofstream(dir / "advertising_id") << "not-an-identifier\n";
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    LogCapture log;
    std::string id = Device::advertisingIdentifier();
    EXPECT_TRUE(Device::IsUuid(id));
    EXPECT_EQ(FileText(), id);
    EXPECT_TRUE(log.Contains("does not hold an identifier"));
}

TEST_F(PlatformAdvertisingIdTest, WithoutADataFolderTheIdentifierLastsForTheRun) {
    PlayerPrefs::Close();
    std::string id = Device::advertisingIdentifier();
    EXPECT_TRUE(Device::IsUuid(id));
    EXPECT_EQ(Device::advertisingIdentifier(), id);
    EXPECT_FALSE(fs::exists(dir / "advertising_id"));
    // An identifier is already held in memory at this point; opening a folder must stop it from
    // being returned.
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    EXPECT_NE(Device::advertisingIdentifier(), id) << "a data folder brings its own identifier";
}

TEST(PlatformDeviceTest, TheDeviceIsADesktopWithAPortraitScreenUntilAWindowSaysOtherwise) {
    EXPECT_EQ(Device::platform(), PlatformKind::Desktop);
    EXPECT_STREQ(Device::PlatformName(Device::platform()), "Desktop");
    EXPECT_EQ(Device::screenWidth(), 720);
    EXPECT_EQ(Device::screenHeight(), 1280);
    Device::SetScreenSize(1080, 1920);
    EXPECT_EQ(Device::screenWidth(), 1080);
    // A zero width rejects the whole call: the height stays 1920 instead of becoming 50.
    Device::SetScreenSize(0, 50);  // not a screen
    EXPECT_EQ(Device::screenHeight(), 1920);
    Device::SetScreenSize(720, 1280);
    // With a start position of 0, rfind returns 0 only if the text begins with "Linux".
    EXPECT_EQ(Device::operatingSystem().rfind("Linux", 0), 0u);
}

}  // namespace
