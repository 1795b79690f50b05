/*
 * Turns one description of a class into both its JSON writing and its JSON reading. Field and
 * Property wrap typed access to a member in plain functions kept in a Member list, and JsonValue
 * supplies the conversion for each kind of C++ type, calling itself for nested values. Get builds
 * the list once per class, and the writer and reader walk it in order. During writing, a path
 * stack tracks the member names and array positions leading to the current object, from which
 * context holders take their keys.
 */
#pragma once
// The member mapping behind JsonWriter and JsonReader.
//
// A class takes part by describing its members once, in declaration order:
//
//     static void DescribeJson(JsonMembers<Foo>& m) {
//         m.TypeName("Foo");
//         m.Field("name", &Foo::name).ArrayKey();
//         m.Field("items", &Foo::items).FileLink("$name$_items");
//         m.Field("cache", &Foo::cache).Ignore();
//     }
//
// Marks: Ignore (never written or read), ArrayKey (names the element in the member
// path instead of its index), FileLink (the value lives in a text of its own, named
// by the pattern), DefaultValue (skipped while it holds that value), SpecifiedBy
// (skipped while a companion flag is false). A class marked ContextHolder gets its
// "key" field set to the member path while it is written.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/JsonDeserializationException.h"
#include "data/JsonFileLinkAttribute.h"
#include "data/JsonFileSystem.h"
#include "data/JsonReader.h"
#include "data/JsonWriter.h"

template <typename T>
class JsonMembers;

// Selects the JsonValue specialization for described classes at the end of the conversions. T must
// be complete, with DescribeJson declared, wherever this is first tested.
template <typename T>
concept JsonDescribed = requires(JsonMembers<T>& m) { T::DescribeJson(m); };

// How one C++ type is written, read, tested for emptiness and turned into text.
template <typename V, typename Enable = void>
struct JsonValue;

template <typename T>
class JsonMembers {
public:
    // The functions hide the member's type, so members of different types fit in one list. The
    // list order is the order of writing and also of reading, whatever the order in the JSON text.
    struct Member {
        std::string name;
        bool ignore = false;
        bool arrayKey = false;
        std::string fileLink;
        std::function<void(JsonWriter&, const T&)> write;
        std::function<void(JsonReader&, const nlohmann::json&, T&)> read;
        std::function<bool(const T&)> isEmpty;
        std::function<std::string(const T&)> text;
        // Unlike ignore, this affects writing only; a skipped member is still read when the text
        // has it.
        std::function<bool(const T&)> skip;                          // default-value and specified marks
        std::function<void(T&, const std::string&)> setText;         // text members only
    };

    // Returned by Field so that marks can be chained. It holds a reference to the owner, so it is
    // meant for use inside DescribeJson and must not outlive that object.
    template <typename V>
    class Marks {
    public:
        Marks(JsonMembers& owner, std::size_t index, std::function<const V&(const T&)> get)
            : owner(owner), index(index), get(std::move(get)) {}
        Marks& Ignore() {
            Self().ignore = true;
            return *this;
        }
        Marks& ArrayKey() {
            Self().arrayKey = true;
            return *this;
        }
        Marks& FileLink(std::string pattern) {
            Self().fileLink = std::move(pattern);
            return *this;
        }
        // Reading leaves an absent member untouched, so a value survives a round trip only if a
        // fresh object already starts with it. With DefaultValue(5) on a member that starts at 0,
        // a 5 is left out and comes back as 0.
        Marks& DefaultValue(V value) {
            AddSkip([get = get, value = std::move(value)](const T& o) { return get(o) == value; });
            return *this;
        }
        Marks& SpecifiedBy(bool T::*flag) {
            AddSkip([flag](const T& o) { return !(o.*flag); });
            return *this;
        }

    private:
        // Looked up by index each time because adding another member can reallocate the vector and
        // invalidate a stored pointer.
        Member& Self() { return owner.members[index]; }
        void AddSkip(std::function<bool(const T&)> test) {
            // The earlier test is copied before skip is overwritten, so several marks combine: the
            // member is left out as soon as one test says so. The first mark finds an empty
            // function, hence the check before calling it.
            auto previous = Self().skip;
            Self().skip = [previous, test](const T& o) { return (previous && previous(o)) || test(o); };
        }
        JsonMembers& owner;
        std::size_t index;
        std::function<const V&(const T&)> get;
    };

