/*
 * Translates between C++ field types and the dynamic Value, with the codec chosen at compile time
 * from the field's type. Each codec offers To, From and isReference; containers delegate to the
 * codec of their element type, so nested types work without extra code. From returns false when
 * the value does not fit and then leaves the target as it was. Callers rely on that to reject bad
 * input without damaging a field.
 */
#pragma once
// Conversions between field types and Value, for reflection and scene files.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Value.h"
#include "engine/math/Math.h"

namespace engine {

// Finds what a reference field of some type can hold, given the object a scene
// file or a clone named: the object itself, its game object, or a sibling component.
Object* ResolveReference(Object* named, bool (*accepts)(Object*));

// Declared but not defined, so using a field type that has no codec fails to compile. Enable is
// the slot the enable_if specializations below use to match whole families of types.
template <typename T, typename Enable = void>
struct ValueCodec;

template <>
struct ValueCodec<Value> {
    static constexpr bool isReference = true;  // may hold references
    static Value To(const Value& v) { return v; }
    // Accepts everything. An array or map is shared with the source value, not cloned.
    static bool From(const Value& v, Value& out) {
        out = v;
        return true;
    }
};

template <>
struct ValueCodec<bool> {
    static constexpr bool isReference = false;
    static Value To(bool v) { return v; }
    static bool From(const Value& v, bool& out) {
        // The comma expression assigns first and then yields true; the codecs below use the same
        // form.
        if (auto b = v.AsBool()) return out = *b, true;
        // Numbers stand in for flags: 0 is false, 2 is true, and 1.0 works because AsInt takes
        // whole doubles. 0.5 is refused.
        if (auto i = v.AsInt()) return out = *i != 0, true;
        return false;
    }
};

template <typename T>
struct ValueCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool isReference = false;
    // The cast picks one Value constructor; types such as unsigned int would otherwise be
    // ambiguous between several.
    static Value To(T v) { return static_cast<std::int64_t>(v); }
    static bool From(const Value& v, T& out) {
        if (auto i = v.AsInt()) return out = static_cast<T>(*i), true;
        // The reverse of the bool codec: true becomes 1 and false 0.
        if (auto b = v.AsBool()) return out = *b ? 1 : 0, true;
        return false;
    }
};

template <typename T>
struct ValueCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr bool isReference = false;
    // Enums travel as their number, so renumbering enumerators changes the meaning of values
    // already saved.
    static Value To(T v) { return static_cast<std::int64_t>(v); }
    static bool From(const Value& v, T& out) {
        if (auto i = v.AsInt()) return out = static_cast<T>(*i), true;
        return false;
    }
};

template <typename T>
struct ValueCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr bool isReference = false;
    static Value To(T v) { return static_cast<double>(v); }
    static bool From(const Value& v, T& out) {
        // Takes ints as well, so 2 fills a float field with 2.0.
        if (auto d = v.AsNumber()) return out = static_cast<T>(*d), true;
        return false;
    }
};

template <>
struct ValueCodec<std::string> {
    static constexpr bool isReference = false;
    static Value To(const std::string& v) { return v; }
    static bool From(const Value& v, std::string& out) {
        if (auto s = v.AsString()) return out = *s, true;
        return false;
    }
};

// Reads an array, or a map with keys x, y, z, w or r, g, b, a. The codecs below read into a local
// array of defaults and copy it only on success, so a failure halfway does not reach the field.
bool ReadFloats(const Value& v, float* out, int count);

template <>
struct ValueCodec<Vector2> {
    static constexpr bool isReference = false;
    static Value To(Vector2 v) { return ValueArray{v.x, v.y}; }
    static bool From(const Value& v, Vector2& out) {
        float f[2] = {0, 0};
        if (!ReadFloats(v, f, 2)) return false;
        out = {f[0], f[1]};
        return true;
    }
};

