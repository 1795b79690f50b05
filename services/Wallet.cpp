/*
 * Keeps the player's item counts in memory and stores them in PlayerPrefs as one JSON array. The
 * static Wallet calls forward to the current WalletInstance and fall back to false, 0, null or an
 * empty list when there is none. Gain and Use find the record, adjust its count, tell the
 * subscribers, report to the event log and then commit. Load has to run before anything is stored:
 * until then Commit does nothing and Save refuses.
 */
#include "services/Wallet.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "services/KELTAHelper.h"

namespace Zorvane {

namespace {

using Diagnostics::Debugger;

// Grants stop one short of the unlimited value, so no sum of finite counts can
// turn a record unlimited or wrap around.
constexpr std::int64_t kLargestFinite = InventoryItem::kInfiniteCount - 1;

// Callers add or subtract in 64 bits, where two int values cannot overflow, and narrow the result
// here. Refunding 5 with 3 held gives -2 and so 0; a negative result must not be stored, because
// it would read as unlimited.
int ClampToFinite(std::int64_t value) {
    if (value < 0) return 0;
    if (value > kLargestFinite) return static_cast<int>(kLargestFinite);
    return static_cast<int>(value);
}

// -count without overflow for the unlimited (negative) package counts.
int Negated(int count) { return count == INT_MIN ? INT_MAX : -count; }

// The event-log report of a grant: [item id, count, new total, stage, where].
void ReportGrant(const InventoryItem& item, int count, const std::string& where, bool purchase) {
    // Items brought back by a restore are neither bought nor earned again, so they are not
    // reported.
    if (where == "restore") return;
    if (purchase) KELTAHelper::logItemBuy(item.id, count, item.count, where);
    else KELTAHelper::logItemEarn(item.id, count, item.count, where);
}

// Writes a backslash, 'u' and four hex digits; the mask keeps it at four, so the text and its
// terminator fit the buffer.
void AppendCodeUnit(std::string& out, unsigned unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", unit & 0xffffu);
    out += buf;
}

// Decodes one UTF-8 sequence at text[i]; a broken one reads as U+FFFD, one byte.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The top bits of the first byte give the length: 0xC3 starts with 110, so 2 bytes. A
    // continuation byte cannot start a sequence and gives 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xfffd;
    }
    // Keeps the payload bits of the first byte, 5, 4 or 3 of them for lengths 2, 3 and 4. For C3
    // A9 this leaves 3, and the loop makes (3 << 6) | 0x29 = U+00E9.
    char32_t cp = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) {
            // Moves on by one byte only, so the byte that broke the sequence is read again as a
            // possible start.
            ++i;
            return 0xfffd;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3f);
    }
    i += length;
    return cp;
}

// Writes a JSON string in plain ASCII, whatever bytes the text holds.
void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    // No step here: NextCodePoint moves i on by at least one byte, which ends the loop.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        // Each continue goes on to the next character, so only those without a short escape reach
        // the code below.
        switch (cp) {
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case '\b': out += "\\b"; continue;
            case '\f': out += "\\f"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        if (cp >= 32 && cp <= 126) {
            out += static_cast<char>(cp);
        } else if (cp > 0xffff) {
            // JSON escapes hold 16 bits, so larger code points become a surrogate pair: U+1F600
            // leaves 0xF600, which gives d83d and de00.
            const char32_t v = cp - 0x10000;
            AppendCodeUnit(out, 0xd800 + (v >> 10));
            AppendCodeUnit(out, 0xdc00 + (v & 0x3ff));
        } else {
            AppendCodeUnit(out, cp);
        }
    }
    out += '"';
}

// A stored count as a 32-bit value: fractions round to the nearest, ties to even;
// anything else, or a number outside 32 bits, is refused.
std::optional<int> StoredCount(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // The library counts unsigned numbers as integers too; they are read as unsigned so that a
        // value above the signed 64-bit range is refused instead of wrapping.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
            return static_cast<int>(u);
        }
        const auto i = value.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    if (value.is_number_float()) {
        const double rounded = std::nearbyint(value.get<double>());
        // Checked while still a double, because casting a value outside the range of int is
        // undefined. With the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
        if (!std::isfinite(rounded) || rounded < INT_MIN || rounded > INT_MAX) return std::nullopt;
        return static_cast<int>(rounded);
    }
    return std::nullopt;
}

