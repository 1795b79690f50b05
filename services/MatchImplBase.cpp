/*
 * Drives a two-player match through its states and turns its messages into bytes and back.
 * Outgoing packets pass through SendInternal, which encodes them and hands the bytes to the
 * transport's SendInternalImpl; the peer's packets return through OnRecvInternal, which picks the
 * handler by command. Starting play and agreeing on a rematch each need both sides, so the local
 * call and the received packet both record their half in Match::Me or Match::Opponent, and
 * whichever comes second moves the state on. The state is static, one for all transports, while
 * the callbacks belong to the instance.
 */
#include "services/MatchImplBase.h"

#include <cstring>

#include "framework/Debugger.h"
#include "framework/TaskRunner.h"
#include "services/Match.h"

namespace Zorvane::MultiPlayer {

using Diagnostics::Debugger;
using engine::Value;

namespace {

// Payload tags of the message format.
enum Tag : std::uint8_t { Null = 0, False = 1, True = 2, Int = 3, Double = 4, Text = 5, List = 6, Map = 7, Ready = 8 };
// Depth counts from 0, so values at depths 0 to 32 pass and depth 33 is refused. Writing and
// reading share the limit, which also bounds the recursion a peer's bytes can cause.
constexpr int kMaxDepth = 32;

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first, whatever the machine's own order: 300 (0x12C) becomes 2C 01 00 00. Fixed
// reads it back the same way.
void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU64(Bytes& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutText(Bytes& out, const std::string& s) {
    PutU32(out, static_cast<std::uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// Appends a tag and then the value's content, recursing for lists, maps and the ready packet. On
// false, out may hold a half-written value, so the caller has to discard it, as ObjectToByteArray
// does. The peer reads the same tag numbers, so both sides have to agree on them.
bool Write(Bytes& out, const Value& v, int depth) {
    if (depth > kMaxDepth) return false;
    switch (v.kind()) {
        case Value::Kind::Null: out.push_back(Null); return true;
        case Value::Kind::Bool: out.push_back(v.GetBool() ? True : False); return true;
        case Value::Kind::Int:
            out.push_back(Int);
            // A negative number keeps its two's complement bits: -2 is sent as FE and seven FF
            // bytes, and the cast in Read restores it.
            PutU64(out, static_cast<std::uint64_t>(*v.AsInt()));
            return true;
        case Value::Kind::Double: {
            const double d = *v.AsNumber();
            std::uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            out.push_back(Double);
            PutU64(out, bits);
            return true;
        }
        // The text "hi" takes seven bytes: 05, the length 02 00 00 00, then 68 69. The length
        // counts bytes, not characters.
        case Value::Kind::String: out.push_back(Text); PutText(out, *v.AsString()); return true;
        case Value::Kind::Array:
            out.push_back(List);
            PutU32(out, static_cast<std::uint32_t>(v.AsArray()->size()));
            for (const Value& e : *v.AsArray())
                if (!Write(out, e, depth + 1)) return false;
            return true;
        case Value::Kind::Map:
            out.push_back(Map);
            PutU32(out, static_cast<std::uint32_t>(v.AsMap()->size()));
            for (const auto& [key, e] : *v.AsMap()) {
                PutText(out, key);
                if (!Write(out, e, depth + 1)) return false;
            }
            return true;
        case Value::Kind::Payload:
            // The ready packet is the one payload type with a form in the message format. Both its
            // fields sit one level deeper, so they may nest one level less than a plain message.
            if (auto packet = v.AsPayload<MatchImplBase::ReadyPacket>()) {
                out.push_back(Ready);
                return Write(out, packet->userData, depth + 1) && Write(out, packet->message, depth + 1);
            }
            return false;
        case Value::Kind::ObjectRef: return false;
    }
    return false;
}

// Reads one payload; every length is checked against what is left.
class Reader {
public:
    // at must not lie past the end. Each read checks before it advances, so at never exceeds the
    // size and bytes.size() - at cannot wrap. The bytes are held by reference and must outlive the
    // reader.
    Reader(const Bytes& bytes, std::size_t at) : bytes(bytes), at(at) {}
    bool AtEnd() const { return at == bytes.size(); }

    std::optional<Value> Read(int depth) {
        if (depth > kMaxDepth || at >= bytes.size()) return std::nullopt;
        switch (bytes[at++]) {
            case Null: return Value();
            case False: return Value(false);
            case True: return Value(true);
            case Int: {
                auto u = U64();
                if (!u) return std::nullopt;
                return Value(static_cast<std::int64_t>(*u));
            }
            case Double: {
                auto u = U64();
                if (!u) return std::nullopt;
                double d;
                std::memcpy(&d, &*u, sizeof d);
                return Value(d);
            }
            case Text: {
                auto s = TextField();
                if (!s) return std::nullopt;
                return Value(std::move(*s));
            }
            case List: {
                auto n = U32();
                // Each element takes at least its tag byte, so a count above the number of bytes
                // left cannot be true. A count of 4 billion in a short message fails here, before
                // the loop.
                if (!n || *n > bytes.size() - at) return std::nullopt;
                engine::ValueArray list;
                for (std::uint32_t i = 0; i < *n; ++i) {
                    auto e = Read(depth + 1);
                    if (!e) return std::nullopt;
                    list.push_back(std::move(*e));
                }
                return Value(std::move(list));
            }
            case Map: {
                auto n = U32();
                if (!n || *n > bytes.size() - at) return std::nullopt;
                engine::ValueMap map;
                for (std::uint32_t i = 0; i < *n; ++i) {
                    auto key = TextField();
                    if (!key) return std::nullopt;
                    auto e = Read(depth + 1);
                    if (!e) return std::nullopt;
                    // A repeated key is not an error: the last entry wins.
                    map[*key] = std::move(*e);
                }
                return Value(std::move(map));
            }
            case Ready: {
                auto userData = Read(depth + 1);
                if (!userData) return std::nullopt;
                auto message = Read(depth + 1);
                if (!message) return std::nullopt;
                return Value::Payload(MatchImplBase::ReadyPacket{std::move(*userData), std::move(*message)});
            }
            default: return std::nullopt;
        }
    }

private:
    std::optional<std::uint64_t> Fixed(int size) {
        if (bytes.size() - at < static_cast<std::size_t>(size)) return std::nullopt;
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
        at += static_cast<std::size_t>(size);
        return v;
    }
    std::optional<std::uint64_t> U64() { return Fixed(8); }
    std::optional<std::uint32_t> U32() {
        auto v = Fixed(4);
        return v ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*v)) : std::nullopt;
    }
    std::optional<std::string> TextField() {
        auto n = U32();
        if (!n || *n > bytes.size() - at) return std::nullopt;
        std::string s(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + *n));
        at += *n;
        return s;
    }

    const Bytes& bytes;
    std::size_t at;
};

std::string PayloadTypeName(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null: return "null";
        case Value::Kind::Bool: return "Boolean";
        case Value::Kind::Int: return "Int64";
        case Value::Kind::Double: return "Double";
        case Value::Kind::String: return "String";
        case Value::Kind::Array: return "List";
        case Value::Kind::Map: return "Dictionary";
        case Value::Kind::ObjectRef: return "Object";
        case Value::Kind::Payload:
            return v.AsPayload<MatchImplBase::ReadyPacket>() ? "MatchImplBase+ReadyPacket" : "Payload";
    }
    return "";
}

}  // namespace

