#pragma once
// The match's transport over the platform's real-time rooms: sign in, open a quick
// game with one opponent, exchange messages, leave. On a device without the service
// (the desktop) signing in fails, so every opening ends unsuccessful.
#include <memory>
#include <string>
#include <vector>

#include "services/MatchImplBase.h"

namespace Zorvane::MultiPlayer::GPGS {

class MatchGPGS101 : public MatchImplBase {
public:
    int gameVariant = 0;

    MatchGPGS101();
    std::string TypeName() const override { return "Zorvane.MultiPlayer.GPGS.MatchGPGS101"; }

    // The service's answers.
    void OnAuthenticated(bool success);
    void OnRoomSetupProgress(float percent);
    void OnRoomConnected(bool success);
    void OnLeftRoom();
    void OnPeersConnected(const std::vector<std::string>& ids);
    void OnPeersDisconnected(const std::vector<std::string>& ids);
    void OnRealTimeMessageReceived(bool isReliable, const std::string& senderId, const std::vector<std::uint8_t>& data);

protected:
    void OpenImpl(int variant, OpenCallback callback) override;
    void CloseImpl(bool opponent) override;
    void SendInternalImpl(PACKET cmd, const std::vector<std::uint8_t>& bytes) override;

private:
    class Listener;
    std::shared_ptr<Listener> listener;
};

}  // namespace Zorvane::MultiPlayer::GPGS
