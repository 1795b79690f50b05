#pragma once
// A model of a promotion schedule: discount, gift and event plans, each limited by a
// time window (or a daily window), a player group by install date, regions and
// device kind; gift plans deliver their shop items into the wallet once. Nothing in
// this game fills the schedule, so every question answers "none" until a source does.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/InventoryItem.h"
#include "services/ShopItem.h"

namespace ZVCommon {

class PromotionPlanner {
public:
    // A date and clock reading without a zone: UTC or local, as the plan says.
    using DateTime = std::chrono::local_seconds;
    using TimeSpan = std::chrono::seconds;
    static constexpr const char* kKeyPrefix = "PromotionPlanner.";

    class Plan {
    public:
        enum class Repeat { None = 0, Daily = 1 };
        enum class TargetDevice { None = 0, iPhone = 1, iPad = 2, Google = 3, Amazon = 4 };
        enum class TargetUser { All = 0, New = 1, Existing = 2 };
        enum class ItemTag { None = 0, Value = 1, Pop = 2, Super = 3 };

        struct Item {
            std::string item;
            float save = 0;
            ItemTag tag = ItemTag::None;
            bool IsValue() const { return tag == ItemTag::Value; }
            bool IsPop() const { return tag == ItemTag::Pop; }
            bool IsSuper() const { return tag == ItemTag::Super; }
            // The catalogue's shop item of that id, or none.
            const Zorvane::ShopItem* AsShopItem() const;
        };

        std::string name;
        std::string type;  // "discount", "gift" or "event"
        bool useUTC = false;
        DateTime begin = defaultDateTime;
        DateTime end = defaultDateTime;
        Repeat repeat = Repeat::None;
        std::vector<Item> items;
        std::vector<std::string> regions;
        std::vector<TargetDevice> devices;
        std::string text;
        TargetUser user = TargetUser::All;

        // The player's country for the region test; nothing sets it.
        static inline std::string countryCode;

        bool IsActive() const;
        DateTime Now() const;
        static TargetDevice CurrentDeviceType();
        bool GiftDelivered() const;
        bool IsTemporal() const { return begin != defaultDateTime; }
        TimeSpan EndsAfter() const;
        float GetSaveForItem(const std::string& itemId) const;
        // Grants the plan's shop items (tag "gift") once, saved, and marks it delivered.
        void DeliverGift() const;
        std::string Key() const { return kKeyPrefix + name; }
    };

    static inline const DateTime defaultDateTime = DateTime{std::chrono::local_days{std::chrono::year{1} / 1 / 1}};
    static inline std::optional<std::vector<Plan>> schedules;

    static const Plan* CurrentPlan();
    static const Plan* CurrentGift();
    static std::optional<std::vector<const Plan*>> CurrentEvent();
    static void LoadSchedules(const std::function<void(bool)>& callback);

    // The clock the plans read (UTC); tests fix it. Empty restores the system clock.
    static void SetClock(std::function<std::chrono::sys_seconds()> clock);
};

}  // namespace ZVCommon
