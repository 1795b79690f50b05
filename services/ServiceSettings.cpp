/*
 * Builds the service settings in layers and checks the addresses other code puts into its
 * requests. The build's channel key comes first, then the bundled resource, then a local file in
 * the data directory; a later layer replaces just the values it holds in an acceptable form. The
 * result is loaded at first use and shared by all callers through one object. The public checks at
 * the end serve the loading too, and can be used on their own.
 */
#include "services/ServiceSettings.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/Resources.h"
#include "framework/Debugger.h"

#ifndef PELLOQUIN_CHANNEL_KEY
// A build that defines this macro supplies the starting channel key, which the local file can
// still replace.
#define PELLOQUIN_CHANNEL_KEY ""
#endif

namespace Zorvane {

using Diagnostics::Debugger;

namespace {

constexpr std::size_t kMaxAppId = 128;
constexpr std::size_t kMaxURL = 2048;
constexpr std::size_t kMaxHostLength = 253;
// Used when the game services address names no port.
constexpr int kGameServicesPort = 3000;

// The text under key, if the file holds one; another kind of value is logged and left out.
std::optional<std::string> TextOf(const nlohmann::json& j, const char* key, const std::string& source) {
    // The iterator tells a missing key, which is normal and silent, from a value of the wrong
    // kind, which is logged.
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    Debugger::LogError("ServiceSettings: \"" + std::string(key) + "\" in " + source + " is not a text; ignored");
    return std::nullopt;
}

void ReadText(const nlohmann::json& j, const char* key, std::string& out, const std::string& source) {
    if (auto text = TextOf(j, key, source)) out = *text;
}

// An endpoint and the app id go into every request as they stand: one of another form is refused here.
void ReadEndpoint(const nlohmann::json& j, const char* key, std::string& out, const std::string& source) {
    auto text = TextOf(j, key, source);
    if (!text) return;
    if (auto url = ServiceSettings::EndpointURL(*text)) out = *url;
    else Debugger::LogError("ServiceSettings: \"" + std::string(key) + "\" in " + source +
                            " is not an http or https address; ignored");
}

void ReadAppId(const nlohmann::json& j, std::string& out, const std::string& source) {
    auto text = TextOf(j, "appId", source);
    if (!text) return;
    if (ServiceSettings::IsValidAppId(*text)) out = *text;
    else Debugger::LogError("ServiceSettings: \"appId\" in " + source +
                            " is not made of letters, digits, '.', '_' and '-'; ignored");
}

void ReadGameServicesHost(const nlohmann::json& j, std::string& out, const std::string& source) {
    auto text = TextOf(j, "gameServicesHost", source);
    if (!text) return;
    // The host is kept as written, not as the built URL; an empty text is accepted too and clears
    // a host set by an earlier layer.
    if (text->empty() || ServiceSettings::GameServicesURL(*text)) out = *text;
    else Debugger::LogError("ServiceSettings: \"gameServicesHost\" in " + source +
                            " is not a host with an optional port; ignored");
}

void Apply(const std::string& text, const std::string& source, bool local, ServiceSettings& s) {
    // With exceptions turned off, broken JSON comes back as a discarded value, so a damaged file
    // costs its own settings and not the start of the game.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debugger::LogError("ServiceSettings: " + source + " is not a JSON object; its settings are ignored");
        return;
    }
    ReadText(j, "controlCenterHost", s.controlCenterHost, source);
    ReadText(j, "webSiteHost", s.webSiteHost, source);
    ReadText(j, "helpSiteHost", s.helpSiteHost, source);
    ReadEndpoint(j, "eventLogURL", s.eventLogURL, source);
    ReadEndpoint(j, "impressionLogURL", s.impressionLogURL, source);
    ReadAppId(j, s.appId, source);
    ReadGameServicesHost(j, s.gameServicesHost, source);
    if (auto it = j.find("requestTimeoutSeconds"); it != j.end()) {
        // Zero, negative numbers and non-numbers leave the earlier timeout in place.
        if (it->is_number() && it->get<double>() > 0) s.requestTimeoutSeconds = it->get<double>();
        else Debugger::LogError("ServiceSettings: \"requestTimeoutSeconds\" in " + source + " is not a positive number");
    }
    if (j.contains("channelKey")) {
        // Just the local file may set the key; one in the bundled resource is reported and
        // dropped.
        if (local) ReadText(j, "channelKey", s.channelKey, source);
        else Debugger::LogWarning("ServiceSettings: " + source + " holds a channel key, which is only read from the "
                                  "build or the local settings; ignored");
    }
}

ServiceSettings Load() {
    ServiceSettings s;
    s.channelKey = PELLOQUIN_CHANNEL_KEY;
    if (auto text = engine::Resources::LoadText(ServiceSettings::kResourceName))
        Apply(*text, std::string("the resource ") + ServiceSettings::kResourceName, false, s);
    const std::string dir = engine::PlayerPrefs::DataDir();
    if (!dir.empty()) {
        std::ifstream file(dir + "/" + ServiceSettings::kLocalFileName);
        // The local file is optional: if it can't be opened, the earlier layers stand without a
        // message.
        if (file) {
            std::stringstream buffer;
            buffer << file.rdbuf();
            Apply(buffer.str(), ServiceSettings::kLocalFileName, true, s);
        }
    }
    return s;
}

ServiceSettings& Current() {
    static ServiceSettings settings = Load();
    return settings;
}

}  // namespace

