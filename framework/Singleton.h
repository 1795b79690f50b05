#pragma once
// One live instance per type: SingletonComponent for components (found among the
// loaded objects, or made on a temporary object), Singleton for plain classes.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/TypeNames.h"

template <typename T>
class SingletonComponent : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* live = instance.get()) return live;
        instance = engine::FindObjectOfType<T>();
        if (!instance) {
            const std::string name = TypeFullName<T>();
            engine::Log::Warning("No instance of " + name + ", a temporary one is created.");
            auto* holder = new engine::GameObject("Temp Instance of " + name);
            holder->AddComponent<T>();
            instance = holder->GetComponent<T>();
        }
        if (!instance) engine::Log::Error("Problem during the creation of " + TypeFullName<T>());
        return instance.get();
    }

    // The creation step: registers this component, or removes it when another is live.
    void Awake() override {
        T* live = instance.get();
        if (live && live != static_cast<T*>(this)) {
            engine::Log::Error("Destory for SingletonComponent");
            engine::Destroy(this);
            return;
        }
        instance = static_cast<T*>(this);
        Init();
    }

    virtual void Init() {}
    bool IsValid() { return Instance() == static_cast<T*>(this); }
    void Idle() {}
    void OnApplicationQuit() override { instance = nullptr; }

    // The registered instance without finding or creating one.
    static T* Peek() { return instance.get(); }

private:
    static inline engine::Ref<T> instance;
};

template <typename T>
class Singleton {
public:
    static T& Instance() {
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

private:
    static inline std::unique_ptr<T> instance;
};
