#pragma once
// Client of the maker's event log. An event becomes a query text ("&e=" name, then
// "&v1=", "&v2=" ... values, all URL-escaped) handed to the sender, which sends
// nothing while no endpoint is set.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Value.h"

class KELTAHelper {
public:
    using Sender = std::function<void(const std::string& query)>;

    // The version prefix of every later event record ("." + the data-set name).
    static void Prefix(const std::string& value);
    static const std::string& Prefix();

    // Logs a named event with its values in order (a null value counts as empty text).
    static void logEvent(const std::string& eventName, const std::vector<engine::Value>& ps);
    static std::string BuildQuery(const std::string& eventName, const std::vector<engine::Value>& ps);
    static std::string EscapeDataString(const std::string& text);

    // The log endpoint; empty (the default) sends nothing.
    static void Endpoint(const std::string& url);
    static const std::string& Endpoint();
    // Replaces what receives each query (tests record here); an empty sender restores the default.
    static void SetSender(Sender sender);

private:
    static std::string prefix;
};
