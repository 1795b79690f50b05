#include "engine/core/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : token(std::make_shared<ObjectToken>()), instanceId(nextInstanceId++) { token->object = this; }

Object::~Object() { Invalidate(); }

}  // namespace engine