const char* PacketName(PACKET cmd) {
    switch (cmd) {
        case PACKET::READY: return "READY";
        case PACKET::PLAY: return "PLAY";
        case PACKET::FIN: return "FIN";
        case PACKET::REQFIN: return "REQFIN";
        case PACKET::REMATCH: return "REMATCH";
    }
    return "UNKNOWN";
}

const char* MatchImplBase::StateName(STATE s) {
    static const char* names[] = {"NONE", "OPEN", "OPENED", "READY", "PLAY", "FIN", "REMATCH"};
    // Indexes by the enum's number, so the names must keep the order of STATE, and a new state
    // needs its name here.
    return names[static_cast<int>(s)];
}

std::optional<std::vector<std::uint8_t>> MatchImplBase::ObjectToByteArray(PACKET cmd, const Value& payload) {
    // The command goes in front without a tag. A rematch yes is ten bytes: 05 for REMATCH, 03 for
    // a whole number, then 01 and seven zero bytes.
    Bytes out{static_cast<std::uint8_t>(cmd)};
    if (!Write(out, payload, 0)) {
        Debugger::LogError(std::string("Match101.ObjectToByteArray : a ") + PayloadTypeName(payload) +
                           " payload cannot be sent");
        return std::nullopt;
    }
    return out;
}

