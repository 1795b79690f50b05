#pragma once
// The remote control center: asked at start-up and on every return from the
// background for the device's user level and its messages (notices and gifts). One
// request at a time; the request identifies the install through the encrypted
// channel, and the reply comes back through it.
//
// Every reply is untrusted. One that does not decrypt or parse changes nothing; its
// user level goes through the profile, which keeps the test bits behind the local
// allowance. A message is offered only when its id is of the plain form below, a
// gift only with a whole amount from 1 to kMaxAmount, and each is used at most once:
// the marker of a used message lives under its own key family, so no id can reach
// another preference, and it is committed together with the grant. One reply brings
// at most kMaxGiftsPerReply gifts and kMaxCoinsPerReply coins; the rest wait for a
// later reply. Without a host setting (the default) nothing is sent.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

template <typename T>
class JsonMembers;

namespace Zorvane {

class ControlCenter {
public:
    struct Msg {
        std::string idx;
        std::string title;
        std::string desc;  // URL-escaped
        std::string item;  // "gamemoney" stands for coins; empty for a notice
        std::string amount;
        std::string needAck;
        std::string url;  // carried, never opened
        static void DescribeJson(JsonMembers<Msg>& m);
    };
    struct Data {
        std::string protocolVer;
        std::int64_t userLv = 0;
        std::vector<Msg> message;
        static void DescribeJson(JsonMembers<Data>& m);
    };
    using Fetcher = std::function<void()>;

    static constexpr const char* protocolVersion = "2.1";
    static constexpr const char* kInfoPath = "/api/controlcenter.php";
    static constexpr const char* kAckPath = "/api/needack.php";
    static constexpr const char* kUsedKeyPrefix = "ControlCenter.used.";
    static constexpr const char* kCoinItem = "gamemoney";
    static constexpr std::size_t kMaxIdxLength = 64;
    static constexpr int kMaxAmount = 1000000;
    static constexpr int kMaxGiftsPerReply = 10;
    static constexpr int kMaxCoinsPerReply = 100000;

    // Takes every new message instead of the alert when set; the game sets none.
    static inline std::function<void(const Msg&)> OnMessageArrived;

    // Sends the info request unless the network is unreachable or one is on its way.
    static void GetControlCenterInfo();
    // The query value of the info request.
    static std::string InitParam();
    static std::optional<Data> ParseControlCenterInfo(const std::string& json);
    // Keeps the messages that are still new and well formed, in order, and of the
    // gifts those within the bounds of one reply.
    static void ValidateMessage(Data& record);
    static void InvokeMessageCallback(const Msg& message);
    // The message as an alert; its answer uses the message.
    static void ShowAlert(const Msg& message);
    // The text ShowAlert shows; none when the message cannot be shown.
    static std::optional<std::string> AlertText(const Msg& message);
    // Grants a gift, marks the message used and acknowledges it when asked.
    static void UseMessage(const Msg* message);
    // What the info request's reply does: "" is no answer.
    static void OnInfoReply(const std::string& text);

    static bool isDataDownLoading() { return downloading; }
    // The info request's query value, built at the run's first request; "" before it.
    static const std::string& requestParam();
    static const std::optional<Data>& data() { return lastData; }
    static bool IsUsed(const std::string& idx);
    static std::string UsedKey(const std::string& idx);
    static bool IsValidIdx(const std::string& idx);

    // The service's host; empty sends nothing. Read from the settings on first use.
    static void Host(const std::string& host);
    static const std::string& Host();
    // Replaces what runs the info request (tests count here); empty restores it.
    static void SetFetcher(Fetcher fetcher);
    // Forgets the state of this run (the request value, the flag, the last reply, open alerts).
    static void Reset();

private:
    static void SendInfoRequest();
    static inline Fetcher fetcher;
    static inline bool downloading = false;
    static inline std::optional<Data> lastData;
};

}  // namespace Zorvane
