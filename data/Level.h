#pragma once
// One level: its board (bubble, cover and creator placements) and its rules, and
// the holder of the player's progress on it.
#include <string>
#include <vector>

#include "data/BoardCondition.h"
#include "data/Bubble.h"
#include "data/ContextHolder.h"

namespace Data {

struct LevelRecord {
    bool locked = true;
    bool isClear = false;
    bool isGainReward = false;
    int starCount = 0;           // best stars, 0 to 3
    int bestScore = 0;
    int tryCount = 0;
    int goodTryCount = 0;        // failed attempts that left under a quarter of the bubbles
    int continueClickCount = 0;  // continues bought
    int continueImpCount = 0;    // continue offers shown

    static void DescribeJson(JsonMembers<LevelRecord>& m);
};

class Level : public ContextHolder<LevelRecord> {
public:
    using Record = LevelRecord;

    std::string key;
    int num = 0;  // position within its package
    bool isSpinner = false;
    int rubberDuckCount = 0;  // ducks to save; 0 when that is not the goal
    std::vector<Bubble> bubbles;
    std::vector<Bubble> covers;
    std::vector<Bubble> creators;
    BoardCondition boardCondition;
    int levelNumber = 0;  // running position across all packages, set at start-up

    std::string GetKey() const override { return key; }

    static void DescribeJson(JsonMembers<Level>& m);
};

}  // namespace Data
