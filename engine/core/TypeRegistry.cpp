/*
 * Keeps one process-wide table of reflected types and answers lookups by C++ type or by name.
 * Registration fills the table, and the TypeInfo queries then climb from a type to its bases by
 * looking each base up again in that table. Two helpers at the end serve the value codecs: one
 * picks the object a reference field can hold, the other unpacks numbers for vectors, colors and
 * rects.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Owns the entries through unique_ptr, so the raw pointers in both maps and those handed to
// callers survive growth of the vector.
struct RegistryState {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

// A function-local static is built on first use, so registrars running during static
// initialization in any .cpp find it ready.
RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

// Looked up on each call, so a base may register after its derived types. An unregistered base
// ends the chain.
const TypeInfo* TypeInfo::Base() const { return baseType == typeid(void) ? nullptr : TypeRegistry::Find(baseType); }

// Searches the derived type first, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->Base()) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    // The chain runs from derived to base; walking it backwards puts base fields first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

const MessageInfo* TypeInfo::FindMessage(const std::string& message) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& m : t->messages)
            if (m.name == message) return &m;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == other) return true;
    return false;
}

void TypeRegistry::Register(TypeInfo info) {
    auto& s = State();
    // The first registration of a type wins; later ones are dropped.
    if (s.byType.count(info.type)) return;
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* t = owned.get();
    s.types.push_back(std::move(owned));
    s.byType[t->type] = t;
    s.byName[t->name] = t;
    s.byName[t->fullName] = t;
    auto dot = t->fullName.rfind('.');
    // "a.b.C" is also found as "C". Unlike the assignments above, emplace leaves a name that is
    // already taken alone.
    if (dot != std::string::npos) s.byName.emplace(t->fullName.substr(dot + 1), t);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& s = State();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& s = State();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Object& object) { return Find(std::type_index(typeid(object))); }

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& t : State().types) out.push_back(t.get());
    return out;
}

std::unique_ptr<Object> TypeRegistry::Create(const std::string& name) {
    const TypeInfo* t = Find(name);
    if (!t || !t->factory) return nullptr;
    return t->factory();
}

// Only warns: the message handler still runs, with a default-valued argument.
void LogWrongMessageArgument(const std::string& name, const Value& v) {
    Log::Warning("Message " + name + " got an argument of the wrong kind: " + v.ToString());
}

Object* ResolveReference(Object* named, bool (*accepts)(Object*)) {
    if (!named) return nullptr;
    if (accepts(named)) return named;
    GameObject* object = dynamic_cast<GameObject*>(named);
    if (!object) {
        if (auto* c = dynamic_cast<Component*>(named)) object = c->gameObject();
    }
    if (!object) return nullptr;
    if (accepts(object)) return object;
    // The first accepted component in the object's order wins.
    for (auto& c : object->Components())
        if (accepts(c.get())) return c.get();
    return nullptr;
}

// Entries absent from the input keep what the caller put in out, so callers preset defaults. [1,
// 2] read with count 3 leaves out[2] alone.
bool ReadFloats(const Value& v, float* out, int count) {
    const ValueArray* a = v.AsArray();
    if (a) {
        if (static_cast<int>(a->size()) < 2 && count > 1) return false;
        for (int i = 0; i < count && i < static_cast<int>(a->size()); ++i) {
            auto d = (*a)[i].AsNumber();
            // Earlier elements may already be written here, which is why callers pass a scratch
            // array.
            if (!d) return false;
            out[i] = static_cast<float>(*d);
        }
        return true;
    }
    if (const ValueMap* m = v.AsMap()) {
        static const char* keys[4][2] = {{"x", "r"}, {"y", "g"}, {"z", "b"}, {"w", "a"}};
        for (int i = 0; i < count; ++i) {
            for (const char* k : keys[i]) {
                auto it = m->find(k);
                if (it != m->end()) {
                    if (auto d = it->second.AsNumber()) out[i] = static_cast<float>(*d);
                }
            }
        }
        return true;
    }
    return false;
}

}  // namespace engine
