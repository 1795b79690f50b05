#pragma once
// The HTTP GET front end of the control-center channel. GET hands its callback the
// decrypted reply, GET_Plain the body as it came; a failed request, an error status,
// a reply that does not decrypt and a request that runs past the time-out all reach
// the callback as the empty text, never as an exception. The wait is a routine on
// the shared task runner; without a callback the reply is not read.
#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {
class WebRequest;
}

namespace Zorvane {

class ZorvaneRequest {
public:
    using Callback = std::function<void(const std::string&)>;
    static constexpr double kDefaultTimeoutSeconds = 15;

    // The request, or none when no callback is given (it is sent all the same).
    static std::shared_ptr<engine::WebRequest> GET(const std::string& url, Callback callback);
    static std::shared_ptr<engine::WebRequest> GET_Plain(const std::string& url, Callback callback);

    static engine::Routine WaitForRequest(std::shared_ptr<engine::WebRequest> request, Callback callback);
    static engine::Routine WaitForRequestLite(std::shared_ptr<engine::WebRequest> request, Callback callback);

    // Seconds a request may take, connection included; 0 or less: the settings' value.
    static void TimeoutSeconds(double seconds) { timeoutSeconds = seconds; }
    static double TimeoutSeconds();

private:
    static std::shared_ptr<engine::WebRequest> Send(const std::string& url, Callback callback, bool decrypt);
    static engine::Routine Wait(std::shared_ptr<engine::WebRequest> request, Callback callback, bool decrypt);
    static inline double timeoutSeconds = 0;
};

}  // namespace Zorvane