std::optional<Value> MatchImplBase::ByteArrayToObject(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    if (offset > bytes.size()) return std::nullopt;
    Reader reader(bytes, offset);
    auto value = reader.Read(0);
    if (!value || !reader.AtEnd()) return std::nullopt;
    return value;
}

void MatchImplBase::SetState(STATE next) {
    Debugger::Log(std::string("Match101.Set state called : ") + StateName(state) + "->" + StateName(next));
    state = next;
}

void MatchImplBase::OpenImpl(int, OpenCallback) { Debugger::Assert(false, "MatchImplBase.OpenImpl called"); }
void MatchImplBase::CloseImpl(bool) { Debugger::Assert(false, "MatchImplBase.CloseImpl called"); }
void MatchImplBase::SendInternalImpl(PACKET, const std::vector<std::uint8_t>&) {
    Debugger::Assert(false, "MatchImplBase.SendInternalImpl called");
}

void MatchImplBase::Open(int gameVariant, OpenCallback callback) {
    Debugger::Assert(state == STATE::NONE, std::string("Match101.Open state:") + StateName(state));
    Debugger::Assert(static_cast<bool>(callback), "Match101.Open callback is null");
    if (state != STATE::NONE) return;
    // The callback and the state are set before OpenImpl because a transport may answer at once,
    // inside that call, and OnOpenInternal needs both.
    openCallback = std::move(callback);
    SetState(STATE::OPEN);
    OpenImpl(gameVariant, openCallback);
}

void MatchImplBase::OnOpenInternal(bool success) {
    Debugger::Assert(state == STATE::OPEN, std::string("Match101.OnOpenInternal state: ") + StateName(state));
    Debugger::Assert(static_cast<bool>(openCallback), "MatchImplBase.OnOpenInternal : openCallback is null");
    if (success) SetState(STATE::OPENED);
    else if (state != STATE::OPENED) SetState(STATE::NONE);
    // Emptied before the call, so that the callback can start a new Open without having its new
    // callback wiped afterwards. It also tells Close that no opening is pending.
    auto callback = std::move(openCallback);
    openCallback = nullptr;
    if (callback) callback(success);
}

void MatchImplBase::SendInternal(PACKET cmd, const Value& payload) {
    Debugger::Log(std::string("Match101.Send : cmd(") + PacketName(cmd) + "), msg type" + PayloadTypeName(payload));
    if (auto bytes = ObjectToByteArray(cmd, payload)) SendInternalImpl(cmd, *bytes);
}

// The local half of the start. If the peer's ready packet has not come yet, the state stays READY
// and ReceiveReady starts play later, calling the callback directly. If it came first,
// Opponent->ready is already set, so the state runs through READY to PLAY here and the callback
// waits for the next frame.
void MatchImplBase::Ready(const Value& userData, const Value& packet, ReadyCallback callback) {
    Debugger::Assert(state > STATE::OPEN, std::string("Match101.Ready state:") + StateName(state));
    if (state <= STATE::OPEN || !Match::Me || !Match::Opponent) {
        Debugger::Assert(Match::Me && Match::Opponent, "Match101.Ready : Me or Opponent is null");
        return;
    }
    Match::Me->userData = userData;
    Match::Me->ready = true;
    SendInternal(PACKET::READY, Value::Payload(ReadyPacket{userData, packet}));
    SetState(STATE::READY);
    readyCallback = std::move(callback);
    if (!Match::Opponent->ready) return;
    SetState(STATE::PLAY);
    // The ready packet is on its way before the match starts here. The transport may be
    // replaced before that frame, so the wait holds only a weak mark of it.
    TaskManager::DoNextFrame([this, alive = std::weak_ptr<int>(lifeMark), message = opponentReadyMessage] {
        if (alive.expired()) return;
        // A Close in the meantime clears readyCallback, which cancels the start. The message was
        // copied when the wait was set up, so a later packet cannot change it.
        if (readyCallback && Match::Opponent) readyCallback(*Match::Opponent, message);
    });
}

