/*
 * Runs HTTP GETs through one shared curl multi handle, without blocking the caller. SendWebRequest
 * sets up an easy handle and enters it in the poller's active map; from then on curl hands headers
 * and body to the two static callbacks, which write straight into the request. PollAll drives the
 * transfers, collects the finished ones and passes each result to Finish, which settles on either
 * an answer or a network error. There is no locking, so sending, polling and aborting belong on
 * one thread.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/platform/EngineHook.h"

namespace engine {

namespace {

// Larger answers are refused: nothing the game asks for comes near it.
constexpr std::size_t kMaxBodyBytes = 16u << 20;

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Trim(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool SpokenScheme(const std::string& url) {
    std::string l = Lower(url.substr(0, 8));
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

}  // namespace

// The active map owns a reference to each running request. A caller may drop its own pointer, and
// the raw WebRequest pointer given to the curl callbacks still stays valid until the transfer
// leaves the map.
struct WebRequestPoller {
    CURLM* multi = nullptr;
    std::map<CURL*, std::shared_ptr<WebRequest>> active;

    static WebRequestPoller& Get() {
        static WebRequestPoller* poller = new WebRequestPoller();  // requests may finish during teardown
        return *poller;
    }
    static EngineHook& Hook() {
        static EngineHook* hook = new EngineHook(Engine::Phase::Poll, [] { WebRequest::PollAll(); });
        return *hook;
    }
    CURLM* Multi() {
        if (!multi) {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            multi = curl_multi_init();
        }
        return multi;
    }

    // Curl may call this many times for one answer, so the limit is checked against the sum before
    // appending. Exactly 16 MiB still fits; one byte more sets bodyTooLarge, which Finish turns
    // into a readable message.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        std::size_t n = size * count;
        if (r->body.size() + n > kMaxBodyBytes) {
            r->bodyTooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        r->body.append(data, n);
        return n;
    }

    // Curl delivers one header line per call, not null-terminated. Names are stored in lower case
    // to match GetResponseHeader, a repeated name keeps its last value, and the blank line that
    // ends the head matches neither branch. Returning less than the full size would abort the
    // transfer.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        std::string line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer (after a redirect or a 100 Continue) replaces the headers.
            r->statusLine = Trim(line);
            r->responseHeaders.clear();
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            r->responseHeaders[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
        }
        return size * count;
    }
};

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    return std::shared_ptr<WebRequest>(new WebRequest(url));
}

WebRequest::WebRequest(std::string url) : address(std::move(url)) {}

// The easy handle goes first, because it still refers to the header list and to the curlError
// buffer. It is no longer in the multi handle here: the active map would otherwise have kept the
// request alive.
WebRequest::~WebRequest() {
    if (easy) curl_easy_cleanup(static_cast<CURL*>(easy));
    if (headerList) curl_slist_free_all(static_cast<curl_slist*>(headerList));
}

void WebRequest::SetTimeout(double seconds) { timeoutSeconds = seconds > 0 ? seconds : kDefaultTimeout; }

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // A line break in a name or value would let it add header lines of its own, and a colon would
    // end the name early.
    if (name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
        Log::Warning("WebRequest: header '" + name + "' is not a valid header; it is not sent");
        return;
    }
    requestHeaders[name] = value;
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
    auto self = shared_from_this();
    if (sent) return self;
    // Set before anything can fail, so a request that fails here is not started by a second call
    // either.
    sent = true;
    if (!SpokenScheme(address)) {
        Fail("Unsupported protocol (only http and https): " + address);
        return self;
    }
    auto& poller = WebRequestPoller::Get();
    CURL* handle = curl_easy_init();
    if (!handle) {
        Fail("The request could not be created");
        return self;
    }
    easy = handle;
    // Curl takes whole milliseconds: the default of 30 seconds becomes 30000. The same figure
    // bounds the connection phase and the entire transfer.
    auto ms = static_cast<long>(timeoutSeconds * 1000);
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, ms);
    // The scheme check above sees only the first address; these options also hold curl to http and
    // https when it follows a redirect.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Pelloquin");
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WebRequestPoller::OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &WebRequestPoller::OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_slist* list = nullptr;
    for (auto& [name, value] : requestHeaders) list = curl_slist_append(list, (name + ": " + value).c_str());
    // Curl does not copy the list, so it has to outlive the transfer; the destructor frees it.
    headerList = list;
    if (list) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);

    if (curl_multi_add_handle(poller.Multi(), handle) != CURLM_OK) {
        Fail("The request could not be started");
        return self;
    }
    // From here the map keeps the request alive. It is entered before the first perform, since
    // PollAll finds the owner of a finished handle through this map.
    poller.active[handle] = self;
    WebRequestPoller::Hook().Ensure();
    int running = 0;
    // A transfer that ends already in this call is not reported here; its message waits in the
    // multi handle until PollAll reads it.
    curl_multi_perform(poller.multi, &running);  // starts connecting now; never blocks
    return self;
}

void WebRequest::Abort() {
    if (done) return;
    auto& poller = WebRequestPoller::Get();
    // The map may hold the last reference, and erasing it would destroy the request in the middle
    // of this method.
    auto keep = shared_from_this();
    if (easy) {
        curl_multi_remove_handle(poller.multi, static_cast<CURL*>(easy));
        poller.active.erase(static_cast<CURL*>(easy));
    }
    // Aborting a request that was never sent also marks it as sent, so a later SendWebRequest
    // returns it without starting it.
    sent = true;
    Fail("Request aborted");
}

float WebRequest::progress() const {
    if (done) return 1.0f;
    if (!easy) return 0.0f;
    // Curl reports -1 for an unknown length, which gives 0 until the request is done. The cap of
    // 0.99 reserves 1 for done: 50 of 200 bytes give 0.25, and 200 of 200 still give 0.99.
    curl_off_t total = -1, now = 0;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_SIZE_DOWNLOAD_T, &now);
    if (total <= 0) return 0.0f;
    return std::clamp(static_cast<float>(now) / static_cast<float>(total), 0.0f, 0.99f);
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    auto it = responseHeaders.find(Lower(name));
    return it == responseHeaders.end() ? std::string() : it->second;
}

void WebRequest::Fail(const std::string& message) {
    done = true;
    networkError = true;
    errorText = message;
    status = 0;
}

// A transfer error drops any partial body and becomes a network error. An HTTP error is a
// completed transfer: a 404 keeps its body, leaves networkError false and puts the status line in
// errorText. The easy handle must still exist here, as the status is read from it.
void WebRequest::Finish(int code) {
    if (code != CURLE_OK) {
        // The buffer holds curl's detailed message when there is one; the general text for the
        // code stands in when it is empty.
        std::string why = curlError[0] ? curlError : curl_easy_strerror(static_cast<CURLcode>(code));
        if (bodyTooLarge) why = "The answer is larger than " + std::to_string(kMaxBodyBytes >> 20) + " MiB";
        body.clear();
        Fail(why);
        return;
    }
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &status);
    done = true;
    if (status >= 400) errorText = statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
}

void WebRequest::PollAll() {
    auto& poller = WebRequestPoller::Get();
    if (!poller.multi || poller.active.empty()) return;
    int running = 0;
    curl_multi_perform(poller.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(poller.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The handle and result are copied out first, because removing the handle from the multi
        // handle invalidates msg.
        CURL* handle = msg->easy_handle;
        CURLcode result = msg->data.result;
        auto it = poller.active.find(handle);
        curl_multi_remove_handle(poller.multi, handle);
        if (it == poller.active.end()) continue;
        // This copy takes over from the map's reference, so the request lives through Finish even
        // if nobody else holds it.
        auto request = it->second;
        poller.active.erase(it);
        request->Finish(result);
    }
}

int WebRequest::InFlight() { return static_cast<int>(WebRequestPoller::Get().active.size()); }

}  // namespace engine
