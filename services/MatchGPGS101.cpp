/*
 * Runs a match over the platform's multiplayer service. OpenImpl signs in, OnAuthenticated then
 * asks for a quick game, and OnRoomConnected reports the result to the base class, which owns the
 * state and the callbacks. The service's answers come in through Listener, which hands them to the
 * transport. Incoming bytes are split into command and payload here and go to OnRecvInternal,
 * while outgoing bytes arrive already encoded. An answer may come after a close, so the two that
 * can end the opening test for OPEN first.
 */
#include "services/MatchGPGS101.h"

#include "engine/platform/Multiplayer.h"
#include "framework/Debugger.h"

namespace Zorvane::MultiPlayer::GPGS {

using Diagnostics::Debugger;

// The room's events reach the transport while it lives; the service holds this weakly.
class MatchGPGS101::Listener : public engine::RoomListener {
public:
    explicit Listener(MatchGPGS101* owner) : owner(owner) {}
    void OnRoomSetupProgress(float percent) override { owner->OnRoomSetupProgress(percent); }
    void OnRoomConnected(bool success) override { owner->OnRoomConnected(success); }
    void OnLeftRoom() override { owner->OnLeftRoom(); }
    void OnPeersConnected(const std::vector<std::string>& ids) override { owner->OnPeersConnected(ids); }
    void OnPeersDisconnected(const std::vector<std::string>& ids) override { owner->OnPeersDisconnected(ids); }
    void OnMessageReceived(bool reliable, const std::string& senderId, const std::vector<std::uint8_t>& data) override {
        owner->OnRealTimeMessageReceived(reliable, senderId, data);
    }

private:
    // A plain pointer, because the transport already owns the listener through a shared_ptr.
    MatchGPGS101* owner;
};

namespace {

std::string Ids(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

}  // namespace

MatchGPGS101::MatchGPGS101() : listener(std::make_shared<Listener>(this)) {}

void MatchGPGS101::OpenImpl(int variant, OpenCallback) {
    gameVariant = variant;
    // The sign-in may answer after the transport is gone. The listener goes with it, so a failed
    // lock means that this must not be touched.
    std::weak_ptr<Listener> alive = listener;
    engine::MultiplayerService::Current().SignIn([this, alive](bool success) {
        if (alive.lock()) OnAuthenticated(success);
    });
}

void MatchGPGS101::OnAuthenticated(bool success) {
    Debugger::Log(std::string("MatchGPGS101.OnAuthenticated : ") + (success ? "True" : "False"));
    Debugger::Assert(state == STATE::OPEN, std::string("MatchGPGS101.OnAuthenticated state: ") + StateName(state));
    // A Close during the sign-in has already set NONE and answered the open callback with false,
    // so a late success must not create a room.
    if (state != STATE::OPEN) return;
    if (!success) {
        OnOpenInternal(false);
        return;
    }
    engine::MultiplayerService::Current().CreateQuickGame(1, 1, gameVariant, listener);
}

void MatchGPGS101::OnRoomSetupProgress(float percent) {
    Debugger::Log("MatchGPGS101.OnRoomSetupProgress : " + std::to_string(percent));
}

void MatchGPGS101::OnRoomConnected(bool success) {
    Debugger::Log(std::string("MatchGPGS101.OnRoomConnected : ") + (success ? "True" : "False"));
    if (state == STATE::OPEN) OnOpenInternal(success);
}

void MatchGPGS101::OnLeftRoom() {
    Debugger::Log("MatchGPGS101.OnLeftRoom");
    // CloseImpl leaves the room, which may bring this call about; Close has set NONE by then, so
    // the close is not reported twice.
    if (state != STATE::NONE) Close(false);
}

void MatchGPGS101::OnPeersConnected(const std::vector<std::string>& ids) {
    Debugger::Log("MatchGPGS101.OnPeersConnected : " + Ids(ids));
}

void MatchGPGS101::OnPeersDisconnected(const std::vector<std::string>& ids) {
    Debugger::Log("MatchGPGS101.OnPeersDisconnected : " + Ids(ids));
    // The flag travels through OnClose and tells subscribers that the other side went away.
    Close(true);
}

void MatchGPGS101::OnRealTimeMessageReceived(bool isReliable, const std::string& senderId,
                                             const std::vector<std::uint8_t>& data) {
    if (data.empty()) {
        Debugger::LogError("MatchGPGS101.OnRealTimeMessageReceived : an empty message from " + senderId + " dropped");
        return;
    }
    const std::uint8_t cmd = data[0];
    Debugger::Log("MatchGPGS101.OnRealTimeMessageReceived : cmd(" + std::to_string(cmd) + ") isReliable(" +
                  (isReliable ? "True" : "False") + ") senderId(" + senderId + ") dateLen(" +
                  std::to_string(data.size()) + ")");
    // Byte 0 is the command, so the payload starts at 1. A message of the command alone fails here
    // too, as even a null payload has its tag byte.
    auto payload = ByteArrayToObject(data, 1);
    if (!payload) {
        Debugger::LogError("MatchGPGS101.OnRealTimeMessageReceived : the payload of cmd(" + std::to_string(cmd) +
                           ") from " + senderId + " cannot be read; dropped");
        return;
    }
    OnRecvInternal(cmd, *payload);
}

void MatchGPGS101::SendInternalImpl(PACKET, const std::vector<std::uint8_t>& bytes) {
    engine::MultiplayerService::Current().SendMessageToAll(true, bytes);
}

void MatchGPGS101::CloseImpl(bool) {
    Debugger::Log("MatchGPGS101.CloseImpl called");
    engine::MultiplayerService::Current().LeaveRoom();
}

}  // namespace Zorvane::MultiPlayer::GPGS
