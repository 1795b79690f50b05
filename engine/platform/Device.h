#pragma once
// What the game may know of the device: the platform kind, the system language
// (from the locale environment), an advertising identifier and the screen size.
#include <optional>
#include <string>

namespace engine {

enum class PlatformKind { Desktop, Android, IPhone };

enum class SystemLanguage {
    Unknown, English, German, Swedish, Danish, Norwegian, Finnish, Dutch, French, Spanish, Portuguese,
    Italian, Polish, Russian, Turkish, Japanese, Korean, Chinese,
};

class Device {
public:
    // Desktop on this build.
    static PlatformKind platform();
    static const char* PlatformName(PlatformKind kind);

    // From the first of LC_ALL, LC_MESSAGES and LANG that is set ("de_DE.UTF-8" is
    // German); English for the C and POSIX locales, Unknown for a language not
    // listed. A setting or a test may fix it instead.
    static SystemLanguage systemLanguage();
    static SystemLanguage LanguageOfLocale(const std::string& locale);
    static const char* LanguageName(SystemLanguage language);
    static void SetSystemLanguage(std::optional<SystemLanguage> fixed);

    // A random UUID (version 4), made the first time it is asked for and kept in the
    // file "advertising_id" of the preference store's data folder, so it stays the
    // same from run to run. Without an open data folder it lasts for this run only.
    static std::string advertisingIdentifier();
    static std::string NewUuid();
    static bool IsUuid(const std::string& text);
    // Forgets the identifier held in memory (the file stays); for tests.
    static void ForgetAdvertisingIdentifier();

    // In pixels: the window's, else a virtual portrait screen of 720 x 1280.
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);

    // "Desktop"; the kernel's name and release ("Linux 6.1.0").
    static std::string deviceModel();
    static std::string operatingSystem();
};

}  // namespace engine
