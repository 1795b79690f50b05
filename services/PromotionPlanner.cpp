/*
 * Works out which scheduled promotions hold right now and hands out a gift's contents once. Each
 * question walks the shared schedule and tests its plans afresh, so the answer follows the clock,
 * install date, region and store at the time of the call. Times come from one replaceable UTC
 * clock, which a plan reads as UTC or local time before comparing it with its window. Plans are
 * returned as pointers into the schedule, so they hold only until the schedule changes.
 */
#include "services/PromotionPlanner.h"

#include <ctime>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "services/CofferyContext.h"
#include "services/Context.h"
#include "services/PlatformContext.h"
#include "services/Wallet.h"

namespace ZVCommon {

using Zorvane::Diagnostics::Debugger;
using namespace std::chrono;

namespace {

std::function<sys_seconds()> clockSource;

sys_seconds UtcNow() { return clockSource ? clockSource() : floor<seconds>(system_clock::now()); }

// Shifts UTC by the zone offset in force at that moment, daylight saving included: 12:00 UTC with
// an offset of 7200 seconds reads 14:00.
PromotionPlanner::DateTime LocalReading(sys_seconds utc) {
    const std::time_t t = system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&t, &local);
    return PromotionPlanner::DateTime{seconds{utc.time_since_epoch().count() + local.tm_gmtoff}};
}

// Rounding down holds for times before 1970 too, so the result runs from 0 up to, but not
// including, 24 hours.
seconds TimeOfDay(PromotionPlanner::DateTime t) { return t - floor<days>(t); }

// Schedule order decides between overlapping plans: the first active one wins. Null means either
// no schedule or no active plan, without telling them apart.
const PromotionPlanner::Plan* FirstActive(const char* type) {
    if (!PromotionPlanner::schedules) return nullptr;
    for (const auto& plan : *PromotionPlanner::schedules)
        if (plan.type == type && plan.IsActive()) return &plan;
    return nullptr;
}

}  // namespace

const Zorvane::ShopItem* PromotionPlanner::Plan::Item::AsShopItem() const {
    const CofferyContext* catalogue = Zorvane::Context::Coffery.get();
    return catalogue ? catalogue->GetShopItemByID(item) : nullptr;
}

PromotionPlanner::DateTime PromotionPlanner::Plan::Now() const {
    const sys_seconds now = UtcNow();
    return useUTC ? DateTime{now.time_since_epoch()} : LocalReading(now);
}

PromotionPlanner::Plan::TargetDevice PromotionPlanner::Plan::CurrentDeviceType() {
    const PlatformContext* info = Zorvane::Platform::Info();
    if (!info) return TargetDevice::None;
    if (info->storeType == PlatformContext::StoreType::GoogleStore) return TargetDevice::Google;
    if (info->storeType == PlatformContext::StoreType::AmazonStore) return TargetDevice::Amazon;
    // With None, IsActive skips the device test instead of failing it.
    return TargetDevice::None;
}

bool PromotionPlanner::Plan::GiftDelivered() const {
    return type == "gift" && engine::PlayerPrefs::HasKey(Key());
}

bool PromotionPlanner::Plan::IsActive() const {
    if (GiftDelivered()) return false;
    if (user != TargetUser::All) {
        const PlatformContext* info = Zorvane::Platform::Info();
        if (!info) return false;
        const DateTime installDay{floor<days>(info->installed).time_since_epoch()};
        const bool within = begin <= installDay && installDay <= end;
        // A New plan wants the install day inside the window, an Existing plan wants it outside.
        if (user == TargetUser::New ? !within : within) return false;
    }
    if (!regions.empty()) {
        bool found = false;
        for (const auto& r : regions) found = found || r == countryCode;
        if (!found) return false;
    }
    const TargetDevice device = CurrentDeviceType();
    if (!devices.empty() && device != TargetDevice::None) {
        bool found = false;
        for (TargetDevice d : devices) found = found || d == device;
        if (!found) return false;
    }
    if (!IsTemporal()) return true;
    const DateTime now = Now();
    // Just the clock parts of begin and end count here, not their dates, and both end seconds
    // belong to the window.
    if (repeat == Repeat::Daily) {
        const seconds t = TimeOfDay(now), from = TimeOfDay(begin), to = TimeOfDay(end);
        // A window past midnight (22:00 to 02:00) holds both ends of the day.
        return from <= to ? (from <= t && t <= to) : (t >= from || t <= to);
    }
    return begin <= now && now <= end;
}

PromotionPlanner::TimeSpan PromotionPlanner::Plan::EndsAfter() const {
    if (!IsTemporal()) return TimeSpan::zero();
    const DateTime now = Now();
    if (repeat != Repeat::Daily) return end - now;
    TimeSpan left = TimeOfDay(end) - TimeOfDay(now);
    // With a window from 22:00 to 02:00 and a reading of 23:00, 2 h minus 23 h gives -21 h, and
    // the added day makes it 3 h.
    if (left < TimeSpan::zero() && TimeOfDay(begin) > TimeOfDay(end)) left += days{1};
    return left;
}

float PromotionPlanner::Plan::GetSaveForItem(const std::string& itemId) const {
    for (const auto& i : items)
        if (i.item == itemId) return i.save;
    return 0;
}

void PromotionPlanner::Plan::DeliverGift() const {
    if (GiftDelivered()) {
        Debugger::LogWarning("PromotionPlanner.DeliverGift : " + name + " was delivered already");
        return;
    }
    for (const auto& i : items) {
        const Zorvane::ShopItem* shopItem = i.AsShopItem();
        Debugger::Assert(shopItem != nullptr, "PromotionPlanner.DeliverGift shop item not found " + i.item);
        if (shopItem) Zorvane::Wallet::Gain(*shopItem, "gift");
    }
    // Grants and the delivery mark are kept together, so a gift never comes twice.
    Zorvane::Wallet::Save();
    // The mark is written after the wallet is saved; once it exists, GiftDelivered holds for a
    // gift plan and IsActive drops it.
    engine::PlayerPrefs::SetInt(Key(), 1);
    engine::PlayerPrefs::Save();
}

const PromotionPlanner::Plan* PromotionPlanner::CurrentPlan() { return FirstActive("discount"); }

const PromotionPlanner::Plan* PromotionPlanner::CurrentGift() { return FirstActive("gift"); }

std::optional<std::vector<const PromotionPlanner::Plan*>> PromotionPlanner::CurrentEvent() {
    // No schedule gives nullopt, while a schedule without active events gives an empty list.
    if (!schedules) return std::nullopt;
    std::vector<const Plan*> events;
    for (const auto& plan : *schedules)
        if (plan.type == "event" && plan.IsActive()) events.push_back(&plan);
    return events;
}

void PromotionPlanner::LoadSchedules(const std::function<void(bool)>& callback) {
    if (callback) callback(schedules.has_value());
}

void PromotionPlanner::SetClock(std::function<sys_seconds()> clock) { clockSource = std::move(clock); }

}  // namespace ZVCommon