void MatchImplBase::Send(const Value& message) {
    if (state != STATE::PLAY) {
        Debugger::LogWarning(std::string("Match101.Send : not in play (") + StateName(state) + "); nothing sent");
        return;
    }
    SendInternal(PACKET::PLAY, message);
}

void MatchImplBase::Fin(const Value& packet) {
    Debugger::Assert(state == STATE::PLAY, std::string("Match101.Fin state is not PLAY : ") + StateName(state));
    Debugger::Log(std::string("Match101.Fin isMaster(") + (Match::isMaster ? "True" : "False") + "), pkt(" +
                  PayloadTypeName(packet) + ")");
    if (state != STATE::PLAY) return;
    // The master alone ends the match. The other side only asks with REQFIN and stays in PLAY; its
    // OnFin fires when a FIN arrives, with the packet the master sent.
    if (!Match::isMaster) {
        SendInternal(PACKET::REQFIN, packet);
        return;
    }
    SendInternal(PACKET::FIN, packet);
    // FIN is set before the event so that a handler can call ReMatch, which needs that state.
    SetState(STATE::FIN);
    OnFin.Invoke(packet);
}

void MatchImplBase::FinInternal(const Value& packet) {
    Debugger::Assert(state == STATE::PLAY, std::string("Match101.FinInternal state is not PLAY : ") + StateName(state));
    if (state != STATE::PLAY) return;
    SetState(STATE::FIN);
    OnFin.Invoke(packet);
}

void MatchImplBase::ReMatch(bool answer, RematchCallback callback) {
    Debugger::Assert(state == STATE::FIN, std::string("Match101.ReMatch state is not FIN : ") + StateName(state));
    Debugger::Log(std::string("Match101.ReMatch , state ") + StateName(state));
    if (state != STATE::FIN || !Match::Me || !Match::Opponent) return;
    SetState(STATE::REMATCH);
    Match::Me->rematchAnswer = answer ? 1 : 2;
    rematchCallback = std::move(callback);
    SendInternal(PACKET::REMATCH, Value(Match::Me->rematchAnswer));
    // The peer may have answered first, while this side was still in FIN; ReceiveRematch kept that
    // answer, and the exchange ends here. Otherwise it ends there.
    if (Match::Opponent->rematchAnswer != 0) FinishRematch();
}

void MatchImplBase::FinishRematch() {
    // Taken before InitUser, which clears both answers. Answers 1 and 1 give true; 1 and 2 give
    // false.
    const bool both = Match::Me->rematchAnswer == 1 && Match::Opponent->rematchAnswer == 1;
    // The state returns to OPENED whatever the answers, without closing the match. The callback
    // can then call Ready again, which needs a state above OPEN.
    SetState(STATE::OPENED);
    Match::InitUser();
    auto callback = std::move(rematchCallback);
    rematchCallback = nullptr;
    if (callback) callback(both);
}

void MatchImplBase::Close(bool opponent) {
    if (state == STATE::NONE) return;
    Debugger::Log(std::string("Match101.Close called ") + StateName(state));
    // NONE comes first: a handler below, or the transport's own report of leaving, that calls
    // Close again then returns at once.
    state = STATE::NONE;
    auto pendingOpen = std::move(openCallback);
    openCallback = nullptr;
    readyCallback = nullptr;
    rematchCallback = nullptr;
    // Still set only if the opening never finished, since OnOpenInternal empties it. The opener
    // then gets its answer, false.
    if (pendingOpen) pendingOpen(false);
    OnClose.Invoke(opponent);
    CloseImpl(opponent);
}

