/*
 * Two room services share one interface: the desktop one refuses each sign-in and room, the fake
 * one changes its state at once and reports through FrameCallbacks. The fake's room events pass
 * through Tell, which holds the listener weakly until delivery.
 */
#include "engine/platform/Multiplayer.h"

#include "engine/platform/FrameCallbacks.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

using MultiplayerSlot = ServiceSlot<MultiplayerService, DesktopMultiplayer>;

MultiplayerService& MultiplayerService::Current() { return MultiplayerSlot::Current(); }

void MultiplayerService::SetCurrent(std::unique_ptr<MultiplayerService> service) {
    MultiplayerSlot::Set(std::move(service));
}

void DesktopMultiplayer::SignIn(std::function<void(bool)> done) {
    if (done) FrameCallbacks::Post([done] { done(false); });
}

void DesktopMultiplayer::CreateQuickGame(int, int, int, std::shared_ptr<RoomListener> listener) {
    std::weak_ptr<RoomListener> weak = listener;
    FrameCallbacks::Post([weak] {
        if (auto l = weak.lock()) l->OnRoomConnected(false);
    });
}

void FakeMultiplayer::Tell(std::function<void(RoomListener&)> event) {
    // The listener is picked when the event is queued, so an event from an earlier room still goes
    // to that room's listener after CreateQuickGame sets another.
    std::weak_ptr<RoomListener> weak = listener;
    FrameCallbacks::Post([weak, event] {
        if (auto l = weak.lock()) event(*l);
    });
}

void FakeMultiplayer::SignIn(std::function<void(bool)> done) {
    signedIn = signInAnswer;
    if (done) FrameCallbacks::Post([done, ok = signInAnswer] { done(ok); });
}

void FakeMultiplayer::CreateQuickGame(int, int, int variant, std::shared_ptr<RoomListener> l) {
    listener = l;
    roomVariant = variant;
    // The new request stays closed until ConnectRoom; a room still open is dropped here without
    // OnLeftRoom.
    roomOpen = false;
}

void FakeMultiplayer::ConnectRoom(bool success) {
    // Success also needs an earlier sign-in that was accepted: ConnectRoom(true) without one
    // reports false.
    roomOpen = success && signedIn;
    Tell([ok = roomOpen](RoomListener& l) { l.OnRoomConnected(ok); });
}

void FakeMultiplayer::ConnectPeers(const std::vector<std::string>& ids) {
    Tell([ids](RoomListener& l) { l.OnPeersConnected(ids); });
}

void FakeMultiplayer::DisconnectPeers(const std::vector<std::string>& ids) {
    Tell([ids](RoomListener& l) { l.OnPeersDisconnected(ids); });
}

void FakeMultiplayer::Receive(const std::string& senderId, const std::vector<std::uint8_t>& data, bool reliable) {
    Tell([senderId, data, reliable](RoomListener& l) { l.OnMessageReceived(reliable, senderId, data); });
}

void FakeMultiplayer::SendMessageToAll(bool reliable, const std::vector<std::uint8_t>& data) {
    if (!roomOpen) return;
    sentMessages.push_back(data);
    // The message is recorded even with no peer to take it. The peer's room is checked at sending
    // time, not at delivery.
    if (peer && peer->roomOpen) peer->Receive(id, data, reliable);
}

void FakeMultiplayer::LeaveRoom() {
    if (!roomOpen) return;
    // Closing first makes a second LeaveRoom do nothing, so the listener and the peer are told
    // once.
    roomOpen = false;
    Tell([](RoomListener& l) { l.OnLeftRoom(); });
    if (peer && peer->roomOpen) peer->DisconnectPeers({id});
}

void FakeMultiplayer::Link(FakeMultiplayer& a, FakeMultiplayer& b) {
    // The pointers are not owning: neither fake may be used for sending or leaving after the other
    // is destroyed.
    a.peer = &b;
    b.peer = &a;
}

}  // namespace engine
