/*
 * Forwards match requests to the one active transport and passes that transport's receive, finish
 * and close events on to static events of its own, so subscribers keep their handlers when the
 * transport is swapped. The forwarding calls reach the transport through Impl(), so SetActive has
 * to run before them. With no transport a request goes no further than the assertion and the null
 * test.
 */
#include "services/Match.h"

#include "framework/Debugger.h"

namespace Zorvane::MultiPlayer {

using Diagnostics::Debugger;

MatchImplBase* Match::Impl() {
    Debugger::Assert(active != nullptr, "Match : no transport is active");
    return active.get();
}

std::string Match::TypeName() { return active ? active->TypeName() : std::string(); }

void Match::Open(int variant, MatchImplBase::OpenCallback callback) {
    gameVariant = variant;
    if (auto* t = Impl()) t->Open(variant, std::move(callback));
}

void Match::Ready(const engine::Value& userData, const engine::Value& packet, MatchImplBase::ReadyCallback callback) {
    if (auto* t = Impl()) t->Ready(userData, packet, std::move(callback));
}

void Match::Send(const engine::Value& message) {
    auto* t = Impl();
    if (!t) return;
    t->Send(message);
    OnSend.Invoke(message);
}

void Match::ReMatch(bool answer, MatchImplBase::RematchCallback callback) {
    if (auto* t = Impl()) t->ReMatch(answer, std::move(callback));
}

void Match::Close(bool opponent) {
    if (auto* t = Impl()) t->Close(opponent);
}

void Match::Fin(const engine::Value& packet) {
    if (auto* t = Impl()) t->Fin(packet);
}

void Match::SetActive(std::shared_ptr<MatchImplBase> transport) {
    Debugger::Log("Match.SetActive : " + (transport ? transport->TypeName() : std::string("none")));
    if (active) {
        // The hook numbers belong to the old transport's events, so they are removed while it is
        // still held. Setting the current transport again therefore leaves one hook per event, not
        // two.
        active->OnRecv.Remove(recvHook);
        active->OnFin.Remove(finHook);
        active->OnClose.Remove(closeHook);
    }
    active = std::move(transport);
    if (!active) return;
    recvHook = active->OnRecv.Add([](const engine::Value& v) { OnRecv.Invoke(v); });
    finHook = active->OnFin.Add([](const engine::Value& v) { OnFin.Invoke(v); });
    closeHook = active->OnClose.Add([](bool opponent) { OnClose.Invoke(opponent); });
}

void Match::InitUser() {
    Debugger::Assert(Me != nullptr, "Match101.InitUser :: Me. is null");
    Debugger::Assert(Opponent != nullptr, "Match101.InitUser :: Opponent. is null");
    // Only the marks of the finished round go; userData stays. FinishRematch relies on this to let
    // both sides call Ready afresh.
    for (User* u : {Me.get(), Opponent.get()}) {
        if (!u) continue;
        u->ready = false;
        u->rematchAnswer = 0;
    }
}

}  // namespace Zorvane::MultiPlayer
