/*
 * Lists the JSON names of the player's flags, notification choice and spent stars, and of the key
 * of their holder.
 */
#include "data/UserData.h"

#include "data/JsonMembers.h"

namespace Data {

void UserDataRecord::DescribeJson(JsonMembers<UserDataRecord>& m) {
    m.TypeName("Data.UserData+Record");
    m.Field("isFirstPlay", &UserDataRecord::isFirstPlay);
    // The quoted text is the stored name, odd spelling included. Changing it would part the field
    // from progress already saved under the old name; the same holds for the other names here.
    m.Field("isOpendReview", &UserDataRecord::isOpendReview);
    m.Field("isUnlockLightningItem", &UserDataRecord::isUnlockLightningItem);
    m.Field("isUnlockRainbowItem", &UserDataRecord::isUnlockRainbowItem);
    m.Field("isFirstBombBooster", &UserDataRecord::isFirstBombBooster);
    m.Field("isFirstRocketBooster", &UserDataRecord::isFirstRocketBooster);
    m.Field("isFirstCoinPoor", &UserDataRecord::isFirstCoinPoor);
    m.Field("isFirstUseCoin", &UserDataRecord::isFirstUseCoin);
    m.Field("isFirstBuyIAP", &UserDataRecord::isFirstBuyIAP);
    m.Field("notice", &UserDataRecord::notice);
    m.Field("useStarCount", &UserDataRecord::useStarCount);
}

void UserData::DescribeJson(JsonMembers<UserData>& m) {
    m.TypeName("Data.UserData");
    m.ContextHolder();
    m.Field("key", &UserData::key);
}

}  // namespace Data
