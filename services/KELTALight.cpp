/*
 * Sends an event straight away and keeps nothing for later. logEvent builds the record with
 * KELTAHelper's text functions; the default sender picks the endpoint, and SendLog checks network,
 * endpoint and consent before it starts the request. The statics here are separate from
 * KELTAHelper's, so a version or prefix has to be set on both. BuildFixedPart serves both clients,
 * so a change to its fields alters the requests of each.
 */
#include "services/KELTALight.h"

#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "framework/Platform.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"
#include "services/ServiceSettings.h"
#include "services/ZVGDPR.h"

namespace {

constexpr const char* kHidden = "<hidden>";

void DefaultSender(const std::string& record) {
    // An endpoint set by the caller stands; an empty one takes the service setting.
    const Zorvane::ServiceSettings& settings = Zorvane::ServiceSettings::Get();
    if (KELTALight::analyticsLogURL.empty()) KELTALight::analyticsLogURL = settings.eventLogURL;
    if (KELTALight::analytics2LogURL.empty()) KELTALight::analytics2LogURL = settings.impressionLogURL;
    // The "&" in the second test keeps a longer name such as "impressions" on the ordinary
    // endpoint.
    const bool impression = record == "&e=impression" || record.rfind("&e=impression&", 0) == 0;
    KELTALight::SendLog(impression ? KELTALight::analytics2LogURL : KELTALight::analyticsLogURL, record);
}

KELTALight::Sender& CurrentSender() {
    static KELTALight::Sender sender = DefaultSender;
    return sender;
}

void FillDeviceFields() {
    if (KELTALight::OS.empty()) KELTALight::OS = KELTAHelper::EscapeDataString(engine::Device::operatingSystem());
    if (KELTALight::deviceModel.empty())
        KELTALight::deviceModel = KELTAHelper::EscapeDataString(engine::Device::deviceModel());
    // The first events leave before the module object exists, so the app id is looked for at each send.
    if (KELTALight::appID.empty()) {
        PlatformContext* info = Zorvane::Platform::Info();
        // Once non-empty, the id is not looked up again: one taken from the settings stays even if
        // a context appears later.
        KELTALight::appID = info ? info->appID : Zorvane::ServiceSettings::Get().appId;
    }
}

}  // namespace

void KELTALight::logEvent(const std::string& eventName, const std::vector<engine::Value>& ps) {
    if (Zorvane::Platform::IsEU()) {
        engine::Log::Info("KELTALight.logEvent - Can't send log to EU users");
        return;
    }
    std::string line = "KELTALight.logEvent:" + eventName;
    for (std::size_t i = 0; i < ps.size(); ++i) line += " v" + std::to_string(i + 1) + ":" + KELTAHelper::ValueText(ps[i]);
    engine::Log::Info(line);
    // The record goes to the sender without a time; SendLog adds it.
    CurrentSender()(KELTAHelper::BuildQuery(eventName, ps));
}

void KELTALight::SendLog(const std::string& base, const std::string& record) {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
    if (base.empty()) return;
    // This client never keeps a record, so without the consent the notice asks for it is dropped.
    if (ZVGDPR::IsConsentPending()) {
        engine::Log::Info("KELTALight.SendLog - no consent yet, not sent");
        return;
    }
    FillDeviceFields();
    const std::string stamp =
        KELTAHelper::EscapeDataString(Zorvane::Profile::UtcText(Zorvane::Profile::UtcNow()) + " GMT");
    // The fixed part is built twice, so that the log line gets the redacted form and only the
    // request carries the identifiers.
    engine::Log::Info("KELTALight.SendLog logParam : " +
                      BuildFixedPart(appID, version, prefix, formatVersion, storeType, OS, deviceModel, true) +
                      " Param : " + record);
    const std::string fixed = BuildFixedPart(appID, version, prefix, formatVersion, storeType, OS, deviceModel, false);
    // The answer is not looked at, so a failed request is neither noticed nor repeated.
    engine::WebRequest::Get(base + fixed + record + "&ts=" + stamp)->SendWebRequest();
}

// The parameters hide the statics of the same names, which lets KELTAHelper pass its own values.
// Only the two identifiers are escaped here; the system and model texts must arrive escaped.
std::string KELTALight::BuildFixedPart(const std::string& appID, const std::string& version, const std::string& prefix,
                                       const std::string& formatVersion, const std::string& storeType,
                                       const std::string& os, const std::string& model, bool redacted) {
    using Zorvane::Profile;
    // Both identifiers are escaped: their usual forms need no escaping, any other cannot add fields.
    const std::string uuid = redacted ? kHidden : KELTAHelper::EscapeDataString(Profile::UUID());
    const std::string adid = redacted ? kHidden : KELTAHelper::EscapeDataString(Profile::ADID());
    // The prefix follows both versions: version "1.2", install version "1.0" and prefix ".a" give
    // "&v=1.2.a" and "&iv=1.0.a".
    return "log.xlg?a=" + appID + "&u=" + uuid + "&aid=" + adid + "&v=" + version + prefix + "&f=" + formatVersion +
           "&s=" + storeType + "&o=" + os + "&d=" + model + "&it=" + Profile::InstallTimeStr() + "&iv=" +
           Profile::InstallVersion() + prefix;
}

// Clearing the endpoint lasts only until the default sender next runs and fills it from the
// settings.
void KELTALight::Endpoint(const std::string& url) { analyticsLogURL = url; }

const std::string& KELTALight::Endpoint() { return analyticsLogURL; }

void KELTALight::SetSender(Sender sender) { CurrentSender() = sender ? std::move(sender) : DefaultSender; }
