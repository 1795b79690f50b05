#pragma once
// The light event-log client: the same event query as KELTAHelper's, sent at once,
// for the few events that must leave before the full client is up (the loading
// screen, the consent flag). Nothing is sent while no endpoint is set.
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "services/KELTAHelper.h"

class KELTALight {
public:
    using Sender = KELTAHelper::Sender;

    static void logEvent(const std::string& eventName, const std::vector<engine::Value>& ps);

    // The start of the log record up to the app identifier ("https://host/log.xlg?a=APP");
    // the event query is appended to it. Empty (the default) sends nothing.
    static void Endpoint(const std::string& url);
    static const std::string& Endpoint();
    // Replaces what receives each query (tests record here); an empty sender restores the default.
    static void SetSender(Sender sender);
};
