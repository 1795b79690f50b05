/*
 * Pairs the JSON member names of a level and of its progress record with the fields that hold
 * them. The strings are the text format: renaming a C++ field is harmless to stored texts, while
 * changing a string leaves the old member unmatched and the field at its default.
 */
#include "data/Level.h"

#include "data/JsonMembers.h"

namespace Data {

void LevelRecord::DescribeJson(JsonMembers<LevelRecord>& m) {
    m.TypeName("Data.Level+Record");
    m.Field("locked", &LevelRecord::locked);
    m.Field("isClear", &LevelRecord::isClear);
    m.Field("isGainReward", &LevelRecord::isGainReward);
    m.Field("starCount", &LevelRecord::starCount);
    m.Field("bestScore", &LevelRecord::bestScore);
    m.Field("tryCount", &LevelRecord::tryCount);
    m.Field("goodTryCount", &LevelRecord::goodTryCount);
    m.Field("continueClickCount", &LevelRecord::continueClickCount);
    m.Field("continueImpCount", &LevelRecord::continueImpCount);
}

void Level::DescribeJson(JsonMembers<Level>& m) {
    m.TypeName("Data.Level");
    m.ContextHolder();
    m.Field("key", &Level::key);
    m.Field("num", &Level::num);
    m.Field("isSpinner", &Level::isSpinner);
    m.Field("rubberDuckCount", &Level::rubberDuckCount);
    m.Field("bubbles", &Level::bubbles);
    m.Field("covers", &Level::covers);
    m.Field("creators", &Level::creators);
    m.Field("boardCondition", &Level::boardCondition);
    // Listed but ignored, since the number depends on the other packages, not on this level's
    // text.
    m.Field("levelNumber", &Level::levelNumber).Ignore();
}

}  // namespace Data
