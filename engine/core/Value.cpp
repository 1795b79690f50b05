/*
 * Implements the checked reads, comparison and printing of the variant behind Value. Typed reads
 * test the stored alternative and report a mismatch as nullopt or null; only numbers cross over
 * between int and double. Indexing, comparison and printing are built on those reads. Arrays and
 * maps sit behind shared pointers, so copies of a Value share one container, and a change through
 * the non-const AsArray or AsMap shows in the other copies.
 */
#include "engine/core/Value.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Shared result for failed lookups. Being a lasting object, it lets operator[] return a reference
// and lets chains such as v["a"]["b"] run through missing keys.
const Value kNull;
}

std::optional<bool> Value::AsBool() const {
    if (auto* b = std::get_if<bool>(&data)) return *b;
    return std::nullopt;
}

std::optional<std::int64_t> Value::AsInt() const {
    if (auto* i = std::get_if<std::int64_t>(&data)) return *i;
    if (auto* d = std::get_if<double>(&data)) {
        // 3.0 reads as 3, while 3.5, NaN and infinity do not. The bound lies just under 2^53,
        // below which a double holds whole numbers exactly.
        if (std::isfinite(*d) && std::floor(*d) == *d && std::fabs(*d) < 9.0e15) return static_cast<std::int64_t>(*d);
    }
    return std::nullopt;
}

std::optional<double> Value::AsNumber() const {
    if (auto* i = std::get_if<std::int64_t>(&data)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&data)) return *d;
    return std::nullopt;
}

std::optional<std::string> Value::AsString() const {
    if (auto* s = std::get_if<std::string>(&data)) return *s;
    return std::nullopt;
}

const ValueArray* Value::AsArray() const {
    if (auto* a = std::get_if<std::shared_ptr<ValueArray>>(&data)) return a->get();
    return nullptr;
}
const ValueMap* Value::AsMap() const {
    if (auto* m = std::get_if<std::shared_ptr<ValueMap>>(&data)) return m->get();
    return nullptr;
}
ValueArray* Value::AsArray() {
    if (auto* a = std::get_if<std::shared_ptr<ValueArray>>(&data)) return a->get();
    return nullptr;
}
ValueMap* Value::AsMap() {
    if (auto* m = std::get_if<std::shared_ptr<ValueMap>>(&data)) return m->get();
    return nullptr;
}

Object* Value::AsObject() const {
    if (auto* r = std::get_if<Ref<Object>>(&data)) return r->get();
    return nullptr;
}

int Value::GetInt(int def) const {
    auto i = AsInt();
    if (!i) {
        // Reached by doubles that AsInt refuses: 3.7 gives 3 and -3.7 gives -3.
        if (auto d = AsNumber()) return static_cast<int>(*d);
        return def;
    }
    // Out-of-range ints are clamped, not wrapped: 3000000000 gives 2147483647.
    if (*i > INT32_MAX) return INT32_MAX;
    if (*i < INT32_MIN) return INT32_MIN;
    return static_cast<int>(*i);
}

const Value& Value::operator[](const std::string& key) const {
    if (auto* m = AsMap()) {
        auto it = m->find(key);
        if (it != m->end()) return it->second;
    }
    return kNull;
}

const Value& Value::operator[](std::size_t index) const {
    if (auto* a = AsArray()) {
        if (index < a->size()) return (*a)[index];
    }
    return kNull;
}

// True for a key stored with a null value too, which operator[] cannot tell from a missing one.
bool Value::Has(const std::string& key) const {
    auto* m = AsMap();
    return m && m->count(key);
}

std::size_t Value::Size() const {
    if (auto* a = AsArray()) return a->size();
    if (auto* m = AsMap()) return m->size();
    return 0;
}

// Int 1 equals double 1.0, though their kinds differ. Two ints are compared as ints, since large
// ones could round to the same double.
bool Value::operator==(const Value& o) const {
    if (IsNumber() && o.IsNumber()) {
        if (IsInt() && o.IsInt()) return *AsInt() == *o.AsInt();
        return *AsNumber() == *o.AsNumber();
    }
    if (kind() != o.kind()) return false;
    switch (kind()) {
        case Kind::Null: return true;
        case Kind::Bool: return *AsBool() == *o.AsBool();
        case Kind::String: return *AsString() == *o.AsString();
        // Compares contents element by element, not the shared pointers; object references below
        // compare by identity.
        case Kind::Array: return *AsArray() == *o.AsArray();
        case Kind::Map: return *AsMap() == *o.AsMap();
        case Kind::ObjectRef: return AsObject() == o.AsObject();
        // Payloads land here, so a payload is unequal even to itself.
        default: return false;
    }
}

std::string Value::ToString() const {
    switch (kind()) {
        case Kind::Null: return "null";
        case Kind::Bool: return *AsBool() ? "true" : "false";
        case Kind::Int: return std::to_string(*AsInt());
        // The JSON writer keeps a double recognizable: 7.0 prints as "7.0", the int 7 as "7".
        case Kind::Double: return nlohmann::json(*AsNumber()).dump();
        case Kind::String: return nlohmann::json(*AsString()).dump();
        case Kind::Array: {
            std::string s = "[";
            // Length above 1 means something follows the bracket, so a comma is due.
            for (auto& v : *AsArray()) s += (s.size() > 1 ? "," : "") + v.ToString();
            return s + "]";
        }
        case Kind::Map: {
            std::string s = "{";
            for (auto& [k, v] : *AsMap()) s += (s.size() > 1 ? "," : "") + nlohmann::json(k).dump() + ":" + v.ToString();
            return s + "}";
        }
        case Kind::ObjectRef: {
            auto* o = AsObject();
            return o ? "<" + o->GetName() + ">" : "null";
        }
        case Kind::Payload: return "<payload>";
    }
    return "null";
}

}  // namespace engine
