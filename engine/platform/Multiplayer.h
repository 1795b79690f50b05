#pragma once
// Real-time rooms of an online game service: sign in, open a room with opponents,
// exchange messages, leave. Callbacks come on a later frame. The desktop has no such
// service: it never signs in and every room fails to open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What happens in a room; held weakly, so a listener that is gone hears nothing.
class RoomListener {
public:
    virtual ~RoomListener() = default;
    virtual void OnRoomSetupProgress(float /*percent*/) {}
    virtual void OnRoomConnected(bool /*success*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPeersConnected(const std::vector<std::string>& /*ids*/) {}
    virtual void OnPeersDisconnected(const std::vector<std::string>& /*ids*/) {}
    virtual void OnMessageReceived(bool /*reliable*/, const std::string& /*senderId*/,
                                   const std::vector<std::uint8_t>& /*data*/) {}
};

class MultiplayerService {
public:
    virtual ~MultiplayerService() = default;
    virtual std::string name() const = 0;
    virtual bool isSignedIn() const = 0;
    virtual void SignIn(std::function<void(bool)> done) = 0;
    virtual void CreateQuickGame(int minOpponents, int maxOpponents, int variant,
                                 std::shared_ptr<RoomListener> listener) = 0;
    virtual void SendMessageToAll(bool reliable, const std::vector<std::uint8_t>& data) = 0;
    virtual void LeaveRoom() = 0;

    static MultiplayerService& Current();
    // Null goes back to the desktop implementation.
    static void SetCurrent(std::unique_ptr<MultiplayerService> service);
};

class DesktopMultiplayer : public MultiplayerService {
public:
    std::string name() const override { return "desktop"; }
    bool isSignedIn() const override { return false; }
    void SignIn(std::function<void(bool)> done) override;
    void CreateQuickGame(int minOpponents, int maxOpponents, int variant, std::shared_ptr<RoomListener> listener) override;
    void SendMessageToAll(bool, const std::vector<std::uint8_t>&) override {}
    void LeaveRoom() override {}
};

// A service for tests, driven by the test: sign-in answers as set, a room opens or
// fails when the test says, peers come and go, and messages arrive. Two fakes that
// are linked deliver each other's messages on the next frame.
class FakeMultiplayer : public MultiplayerService {
public:
    explicit FakeMultiplayer(std::string playerId = "me") : id(std::move(playerId)) {}
    std::string name() const override { return "fake"; }
    bool isSignedIn() const override { return signedIn; }
    void SignIn(std::function<void(bool)> done) override;
    void CreateQuickGame(int minOpponents, int maxOpponents, int variant, std::shared_ptr<RoomListener> listener) override;
    void SendMessageToAll(bool reliable, const std::vector<std::uint8_t>& data) override;
    void LeaveRoom() override;

    void SetSignInAnswer(bool value) { signInAnswer = value; }
    // The room asked for opens (or fails) now, through the listener on the next frame.
    void ConnectRoom(bool success);
    void ConnectPeers(const std::vector<std::string>& ids);
    void DisconnectPeers(const std::vector<std::string>& ids);
    void Receive(const std::string& senderId, const std::vector<std::uint8_t>& data, bool reliable = true);
    // Each side's sends arrive at the other (both must be in a room).
    static void Link(FakeMultiplayer& a, FakeMultiplayer& b);

    bool inRoom() const { return roomOpen; }
    int variant() const { return roomVariant; }
    const std::vector<std::vector<std::uint8_t>>& sent() const { return sentMessages; }

private:
    void Tell(std::function<void(RoomListener&)> event);

    std::string id;
    bool signedIn = false;
    bool signInAnswer = true;
    bool roomOpen = false;
    int roomVariant = 0;
    std::weak_ptr<RoomListener> listener;
    FakeMultiplayer* peer = nullptr;
    std::vector<std::vector<std::uint8_t>> sentMessages;
};

}  // namespace engine
