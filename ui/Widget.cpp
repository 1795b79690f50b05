/*
 * Derives a template's name from a type name and instantiates that template, loading it on first
 * use. Failures are logged and come back as null.
 */
#include "ui/Widget.h"

#include "engine/log/Log.h"
#include "engine/res/Resources.h"

std::string Widget::TemplateName(const std::string& fullTypeName) {
    // Without a dot the search gives npos, and adding 1 wraps to 0, so the whole name is kept.
    std::string name = fullTypeName.substr(fullTypeName.find_last_of('.') + 1);
    static const std::string handler = "Handler";
    for (std::size_t p; (p = name.find(handler)) != std::string::npos;) name.erase(p, handler.size());
    return name;
}

bool Widget::IsCached(const std::string& name) {
    auto found = resourceCache.find(name);
    // An entry whose template is gone does not count.
    return found != resourceCache.end() && found->second;
}

engine::GameObject* Widget::Instantiate(const std::string& name, const std::string& fullTypeName) {
    engine::Ref<engine::GameObject>& cached = resourceCache[name];
    if (!cached) {
        cached = engine::Resources::LoadTemplate(kTemplateFolder + name);
        if (!cached) {
            // The lookup above inserted an empty entry; removing it leaves no trace of the
            // failure, and the next call tries the load again.
            resourceCache.erase(name);
            engine::Log::Error("Can't found widget template - " + std::string(kTemplateFolder) + name);
            return nullptr;
        }
    }
    engine::GameObject* object = engine::Instantiate(cached.get(), engine::Vector3{0, 0, 0}, engine::Vector3{0, 0, 0});
    if (!object) engine::Log::Error("Widget.Create Fail : " + fullTypeName);
    return object;
}

std::nullptr_t Widget::Discard(engine::GameObject* object, const std::string& fullTypeName) {
    // A template without the asked-for component would leave a stray object behind.
    engine::Log::Error("Widget.Create Fail : " + fullTypeName);
    engine::DestroyImmediate(object);
    return nullptr;
}
