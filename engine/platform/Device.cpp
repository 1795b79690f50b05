/*
 * Reports the platform, language, screen size and system name, and keeps an advertising
 * identifier. Overrides and cached values share one state object, while the identifier is also
 * stored in the PlayerPrefs data folder so that later runs can read it back. The language comes
 * from an override or the locale variables, and the screen size is whatever was last set.
 */
#include "engine/platform/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
    std::optional<SystemLanguage> fixedLanguage;
    std::string advertisingId;
    std::string advertisingIdDir;  // the data folder it was read from ("" for per run)
    int width = 720;
    int height = 1280;
};

State& S() {
    // Allocated once and never deleted, so code that runs during static destruction can still use
    // it.
    static State* state = new State();
    return *state;
}

// Keys are lower-case because LanguageOfLocale lowers its code before the lookup.
const std::map<std::string, SystemLanguage>& LanguageCodes() {
    static const std::map<std::string, SystemLanguage> codes = {
        {"en", SystemLanguage::English},    {"de", SystemLanguage::German},     {"sv", SystemLanguage::Swedish},
        {"da", SystemLanguage::Danish},     {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian},  {"fi", SystemLanguage::Finnish},    {"nl", SystemLanguage::Dutch},
        {"fr", SystemLanguage::French},     {"es", SystemLanguage::Spanish},    {"pt", SystemLanguage::Portuguese},
        {"it", SystemLanguage::Italian},    {"pl", SystemLanguage::Polish},     {"ru", SystemLanguage::Russian},
        {"tr", SystemLanguage::Turkish},    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"zh", SystemLanguage::Chinese},
    };
    return codes;
}

// A file that is missing or empty gives an empty string, which IsUuid refuses. Trailing whitespace
// is trimmed because a leftover carriage return would break the length check.
std::string ReadIdFile(const fs::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

bool WriteIdFile(const fs::path& path, const std::string& id) {
    std::error_code ec;
    // An error here needs no check of its own: without the folder the stream below fails to open
    // and the flush test reports it.
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    // The temporary file lies beside its target, so the rename stays within one file system.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << "\n";
        // Flushing forces the buffered text out, so a failed open or a full disk shows up before
        // the old file is replaced. The enclosing block then closes the stream ahead of the
        // rename.
        if (!out.flush()) return false;
    }
    fs::rename(temp, path, ec);  // whole or not at all
    return !ec;
}

}  // namespace

PlatformKind Device::platform() { return PlatformKind::Desktop; }

const char* Device::PlatformName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Desktop: return "Desktop";
        case PlatformKind::Android: return "Android";
        case PlatformKind::IPhone: return "IPhone";
    }
    return "Desktop";
}

SystemLanguage Device::LanguageOfLocale(const std::string& locale) {
    if (locale.empty()) return SystemLanguage::Unknown;
    // Tested before the letters are collected: "C" would otherwise become the code "c", which is
    // not in the table, and give Unknown.
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return SystemLanguage::English;
    std::string code;
    for (char c : locale) {
        // Stops at the first character that is not a letter, so "de_AT.UTF-8" gives "de" and the
        // region plays no part. A longer code such as "eng" is looked up whole and gives Unknown.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    auto it = LanguageCodes().find(code);
    return it == LanguageCodes().end() ? SystemLanguage::Unknown : it->second;
}

SystemLanguage Device::systemLanguage() {
    // The override wins over the environment until SetSystemLanguage receives an empty optional.
    if (S().fixedLanguage) return *S().fixedLanguage;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable with a value decides, even if its language is Unknown; later ones are
        // not tried. The order follows the POSIX precedence, with LC_ALL on top.
        if (value && *value) return LanguageOfLocale(value);
    }
    return SystemLanguage::English;
}

const char* Device::LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown: return "Unknown";
        case SystemLanguage::English: return "English";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Swedish: return "Swedish";
        case SystemLanguage::Danish: return "Danish";
        case SystemLanguage::Norwegian: return "Norwegian";
        case SystemLanguage::Finnish: return "Finnish";
        case SystemLanguage::Dutch: return "Dutch";
        case SystemLanguage::French: return "French";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Polish: return "Polish";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Chinese: return "Chinese";
    }
    return "Unknown";
}

void Device::SetSystemLanguage(std::optional<SystemLanguage> fixed) { S().fixedLanguage = fixed; }

std::string Device::NewUuid() {
    static std::random_device source;
    unsigned char b[16];
    for (int i = 0; i < 16; i += 4) {
        unsigned v = source();
        // Four draws of 32 bits fill the 16 bytes, lowest byte first.
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    // Keeps the low four bits and fixes the high ones: 0xa7 becomes 0x47.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4: random
    // Keeps the low six bits, so 0xff becomes 0xbf and the first digit of this byte is 8, 9, a or
    // b.
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // the RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36
        // characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 15];
    }
    return out;
}

bool Device::IsUuid(const std::string& t) {
    if (t.size() != 36) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // One comparison covers both faults: a dash missing from its place and a dash anywhere
        // else.
        if (dash != (t[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(t[i]))) return false;
    }
    // Position 14 is the high digit of byte 6 and position 19 that of byte 8, the two digits
    // NewUuid constrains.
    return t[14] == '4' && std::string("89abAB").find(t[19]) != std::string::npos;
}

std::string Device::advertisingIdentifier() {
    auto& s = S();
    std::string dir = PlayerPrefs::DataDir();
    // The cached value counts only for the folder it belongs to, so opening another data folder
    // leads to a fresh read. The empty test matters after ForgetAdvertisingIdentifier, when the
    // cleared folder name would match a run without a data folder.
    if (!s.advertisingId.empty() && s.advertisingIdDir == dir) return s.advertisingId;
    s.advertisingIdDir = dir;
    if (dir.empty()) {
        s.advertisingId = NewUuid();
        Log::Info("Device: no data folder is open; the advertising identifier lasts for this run");
        return s.advertisingId;
    }
    fs::path file = fs::path(dir) / "advertising_id";
    std::error_code ec;
    // With an error code, exists returns false instead of throwing, and the code goes on to make a
    // new identifier.
    if (fs::exists(file, ec)) {
        std::string kept = ReadIdFile(file);
        if (IsUuid(kept)) return s.advertisingId = kept;
        Log::Warning("Device: " + file.string() + " does not hold an identifier; a new one replaces it");
    }
    s.advertisingId = NewUuid();
    // After a failed write the new identifier stays cached, so repeated calls for this folder
    // still agree.
    if (!WriteIdFile(file, s.advertisingId))
        Log::Warning("Device: could not write " + file.string() + "; the advertising identifier lasts for this run");
    return s.advertisingId;
}

// Clears only the cached copy. The file stays, so the next call with the same folder reads the
// same identifier back if it is valid.
void Device::ForgetAdvertisingIdentifier() {
    S().advertisingId.clear();
    S().advertisingIdDir.clear();
}

int Device::screenWidth() { return S().width; }
int Device::screenHeight() { return S().height; }

void Device::SetScreenSize(int width, int height) {
    // One bad dimension rejects the pair: 0 by 1280 leaves both width and height as they were.
    if (width <= 0 || height <= 0) return;
    S().width = width;
    S().height = height;
}

std::string Device::deviceModel() { return "Desktop"; }

std::string Device::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

}  // namespace engine
