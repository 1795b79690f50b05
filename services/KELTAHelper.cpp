/*
 * Turns game events into escaped text records and sends each one as a GET, or parks it in the
 * preference store. logEvent builds the record and hands it to the current sender; the default
 * sender stamps it and either starts a request or queues it. Awake starts the loop that works the
 * queue off from its oldest record. The queue has no copy in memory: each reader parses the stored
 * text again and each change rewrites it whole. Stage timing lives in shared statics, so
 * startStageEvent has to come before endStageEvent.
 */
#include "services/KELTAHelper.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "framework/TaskRunner.h"
#include "services/KELTALight.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"
#include "services/ServiceSettings.h"
#include "services/ZVGDPR.h"

ENGINE_REGISTER(KELTAHelper, engine::Behaviour, "KELTAHelper")

using engine::PlayerPrefs;
using Zorvane::Diagnostics::Debugger;

bool KELTAHelper::sessionStarted = false;

namespace {

constexpr const char* kImpression = "impression";
constexpr double kSendTimeoutSeconds = 15;

void DefaultSender(const std::string& record);

// The local static is built on the first call, so an event logged during static initialisation
// still finds a sender.
KELTAHelper::Sender& CurrentSender() {
    static KELTAHelper::Sender sender = DefaultSender;
    return sender;
}

// A float 1.1 widened to double is about 1.10000002384; the cast back matches, so it is printed as
// the float "1.1" and not with the long tail.
std::string ShortestFloat(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    const float f = static_cast<float>(d);
    // The game's numbers are floats: a value that is exactly one reads as that float's shortest text.
    auto r = static_cast<double>(f) == d ? std::to_chars(buf, buf + sizeof buf, f) : std::to_chars(buf, buf + sizeof buf, d);
    // to_chars writes no terminating zero; r.ptr marks the end of the text.
    return std::string(buf, r.ptr);
}

bool IsImpression(const std::string& record) {
    const std::string head = std::string("&e=") + kImpression;
    // The name must end here or be followed by "&", so "&e=impressions" still counts as an
    // ordinary event. Both stamped and unstamped records pass.
    return record.compare(0, head.size(), head) == 0 && (record.size() == head.size() || record[head.size()] == '&');
}

// An endpoint set by the caller stands; an empty one takes the service setting.
const std::string& BaseFor(const std::string& record) {
    const Zorvane::ServiceSettings& settings = Zorvane::ServiceSettings::Get();
    // The setting is copied into the static on first use, so a later change of the setting has no
    // effect while the static is non-empty.
    if (KELTAHelper::analyticsLogURL.empty()) KELTAHelper::analyticsLogURL = settings.eventLogURL;
    if (KELTAHelper::analytics2LogURL.empty()) KELTAHelper::analytics2LogURL = settings.impressionLogURL;
    return IsImpression(record) ? KELTAHelper::analytics2LogURL : KELTAHelper::analyticsLogURL;
}

// The context's id once it exists; before it, the setting.
std::string AppId() {
    if (PlatformContext* info = Zorvane::Platform::Info()) return info->appID;
    return Zorvane::ServiceSettings::Get().appId;
}

std::string TimeStamp() { return KELTAHelper::EscapeDataString(Zorvane::Profile::UtcText(Zorvane::Profile::UtcNow()) + " GMT"); }

bool Reachable() { return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable; }

// Every record is escaped text beginning "&e=": anything else in the store was not written by this log.
bool IsRecord(const std::string& part) {
    if (part.rfind("&e=", 0) != 0) return false;
    // EscapeDataString turns blanks into "+" and "|" into "%7c", so neither can occur inside a
    // genuine record.
    for (unsigned char c : part)
        if (c <= 32 || c > 126 || c == '|') return false;
    return true;
}

// Two records are stored as "&e=a|&e=b|". The bar after the last one is required, because
// QueuedRecords takes a missing bar as a sign of damage.
void StoreQueue(const std::vector<std::string>& records) {
    std::string text;
    for (const auto& r : records) text += r + "|";
    PlayerPrefs::SetString(KELTAHelper::kQueueKey, text);
    PlayerPrefs::Save();
}

// Reads the store again instead of using an index, since other records may have been queued while
// the request was under way. Does nothing when the record is no longer there.
void RemoveFirst(const std::string& record) {
    auto records = KELTAHelper::QueuedRecords();
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (*it != record) continue;
        // Only this one: an identical record further on is another event.
        records.erase(it);
        StoreQueue(records);
        return;
    }
}