void MatchImplBase::ReceiveReady(const Value& payload) {
    auto packet = payload.AsPayload<ReadyPacket>();
    Debugger::Assert(packet.has_value(), "OnRealTimeMessageReceived.packet is null:" + PayloadTypeName(payload));
    Debugger::Assert(Match::Me != nullptr, "OnRealTimeMessageReceived.PACKET.READY me null");
    Debugger::Assert(Match::Opponent != nullptr, "OnRealTimeMessageReceived.PACKET.READY opponent null");
    // READY if this side was ready first, OPENED if the peer was. In the second case the state
    // stays OPENED until the local Ready finds the stored mark and message.
    const bool expected = state == STATE::OPENED || state == STATE::READY;
    Debugger::Assert(expected, std::string("OnRealTimeMessageReceived opened nor ready") + StateName(state));
    if (!packet || !Match::Me || !Match::Opponent || !expected) return;
    Match::Opponent->ready = true;
    Match::Opponent->userData = packet->userData;
    opponentReadyMessage = packet->message;
    if (!Match::Me->ready) return;
    SetState(STATE::PLAY);
    if (readyCallback) readyCallback(*Match::Opponent, opponentReadyMessage);
}

void MatchImplBase::ReceiveRematch(const Value& payload) {
    // May be empty; the comparison with 1 below is then false, so such a payload counts as no.
    const auto answer = payload.AsInt();
    Debugger::Assert(answer.value_or(0) != 0,
                     "MatchImplBase.OnRecv[Packet.REMATCH] Recieve message must 1 or 2,msg is" + payload.ToString());
    const bool expected = state == STATE::FIN || state == STATE::REMATCH;
    if (!expected || !Match::Me || !Match::Opponent) {
        Debugger::LogWarning(std::string("Match101.OnRecvInternal : REMATCH in state ") + StateName(state) + " dropped");
        return;
    }
    // Anything but a clear yes counts as no.
    Match::Opponent->rematchAnswer = answer == 1 ? 1 : 2;
    if (Match::Me->rematchAnswer != 0) FinishRematch();
}

void MatchImplBase::OnRecvInternal(std::uint8_t cmd, const Value& payload) {
    // cmd is the peer's raw byte. It is checked before the cast, so only 1 to 5 reach the switch;
    // 0 and 6 stop here.
    if (cmd < static_cast<std::uint8_t>(PACKET::READY) || cmd > static_cast<std::uint8_t>(PACKET::REMATCH)) {
        Debugger::Assert(false, "Match101.OnReceive Unknown command : " + std::to_string(cmd));
        return;
    }
    const auto packet = static_cast<PACKET>(cmd);
    Debugger::Log(std::string("Match101.OnRecvInternal : ") + PacketName(packet));
    switch (packet) {
        case PACKET::READY: ReceiveReady(payload); break;
        case PACKET::PLAY:
            if (state == STATE::PLAY) OnRecv.Invoke(payload);
            else Debugger::LogWarning(std::string("Match101.OnRecvInternal : PLAY in state ") + StateName(state) + " dropped");
            break;
        case PACKET::REQFIN:
            Debugger::Assert(Match::isMaster, "Match101.OnRecvInternal : REQFIN reached the side that is not the master");
            if (!Match::isMaster) break;
            // Sending the asker's payload back as FIN gives both sides the same packet in OnFin. A
            // request that crosses the master's own Fin finds the state already FIN and is only
            // logged, so the match ends once.
            if (state == STATE::PLAY) {
                SendInternal(PACKET::FIN, payload);
                SetState(STATE::FIN);
                OnFin.Invoke(payload);
            } else {
                Debugger::LogWarning(std::string("Match101.OnRealTimeMessageReceived : packet.reqfin dupplicated") +
                                     StateName(state));
            }
            break;
        case PACKET::FIN:
            Debugger::Assert(!Match::isMaster, "Match101.OnRecvInternal : FIN reached the master");
            if (!Match::isMaster) FinInternal(payload);
            break;
        case PACKET::REMATCH: ReceiveRematch(payload); break;
    }
}

}  // namespace Zorvane::MultiPlayer
