#pragma once
// Dotted full type names ("Zorvane.Quest.QuestManager") for log lines.
#include <string>
#include <typeinfo>

#include "engine/core/TypeRegistry.h"

std::string DemangledDottedName(const std::type_info& type);

template <typename T>
std::string TypeFullName() {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(typeid(T))) return info->fullName;
    return DemangledDottedName(typeid(T));
}
