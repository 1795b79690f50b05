/*
 * Looks up a member in the type registry by the object's runtime type and reads or writes it
 * through the registered accessors. The typed templates in the header convert their values and end
 * up in GetValue and SetValue here.
 */
#include "framework/ObjectExt.h"

#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"

namespace Zorvane {

namespace {

// Null for a null object, an unregistered type or an unknown name alike.
const engine::FieldInfo* FindMember(const engine::Object* src, const std::string& propName) {
    if (!src) return nullptr;
    const engine::TypeInfo* type = engine::TypeRegistry::Of(*src);
    return type ? type->FindField(propName) : nullptr;
}

const engine::FieldInfo* FindOrReport(const engine::Object* src, const std::string& propName, const char* member) {
    const engine::FieldInfo* field = FindMember(src, propName);
    if (!field) {
        const std::string owner = src ? src->GetName() : std::string("null");
        engine::Log::Error(std::string("ObjectExt.") + member + " : [" + owner + "] has no member " + propName);
    }
    return field;
}

}  // namespace

bool ObjectExt::HasProperty(const engine::Object* src, const std::string& propName) {
    // Uses the silent lookup, so probing for a member logs no error.
    return FindMember(src, propName) != nullptr;
}

std::optional<engine::Value> ObjectExt::GetValue(const engine::Object* src, const std::string& propName) {
    const engine::FieldInfo* field = FindOrReport(src, propName, "GetPropValue");
    // A member registered without a getter yields no value and no log entry.
    if (!field || !field->get) return std::nullopt;
    return field->get(*src);
}

bool ObjectExt::SetValue(engine::Object* src, const std::string& propName, const engine::Value& val) {
    const engine::FieldInfo* field = FindOrReport(src, propName, "SetPropValue");
    if (!field || !field->set) return false;
    // The setter reports whether the value fitted; src cannot be null here, since the lookup would
    // have found no field.
    if (field->set(*src, val)) return true;
    engine::Log::Error("ObjectExt.SetPropValue : " + val.ToString() + " does not fit member " + propName + " of [" +
                       src->GetName() + "]");
    return false;
}

}  // namespace Zorvane