// Gives callers without a wallet something to refer to that outlives the call.
const Inventory& EmptyInventory() {
    static const Inventory none;
    return none;
}

}  // namespace

WalletInstance::WalletInstance(std::shared_ptr<const InventoryCatalogue> catalogue) : catalogue(std::move(catalogue)) {
    // The parameter hides the member of the same name and has been moved from, hence this->.
    if (!this->catalogue) return;
    // Consumables have a record from the start. Other items get one only when Load or Gain adds
    // it, so a missing record is normal for them.
    for (const InventoryItem& item : this->catalogue->Templates())
        if (item.consumable) items.emplace_back(item.id, this->catalogue.get());
}

bool WalletInstance::Load() {
    // Set before the records are read, because the subscribers called below may use the wallet and
    // would otherwise log errors and lose their commits.
    isLoaded = true;
    const std::string text = engine::PlayerPrefs::GetString(Wallet::kInventoryKey);
    // With exceptions turned off, bad or empty text gives a discarded value, which is not an
    // array.
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_array()) {
        // Absent on the first run; anything else is damage, kept in the store until
        // the next save so it can still be looked at.
        if (text.empty())
            engine::Log::Warning("Error loading wallet_inventory");
        else
            engine::Log::Error("Error loading wallet_inventory");
    } else {
        // Ids and counts alternate. ["a", 5, "b"] sets a to 5 and then warns at 2, since b has no
        // count; a bad pair does not stop the others. For a repeated id the last count wins.
        for (std::size_t k = 0; k < stored.size(); k += 2) {
            const std::optional<int> count = k + 1 < stored.size() ? StoredCount(stored[k + 1]) : std::nullopt;
            if (!stored[k].is_string() || !count) {
                engine::Log::Warning("Wallet.Load Invalid Pair at " + std::to_string(k));
                continue;
            }
            const std::string id = stored[k].get<std::string>();
            InventoryItem* item = Find(id);
            if (!item) {
                // A new record is made only for an id that the catalogue knows.
                if (!catalogue || !catalogue->GetInventoryItemByID(id)) {
                    engine::Log::Warning("Wallet.Load ItemID Not Found : " + id);
                    continue;
                }
                item = &items.emplace_back(id, catalogue.get());
            }
            // Stored as read, without clamping, so that an unlimited count survives saving and
            // loading.
            item->count = *count;
            Changed(*item, *count);
        }
    }
    // Also called when nothing could be read, so whoever waits for the wallet can go on.
    Wallet::loadingDoneCallback.Invoke();
    return true;
}

void WalletInstance::Gain(const std::string& id, int count, const std::string& where,
                          const std::function<void()>& alongside) {
    WarnIfUnloaded();
    engine::Log::Info("wallet.Gain : " + id + "  count:" + std::to_string(count));
    if (count <= 0) {
        engine::Log::Error("Wallet Error : Gain of a count below 1 [" + id + "] " + std::to_string(count));
        return;
    }
    InventoryItem& item = FindOrCreate(id);
    // An unlimited record stays as it is; a finite one cannot become unlimited this way, however
    // large the count.
    if (!item.IsInfinite()) item.count = ClampToFinite(std::int64_t{item.count} + count);
    // Subscribers get the count asked for, which can differ from the real change when the total
    // was clamped or is unlimited.
    Changed(item, count);
    ReportGrant(item, count, where, where == "iap");
    // The subscribers and the event log above may commit the store: the records go in only here.
    if (alongside) alongside();
    Commit();
}