    void TypeName(std::string fullName) { typeName = std::move(fullName); }
    const std::string& TypeName() const { return typeName; }
    void ContextHolder() { contextHolder = true; }
    bool IsContextHolder() const { return contextHolder; }

    template <typename V>
    Marks<V> Field(std::string name, V T::*field) {
        Member m;
        m.name = std::move(name);
        // The functions capture the member pointer, not an object or this table, so they stay
        // valid when the table is copied. JsonValue is used when they run, so describing a class
        // does not build the tables of the classes it contains.
        m.write = [field](JsonWriter& w, const T& o) { JsonValue<V>::Write(w, o.*field); };
        m.read = [field](JsonReader& r, const nlohmann::json& j, T& o) { JsonValue<V>::Read(r, j, o.*field); };
        m.isEmpty = [field](const T& o) { return JsonValue<V>::IsEmpty(o.*field); };
        m.text = [field](const T& o) { return JsonValue<V>::Text(o.*field); };
        // Only a text member gets a setter, so the "key" of a context holder must be a std::string
        // registered through Field.
        if constexpr (std::is_same_v<V, std::string>) {
            m.setText = [field](T& o, const std::string& s) { o.*field = s; };
        }
        members.push_back(std::move(m));
        return Marks<V>(*this, members.size() - 1, [field](const T& o) -> const V& { return o.*field; });
    }

    // A member read and written through accessors.
    template <typename V>
    void Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
        Member m;
        m.name = std::move(name);
        m.write = [get](JsonWriter& w, const T& o) { JsonValue<V>::Write(w, get(o)); };
        m.read = [get, set](JsonReader& r, const nlohmann::json& j, T& o) {
            // Starts from the current value, so JSON of an unsuitable kind hands that same value
            // back to the setter. The setter runs in either case.
            V value = get(o);
            JsonValue<V>::Read(r, j, value);
            set(o, std::move(value));
        };
        m.isEmpty = [get](const T& o) { return JsonValue<V>::IsEmpty(get(o)); };
        m.text = [get](const T& o) { return JsonValue<V>::Text(get(o)); };
        members.push_back(std::move(m));
    }

    const std::vector<Member>& Members() const { return members; }

    // With a repeated name the first one registered is found.
    const Member* Find(const std::string& name) const {
        for (const auto& m : members) {
            if (m.name == name) return &m;
        }
        return nullptr;
    }

    // The text name of a file-linked member's value, its pattern filled from the owner's fields.
    std::string LinkName(const Member& member, const T& owner) const {
        return JsonFileLinkAttribute::GetJsonLinkName(member.fileLink, [&](const std::string& field) -> std::optional<std::string> {
            const Member* m = Find(field);
            if (!m) return std::nullopt;
            return m->text(owner);
        });
    }

    static const JsonMembers& Get() {
        // Built on first use and shared from then on. DescribeJson must not call Get for its own
        // class, since that would re-enter the initialization of this static.
        static const JsonMembers described = [] {
            JsonMembers m;
            T::DescribeJson(m);
            return m;
        }();
        return described;
    }

private:
    std::string typeName;
    bool contextHolder = false;
    std::vector<Member> members;
};

template <>
struct JsonValue<bool> {
    static void Write(JsonWriter& w, bool v) {
        w.TakeElementStart();
        w.WriteBool(v);
    }
    static void Read(JsonReader&, const nlohmann::json& j, bool& v) {
        if (j.is_boolean()) v = j.get<bool>();
    }
    static bool IsEmpty(bool) { return false; }
    // This text can end up in link names and in array keys on the path, so changing its spelling
    // changes both.
    static std::string Text(bool v) { return v ? "True" : "False"; }
};

