#pragma once
// The base of every bridge command, and the "params" object it reads lazily by key:
// as text, as a number or as a boolean, the way the driver's peers wrote them.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "automation/JobResponse.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
}

namespace HCP {

// The "params" object of one request. Numbers and booleans keep the text they were
// written with, so "p1": 1.50 reads as "1.50", not as a reformatted double.
class RequestData {
public:
    RequestData() = default;
    RequestData(nlohmann::json params, std::unordered_map<std::string, std::string> scalarTexts)
        : params(std::move(params)), scalarTexts(std::move(scalarTexts)) {}

    // A string member, or the written text of a number or boolean; none otherwise.
    std::optional<std::string> Text(const std::string& key) const;
    // The text as a 32-bit float; 0 when missing or not a number.
    float Number(const std::string& key) const;
    // "true"/"false" in any case, blanks allowed; any other non-empty text is true;
    // missing or empty is false.
    bool Bool(const std::string& key) const;
    // The member as parsed (null when missing).
    const nlohmann::json& Json(const std::string& key) const;
    bool Has(const std::string& key) const { return params.contains(key); }

private:
    nlohmann::json params = nlohmann::json::object();
    std::unordered_map<std::string, std::string> scalarTexts;
};

// The outcome of reading a request body: the action and its params, or why not.
struct ActionRequest {
    bool ok = false;
    std::string error;  // for the log
    // Not empty: the refusal is answered with this as the value of the status-13
    // reply; otherwise with the plain error response, as the driver expects.
    std::string replyMessage;
    std::string action;
    std::shared_ptr<const RequestData> data;
};
// Objects and arrays nested deeper than this refuse the whole request, so nothing
// that later walks a request value can run out of stack.
constexpr int kMaxRequestDepth = 64;
// {"cmd":"action","action":NAME,"params":{...}}; anything else is refused.
ActionRequest ParseActionRequest(const std::string& body);

// A command failed: answered with status 13 and this message.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JobRequest {
public:
    // Throws std::invalid_argument on null data.
    explicit JobRequest(std::shared_ptr<const RequestData> data);
    virtual ~JobRequest() = default;

    const RequestData& Data() const { return *m_data; }
    // Runs on the main thread. None: not finished, run again next frame. Throws
    // CommandError (or any std::exception) to fail with a message.
    virtual std::unique_ptr<JobResponse> Process() = 0;
    // The type's full name for the log, "HCP.Requests.<Command>".
    virtual std::string TypeName() const = 0;

    // Elements handed to the driver, by id (main thread only). Entries are weak: one
    // whose element is gone resolves to nothing and is dropped.
    static std::string ConstructElementId(const engine::Component* component);
    static void RegisterElement(const std::string& id, engine::Component* component);
    // The element of an id: from the registry, else by sticky id or instance id among
    // the loaded objects (active or not). Throws CommandError when there is none.
    static engine::Component* GetElementById(const std::string& id);
    // Entries in the registry, live or not yet dropped.
    static std::size_t TouchedElementCount();

private:
    using TouchedElements = std::unordered_map<std::string, engine::Ref<engine::Component>>;
    // Made on first use and never cleared; dead entries are swept out as it grows.
    static TouchedElements& s_touchedElements();

    std::shared_ptr<const RequestData> m_data;
};

}  // namespace HCP
