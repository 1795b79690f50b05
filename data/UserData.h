#pragma once
// The holder of the player's one-time flags.
#include <string>

#include "data/ContextHolder.h"

namespace Data {

struct UserDataRecord {
    bool isFirstPlay = false;
    bool isOpendReview = false;
    bool isUnlockLightningItem = false;
    bool isUnlockRainbowItem = false;
    bool isFirstBombBooster = true;
    bool isFirstRocketBooster = true;
    bool isFirstCoinPoor = true;
    bool isFirstUseCoin = true;
    bool isFirstBuyIAP = true;
    bool notice = true;    // the player wants local notifications
    int useStarCount = 0;  // stars already spent on star boxes

    static void DescribeJson(JsonMembers<UserDataRecord>& m);
};

class UserData : public ContextHolder<UserDataRecord> {
public:
    using Record = UserDataRecord;

    std::string key;

    std::string GetKey() const override { return key; }

    static void DescribeJson(JsonMembers<UserData>& m);
};

}  // namespace Data