template <typename V>
struct JsonValue<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Write(JsonWriter& w, V v) {
        w.TakeElementStart();
        if constexpr (std::is_signed_v<V>) {
            w.WriteInt(static_cast<std::int64_t>(v));
        } else {
            w.WriteUInt(static_cast<std::uint64_t>(v));
        }
    }
    // A number outside V's range is dropped and v keeps its old value; nothing wraps. For an 8-bit
    // unsigned V, 255 is stored, while 256 fails the first test and -1 fails the signed branch.
    static void Read(JsonReader&, const nlohmann::json& j, V& v) {
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<V>::max())) v = static_cast<V>(u);
        } else if (j.is_number_integer()) {
            auto i = j.get<std::int64_t>();
            if constexpr (std::is_signed_v<V>) {
                if (i >= std::numeric_limits<V>::min() && i <= std::numeric_limits<V>::max()) v = static_cast<V>(i);
            } else {
                if (i >= 0 && static_cast<std::uint64_t>(i) <= std::numeric_limits<V>::max()) v = static_cast<V>(i);
            }
        }
    }
    static bool IsEmpty(V) { return false; }
    static std::string Text(V v) { return std::to_string(v); }
};

// Stored as the underlying number. Reading does not check that the number names an enumerator, so
// code that switches on the value needs to cope with others.
template <typename V>
struct JsonValue<V, std::enable_if_t<std::is_enum_v<V>>> {
    using U = std::underlying_type_t<V>;
    static void Write(JsonWriter& w, V v) { JsonValue<U>::Write(w, static_cast<U>(v)); }
    static void Read(JsonReader& r, const nlohmann::json& j, V& v) {
        U u = static_cast<U>(v);
        JsonValue<U>::Read(r, j, u);
        v = static_cast<V>(u);
    }
    static bool IsEmpty(V) { return false; }
    static std::string Text(V v) { return std::to_string(static_cast<U>(v)); }
};

template <typename V>
struct JsonValue<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Write(JsonWriter& w, V v) {
        w.TakeElementStart();
        w.WriteDouble(static_cast<double>(v));
    }
    static void Read(JsonReader&, const nlohmann::json& j, V& v) {
        if (j.is_number()) v = j.get<V>();
    }
    static bool IsEmpty(V) { return false; }
    static std::string Text(V v) { return nlohmann::json(v).dump(); }
};

template <>
struct JsonValue<std::string> {
    static void Write(JsonWriter& w, const std::string& v) {
        w.TakeElementStart();
        w.WriteString(v);
    }
    static void Read(JsonReader&, const nlohmann::json& j, std::string& v) {
        if (j.is_string()) v = j.get<std::string>();
    }
    // An empty text is left out of its owner when written, and so does not overwrite a default
    // when read back.
    static bool IsEmpty(const std::string& v) { return v.empty(); }
    static std::string Text(const std::string& v) { return v; }
};

// Arrays: an empty array counts as absent and is left out of its owner.
template <typename E>
struct JsonValue<std::vector<E>> {
    static void Write(JsonWriter& w, const std::vector<E>& v) {
        w.TakeElementStart();
        w.BeginArray();
        auto& stack = w.PathStack();
        for (std::size_t i = 0; i < v.size(); ++i) {
            w.WriteElementSeparator(i == 0);
            // The position goes on the path first, then the mark tells the element's writer that
            // the top entry is an array position. A described object may swap that entry for its
            // key but keeps the depth, so the single pop below still matches.
            stack.push_back(std::to_string(i));
            w.MarkElementStart();
            JsonValue<E>::Write(w, v[i]);
            // Clears a mark the element did not take, so it can't leak into a later value.
            w.TakeElementStart();
            stack.pop_back();
        }
        w.EndArray();
    }
    static void Read(JsonReader& r, const nlohmann::json& j, std::vector<E>& v) {
        if (!j.is_array()) return;
        // The array replaces what v held. An element of the wrong kind still adds a default one,
        // so positions and count match the text: [1, "x", 3] read as ints gives 1, 0, 3.
        v.clear();
        v.reserve(j.size());
        for (const auto& element : j) {
            E e{};
            JsonValue<E>::Read(r, element, e);
            v.push_back(std::move(e));
        }
    }
    static bool IsEmpty(const std::vector<E>& v) { return v.empty(); }
    static std::string Text(const std::vector<E>&) { return {}; }
};

