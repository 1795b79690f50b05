#include "services/ControlCenter.h"

#include <cctype>
#include <climits>
#include <set>

#include "data/JsonMembers.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "services/CofferyContext.h"
#include "services/Context.h"
#include "services/Encryptor.h"
#include "services/KELTAHelper.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"
#include "services/ServiceSettings.h"
#include "services/Wallet.h"
#include "services/WWWZorvane.h"
#include "services/ZorvaneRequest.h"

namespace Zorvane {

using Diagnostics::Debugger;
using engine::PlayerPrefs;

void ControlCenter::Msg::DescribeJson(JsonMembers<Msg>& m) {
    m.TypeName("Zorvane.ControlCenter+Msg");
    m.Field("idx", &Msg::idx);
    m.Field("title", &Msg::title);
    m.Field("desc", &Msg::desc);
    m.Field("item", &Msg::item);
    m.Field("amount", &Msg::amount);
    m.Field("needAck", &Msg::needAck);
    m.Field("url", &Msg::url);
}

void ControlCenter::Data::DescribeJson(JsonMembers<Data>& m) {
    m.TypeName("Zorvane.ControlCenter+Data");
    m.Field("protocolVer", &Data::protocolVer);
    m.Field("userLv", &Data::userLv);
    m.Field("message", &Data::message);
}

namespace {

constexpr const char* kCoinId = "coin";

struct RunState {
    std::optional<std::string> requestParam;
    std::optional<std::string> host;
    // Messages whose alert waits for its answer: offered again, they are not shown twice.
    std::set<std::string> openAlerts;
};

RunState& Run() {
    static RunState state;
    return state;
}

// Whole numbers as the service writes them: blanks around, an optional sign, digits; none past 32 bits.
std::optional<long long> ParseAmount(const std::string& text) {
    std::size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return std::nullopt;
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return value;
}

bool IsInt32(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (v.is_number_integer()) return v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
    return false;
}

bool IsGift(const ControlCenter::Msg& m) { return !m.item.empty(); }

// The catalogue's record of a gift's item; coins need none.
const InventoryItem* CatalogueItem(const std::string& id) {
    const CofferyContext* coffery = Context::Coffery.get();
    return coffery ? coffery->GetInventoryItemByID(id) : nullptr;
}

std::string PlatformName() {
    const PlatformContext* info = Platform::Info();
    if (!info) {
        Debugger::Assert(false, "storeType unknown : no platform context");
        return "";
    }
    switch (info->storeType) {
        case PlatformContext::StoreType::AppleStore: return "ap";
        case PlatformContext::StoreType::GoogleStore: return "go";
        case PlatformContext::StoreType::AmazonStore: return "az";
        default:
            Debugger::Assert(false, std::string("storeType unknown : ") + PlatformContext::StoreTypeName(info->storeType));
            return "";
    }
}

std::string ServiceURL(const char* path, const std::string& query) {
    return ServiceSettings::BaseURL(ControlCenter::Host()) + path + "?data=" + query;
}

void SendAck(const ControlCenter::Msg& m) {
    if (ControlCenter::Host().empty()) {
        Debugger::Log("ControlCenter.UseMessage : no host set, no acknowledgement sent for " + m.idx);
        return;
    }
    try {
        const std::string query = WWWZorvane::GetParametar(
            {{"protocolVer", ControlCenter::protocolVersion}, {"aid", Profile::ADID()}, {"idx", m.idx}});
        ZorvaneRequest::GET_Plain(ServiceURL(ControlCenter::kAckPath, query), nullptr);
    } catch (const EncryptorException& e) {
        Debugger::LogError(std::string("ControlCenter.UseMessage : the acknowledgement could not be made : ") + e.what());
    }
}

// An id is only ever a marker's name and a request value; a long or odd one is refused.
std::string Printable(const std::string& idx) {
    std::string out;
    for (unsigned char c : idx.substr(0, ControlCenter::kMaxIdxLength))
        out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    return idx.size() > ControlCenter::kMaxIdxLength ? out + "..." : out;
}

// What a message needs before it is offered or used: a text or gift, an id of the
// plain form, and no use yet. where names the caller in the log.
bool IsUsable(const ControlCenter::Msg& m, const std::string& where, const std::string& usedText) {
    if (m.item.empty() && m.desc.empty()) {
        Debugger::Assert(false, where + " item or desc is null");
        return false;
    }
    if (!ControlCenter::IsValidIdx(m.idx)) {
        Debugger::LogError(where + " idx is not valid - " + Printable(m.idx));
        return false;
    }
    if (ControlCenter::IsUsed(m.idx)) {
        Debugger::Log(where + usedText + m.idx);
        return false;
    }
    return true;
}

}  // namespace

const std::string& ControlCenter::requestParam() {
    static const std::string none;
    const RunState& run = Run();
    return run.requestParam ? *run.requestParam : none;
}

std::string ControlCenter::UsedKey(const std::string& idx) { return kUsedKeyPrefix + idx; }

bool ControlCenter::IsUsed(const std::string& idx) { return PlayerPrefs::HasKey(UsedKey(idx)); }

bool ControlCenter::IsValidIdx(const std::string& idx) {
    if (idx.empty() || idx.size() > kMaxIdxLength) return false;
    for (unsigned char c : idx)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

void ControlCenter::GetControlCenterInfo() {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
    if (fetcher) fetcher();
    else SendInfoRequest();
}

void ControlCenter::SendInfoRequest() {
    if (downloading) {
        Debugger::Log("ControlCenter.GetControlCenterInfo isDataDownLoading");
        return;
    }
    if (Platform::IsEU()) {
        Profile::SetUserLv(Profile::DEFAULT_USER_LV);
        Debugger::Log("ControlCenter.GetControlCenterInfo set default profile for eu");
        return;
    }
    if (Host().empty()) {
        Debugger::Log("ControlCenter.GetControlCenterInfo : no host set, nothing sent");
        return;
    }
    if (!Encryptor::HasKey()) {
        Debugger::LogWarning("ControlCenter.GetControlCenterInfo : no channel key set, nothing sent");
        return;
    }
    RunState& run = Run();
    if (!run.requestParam) {
        try {
            run.requestParam = InitParam();
        } catch (const EncryptorException& e) {
            Debugger::LogError(std::string("ControlCenter.InitParam : ") + e.what());
            return;
        }
    }
    downloading = true;
    ZorvaneRequest::GET(ServiceURL(kInfoPath, *run.requestParam), OnInfoReply);
}

std::string ControlCenter::InitParam() {
    const PlatformContext* info = Platform::Info();
    return WWWZorvane::GetParametar({{"protocolVer", protocolVersion},
                                     {"appId", info ? info->appID : std::string()},
                                     {"UUID", Profile::UUID()},
                                     {"aid", Profile::ADID()},
                                     {"it", Profile::InstallTimeStr()},
                                     {"iv", Profile::InstallVersion()},
                                     {"platform", PlatformName()},
                                     {"device", "phone"}});
}

void ControlCenter::OnInfoReply(const std::string& text) {
    if (!text.empty()) {
        lastData = ParseControlCenterInfo(text);
        if (lastData) {
            Profile::SetUserLv(static_cast<int>(lastData->userLv));
            // A hook may start another request or reset the state: the list is walked from a copy.
            const std::vector<Msg> messages = lastData->message;
            for (const Msg& m : messages) InvokeMessageCallback(m);
        }
    }
    downloading = false;
}

std::optional<ControlCenter::Data> ControlCenter::ParseControlCenterInfo(const std::string& json) {
    Debugger::Assert(!json.empty(), "ControlCenter.ParseControlCenterInfo - json is NullOrEmpty");
    try {
        const nlohmann::json value = JsonReader::Parse(json);
        if (!value.is_object()) {
            Debugger::Assert(false, "ControlCenter.ParseControlCenterInfo json parse fail : " +
                                        std::to_string(json.size()) + " bytes");
            return std::nullopt;
        }
        if (auto lv = value.find("userLv"); lv != value.end() && !IsInt32(*lv)) {
            Debugger::LogError("ControlCenter.ParseControlCenterInfo : the user level is not a 32-bit whole number; "
                               "the reply is ignored");
            return std::nullopt;
        }
        JsonReader reader(json);
        Data record = reader.Deserialize<Data>();
        ValidateMessage(record);
        return record;
    } catch (const JsonDeserializationException& e) {
        // The reader quotes what it read last; what a reply decrypts to stays out of the log.
        std::string what = e.what();
        what = what.substr(0, what.find("; last read"));
        Debugger::LogError("ControlCenter.ParseControlCenterInfo - JsonDeserializationException - " + what);
        return std::nullopt;
    }
}

void ControlCenter::ValidateMessage(Data& record) {
    std::vector<Msg> kept;
    std::set<std::string> seen;
    int gifts = 0, coins = 0, overBound = 0;
    for (Msg& m : record.message) {
        if (!IsUsable(m, "ControlCenter.ValidateMessage", " already use message - ")) continue;
        if (!seen.insert(m.idx).second) {
            Debugger::Log("ControlCenter.ValidateMessage message given twice - " + m.idx);
            continue;
        }
        if (IsGift(m)) {
            const auto amount = ParseAmount(m.amount);
            if (!amount || *amount <= 0 || *amount > kMaxAmount) {
                Debugger::LogError("ControlCenter.ValidateMessage amount is not valid - " + m.idx);
                continue;
            }
            // Unmarked, a gift over the bound is offered again by a later reply.
            const int coinAmount = m.item == kCoinItem ? static_cast<int>(*amount) : 0;
            if (gifts == kMaxGiftsPerReply || coinAmount > kMaxCoinsPerReply - coins) {
                ++overBound;
                continue;
            }
            ++gifts;
            coins += coinAmount;
        }
        kept.push_back(std::move(m));
    }
    if (overBound > 0)
        Debugger::LogWarning("ControlCenter.ValidateMessage : " + std::to_string(overBound) +
                             " gifts are dropped; one reply brings at most " + std::to_string(kMaxGiftsPerReply) +
                             " gifts and " + std::to_string(kMaxCoinsPerReply) + " coins");
    record.message = std::move(kept);
}

void ControlCenter::InvokeMessageCallback(const Msg& message) {
    if (OnMessageArrived) OnMessageArrived(message);
    else ShowAlert(message);
}

std::optional<std::string> ControlCenter::AlertText(const Msg& m) {
    const std::string desc = KELTAHelper::UnEscapeDataString(m.desc);
    if (!IsGift(m)) return desc;
    const auto amount = m.amount.empty() ? std::optional<long long>() : ParseAmount(m.amount);
    if (!amount) {
        Debugger::LogError("ControlCenter.ShowMessage amount is not a whole number : " + Printable(m.amount));
        return std::nullopt;
    }
    Debugger::Assert(*amount > 0, "ControlCenter.ShowMessage amount is Zero");
    std::string name;
    if (m.item == kCoinItem) {
        name = "coin";
    } else {
        const InventoryItem* item = CatalogueItem(m.item);
        if (!item) {
            Debugger::Assert(false, "ControlCenter.Showmessage inventory item not found " + Printable(m.item));
            return std::nullopt;
        }
        name = item->name.empty() ? item->id : item->name;
    }
    return desc + (desc.empty() ? "" : "\n") + name + " x " + std::to_string(*amount);
}

void ControlCenter::ShowAlert(const Msg& message) {
    if (message.item.empty() && message.desc.empty()) {
        Debugger::Assert(false, "ControlCenter.ShowMessage item and desc is null");
        return;
    }
    Debugger::Log("ControlCenter.ShowMessage - " + message.idx);
    RunState& run = Run();
    if (run.openAlerts.count(message.idx)) {
        Debugger::Log("ControlCenter.ShowMessage already shown - " + message.idx);
        return;
    }
    const auto text = AlertText(message);
    if (!text) return;
    run.openAlerts.insert(message.idx);
    const PlatformContext* info = Platform::Info();
    Platform::SystemAlert(info ? info->appDisplayName : std::string(), *text, "OK", "", [message](bool positive) {
        Run().openAlerts.erase(message.idx);
        if (positive) UseMessage(&message);
    });
}

void ControlCenter::UseMessage(const Msg* message) {
    Debugger::Assert(message != nullptr, "ControlCenter.UseMessage msg is null");
    if (!message) return;
    const Msg& m = *message;
    Debugger::Log("ControlCenter.UseMessage - " + m.idx);
    if (!IsUsable(m, "ControlCenter.UseMessage", " already used - ")) return;
    if (IsGift(m)) {
        if (const auto amount = ParseAmount(m.amount)) {
            if (*amount <= 0) {
                Debugger::Assert(false, "ControlCenter.UseMessage amount is Zero");
                return;
            }
            if (*amount > kMaxAmount) {
                Debugger::LogError("ControlCenter.UseMessage amount is above " + std::to_string(kMaxAmount) + " - " + m.idx);
                return;
            }
            const bool coins = m.item == kCoinItem;
            if (!coins && !CatalogueItem(m.item)) {
                Debugger::Assert(false, "ControlCenter.Showmessage inventory item not found " + Printable(m.item));
                return;
            }
            // The marker goes into the grant's commit: a kill leaves the gift either given and
            // used up, or neither.
            Wallet::Gain(coins ? kCoinId : m.item, static_cast<int>(*amount), "ControlCenter_" + m.idx,
                         [&m] { PlayerPrefs::SetInt(UsedKey(m.idx), 1); });
        } else {
            Debugger::LogError("ControlCenter.UseMessage amount is not a whole number : " + Printable(m.amount));
        }
    }
    PlayerPrefs::SetInt(UsedKey(m.idx), 1);
    PlayerPrefs::Save();
    if (m.needAck == "1") SendAck(m);
}

void ControlCenter::Host(const std::string& host) { Run().host = host; }

const std::string& ControlCenter::Host() {
    RunState& run = Run();
    if (!run.host) run.host = ServiceSettings::Get().controlCenterHost;
    return *run.host;
}

void ControlCenter::SetFetcher(Fetcher replacement) { fetcher = std::move(replacement); }

void ControlCenter::Reset() {
    Run() = RunState{};
    downloading = false;
    lastData.reset();
}

}  // namespace Zorvane
