#pragma once
// The light event-log client: the same event record as KELTAHelper's, sent at once
// and never queued, for the few events that leave before the module object is up
// (the loading screen, the director, the consent flag). An event that cannot go (no
// endpoint set, no network) is dropped.
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "services/KELTAHelper.h"

class KELTALight {
public:
    using Sender = KELTAHelper::Sender;

    static inline std::string appID;
    static inline std::string version;
    static inline std::string OS;
    static inline std::string deviceModel;
    static inline std::string formatVersion = "2";
    static inline std::string storeType = "GoogleStore";
    static inline std::string prefix;
    // Endpoint bases ending in "/"; the second takes "impression". Empty ones take the
    // service settings' eventLogURL and impressionLogURL; empty there too sends nothing.
    static inline std::string analyticsLogURL;
    static inline std::string analytics2LogURL;

    static void logEvent(const std::string& eventName, const std::vector<engine::Value>& ps);
    static void Prefix(const std::string& value) { prefix = value; }
    // GET base + the fixed part + record + "&ts=" + the UTC time; not awaited.
    static void SendLog(const std::string& base, const std::string& record);
    static std::string EncodeWithKey(const std::string& text, const std::string& key) {
        return KELTAHelper::EncodeWithKey(text, key);
    }

    // "log.xlg?a=...&iv=..." of a request. Redacted, the install and advertising
    // identifiers are hidden, for the log.
    static std::string BuildFixedPart(const std::string& appID, const std::string& version, const std::string& prefix,
                                      const std::string& formatVersion, const std::string& storeType,
                                      const std::string& os, const std::string& model, bool redacted);

    // The first endpoint base (sets analyticsLogURL); empty sends nothing.
    static void Endpoint(const std::string& url);
    static const std::string& Endpoint();
    // Replaces what receives each record (tests record here); empty restores sending.
    static void SetSender(Sender sender);
};