void WalletInstance::Gain(const ShopItem& shopItem, const std::string& where) {
    WarnIfUnloaded();
    engine::Log::Info("wallet.Gain : " + shopItem.id);
    for (const ShopItem::Package& package : shopItem.rewards) {
        InventoryItem& item = FindOrCreate(package.itemId);
        // Only an unlimited package can make a record unlimited; a finite package leaves an
        // unlimited record alone.
        if (InventoryItem::IsInfiniteCount(package.count))
            item.count = package.count;
        else if (!item.IsInfinite())
            item.count = ClampToFinite(std::int64_t{item.count} + package.count);
        Changed(item, package.count);
        ReportGrant(item, package.count, where, where == "iap" || where == "recovery");
    }
    // One commit after the loop covers all the packages.
    Commit();
}

bool WalletInstance::Use(const std::string& id, int count, const std::string& where) {
    WarnIfUnloaded();
    InventoryItem* item = Find(id);
    if (!item) {
        engine::Log::Error("Wallet Error : Use of non-existing item [" + id + "]");
        return false;
    }
    if (count <= 0) {
        engine::Log::Error("Wallet Error : Use of a count below 1 [" + id + "] " + std::to_string(count));
        return false;
    }
    if (item->count == 0) return false;
    // Using an unlimited item succeeds without a change, a report or a save.
    if (item->IsInfinite()) return true;
    item->count = ClampToFinite(std::int64_t{item->count} - count);
    Changed(*item, -count);
    Debugger::Assert(where != "iap", "WalletInstance.Use where is iap!!");
    KELTAHelper::logItemUse(item->id, count, item->count, where);
    Commit();
    return true;
}

void WalletInstance::Refund(const ShopItem& shopItem) {
    WarnIfUnloaded();
    engine::Log::Info("wallet.Refund : " + shopItem.id);
    for (const ShopItem::Package& package : shopItem.rewards) {
        InventoryItem* item = Find(package.itemId);
        // A refund does not create records.
        if (!item) continue;
        if (InventoryItem::IsInfiniteCount(package.count)) {
            // Gain overwrote the earlier count with the unlimited one, so it cannot be worked out
            // again; the catalogue's own count takes its place.
            const InventoryItem* original = catalogue ? catalogue->GetInventoryItemByID(item->id) : nullptr;
            if (original) item->count = original->count;
        } else if (!item->IsInfinite()) {
            item->count = ClampToFinite(std::int64_t{item->count} - package.count);
        }
        Changed(*item, Negated(package.count));
    }
    Commit();
}

const InventoryItem* WalletInstance::Get(const std::string& id) {
    WarnIfUnloaded();
    return Find(id);
}

// An unlimited record answers its raw count, which may be negative; check IsInfinite before
// calculating with it.
int WalletInstance::GetItemCount(const std::string& id) {
    const InventoryItem* item = Get(id);
    return item ? item->count : 0;
}

bool WalletInstance::Save() {
    // Saving before Load would replace the stored inventory with the starting records.
    if (!isLoaded) {
        engine::Log::Error("Can't Save non initialized Wallet");
        return false;
    }
    engine::PlayerPrefs::SetString(Wallet::kInventoryKey, Encode(items));
    // A change of coins or boosters is a save point: the store is checkpointed.
    engine::PlayerPrefs::Checkpoint();
    return true;
}

const Inventory& WalletInstance::inventory() {
    WarnIfUnloaded();
    return items;
}

bool WalletInstance::hasNonConsumable() const {
    for (const InventoryItem& item : items)
        if (!item.consumable && item.count > 0) return true;
    return false;
}

void WalletInstance::MigrationFromBalanceToInventory(const std::string& id) {
    // Looks only among existing records, so the item must already be in the wallet.
    InventoryItem* item = Find(id);
    Debugger::Assert(item != nullptr,
                     "MigrationFromBalanceToInventory : you must prepare Inventory Item at Context _ Id : " + id);
    if (!item) return;
    // A count already there wins; the old balance is neither added to it nor put in its place.
    if (item->count != 0) {
        Debugger::Log("MigrationFromBalanceToInventory : inventoryItemId Already exist _ now count is : " +
                      std::to_string(item->count));
        return;
    }
    Debugger::Assert(item->consumable, "MigrationFromBalaceToInventory : plz set GameMoney's consumable to true ");
    const int balance = engine::PlayerPrefs::GetInt(Wallet::kBalanceKey, 0);
    // A negative balance becomes 0 instead of turning the record unlimited.
    item->count = ClampToFinite(balance);
    Commit();
}

