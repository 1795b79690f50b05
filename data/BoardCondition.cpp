/*
 * Lists a level's rules for JSON, tying each member to the name it is stored under.
 */
#include "data/BoardCondition.h"

#include "data/JsonMembers.h"

namespace Data {

void BoardCondition::DescribeJson(JsonMembers<BoardCondition>& m) {
    m.TypeName("Data.BoardCondition");
    m.Field("color", &BoardCondition::color);
    m.Field("startColor", &BoardCondition::startColor);
    m.Field("starScore", &BoardCondition::starScore);
    m.Field("moveCount", &BoardCondition::moveCount);
}

}  // namespace Data
