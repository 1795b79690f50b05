#include "engine/core/Object.h"

#include <limits>

namespace engine {

namespace {
// Ids stay positive: after the largest one they start again at 1 instead of overflowing.
int NextInstanceId() {
    static int last = 0;
    last = last == std::numeric_limits<int>::max() ? 1 : last + 1;
    return last;
}
}  // namespace

Object::Object() : token(std::make_shared<ObjectToken>()), instanceId(NextInstanceId()) { token->object = this; }

Object::~Object() { Invalidate(); }

}  // namespace engine
