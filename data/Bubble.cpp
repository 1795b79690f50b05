/*
 * Ties a placement's four numbers to the JSON members x, y, c and t.
 */
#include "data/Bubble.h"

#include "data/JsonMembers.h"

namespace Data {

void Bubble::DescribeJson(JsonMembers<Bubble>& m) {
    m.TypeName("Data.Bubble");
    m.Field("x", &Bubble::x);
    m.Field("y", &Bubble::y);
    m.Field("c", &Bubble::c);
    m.Field("t", &Bubble::t);
}

}  // namespace Data
