/*
 * Stands in for a store by answering through delayed callbacks. Each request hands its callback to
 * a TaskManager timer and returns at once, so the caller gets its answer later, while the
 * store-page calls just log and return false.
 */
#include "services/DummyAPI.h"

#include "framework/Debugger.h"
#include "framework/TaskRunner.h"

namespace Zorvane::Store {

using Diagnostics::Debugger;

void DummyAPI::Initialize(std::function<void(std::string)> callback) {
    initCallback = std::move(callback);
    // The timer holds its own copy of the callback, so a later call that replaces the member does
    // not change an answer already pending.
    TaskManager::DoSecondsAfter([callback = initCallback] {
        if (callback) callback("success");
    }, 1.0f);
}

void DummyAPI::Purchase(const std::string& productId, bool, std::function<void(std::string)> callback) {
    Debugger::Log("DummyAPI.Purchase : " + productId);
    purchaseCallback = std::move(callback);
    TaskManager::DoSecondsAfter([callback = purchaseCallback] {
        if (callback) callback("success");
    }, 3.0f);
}

void DummyAPI::RestoreAllTransactions(std::function<void(ProductIds)> callback) {
    Debugger::Log("DummyAPI.RestoreAllTransactions");
    TaskManager::DoSecondsAfter([callback = std::move(callback)] {
        if (callback) callback(std::nullopt);
    }, 3.0f);
}

bool DummyAPI::OpenStore(const std::string&, bool) {
    Debugger::Log("DummyAPI.OpenStore");
    return false;
}

bool DummyAPI::SearchStore(const std::string& keyword) {
    Debugger::Log("DummyAPI.SearchStore: " + keyword);
    return false;
}

}  // namespace Zorvane::Store