// Fills only the fields that are still empty, so records can be sent before Awake has run.
std::string FixedPart(bool redacted) {
    if (KELTAHelper::OS.empty()) KELTAHelper::OS = KELTAHelper::EscapeDataString(engine::Device::operatingSystem());
    if (KELTAHelper::deviceModel.empty())
        KELTAHelper::deviceModel = KELTAHelper::EscapeDataString(engine::Device::deviceModel());
    if (KELTAHelper::appID.empty()) KELTAHelper::appID = AppId();
    return KELTALight::BuildFixedPart(KELTAHelper::appID, KELTAHelper::version, KELTAHelper::prefix,
                                      KELTAHelper::formatVersion, KELTAHelper::storeType, KELTAHelper::OS,
                                      KELTAHelper::deviceModel, redacted);
}

void DefaultSender(const std::string& record) {
    // Stamped before any waiting, so a record that sits in the queue keeps the time of its event.
    // The stamp is part of the stored text.
    const std::string stamped = record + "&ts=" + TimeStamp();
    const std::string& base = BaseFor(record);
    // Checked before the endpoint and the network, so no request starts while the consent is open.
    if (ZVGDPR::IsConsentPending()) {
        Debugger::Log("KELTAHelper.SendLog waits for the player's consent");
        KELTAHelper::Enqueue(stamped);
        return;
    }
    if (base.empty() || !Reachable()) {
        if (!base.empty()) Debugger::Log("KELTAHelper.SendLog NetworkReachability.NotReachable");
        KELTAHelper::Enqueue(stamped);
        return;
    }
    // Without a running engine there is no frame to carry the request: the record waits.
    if (!engine::World::Current() || !TaskManager::StartRoutine(KELTAHelper::SendLogFor(base, stamped, false)))
        KELTAHelper::Enqueue(stamped);
}

}  // namespace

// Sets the device fields afresh, replacing what FixedPart may have filled in earlier. Without a
// platform context the app id and store type keep their values.
void KELTAHelper::Awake() {
    formatVersion = "2";
    if (PlatformContext* info = Zorvane::Platform::Info()) {
        appID = info->appID;
        storeType = PlatformContext::StoreTypeName(info->storeType);
    }
    OS = EscapeDataString(engine::Device::operatingSystem());
    deviceModel = EscapeDataString(engine::Device::deviceModel());
    StartCoroutine(CoDrainQueue(), "CoDrainQueue");
}

void KELTAHelper::Start() {
    Debugger::Log("KELTAHelper.Start first frame T:" + ValueText(engine::Time::time()));
    Debugger::Log("KELTAHelper.onStartSession");
    sessionStartTime = engine::Time::time();
    sessionStarted = true;
}

float KELTAHelper::ElapseTime() { return sessionStarted ? engine::Time::time() - sessionStartTime : 0.0f; }

// For EU users the event ends here: it is neither sent nor queued.
void KELTAHelper::logEvent(const std::string& eventName, const std::vector<engine::Value>& ps) {
    if (Zorvane::Platform::IsEU()) {
        Debugger::Log("KELTAHelper.logEvent - Can't send log to EU users");
        return;
    }
    std::string debugText = "KELTAHelper.logEvent:" + eventName;
    for (std::size_t i = 0; i < ps.size(); ++i) debugText += " v" + std::to_string(i + 1) + ":" + ValueText(ps[i]);
    CurrentSender()(BuildQuery(eventName, ps));
    Debugger::Log(debugText);
}