// Maps of texts: written as objects, entries in the map's order.
template <typename E>
struct JsonValue<std::map<std::string, E>> {
    static void Write(JsonWriter& w, const std::map<std::string, E>& v) {
        w.TakeElementStart();
        w.BeginObject();
        bool first = true;
        for (const auto& [name, value] : v) {
            w.WriteMemberName(name, first);
            first = false;
            JsonValue<E>::Write(w, value);
        }
        w.EndObject(!first);
    }
    static void Read(JsonReader& r, const nlohmann::json& j, std::map<std::string, E>& v) {
        if (!j.is_object()) return;
        v.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            E e{};
            JsonValue<E>::Read(r, it.value(), e);
            v.emplace(it.key(), std::move(e));
        }
    }
    // Unlike an empty array, an empty map is written, as an object without entries, so reading it
    // back clears a map that starts out filled.
    static bool IsEmpty(const std::map<std::string, E>&) { return false; }
    static std::string Text(const std::map<std::string, E>&) { return {}; }
};

// Shared objects: none is null; an element mark passes through to the object.
template <typename E>
struct JsonValue<std::shared_ptr<E>> {
    static void Write(JsonWriter& w, const std::shared_ptr<E>& v) {
        if (!v) {
            w.TakeElementStart();
            w.WriteNull();
            return;
        }
        JsonValue<E>::Write(w, *v);
    }
    static void Read(JsonReader& r, const nlohmann::json& j, std::shared_ptr<E>& v) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        // An existing object is filled in place: members absent from the text keep their values,
        // and other holders of the pointer see the change.
        if (!v) v = std::make_shared<E>();
        JsonValue<E>::Read(r, j, *v);
    }
    static bool IsEmpty(const std::shared_ptr<E>& v) { return !v; }
    static std::string Text(const std::shared_ptr<E>& v) { return v ? JsonValue<E>::Text(*v) : std::string{}; }
};

template <typename E>
struct JsonValue<std::optional<E>> {
    static void Write(JsonWriter& w, const std::optional<E>& v) {
        if (!v) {
            w.TakeElementStart();
            w.WriteNull();
            return;
        }
        JsonValue<E>::Write(w, *v);
    }
    static void Read(JsonReader& r, const nlohmann::json& j, std::optional<E>& v) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        // The optional holds a value from here on, even if the JSON is of the wrong kind; an
        // optional int that was empty then holds 0.
        if (!v) v.emplace();
        JsonValue<E>::Read(r, j, *v);
    }
    static bool IsEmpty(const std::optional<E>& v) { return !v.has_value(); }
    static std::string Text(const std::optional<E>& v) { return v ? JsonValue<E>::Text(*v) : std::string{}; }
};

// Free-form JSON values, written with the same layout rules.
template <typename J>
struct JsonValue<J, std::enable_if_t<nlohmann::detail::is_basic_json<J>::value>> {
    static void Write(JsonWriter& w, const J& v) {
        // Takes the mark before descending, so nested elements don't inherit it. Free-form arrays
        // and objects add nothing to the path.
        w.TakeElementStart();
        switch (v.type()) {
            case nlohmann::json::value_t::null:
            case nlohmann::json::value_t::discarded: w.WriteNull(); break;
            case nlohmann::json::value_t::boolean: w.WriteBool(v.template get<bool>()); break;
            case nlohmann::json::value_t::number_integer: w.WriteInt(v.template get<std::int64_t>()); break;
            case nlohmann::json::value_t::number_unsigned: w.WriteUInt(v.template get<std::uint64_t>()); break;
            case nlohmann::json::value_t::number_float: w.WriteDouble(v.template get<double>()); break;
            case nlohmann::json::value_t::string: w.WriteString(v.template get<std::string>()); break;
            // Binary data has no JSON text form, so it is written as null.
            case nlohmann::json::value_t::binary: w.WriteNull(); break;
            case nlohmann::json::value_t::array: {
                w.BeginArray();
                bool first = true;
                for (const auto& element : v) {
                    w.WriteElementSeparator(first);
                    first = false;
                    Write(w, element);
                }
                w.EndArray();
                break;
            }
            case nlohmann::json::value_t::object: {
                w.BeginObject();
                bool first = true;
                for (auto it = v.begin(); it != v.end(); ++it) {
                    w.WriteMemberName(it.key(), first);
                    first = false;
                    Write(w, it.value());
                }
                w.EndObject(!first);
                break;
            }
        }
    }
    static void Read(JsonReader&, const nlohmann::json& j, J& v) {
        if constexpr (std::is_same_v<J, nlohmann::json>) {
            v = j;
        } else {
            // A different basic_json type is filled by way of text: the value is dumped and parsed
            // again as J.
            v = J::parse(j.dump());
        }
    }
    static bool IsEmpty(const J& v) { return v.is_null(); }
    static std::string Text(const J& v) { return v.is_string() ? v.template get<std::string>() : v.dump(); }
};

