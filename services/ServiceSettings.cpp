#include "services/ServiceSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/Resources.h"
#include "framework/Debugger.h"

#ifndef PELLOQUIN_CHANNEL_KEY
#define PELLOQUIN_CHANNEL_KEY ""
#endif

namespace Zorvane {

using Diagnostics::Debugger;

namespace {

void ReadText(const nlohmann::json& j, const char* key, std::string& out, const std::string& source) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) out = it->get<std::string>();
    else Debugger::LogError("ServiceSettings: \"" + std::string(key) + "\" in " + source + " is not a text; ignored");
}

void Apply(const std::string& text, const std::string& source, bool local, ServiceSettings& s) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debugger::LogError("ServiceSettings: " + source + " is not a JSON object; its settings are ignored");
        return;
    }
    ReadText(j, "controlCenterHost", s.controlCenterHost, source);
    ReadText(j, "webSiteHost", s.webSiteHost, source);
    ReadText(j, "helpSiteHost", s.helpSiteHost, source);
    if (auto it = j.find("requestTimeoutSeconds"); it != j.end()) {
        if (it->is_number() && it->get<double>() > 0) s.requestTimeoutSeconds = it->get<double>();
        else Debugger::LogError("ServiceSettings: \"requestTimeoutSeconds\" in " + source + " is not a positive number");
    }
    if (j.contains("channelKey")) {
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

void ServiceSettings::Reload() { Current() = Load(); }

std::string ServiceSettings::BaseURL(const std::string& host) {
    std::string base = host.find("://") == std::string::npos ? "http://" + host : host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace Zorvane
