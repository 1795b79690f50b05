#pragma once
// The event log on the persistent module object. An event becomes a record ("&e="
// name, then "&v1=", "&v2=" ... values, all URL-escaped) sent as the query of a GET
// to the log endpoint. A record that cannot go now (no endpoint set, no network, a
// failed send) waits in the offline queue "KELTALogQueue" in the preference store,
// which the component drains one record every 1.5 s while an endpoint is set and
// the network is reachable. The records carry the time they were logged. Where the
// data-protection notice applies, records wait in the queue until the player agreed.
//
// The statics work before the component exists; the queue is drained only while it does.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/routine/Routine.h"

class KELTAHelper : public engine::Behaviour {
public:
    using Sender = std::function<void(const std::string& record)>;

    static constexpr const char* kQueueKey = "KELTALogQueue";
    static constexpr const char* kClearInfoKey = "KELTA.cielp";
    static constexpr std::size_t kMaxQueued = 99;
    static constexpr float kQueueInterval = 1.5f;

    static inline std::string appID;
    static inline std::string version;
    static inline std::string OS;
    static inline std::string deviceModel;
    static inline std::string formatVersion = "2";
    static inline float startTime = 0;
    static inline std::string stageName;
    static inline std::string storeType = "GoogleStore";
    static inline float sessionStartTime = 0;
    static inline std::string prefix;
    static inline std::string adRevision;
    static inline bool loggingStageEvent = false;
    // Endpoint bases ending in "/"; the second takes "impression". Empty ones take the
    // service settings' eventLogURL and impressionLogURL; empty there too sends nothing.
    static inline std::string analyticsLogURL;
    static inline std::string analytics2LogURL;

    void Awake() override;
    void Start() override;

    // Logs a named event with its values in order (a null value counts as empty text).
    static void logEvent(const std::string& eventName, const std::vector<engine::Value>& ps);

    // Times one stage (a level attempt); only one at a time.
    static void startStageEvent(const std::string& stage);
    static void endStageEvent(bool success, int starCount);

    // Wallet reports.
    static void logItemUse(const std::string& itemId, int count, int total, const std::string& where);
    static void logItemBuy(const std::string& itemId, int count, int total, const std::string& where);
    static void logItemEarn(const std::string& itemId, int count, int total, const std::string& where);

    // The version prefix of every later record ("." + the data-set name).
    static void Prefix(const std::string& value);
    static const std::string& Prefix();
    static const std::string& Version() { return version; }
    static void Version(const std::string& value) { version = value; }
    static void AdRevision(const std::string& value) { adRevision = value; }
    static const std::string& StageName() { return stageName; }
    // Seconds of game time since the component's first frame.
    static float ElapseTime();

    // "&e=" + name + "&v1=" ... of one event.
    static std::string BuildQuery(const std::string& eventName, const std::vector<engine::Value>& ps);
    // A value's text in the record: ints in decimal, bools "True"/"False", numbers in
    // the shortest text that reads back as the same float (or double), never localised.
    static std::string ValueText(const engine::Value& value);
    // URL escaping of the log: UTF-8 bytes, a blank as "+", the listed signs, control
    // and non-ASCII bytes as "%" + two lower-case hex digits.
    static std::string EscapeDataString(const std::string& text);
    static std::string UnEscapeDataString(const std::string& text);
    // Each character's low byte XOR the key's character at that position (cycled), as Base64.
    static std::string EncodeWithKey(const std::string& text, const std::string& key);

    // The offline queue: records in order. A stored text that is not a queue is logged and dropped.
    static std::vector<std::string> QueuedRecords();
    // Adds a record unless 99 wait already; flushes.
    static bool Enqueue(const std::string& record);

    // The log endpoint (sets analyticsLogURL); empty sends nothing.
    static void Endpoint(const std::string& url);
    static const std::string& Endpoint();
    // Replaces what receives each record (tests record here); empty restores sending.
    static void SetSender(Sender sender);

    // Sends one stamped record. A new record (queued false) that fails for a reason
    // that may pass is queued; a queued one leaves the queue once it went through.
    static engine::Routine SendLogFor(std::string base, std::string record, bool queued);

    static void Reflect(engine::TypeBuilder<KELTAHelper>&) {}

private:
    engine::Routine CoDrainQueue();
    static bool sessionStarted;
};
