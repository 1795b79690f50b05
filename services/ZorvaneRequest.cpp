#include "services/ZorvaneRequest.h"

#include "engine/net/WebRequest.h"
#include "framework/Debugger.h"
#include "framework/TaskRunner.h"
#include "services/Encryptor.h"
#include "services/ServiceSettings.h"

namespace Zorvane {

using Diagnostics::Debugger;

namespace {

// A failed reply is logged, but only its start: it may be a whole error page.
constexpr std::size_t kLoggedBodyLength = 200;

std::string Shortened(const std::string& text) {
    if (text.size() <= kLoggedBodyLength) return text;
    return text.substr(0, kLoggedBodyLength) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

double ZorvaneRequest::TimeoutSeconds() {
    return timeoutSeconds > 0 ? timeoutSeconds : ServiceSettings::Get().requestTimeoutSeconds;
}

std::shared_ptr<engine::WebRequest> ZorvaneRequest::GET(const std::string& url, Callback callback) {
    Debugger::Log("ZorvaneRequest.Get " + url);
    return Send(url, std::move(callback), true);
}

std::shared_ptr<engine::WebRequest> ZorvaneRequest::GET_Plain(const std::string& url, Callback callback) {
    Debugger::Log("ZorvaneRequest.GET_Plain " + url);
    return Send(url, std::move(callback), false);
}

std::shared_ptr<engine::WebRequest> ZorvaneRequest::Send(const std::string& url, Callback callback, bool decrypt) {
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(TimeoutSeconds());
    request->SendWebRequest();
    if (!callback) return nullptr;
    auto routine = decrypt ? WaitForRequest(request, callback) : WaitForRequestLite(request, callback);
    if (!TaskRunner::Instance()->Run(std::move(routine))) {
        // Nothing would ever wait for the reply, so the caller hears of the failure now.
        Debugger::LogWarning("ZorvaneRequest : no task runner to wait for the reply of " + url);
        callback("");
    }
    return request;
}

engine::Routine ZorvaneRequest::WaitForRequest(std::shared_ptr<engine::WebRequest> request, Callback callback) {
    return Wait(std::move(request), std::move(callback), true);
}

engine::Routine ZorvaneRequest::WaitForRequestLite(std::shared_ptr<engine::WebRequest> request, Callback callback) {
    return Wait(std::move(request), std::move(callback), false);
}

engine::Routine ZorvaneRequest::Wait(std::shared_ptr<engine::WebRequest> request, Callback callback, bool decrypt) {
    co_yield request;
    if (!request->error().empty()) {
        Debugger::LogWarning(std::string("ZorvaneRequest.WaitForRequest") + (decrypt ? "" : "(Plain)") +
                             " error : " + request->error());
        callback("");
        co_return;
    }
    if (!decrypt) {
        callback(request->text());
        co_return;
    }
    std::string result;
    try {
        result = Encryptor::Decrypt(request->text());
        Debugger::Log("ZorvaneRequest.decrypted : " + std::to_string(result.size()) + " bytes");
    } catch (const EncryptorException& e) {
        Debugger::LogError("ZorvaneRequest.decrypt Fail.. text : " + Shortened(request->text()) + " (" + e.what() + ")");
        result.clear();
    }
    callback(result);
}

}  // namespace Zorvane
