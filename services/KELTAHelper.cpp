#include "services/KELTAHelper.h"

#include <charconv>
#include <cstdio>

std::string KELTAHelper::prefix;

namespace {

std::string endpoint;

// Without an endpoint there is nowhere to send; the request itself comes with the
// event-log client.
void DefaultSender(const std::string&) {}

KELTAHelper::Sender& CurrentSender() {
    static KELTAHelper::Sender sender = DefaultSender;
    return sender;
}

std::string ValueText(const engine::Value& v) {
    if (auto s = v.AsString()) return *s;
    if (v.IsNull()) return "";
    if (auto b = v.AsBool()) return *b ? "True" : "False";
    if (v.IsInt()) return std::to_string(*v.AsInt());
    if (auto d = v.AsNumber()) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, *d);
        return std::string(buf, r.ptr);
    }
    return v.ToString();
}

}  // namespace

void KELTAHelper::Prefix(const std::string& value) { prefix = value; }

const std::string& KELTAHelper::Prefix() { return prefix; }

std::string KELTAHelper::EscapeDataString(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string KELTAHelper::BuildQuery(const std::string& eventName, const std::vector<engine::Value>& ps) {
    std::string query = "&e=" + EscapeDataString(eventName);
    for (std::size_t i = 0; i < ps.size(); ++i)
        query += "&v" + std::to_string(i + 1) + "=" + EscapeDataString(ValueText(ps[i]));
    return query;
}

void KELTAHelper::logEvent(const std::string& eventName, const std::vector<engine::Value>& ps) {
    CurrentSender()(BuildQuery(eventName, ps));
}

void KELTAHelper::Endpoint(const std::string& url) { endpoint = url; }

const std::string& KELTAHelper::Endpoint() { return endpoint; }

void KELTAHelper::SetSender(Sender sender) { CurrentSender() = sender ? std::move(sender) : DefaultSender; }