// Writes the alternating layout that Load reads: a record "a" with 5 and "b" with -1 give ["a", 5,
// "b", -1].
std::string WalletInstance::Encode(const Inventory& records) {
    std::string out = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0) out += ", ";
        AppendQuoted(out, records[i].id);
        out += ", " + std::to_string(records[i].count);
    }
    out += "]";
    return out;
}

void WalletInstance::WarnIfUnloaded() const {
    if (!isLoaded) engine::Log::Error("Accessing Unloaded Wallet");
}

InventoryItem* WalletInstance::Find(const std::string& id) {
    for (InventoryItem& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

// The new record gets a plain pointer to the catalogue, which this instance keeps alive through
// its shared pointer.
InventoryItem& WalletInstance::FindOrCreate(const std::string& id) {
    if (InventoryItem* item = Find(id)) return *item;
    return items.emplace_back(id, catalogue.get());
}

void WalletInstance::Changed(const InventoryItem& item, int delta) {
    // Silent while no wallet is current, as when an instance is loaded before it is installed; a
    // subscriber reading through Wallet would find nothing then.
    if (Wallet::current()) Wallet::itemChangedCallback.Invoke(item, delta);
}

void WalletInstance::Commit() {
    // Before Load, changes stay in memory only, and this returns without the error that Save would
    // log.
    if (!isLoaded) return;
    Save();
}

void Wallet::current(std::unique_ptr<WalletInstance> instance) {
    // The outgoing wallet is saved before it is destroyed; record pointers obtained from it end
    // with it. Passing null leaves no current wallet.
    if (currentInstance && currentInstance->loaded()) currentInstance->Save();
    currentInstance = std::move(instance);
}

// The forwarding calls below go through here, so using them without a wallet logs an error.
WalletInstance* Wallet::Current() {
    if (!currentInstance) engine::Log::Error("Wallet.current is null");
    return currentInstance.get();
}

void Wallet::Gain(const std::string& id, int count, const std::string& where,
                  const std::function<void()>& alongside) {
    if (WalletInstance* w = Current()) w->Gain(id, count, where, alongside);
}

void Wallet::Gain(const ShopItem& shopItem, const std::string& where) {
    if (WalletInstance* w = Current()) w->Gain(shopItem, where);
}

bool Wallet::Use(const std::string& id, int count, const std::string& where) {
    WalletInstance* w = Current();
    return w && w->Use(id, count, where);
}

void Wallet::Refund(const ShopItem& shopItem) {
    if (WalletInstance* w = Current()) w->Refund(shopItem);
}

const InventoryItem* Wallet::Get(const std::string& id) {
    WalletInstance* w = Current();
    return w ? w->Get(id) : nullptr;
}

int Wallet::GetItemCount(const std::string& id) {
    WalletInstance* w = Current();
    return w ? w->GetItemCount(id) : 0;
}

bool Wallet::Save() {
    WalletInstance* w = Current();
    return w && w->Save();
}

// Reads the pointer directly, so callers can ask without logging an error.
bool Wallet::IsValid() { return currentInstance && currentInstance->loaded(); }

const Inventory& Wallet::inventory() {
    WalletInstance* w = Current();
    return w ? w->inventory() : EmptyInventory();
}

bool Wallet::hasNonConsumable() {
    WalletInstance* w = Current();
    return w && w->hasNonConsumable();
}

void Wallet::MigrationFromBalanceToInventory(const std::string& id) {
    if (WalletInstance* w = Current()) w->MigrationFromBalanceToInventory(id);
}

}  // namespace Zorvane
