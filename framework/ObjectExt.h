#pragma once
// Reads and writes the members of an object by name, through the members its type
// registers for reflection (fields and properties alike; unregistered members are
// out of reach by design).
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/ValueCodec.h"

namespace Zorvane {

class ObjectExt {
public:
    // The member's value converted to T; T's default (with an error) when src has
    // no such member, or when its value does not convert.
    template <typename T>
    static T GetPropValue(const engine::Object* src, const std::string& propName) {
        T out{};
        if (auto value = GetValue(src, propName)) engine::ValueCodec<T>::From(*value, out);
        return out;
    }
    // False (with an error) when src has no such member or the value does not fit it.
    template <typename T>
    static bool SetPropValue(engine::Object* src, const std::string& propName, const T& val) {
        return SetValue(src, propName, engine::ValueCodec<T>::To(val));
    }
    // Registered members only, whatever their access in the class.
    template <typename T>
    static bool SetFieldValue(engine::Object* src, const std::string& propName, const T& val) {
        return SetValue(src, propName, engine::ValueCodec<T>::To(val));
    }
    static bool HasProperty(const engine::Object* src, const std::string& propName);

    static std::optional<engine::Value> GetValue(const engine::Object* src, const std::string& propName);
    static bool SetValue(engine::Object* src, const std::string& propName, const engine::Value& val);
};

}  // namespace Zorvane