ServiceSettings& ServiceSettings::Get() { return Current(); }

// Assigns into the existing object, so references from Get stay valid and see the new values;
// changes made through them are lost.
void ServiceSettings::Reload() { Current() = Load(); }

std::optional<std::string> ServiceSettings::EndpointURL(const std::string& text) {
    // An empty text is a valid answer, so a layer can clear an endpoint; nullopt means refused.
    if (text.empty()) return text;
    if (text.size() > kMaxURL) return std::nullopt;
    std::string head;
    for (char c : text.substr(0, 8)) head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The comparison uses a lower-case copy of the first 8 characters, so HTTPS in capitals passes
    // while the text keeps its own spelling. The value is the scheme's length, 8 or 7, or 0 for
    // none.
    const std::size_t scheme = head.rfind("https://", 0) == 0 ? 8 : head.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || text.size() == scheme) return std::nullopt;
    // Refuses spaces, control characters and anything beyond ASCII, along with the marks that
    // begin or divide a query or fragment.
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7f || c == '?' || c == '#' || c == '&') return std::nullopt;
    // The result ends in a slash, so a path can be appended directly.
    return text.back() == '/' ? text : text + "/";
}

// An empty id passes, as the loop finds nothing to refuse.
bool ServiceSettings::IsValidAppId(const std::string& text) {
    if (text.size() > kMaxAppId) return false;
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

std::optional<std::string> ServiceSettings::GameServicesURL(const std::string& address) {
    std::string host = address;
    int port = kGameServicesPort;
    // Splits at the first colon. A second colon, or a full URL with its scheme, fails the digit
    // test below and is refused.
    if (const auto colon = address.find(':'); colon != std::string::npos) {
        host = address.substr(0, colon);
        const std::string digits = address.substr(colon + 1);
        // At most five digits keeps the number within int, so stoi can't overflow; 99999 gets
        // through here and fails the range test.
        if (digits.empty() || digits.size() > 5) return std::nullopt;
        for (unsigned char c : digits)
            if (!std::isdigit(c)) return std::nullopt;
        port = std::stoi(digits);
        if (port < 1 || port > 65535) return std::nullopt;
    }
    if (host.empty() || host.size() > kMaxHostLength || host.front() == '.' || host.front() == '-') return std::nullopt;
    // Letters, digits, dots and hyphens are the whole set, so a slash or a user name can't slip
    // into the URL.
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-') return std::nullopt;
    return "http://" + host + ":" + std::to_string(port) + "/";
}

std::string ServiceSettings::BaseURL(const std::string& host) {
    // A host that brings its own scheme keeps it; a bare one gets http. Closing slashes are then
    // removed, so callers add their own before a path.
    std::string base = host.find("://") == std::string::npos ? "http://" + host : host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace Zorvane
