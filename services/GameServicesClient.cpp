/*
 * Starts the game services client by sending one signed GET request to the configured server. Init
 * checks its inputs, signs the public key and the time, sends the request and remembers the
 * address; a routine later logs the outcome. IsStarted therefore tells that a request was sent,
 * not that the server accepted it.
 */
#include "services/GameServicesClient.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <memory>

#include "engine/net/WebRequest.h"
#include "framework/Debugger.h"
#include "framework/TaskRunner.h"
#include "services/ServiceSettings.h"

using Zorvane::Diagnostics::Debugger;

namespace {

// The root address of the last start; empty while none was started.
std::string& StartedURL() {
    static std::string url;
    return url;
}

// The routine takes the shared pointer by value, which keeps the request alive after Init has
// returned.
engine::Routine CoAwaitAnswer(std::shared_ptr<engine::WebRequest> request) {
    co_yield request;
    if (!request->error().empty())
        Debugger::LogWarning("GameServices : the start at " + request->url() + " failed : " + request->error());
    else if (request->isHttpError())
        Debugger::LogWarning("GameServices : the server at " + request->url() + " answered " +
                             std::to_string(request->responseCode()));
    else
        Debugger::Log("GameServices : started at " + request->url());
}

}  // namespace

// HMAC-SHA256 gives 32 bytes, returned as 64 lowercase hex digits.
std::string GameServicesClient::Signature(const std::string& privateKey, const std::string& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), privateKey.data(), static_cast<int>(privateKey.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xf];
    }
    return text;
}

void GameServicesClient::Init(const std::string& publicKey, const std::string& privateKey,
                              const std::string& serverAddress) {
    // Clearing first means that a start given up below leaves the client not started, even if an
    // earlier one had succeeded.
    Reset();
    // No address means the service is not wanted, so nothing is logged.
    if (serverAddress.empty()) return;
    const auto url = Zorvane::ServiceSettings::GameServicesURL(serverAddress);
    if (!url) {
        Debugger::LogError("GameServices : the server address '" + serverAddress +
                           "' is not a host with an optional port; the client does not start");
        return;
    }
    if (publicKey.empty() || privateKey.empty()) {
        Debugger::LogWarning("GameServices : no app id is set; the client does not start");
        return;
    }
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The same text goes into the header and the signed message; the server can only recompute the
    // signature if both match exactly.
    const std::string time = std::to_string(now);
    auto request = engine::WebRequest::Get(*url);
    request->SetTimeout(Zorvane::ServiceSettings::Get().requestTimeoutSeconds);
    request->SetRequestHeader("X-Public-Key", publicKey);
    request->SetRequestHeader("X-Time", time);
    request->SetRequestHeader("X-Signature", Signature(privateKey, publicKey + "\n" + time));
    request->SendWebRequest();
    StartedURL() = *url;
    // The move comes last because request is empty afterwards.
    TaskManager::StartRoutine(CoAwaitAnswer(std::move(request)));
}

bool GameServicesClient::IsStarted() { return !StartedURL().empty(); }

const std::string& GameServicesClient::ServerURL() { return StartedURL(); }

void GameServicesClient::Reset() { StartedURL().clear(); }