template <JsonDescribed T>
struct JsonValue<T> {
    static void Write(JsonWriter& w, const T& obj) {
        const auto& described = JsonMembers<T>::Get();
        auto& stack = w.PathStack();
        // For an array element, the first ArrayKey member's text replaces the position on the
        // path: "levels", "0" becomes "levels", "intro" for a level keyed "intro". This has to
        // come before the key is stamped below, which joins the path.
        if (w.TakeElementStart()) {
            for (const auto& m : described.Members()) {
                if (!m.arrayKey) continue;
                if (!stack.empty()) stack.pop_back();
                stack.push_back(m.text(obj));
                break;
            }
        }
        if (described.IsContextHolder()) {
            const auto* key = described.Find("key");
            if (!key || !key->setText) {
                throw JsonSerializationException("JsonContextHolder class should have a \"key\" Field! on Type(" +
                                                 described.TypeName() + ")");
            }
            // Writing a holder stamps its key: that is how authored texts get their keys.
            key->setText(const_cast<T&>(obj), w.JoinedPath());
        }
        w.BeginObject();
        bool first = true;
        for (const auto& m : described.Members()) {
            // Tested after the stamping above, so a key that was empty until now is already filled
            // and gets written.
            if (m.ignore || m.isEmpty(obj) || (m.skip && m.skip(obj))) continue;
            w.WriteMemberName(m.name, first);
            // Cleared only once a member is really written, so leading members that are left out
            // don't count for the separator, and EndObject learns whether the object has content.
            first = false;
            stack.push_back(m.name);
            if (!m.fileLink.empty()) {
                std::string link = described.LinkName(m, obj);
                std::string linkedText;
                // The value goes to a text of its own, and the owner receives just the link name
                // in its place. The linked text is stored before the owner's text is complete.
                JsonWriter linked = w.LinkedWriter(&linkedText);
                m.write(linked, obj);
                JsonFileSystem::Write(link, linkedText);
                w.WriteString(link);
            } else {
                m.write(w, obj);
            }
            stack.pop_back();
        }
        w.EndObject(!first);
    }
    static void Read(JsonReader& r, const nlohmann::json& j, T& obj) {
        if (!j.is_object()) return;
        for (const auto& m : JsonMembers<T>::Get().Members()) {
            if (m.ignore) continue;
            // The loop follows the description, so names in the text that the class doesn't
            // describe are passed over, and absent members keep what obj holds.
            auto it = j.find(m.name);
            if (it == j.end()) continue;
            // A string stands for the name of the linked text. Anything else is read as the value
            // itself, so a text with the member written inline also loads.
            if (!m.fileLink.empty() && it->is_string()) {
                m.read(r, r.ReadLinked(it->template get<std::string>()), obj);
            } else {
                m.read(r, *it, obj);
            }
        }
    }
    static bool IsEmpty(const T&) { return false; }
    static std::string Text(const T&) { return {}; }
};

template <typename V>
void JsonWriter::Write(const V& value) {
    JsonValue<V>::Write(*this, value);
}

template <typename V>
std::string JsonWriter::Serialize(const V& value) {
    std::string text;
    JsonWriter writer(&text);
    writer.Write(value);
    return text;
}

template <typename T>
T JsonReader::Deserialize() {
    nlohmann::json parsed = Parse(text);
    // Starts from a fresh object. If T is a described class and the parsed text is not an object,
    // this fresh object is returned without an error.
    T result{};
    JsonValue<T>::Read(*this, parsed, result);
    return result;
}

template <typename T>
T JsonReader::Deserialize(const std::string& text) {
    JsonReader reader(text);
    return reader.Deserialize<T>();
}