void KELTAHelper::startStageEvent(const std::string& stage) {
    // A time still stored under this key is reported with result and stars "-1". This has to
    // happen before LastStageName is set below, or the report would carry the new stage's name.
    // Deleting the key keeps it from being reported twice.
    if (PlayerPrefs::HasKey(kClearInfoKey)) {
        logEvent("clearinfo", {"-1", ValueText(PlayerPrefs::GetFloat(kClearInfoKey)), Zorvane::Profile::LastStageName(), "-1"});
        PlayerPrefs::DeleteKey(kClearInfoKey);
    }
    Debugger::Log("KELTAHelper.startStageEvent: " + stage + " T:" + ValueText(engine::Time::time()));
    Debugger::Assert(!loggingStageEvent, "stageEvent can only one at a time! : " + stageName + ":" + stage);
    loggingStageEvent = true;
    stageName = stage;
    Zorvane::Profile::LastStageName(stage);
    startTime = engine::Time::time();
}

// A success after 42.5 s with 3 stars logs "1", "42.5", the stage and "3"; a failure logs "0" and
// always "-1" for the stars, whatever the caller passed.
void KELTAHelper::endStageEvent(bool success, int starCount) {
    const float now = engine::Time::time();
    Debugger::Log("KELTAHelper.endStageEvent : " + stageName + " T:" + ValueText(now) + "(" + ValueText(now - startTime) + ")");
    Debugger::Assert(loggingStageEvent, "First, call startStageEvent ");
    if (!loggingStageEvent) return;
    loggingStageEvent = false;
    const float elapsed = now - startTime;
    if (!success) starCount = -1;
    logEvent("clearinfo", {success ? "1" : "0", ValueText(elapsed), stageName, std::to_string(starCount)});
    // Cleared only after logEvent has used it. Removing the key below keeps the next
    // startStageEvent from reporting this stage again.
    stageName.clear();
    PlayerPrefs::DeleteKey(kClearInfoKey);
}

// The stage comes from the profile and not from stageName, which is empty between stages; an item
// used there is still tied to the last stage started.
void KELTAHelper::logItemUse(const std::string& itemId, int count, int total, const std::string& where) {
    logEvent("Coffery.Use", {itemId, std::to_string(count), std::to_string(total), Zorvane::Profile::LastStageName(), where});
}

void KELTAHelper::logItemBuy(const std::string& itemId, int count, int total, const std::string& where) {
    logEvent("Coffery.Buy", {itemId, std::to_string(count), std::to_string(total), Zorvane::Profile::LastStageName(), where});
}

void KELTAHelper::logItemEarn(const std::string& itemId, int count, int total, const std::string& where) {
    logEvent("Coffery.Earn", {itemId, std::to_string(count), std::to_string(total), Zorvane::Profile::LastStageName(), where});
}

void KELTAHelper::Prefix(const std::string& value) { prefix = value; }

const std::string& KELTAHelper::Prefix() { return prefix; }

std::string KELTAHelper::ValueText(const engine::Value& v) {
    if (auto s = v.AsString()) return *s;
    if (v.IsNull()) return "";
    if (auto b = v.AsBool()) return *b ? "True" : "False";
    // Ints are handled before other numbers to keep plain digits: the int 100000 gives "100000",
    // while a float 100000 gives "1e+05", the shorter form that to_chars picks.
    if (v.IsInt()) return std::to_string(*v.AsInt());
    if (auto d = v.AsNumber()) return ShortestFloat(*d);
    return v.ToString();
}

// "Coffery.Use" with "coin" and 5 gives "&e=Coffery.Use&v1=coin&v2=5". Escaping name and values
// keeps a "&" inside them from starting a new field.
std::string KELTAHelper::BuildQuery(const std::string& eventName, const std::vector<engine::Value>& ps) {
    std::string query = "&e=" + EscapeDataString(eventName);
    for (std::size_t i = 0; i < ps.size(); ++i)
        query += "&v" + std::to_string(i + 1) + "=" + EscapeDataString(ValueText(ps[i]));
    return query;
}

