#include "services/KELTALight.h"

#include "engine/net/WebRequest.h"

namespace {

std::string endpoint;

void DefaultSender(const std::string& query) {
    if (endpoint.empty()) return;
    engine::WebRequest::Get(endpoint + query)->SendWebRequest();
}

KELTALight::Sender& CurrentSender() {
    static KELTALight::Sender sender = DefaultSender;
    return sender;
}

}  // namespace

void KELTALight::logEvent(const std::string& eventName, const std::vector<engine::Value>& ps) {
    CurrentSender()(KELTAHelper::BuildQuery(eventName, ps));
}

void KELTALight::Endpoint(const std::string& url) { endpoint = url; }

const std::string& KELTALight::Endpoint() { return endpoint; }

void KELTALight::SetSender(Sender sender) { CurrentSender() = sender ? std::move(sender) : DefaultSender; }
