#pragma once
// Makes widgets from templates: Widget::Create<MissionIconHandler>() instantiates
// the template "widgets/MissionIcon" (the type's name without "Handler") at the
// world origin and hands back its MissionIconHandler. Each template is loaded once
// and kept for the life of the app; every call makes a new object, which the
// caller owns.
#include <map>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "framework/TypeNames.h"

class Widget {
public:
    static constexpr const char* kTemplateFolder = "widgets/";

    template <typename T>
    static T* Create() {
        static_assert(std::is_base_of_v<engine::Component, T>, "a widget is a component of its object");
        const std::string fullName = TypeFullName<T>();
        engine::GameObject* object = Instantiate(TemplateName(fullName), fullName);
        if (!object) return nullptr;
        if (T* widget = object->GetComponent<T>()) return widget;
        return Discard(object, fullName);
    }

    // The template name for a dotted full type name: the last part, with every
    // "Handler" taken out.
    static std::string TemplateName(const std::string& fullTypeName);
    // Whether the template of that name is in the cache.
    static bool IsCached(const std::string& name);

private:
    static engine::GameObject* Instantiate(const std::string& name, const std::string& fullTypeName);
    static std::nullptr_t Discard(engine::GameObject* object, const std::string& fullTypeName);

    static inline std::map<std::string, engine::Ref<engine::GameObject>> resourceCache;
};