std::vector<std::string> KELTAHelper::QueuedRecords() {
    std::vector<std::string> records;
    if (!PlayerPrefs::HasKey(kQueueKey)) return records;
    // The default handed to GetString. Getting it back although the key exists is taken as damage;
    // no escaped record can contain this byte.
    const std::string sentinel = "\x01";
    const std::string text = PlayerPrefs::GetString(kQueueKey, sentinel);
    bool broken = text == sentinel;
    // One leading bar is skipped; an empty part anywhere else counts as damage.
    std::size_t start = !text.empty() && text[0] == '|' ? 1 : 0;
    while (!broken && start < text.size()) {
        std::size_t bar = text.find('|', start);
        // A record is always closed by its "|"; a tail without one was cut off.
        if (bar == std::string::npos) broken = true;
        else {
            std::string part = text.substr(start, bar - start);
            if (!IsRecord(part)) broken = true;
            else if (records.size() < kMaxQueued) records.push_back(std::move(part));
            start = bar + 1;
        }
    }
    // One bad part costs the whole queue: "&e=a|&e=b" loses the intact first record too.
    if (broken) {
        Debugger::LogError(std::string("KELTAHelper: the stored queue ") + kQueueKey +
                           " is not a record list; it is dropped and the queue starts empty");
        PlayerPrefs::DeleteKey(kQueueKey);
        records.clear();
    }
    return records;
}

// When the queue is full the new record is lost and the older ones stay.
bool KELTAHelper::Enqueue(const std::string& record) {
    auto records = QueuedRecords();
    if (records.size() >= kMaxQueued) {
        Debugger::Log("KELTAHelper: the queue is full; the record is dropped");
        return false;
    }
    records.push_back(record);
    StoreQueue(records);
    return true;
}

// Both texts are taken by value because the coroutine outlives the call that started it;
// references could dangle by the time it resumes.
engine::Routine KELTAHelper::SendLogFor(std::string base, std::string record, bool queued) {
    auto request = engine::WebRequest::Get(base + FixedPart(false) + record);
    request->SetTimeout(kSendTimeoutSeconds);
    request->SendWebRequest();
    Debugger::Log("KELTAHelper.SendLog logParam : " + FixedPart(true) + " Param : " + record);
    co_yield request;
    const long status = request->responseCode();
    if (!request->isNetworkError() && status >= 200 && status < 300) {
        // A queued record stays stored until a 2xx answer arrives, so quitting during the request
        // means it is sent again later, not lost.
        if (queued) RemoveFirst(record);
        co_return;
    }
    // A refusal (4xx) will be refused again: such a record is given up, anything else waits for a retry.
    const bool retry = request->isNetworkError() || status >= 500 || status < 200;
    Debugger::LogWarning("KELTAHelper.SendLog failed (" +
                         (request->isNetworkError() ? request->error() : "HTTP " + std::to_string(status)) + ")" +
                         (retry ? "; the record waits in the queue" : "; the record is dropped"));
    // A network error or a 503 leaves a queued record in place and puts a new one into the queue.
    // A 404 or an unfollowed 302 removes the queued one, which would otherwise be tried again on
    // every pass.
    if (queued && !retry) RemoveFirst(record);
    if (!queued && retry) Enqueue(record);
}

// Each pass handles at most one record and works on a copy of the list, since SendLogFor changes
// the store.
engine::Routine KELTAHelper::CoDrainQueue() {
    for (;;) {
        if (Reachable() && !ZVGDPR::IsConsentPending()) {
            auto records = QueuedRecords();
            if (!records.empty()) Debugger::Log(std::string("KELTALogQueue:") + PlayerPrefs::GetString(kQueueKey));
            for (const auto& record : records) {
                const std::string& base = BaseFor(record);
                // A record without an endpoint keeps its place while later ones for the other
                // endpoint may go ahead.
                if (base.empty()) continue;
                co_yield SendLogFor(base, record, true);
                break;
            }
        }
        // Outside the condition on purpose: when offline or without consent, this is the loop's
        // only pause, and without it the loop would never yield.
        co_yield engine::WaitForSeconds{kQueueInterval};
    }
}

// An empty url is replaced by the service setting at the next send.
void KELTAHelper::Endpoint(const std::string& url) { analyticsLogURL = url; }

const std::string& KELTAHelper::Endpoint() { return analyticsLogURL; }

// Calling an empty std::function throws, so an empty sender is swapped for the default.
void KELTAHelper::SetSender(Sender sender) { CurrentSender() = sender ? std::move(sender) : DefaultSender; }
