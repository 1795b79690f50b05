#pragma once
// The state machine of a two-player match and the codec of its messages; a
// transport below it carries the bytes. A message is one command byte and its
// payload in the match's own tagged format: null, booleans, whole numbers, numbers,
// texts, lists, maps and the ready packet, each length-checked when read, so a
// peer's bytes can only ever become plain values.
//
//   NONE -Open-> OPEN -opened-> OPENED -Ready (both)-> READY -> PLAY
//   PLAY -Fin (master) / REQFIN-> FIN -ReMatch (both)-> OPENED;  any -Close-> NONE
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"

namespace Zorvane::MultiPlayer {

enum class PACKET : std::uint8_t { READY = 1, PLAY = 2, FIN = 3, REQFIN = 4, REMATCH = 5 };
const char* PacketName(PACKET cmd);

struct MatchUser {
    engine::Value userData;  // sent with the ready packet
    bool ready = false;
    int rematchAnswer = 0;  // 0 none, 1 yes, 2 no
};

class MatchImplBase {
public:
    enum class STATE { NONE = 0, OPEN = 1, OPENED = 2, READY = 3, PLAY = 4, FIN = 5, REMATCH = 6 };
    static const char* StateName(STATE s);

    struct ReadyPacket {
        engine::Value userData;
        engine::Value message;
    };

    using OpenCallback = std::function<void(bool)>;
    using ReadyCallback = std::function<void(MatchUser& opponent, const engine::Value& message)>;
    using RematchCallback = std::function<void(bool)>;

    static inline STATE state = STATE::NONE;
    engine::Value opponentReadyMessage;
    engine::Event<const engine::Value&> OnRecv;
    engine::Event<const engine::Value&> OnFin;
    engine::Event<bool> OnClose;
    OpenCallback openCallback;
    ReadyCallback readyCallback;
    RematchCallback rematchCallback;

    virtual ~MatchImplBase() = default;
    // The transport's class name.
    virtual std::string TypeName() const { return "Zorvane.MultiPlayer.MatchImplBase"; }

    void Open(int gameVariant, OpenCallback callback);
    void Ready(const engine::Value& userData, const engine::Value& packet, ReadyCallback callback);
    void Send(const engine::Value& message);
    void ReMatch(bool answer, RematchCallback callback);
    void Fin(const engine::Value& packet);
    void Close(bool opponent);

    // The bytes of one message; none (logged) for a payload the format cannot hold.
    static std::optional<std::vector<std::uint8_t>> ObjectToByteArray(PACKET cmd, const engine::Value& payload);
    // The payload from offset on; none for bytes that are not exactly one payload.
    static std::optional<engine::Value> ByteArrayToObject(const std::vector<std::uint8_t>& bytes, std::size_t offset);

protected:
    virtual void OpenImpl(int gameVariant, OpenCallback callback);
    virtual void CloseImpl(bool opponent);
    virtual void SendInternalImpl(PACKET cmd, const std::vector<std::uint8_t>& bytes);

    // The transport reports the end of the opening.
    void OnOpenInternal(bool success);
    // The transport hands over one message of the peer (the command byte as it came).
    void OnRecvInternal(std::uint8_t cmd, const engine::Value& payload);

private:
    // Expires with the transport; what waits for a later frame checks it first.
    std::shared_ptr<int> lifeMark = std::make_shared<int>(0);
    void SetState(STATE next);
    void SendInternal(PACKET cmd, const engine::Value& payload);
    void FinInternal(const engine::Value& packet);
    void FinishRematch();
    void ReceiveReady(const engine::Value& payload);
    void ReceiveRematch(const engine::Value& payload);
};

}  // namespace Zorvane::MultiPlayer
