#pragma once
// Every component and asset type registers its name, base, factory, reflected
// fields and messages here, in one static Reflect function. The registry serves
// scene-file loading, Instantiate, messages by name and the automation bridge.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Value.h"
#include "engine/core/ValueCodec.h"
#include "engine/routine/Routine.h"

namespace engine {

class Object;

struct FieldInfo {
    std::string name;
    std::function<Value(const Object&)> get;
    // False when the value does not fit the field; the field is left as it was.
    std::function<bool(Object&, const Value&)> set;
    bool isReference = false;  // holds object references (remapped by Instantiate)
};

struct MessageInfo {
    std::string name;
    // The routine the handler returned, for handlers that are routines.
    std::function<std::optional<Routine>(Object&, const Value&)> invoke;
    bool returnsRoutine = false;
};

struct TypeInfo {
    std::string name;      // as written in scene files ("BubbleHandler", "Zorvane.Wallet")
    std::string fullName;  // dotted namespace and class name
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<Object>()> factory;  // null for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MessageInfo> messages;

    const TypeInfo* Base() const;
    // Own fields and those of every base, base first.
    const FieldInfo* FindField(const std::string& field) const;
    std::vector<const FieldInfo*> AllFields() const;
    const MessageInfo* FindMessage(const std::string& message) const;
    bool IsA(const TypeInfo* other) const;
};

class TypeRegistry {
public:
    static void Register(TypeInfo info);
    // By scene-file name, by full name, or by the last part of a dotted name.
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    // The most derived registered type of the object.
    static const TypeInfo* Of(const Object& object);
    static std::vector<const TypeInfo*> All();
    static std::unique_ptr<Object> Create(const std::string& name);
};

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    template <typename M>
    TypeBuilder& Field(const std::string& name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.get = [member](const Object& o) { return ValueCodec<M>::To(static_cast<const T&>(o).*member); };
        f.set = [member](Object& o, const Value& v) { return ValueCodec<M>::From(v, static_cast<T&>(o).*member); };
        f.isReference = ValueCodec<M>::isReference;
        info.fields.push_back(std::move(f));
        return *this;
    }

    template <typename G, typename S>
    TypeBuilder& Property(const std::string& name, G getter, S setter) {
        using M = std::decay_t<std::invoke_result_t<G, const T&>>;
        FieldInfo f;
        f.name = name;
        f.get = [getter](const Object& o) { return ValueCodec<M>::To(std::invoke(getter, static_cast<const T&>(o))); };
        f.set = [setter](Object& o, const Value& v) {
            M m{};
            if (!ValueCodec<M>::From(v, m)) return false;
            std::invoke(setter, static_cast<T&>(o), m);
            return true;
        };
        f.isReference = ValueCodec<M>::isReference;
        info.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Message(const std::string& name, void (T::*method)()) {
        return AddMessage(name, false, [method](Object& o, const Value&) -> std::optional<Routine> {
            (static_cast<T&>(o).*method)();
            return std::nullopt;
        });
    }
    TypeBuilder& Message(const std::string& name, void (T::*method)(const Value&)) {
        return AddMessage(name, false, [method](Object& o, const Value& v) -> std::optional<Routine> {
            (static_cast<T&>(o).*method)(v);
            return std::nullopt;
        });
    }
    template <typename A>
    TypeBuilder& Message(const std::string& name, void (T::*method)(A)) {
        return AddMessage(name, false, [method, name](Object& o, const Value& v) -> std::optional<Routine> {
            std::decay_t<A> a{};
            if (!ValueCodec<std::decay_t<A>>::From(v, a)) LogWrongArgument(name, v);
            (static_cast<T&>(o).*method)(a);
            return std::nullopt;
        });
    }
    TypeBuilder& Message(const std::string& name, Routine (T::*method)()) {
        return AddMessage(name, true, [method](Object& o, const Value&) -> std::optional<Routine> {
            return (static_cast<T&>(o).*method)();
        });
    }
    TypeBuilder& Message(const std::string& name, Routine (T::*method)(const Value&)) {
        return AddMessage(name, true, [method](Object& o, const Value& v) -> std::optional<Routine> {
            return (static_cast<T&>(o).*method)(v);
        });
    }

private:
    static void LogWrongArgument(const std::string& name, const Value& v);
    TypeBuilder& AddMessage(const std::string& name, bool routine,
                            std::function<std::optional<Routine>(Object&, const Value&)> fn) {
        info.messages.push_back(MessageInfo{name, std::move(fn), routine});
        return *this;
    }
    TypeInfo& info;
};

void LogWrongMessageArgument(const std::string& name, const Value& v);
template <typename T>
void TypeBuilder<T>::LogWrongArgument(const std::string& name, const Value& v) {
    LogWrongMessageArgument(name, v);
}

template <typename T>
struct NoReflect {
    static void Reflect(TypeBuilder<T>&) {}
};

// Registers T (which has `static void Reflect(engine::TypeBuilder<T>&)`) under name.
template <typename T, typename Base, typename Reflector = T>
struct Registrar {
    explicit Registrar(const char* name, const char* fullName = nullptr) {
        TypeInfo info;
        info.name = name;
        info.fullName = fullName ? fullName : name;
        info.type = typeid(T);
        info.baseType = typeid(Base);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.factory = [] { return std::unique_ptr<Object>(new T()); };
        TypeBuilder<T> builder(info);
        Reflector::Reflect(builder);
        TypeRegistry::Register(std::move(info));
    }
};

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// ENGINE_REGISTER(Type, Base, "SceneFileName") in the type's .cpp.
#define ENGINE_REGISTER(Type, Base, Name) \
    static const ::engine::Registrar<Type, Base> ENGINE_CONCAT(engineRegistrar_, __LINE__){Name};
#define ENGINE_REGISTER_FULL(Type, Base, Name, FullName) \
    static const ::engine::Registrar<Type, Base> ENGINE_CONCAT(engineRegistrar_, __LINE__){Name, FullName};
// For types without a Reflect function of their own.
#define ENGINE_REGISTER_PLAIN(Type, Base, Name) \
    static const ::engine::Registrar<Type, Base, ::engine::NoReflect<Type>> ENGINE_CONCAT(engineRegistrar_, __LINE__){Name};

}  // namespace engine
