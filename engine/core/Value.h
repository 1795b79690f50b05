#pragma once
// The one dynamic value of the engine: screen parameters, popup results, message
// arguments, reflected fields and bridge parameters. Readers type-check and treat a
// wrong or missing value as the cancelling answer.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Kind { Null, Bool, Int, Double, String, Array, Map, ObjectRef, Payload };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data(b) {}
    Value(int i) : data(std::int64_t{i}) {}
    Value(std::int64_t i) : data(i) {}
    Value(float d) : data(double{d}) {}
    Value(double d) : data(d) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(ValueArray a) : data(std::make_shared<ValueArray>(std::move(a))) {}
    Value(ValueMap m) : data(std::make_shared<ValueMap>(std::move(m))) {}
    Value(Object* o) : data(Ref<Object>(o)) {}
    template <typename T>
    Value(const Ref<T>& r) : data(Ref<Object>(static_cast<Object*>(r.get()))) {}

    // A typed payload (a pointer or small struct the receiver knows).
    template <typename T>
    static Value Payload(T v) {
        Value out;
        out.data = std::any(std::move(v));
        return out;
    }

    Kind kind() const { return static_cast<Kind>(data.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsInt() const { return kind() == Kind::Int; }
    bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Double; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsMap() const { return kind() == Kind::Map; }
    bool IsObject() const { return kind() == Kind::ObjectRef; }
    bool IsPayload() const { return kind() == Kind::Payload; }

    // Typed reads: nullopt when the value is of another kind.
    std::optional<bool> AsBool() const;
    std::optional<std::int64_t> AsInt() const;  // ints, and doubles with no fraction
    std::optional<double> AsNumber() const;
    std::optional<std::string> AsString() const;
    const ValueArray* AsArray() const;
    const ValueMap* AsMap() const;
    ValueArray* AsArray();
    ValueMap* AsMap();
    Object* AsObject() const;
    template <typename T>
    T* AsObjectOf() const {
        return dynamic_cast<T*>(AsObject());
    }
    template <typename T>
    std::optional<T> AsPayload() const {
        if (auto* a = std::get_if<std::any>(&data)) {
            if (auto* p = std::any_cast<T>(a)) return *p;
        }
        return std::nullopt;
    }

    // Lenient reads with defaults, for settings and parameters.
    bool GetBool(bool def = false) const { return AsBool().value_or(def); }
    int GetInt(int def = 0) const;
    double GetDouble(double def = 0) const { return AsNumber().value_or(def); }
    float GetFloat(float def = 0) const { return static_cast<float>(AsNumber().value_or(def)); }
    std::string GetString(const std::string& def = "") const { return AsString().value_or(def); }

    // Map access: a missing key reads as null.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](std::size_t index) const;
    bool Has(const std::string& key) const;
    std::size_t Size() const;

    bool operator==(const Value& o) const;
    // Compact JSON-like text for logs and tests; objects print as their name.
    std::string ToString() const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<ValueArray>,
                 std::shared_ptr<ValueMap>, Ref<Object>, std::any>
        data;
};

}  // namespace engine