template <>
struct ValueCodec<Vector3> {
    static constexpr bool isReference = false;
    static Value To(Vector3 v) { return ValueArray{v.x, v.y, v.z}; }
    static bool From(const Value& v, Vector3& out) {
        // z may be left out: [1, 2] gives (1, 2, 0).
        float f[3] = {0, 0, 0};
        if (!ReadFloats(v, f, 3)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
};

template <>
struct ValueCodec<Color> {
    static constexpr bool isReference = false;
    static Value To(Color c) { return ValueArray{c.r, c.g, c.b, c.a}; }
    static bool From(const Value& v, Color& out) {
        // Defaults to 1, so a color given as [0.5, 0.5, 0.5] comes out opaque.
        float f[4] = {1, 1, 1, 1};
        if (!ReadFloats(v, f, 4)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

template <>
struct ValueCodec<Rect> {
    static constexpr bool isReference = false;
    static Value To(Rect r) { return ValueArray{r.x, r.y, r.width, r.height}; }
    static bool From(const Value& v, Rect& out) {
        // Order is x, y, width, height; [10, 20] gives a rect of zero size.
        float f[4] = {0, 0, 0, 0};
        if (!ReadFloats(v, f, 4)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

template <typename T>
class Ref;

template <typename T>
struct ValueCodec<Ref<T>> {
    static constexpr bool isReference = true;
    // An empty reference is written as a plain null, which From reads back as empty.
    static Value To(const Ref<T>& r) { return r ? Value(static_cast<Object*>(r.get())) : Value(); }
    static bool From(const Value& v, Ref<T>& out) {
        // Null clears the field and counts as success, unlike a value of the wrong kind, which
        // leaves it alone.
        if (v.IsNull()) return out = nullptr, true;
        Object* named = v.AsObject();
        if (!named) return false;
        // The object named need not be a T itself: for a component field, naming the game object
        // finds its first matching component. The lambda captures nothing, so it converts to the
        // plain function pointer expected.
        Object* found = ResolveReference(named, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; });
        if (!found) return false;
        out = dynamic_cast<T*>(found);
        return true;
    }
};

template <typename T>
struct ValueCodec<std::vector<T>> {
    // A list holds references exactly when its elements do, at any nesting depth.
    static constexpr bool isReference = ValueCodec<T>::isReference;
    static Value To(const std::vector<T>& v) {
        ValueArray a;
        a.reserve(v.size());
        for (const auto& e : v) a.push_back(ValueCodec<T>::To(e));
        return a;
    }
    static bool From(const Value& v, std::vector<T>& out) {
        const ValueArray* a = v.AsArray();
        if (!a) return false;
        std::vector<T> result;
        result.reserve(a->size());
        for (const auto& e : *a) {
            T t{};
            // An entry that does not fit (a missing template, say) stays empty.
            ValueCodec<T>::From(e, t);
            // Added even when conversion failed, so length and positions match the input: [1, "x",
            // 3] read as ints gives 1, 0, 3.
            result.push_back(std::move(t));
        }
        // Replaces the old contents as a whole; nothing is merged.
        out = std::move(result);
        return true;
    }
};

template <typename T>
struct ValueCodec<std::map<std::string, T>> {
    static constexpr bool isReference = ValueCodec<T>::isReference;
    static Value To(const std::map<std::string, T>& m) {
        ValueMap out;
        for (const auto& [k, e] : m) out[k] = ValueCodec<T>::To(e);
        return out;
    }
    static bool From(const Value& v, std::map<std::string, T>& out) {
        const ValueMap* m = v.AsMap();
        if (!m) return false;
        std::map<std::string, T> result;
        for (const auto& [k, e] : *m) {
            T t{};
            // Entries that do not fit are dropped, unlike in a list, since keys do not depend on
            // position: {"a": 1, "b": "x"} read as ints keeps only "a".
            if (ValueCodec<T>::From(e, t)) result[k] = std::move(t);
        }
        out = std::move(result);
        return true;
    }
};

}  // namespace engine
