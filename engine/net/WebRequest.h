#pragma once
// An HTTP GET that runs while the game goes on: libcurl's multi interface, polled
// on the main thread at the start of every frame (the poll hook is put on the
// current engine with the first request). Yield it from a routine to wait for it.
// A refused connection, a failed name lookup and a timeout end the request with an
// error; a request never waits past its timeout. Only http and https are spoken.
#include <map>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    static constexpr double kDefaultTimeout = 30;

    static std::shared_ptr<WebRequest> Get(const std::string& url);
    ~WebRequest() override;

    // Seconds for the whole request, connection included; 0 or less keeps the
    // default. Set it before sending.
    void SetTimeout(double seconds);
    double timeout() const { return timeoutSeconds; }
    void SetRequestHeader(const std::string& name, const std::string& value);

    // Starts the request and returns it, to be yielded or polled. A request is sent
    // once; sending it again does nothing.
    std::shared_ptr<WebRequest> SendWebRequest();
    // Ends the request now, as a network error "Request aborted".
    void Abort();

    bool isDone() const override { return done; }
    float progress() const override;
    bool IsWebRequest() const override { return true; }

    const std::string& url() const { return address; }
    // The HTTP status of the answer; 0 when none came.
    long responseCode() const { return status; }
    // The body of the answer (also of an HTTP error).
    const std::string& text() const { return body; }
    // Empty when the request succeeded; else what went wrong.
    const std::string& error() const { return errorText; }
    // No answer came: refused, unreachable, timed out or aborted.
    bool isNetworkError() const { return networkError; }
    // An answer came with a status of 400 or more.
    bool isHttpError() const { return done && !networkError && status >= 400; }
    // A header of the answer (case-insensitive name), or empty.
    std::string GetResponseHeader(const std::string& name) const;

    // Moves every request on; the frame hook calls it, and code that runs without an
    // engine may too.
    static void PollAll();
    // Requests sent and not yet done.
    static int InFlight();

private:
    friend struct WebRequestPoller;
    explicit WebRequest(std::string url);
    void Finish(int curlCode);
    void Fail(const std::string& message);

    std::string address;
    double timeoutSeconds = kDefaultTimeout;
    std::map<std::string, std::string> requestHeaders;
    std::map<std::string, std::string> responseHeaders;  // lower-case names
    std::string statusLine;
    std::string body;
    std::string errorText;
    long status = 0;
    bool sent = false;
    bool done = false;
    bool networkError = false;
    bool bodyTooLarge = false;
    void* easy = nullptr;         // CURL*
    void* headerList = nullptr;   // curl_slist*
    char curlError[256] = {};
};

}  // namespace engine
