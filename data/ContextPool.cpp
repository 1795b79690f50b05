#include "data/ContextPool.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace {

// Never destroyed: holders that live in statics leave it during teardown.
std::vector<IContextHolder*>& Holders() {
    static auto* holders = new std::vector<IContextHolder*>();
    return *holders;
}

}  // namespace

void ContextPool::Add(IContextHolder* holder) { Holders().push_back(holder); }

void ContextPool::Remove(IContextHolder* holder) {
    auto& holders = Holders();
    // Holders mostly die newest first, so search from the back.
    auto it = std::find(holders.rbegin(), holders.rend(), holder);
    if (it != holders.rend()) holders.erase(std::next(it).base());
}

void ContextPool::Reset() { Holders().clear(); }

const std::vector<IContextHolder*>& ContextPool::list() { return Holders(); }

void ContextPool::LoadAllContext() {
    engine::Log::Info("LoadAllContext");
    // A copy: loading may make holders.
    auto holders = Holders();
    for (auto* holder : holders) holder->LoadContext();
}

void ContextPool::SaveAllContext() {
    engine::Log::Info("SaveAllContext");
    auto holders = Holders();
    for (auto* holder : holders) holder->SaveContext();
}
