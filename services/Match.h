#pragma once
// The static front of the two-player match: it forwards to the one active
// transport and passes the transport's events on. Nothing in the game plays a
// match; whoever does sets Me, Opponent and isMaster first.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "services/MatchImplBase.h"

namespace Zorvane::MultiPlayer {

class Match {
public:
    using User = MatchUser;

    static inline std::shared_ptr<User> Me;
    static inline std::shared_ptr<User> Opponent;
    static inline bool isMaster = false;
    static inline int gameVariant = 0;
    static inline engine::Event<const engine::Value&> OnSend;
    static inline engine::Event<const engine::Value&> OnRecv;
    static inline engine::Event<const engine::Value&> OnFin;
    static inline engine::Event<bool> OnClose;

    static bool IsMaster() { return isMaster; }
    static std::string TypeName();
    static bool IsOpen() { return MatchImplBase::state > MatchImplBase::STATE::OPEN; }
    static MatchImplBase* impl() { return active.get(); }

    static void Open(int variant, MatchImplBase::OpenCallback callback);
    static void Ready(const engine::Value& userData, const engine::Value& packet, MatchImplBase::ReadyCallback callback);
    static void Send(const engine::Value& message);
    static void ReMatch(bool answer, MatchImplBase::RematchCallback callback);
    static void Close(bool opponent);
    static void Fin(const engine::Value& packet);
    // Makes transport the active one, its events reaching the front's.
    static void SetActive(std::shared_ptr<MatchImplBase> transport);
    // Clears both players' ready marks and rematch answers.
    static void InitUser();

private:
    static MatchImplBase* Impl();
    static inline std::shared_ptr<MatchImplBase> active;
    static inline int recvHook = 0, finHook = 0, closeHook = 0;
};

}  // namespace Zorvane::MultiPlayer
