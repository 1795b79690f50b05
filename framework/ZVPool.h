#pragma once
// The object pool keyed by template name (case-insensitive). An object given back
// is not handed out again before the pool's next recycling step, a routine on the
// shared task runner that runs once per frame.
#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/res/Asset.h"
#include "engine/routine/Routine.h"
#include "framework/ZVRecycler.h"

namespace engine {
class World;
}

class ZVPool : public engine::Asset {
public:
    static constexpr const char* poolSettingsAssetName = "ZVPoolSetting";
    static constexpr const char* poolSettingsPath = "Resources";
    static constexpr const char* poolSettingsAssetExtension = ".asset";

    std::vector<engine::Ref<engine::GameObject>> templates;
    std::string templatePath;

    static ZVPool* Instance();
    static bool Contains(const std::string& itemName) { return Instance()->_Contains(itemName); }
    static void WarmUpItem(const std::string& itemName, int count) { Instance()->_WarmUpItem(itemName, count); }
    static engine::GameObject* GetItem(const std::string& itemName, engine::Transform* parent = nullptr) {
        return Instance()->_GetItem(itemName, parent);
    }
    template <typename T>
    static T* GetItem(const std::string& itemName, engine::Transform* parent = nullptr) {
        engine::GameObject* g = GetItem(itemName, parent);
        return g ? g->GetComponent<T>() : nullptr;
    }
    static std::vector<engine::GameObject*> GetUsingItems(const std::string* itemName = nullptr) {
        return Instance()->_GetUsingItems(itemName);
    }
    static std::vector<engine::GameObject*> GetUsingItems(const std::string& itemName) {
        return Instance()->_GetUsingItems(&itemName);
    }
    template <typename T>
    static std::vector<engine::GameObject*> GetUsingItemsOf(const std::string& itemName) {
        std::vector<engine::GameObject*> out;
        for (auto* g : GetUsingItems(itemName))
            if (g->GetComponent<T>()) out.push_back(g);
        return out;
    }
    static bool IsOccupied(engine::GameObject* object) { return Instance()->_IsOccupied(object); }
    static void Abandon(engine::GameObject* object) { Instance()->_Abandon(object); }
    static void Clear() { Instance()->_Clear(); }

    void Initialize();
    void CheckMold(const std::string& itemName, engine::Transform* parent);
    engine::GameObject* GetMold(const std::string& itemName);
    engine::Routine CoRecycle();

    static void Reflect(engine::TypeBuilder<ZVPool>& t) {
        t.Field("templates", &ZVPool::templates).Field("templatePath", &ZVPool::templatePath);
    }

private:
    bool _Contains(const std::string& itemName) const;
    void _WarmUpItem(const std::string& itemName, int count);
    engine::GameObject* _GetItem(const std::string& itemName, engine::Transform* parent);
    std::vector<engine::GameObject*> _GetUsingItems(const std::string* itemName);
    bool _IsOccupied(engine::GameObject* object) const;
    void _Abandon(engine::GameObject* object);
    void _Clear();
    // A copy of the mold, started inactive when the mold is a folder template.
    engine::GameObject* MakeCopy(const std::string& key, const std::string& name);
    // One template's objects in creation order, and which of them are PREPARED: a get
    // takes the first free one without walking the whole list.
    struct Pooled {
        std::vector<engine::Ref<ZVRecycler>> items;
        std::set<std::size_t> prepared;
    };
    struct Slot {
        Pooled* pooled;
        std::size_t index;
    };
    void Append(Pooled& pooled, ZVRecycler* recycler);
    Slot* SlotOf(const ZVRecycler* recycler);

    struct Mold {
        engine::Ref<engine::GameObject> object;
        bool fromFolder = false;
    };
    std::map<std::string, Mold> molds;
    std::map<std::string, Pooled> pools;
    // Where each pooled object sits, by the instance id of its recycler.
    std::unordered_map<int, Slot> slots;
    std::deque<engine::Ref<ZVRecycler>> prepareQueue;
    bool initialized = false;
    int initializedFor = 0;
};

// A small pool of copies of one template, owned by its caller.
class ObjectRecycler {
public:
    using ObjectRecuyclerChangedEventHandler = std::function<void(int available, int total)>;

    ObjectRecycler() = default;
    ObjectRecycler(engine::GameObject* objectToRecycle, int totalObjectsAtStart);
    void Init();
    void Init(engine::Transform* parent);
    void Init(engine::GameObject* objectToRecycle, int totalObjectsAtStart, engine::Transform* parent);
    engine::GameObject* nextFree();
    void freeObject(engine::GameObject* object);
    void freeAll();
    void AddOnObjectRecyclerChanged(ObjectRecuyclerChangedEventHandler handler) { onChanged.push_back(std::move(handler)); }
    void ClearOnObjectRecyclerChanged() { onChanged.clear(); }
    const std::vector<engine::Ref<engine::GameObject>>& objects() const { return objectList; }

private:
    void FireChanged();
    std::vector<engine::Ref<engine::GameObject>> objectList;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> objectToRecycle;
    int totalObjectsAtStart = 0;
    std::vector<ObjectRecuyclerChangedEventHandler> onChanged;
};
