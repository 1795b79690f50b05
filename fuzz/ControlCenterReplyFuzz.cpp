// Arbitrary replies through the control center's whole reply path: the input as the
// text a reply decrypts to (encrypted with a test key, then decrypted, parsed,
// filtered, shown and used), and the input as the reply body itself. Beyond not
// crashing: a reply that is not a JSON object changes neither the user level nor
// the wallet, every grant is of a gift the reply holds, positive and at most the
// cap, one reply grants within its bounds of gifts and coins, and no message grants
// twice, not even when the same reply comes again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Platform.h"
#include "services/CofferyContext.h"
#include "services/Coffery.h"
#include "services/ControlCenter.h"
#include "services/Encryptor.h"
#include "services/KELTAHelper.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"
#include "services/Wallet.h"

// The rest of the game stands behind these few calls of the reply path.
namespace {
int appliedUserLv = 0;
int userLvCalls = 0;
}  // namespace

namespace Zorvane {
void Profile::SetUserLv(int lv) {
    appliedUserLv = lv;
    ++userLvCalls;
}
std::string Profile::UUID() { return "00000000-0000-4000-8000-000000000000_GUID"; }
std::string Profile::ADID() { return UUID(); }
std::string Profile::InstallTimeStr() { return "2026-12-25+19%3a20%3a04+GMT"; }
std::string Profile::InstallVersion() { return "1.0.0"; }
PlatformContext* Platform::Info() { return nullptr; }
void Platform::SystemAlert(const std::string&, const std::string&, const std::string&, const std::string&,
                           std::function<void(bool)> callback) {
    if (callback) callback(true);
}
void Store::Coffery::PrepareToOpen(std::function<void(bool)>) {}
}  // namespace Zorvane
void KELTAHelper::logEvent(const std::string&, const std::vector<engine::Value>&) {}
void KELTAHelper::logItemUse(const std::string&, int, int, const std::string&) {}
void KELTAHelper::logItemBuy(const std::string&, int, int, const std::string&) {}
void KELTAHelper::logItemEarn(const std::string&, int, int, const std::string&) {}
const char* PlatformContext::StoreTypeName(StoreType) { return ""; }
// The context's type is named by the path's checks; it never lives here.
void PlatformContext::Awake() {}
void PlatformContext::OnApplicationPause(bool) {}
void PlatformContext::OnApplicationQuit() {}

namespace {

using Zorvane::ControlCenter;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "control center reply fuzz: %s\n", what.c_str());
    std::abort();
}

// Kept to the end of the process: static destruction would pull the world away
// beneath the objects that still name it.
engine::Engine* engineInstance = nullptr;
CofferyContext* coffery = nullptr;

struct Grant {
    std::string id;
    int delta;
};
std::vector<Grant> grants;

// The wallet ids of the reply's gifts: every item text a message object carries.
std::multiset<std::string> GiftsOf(const nlohmann::json& reply) {
    std::multiset<std::string> gifts;
    auto list = reply.find("message");
    if (list == reply.end() || !list->is_array()) return gifts;
    for (const auto& m : *list) {
        if (!m.is_object()) continue;
        auto item = m.find("item");
        if (item != m.end() && item->is_string() && !item->get<std::string>().empty())
            gifts.insert(item->get<std::string>() == ControlCenter::kCoinItem ? "coin" : item->get<std::string>());
    }
    return gifts;
}

void FreshState() {
    engine::PlayerPrefs::DeleteAll();
    ControlCenter::Reset();
    ControlCenter::Host("");
    auto catalogue = std::make_shared<Zorvane::InventoryCatalogue>(coffery->inventoryItems);
    auto wallet = std::make_unique<Zorvane::WalletInstance>(catalogue);
    wallet->Load();
    Zorvane::Wallet::current(std::move(wallet));
    grants.clear();
    appliedUserLv = 0;
    userLvCalls = 0;
}

// As the request's wait does it: a reply that does not decrypt is no answer.
void Deliver(const std::string& body) {
    std::string text;
    try {
        text = Zorvane::Encryptor::Decrypt(body);
    } catch (const Zorvane::EncryptorException&) {
        text.clear();
    }
    ControlCenter::OnInfoReply(text);
}

void CheckGrants(const std::string& plain) {
    const nlohmann::json reply = nlohmann::json::parse(plain, nullptr, false);
    const bool object = !reply.is_discarded() && reply.is_object();
    if (!object) {
        if (!grants.empty()) Fail("a reply that is no JSON object granted " + grants[0].id);
        if (userLvCalls != 0) Fail("a reply that is no JSON object set the user level");
        return;
    }
    const auto gifts = GiftsOf(reply);
    std::map<std::string, int> perItem;
    long long coins = 0;
    for (const Grant& g : grants) {
        if (g.delta <= 0 || g.delta > ControlCenter::kMaxAmount) Fail("a grant out of range: " + std::to_string(g.delta));
        if (++perItem[g.id] > static_cast<int>(gifts.count(g.id))) Fail("more grants of " + g.id + " than gifts of it");
        if (g.id == "coin") coins += g.delta;
    }
    if (grants.size() > static_cast<std::size_t>(ControlCenter::kMaxGiftsPerReply)) Fail("more gifts than one reply brings");
    if (coins > ControlCenter::kMaxCoinsPerReply) Fail("more coins than one reply brings: " + std::to_string(coins));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    engineInstance = new engine::Engine(std::make_unique<engine::ManualClock>());
    auto* module = new engine::GameObject("ModuleContext");
    module->SetActive(false);
    coffery = module->AddComponent<CofferyContext>();
    for (const char* id : {"coin", "rainbow", "bomb", "lightning", "rocket"}) {
        Zorvane::InventoryItem item;
        item.id = item.name = id;
        item.consumable = true;
        coffery->inventoryItems.push_back(item);
    }
    module->SetActive(true);
    Zorvane::Encryptor::SetKey("Pelloquin-Fuzz16");
    Zorvane::Wallet::itemChangedCallback.Add(
        [](const Zorvane::InventoryItem& item, int delta) { grants.push_back({item.id, delta}); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    FreshState();
    Deliver(Zorvane::Encryptor::Encrypt(input));
    CheckGrants(input);
    // The same reply again: everything it granted is used up.
    const std::size_t first = grants.size();
    Deliver(Zorvane::Encryptor::Encrypt(input));
    if (grants.size() != first) Fail("a reply granted again when it came a second time");

    FreshState();
    Deliver(input);
    std::string plain;
    try {
        plain = Zorvane::Encryptor::Decrypt(input);
    } catch (const Zorvane::EncryptorException&) {
    }
    CheckGrants(plain);
    return 0;
}
