/*
 * Hands out copies of named templates and takes them back for reuse; a second, simpler pool serves
 * callers that own one template. A request goes from the lower-cased name to a mold, then to the
 * first free copy in that name's list, and a new copy is made when none is free. A returned object
 * is switched off at once but waits in prepareQueue until CoRecycle marks it PREPARED. The slots
 * table ties a recycler to its place in a list, so _Abandon and CoRecycle can correct the free set
 * without walking the items.
 */
#include "framework/ZVPool.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "framework/Debugger.h"
#include "framework/TaskRunner.h"

ENGINE_REGISTER(ZVPool, engine::Asset, "ZVPool")

using Zorvane::Diagnostics::Debugger;

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

ZVPool* ZVPool::Instance() {
    // Outlives the call, so without the settings asset callers still share one pool and its state
    // instead of getting a new one each time.
    static std::unique_ptr<ZVPool> fallback;
    ZVPool* pool = engine::Resources::Load<ZVPool>(poolSettingsAssetName);
    if (!pool) {
        if (!fallback) fallback = std::make_unique<ZVPool>();
        pool = fallback.get();
    }
    pool->Initialize();
    return pool;
}

void ZVPool::Initialize() {
    // One pool per run; a new world (a fresh engine in tests) starts it over.
    engine::World* world = engine::World::Current();
    // Without a world the serial counts as 0. The initialized flag is tested too, because
    // initializedFor also starts at 0 and would match on the first run.
    int serial = world ? world->serial() : 0;
    if (initialized && initializedFor == serial) return;
    molds.clear();
    pools.clear();
    slots.clear();
    prepareQueue.clear();
    for (auto& t : templates) {
        engine::GameObject* g = t.get();
        if (!g) continue;
        Debugger::Assert(g->GetComponent<ZVRecycler>() != nullptr, g->name() + " has not 'ZVRecycler'");
        std::string key = Lower(g->name());
        // Names differing only in case share one entry: with "Coin" and "coin" both listed, the
        // later one becomes the mold.
        molds[key] = Mold{t, false};
        pools[key];
    }
    initialized = true;
    initializedFor = serial;
    TaskManager::StartRoutine(CoRecycle());
}

// Makes sure a mold exists, loading it on first use or when its object is gone. After a failed
// load nothing is stored, so _Contains still answers false to the callers.
void ZVPool::CheckMold(const std::string& itemName, engine::Transform*) {
    std::string key = Lower(itemName);
    auto it = molds.find(key);
    if (it != molds.end() && it->second.object) return;
    engine::GameObject* loaded = engine::Resources::LoadTemplate(templatePath + "/" + key);
    Debugger::Assert(loaded != nullptr, templatePath + "/" + key + " is not located");
    if (!loaded) return;
    // The mold is the loaded template itself: it lives outside every scene, so no
    // caller's object can take it down with it.
    molds[key] = Mold{loaded, true};
    pools[key];
}

engine::GameObject* ZVPool::GetMold(const std::string& itemName) {
    std::string key = Lower(itemName);
    auto it = molds.find(key);
    if (it != molds.end() && it->second.object) return it->second.object.get();
    engine::GameObject* loaded = engine::Resources::LoadTemplate(templatePath + "/" + itemName);
    Debugger::Assert(loaded != nullptr, "Can't load resource - " + itemName);
    if (!loaded) return nullptr;
    molds[key] = Mold{loaded, false};
    pools[key];
    return loaded;
}

bool ZVPool::_Contains(const std::string& itemName) const {
    auto it = molds.find(Lower(itemName));
    return it != molds.end() && it->second.object;
}

// The key must already have a live mold, which both callers check through _Contains. The name and
// the recycler are set before EndConstruct, so the copy has them when construction ends.
engine::GameObject* ZVPool::MakeCopy(const std::string& key, const std::string& name) {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    const Mold& mold = molds[key];
    world->BeginConstruct();
    engine::GameObject* copy = engine::Instantiate(mold.object.get());
    if (copy) {
        if (mold.fromFolder) copy->SetActive(false);
        copy->SetName(name);
        if (!copy->GetComponent<ZVRecycler>()) copy->AddComponent<ZVRecycler>();
    }
    world->EndConstruct();
    return copy;
}

// The index is the size before the push; items are never removed singly, so it holds until the
// whole pool is cleared. The Pooled address is stable too, as std::map does not move its elements.
// State decides membership of the free set, so callers set it first.
void ZVPool::Append(Pooled& pooled, ZVRecycler* recycler) {
    const std::size_t index = pooled.items.size();
    pooled.items.emplace_back(recycler);
    slots[recycler->GetInstanceID()] = Slot{&pooled, index};
    if (recycler->State == RECYCLE_STATE::PREPARED) pooled.prepared.insert(index);
}

ZVPool::Slot* ZVPool::SlotOf(const ZVRecycler* recycler) {
    auto it = slots.find(recycler->GetInstanceID());
    return it == slots.end() ? nullptr : &it->second;
}

engine::GameObject* ZVPool::_GetItem(const std::string& itemName, engine::Transform* parent) {
    CheckMold(itemName, parent);
    bool known = _Contains(itemName);
    Debugger::Assert(known, "Can't find item - " + itemName);
    if (!known) return nullptr;
    const std::string key = Lower(itemName);
    Pooled& pooled = pools[key];
    ZVRecycler* found = nullptr;
    // Walks the free indices from the lowest up. With prepared {1, 3, 4} and item 1 destroyed, 1
    // is erased, 3 is handed out and {4} remains.
    for (auto it = pooled.prepared.begin(); it != pooled.prepared.end();) {
        ZVRecycler* r = pooled.items[*it].get();
        // Destroyed, or no longer free: it leaves the free set for good.
        if (!r || r->State != RECYCLE_STATE::PREPARED) {
            it = pooled.prepared.erase(it);
            continue;
        }
        // Free but switched on again by someone: it stays out of use while it is active.
        if (!r->IsRecycleable() || r->gameObject()->IsDestroying()) {
            ++it;
            continue;
        }
        found = r;
        pooled.prepared.erase(it);
        break;
    }
    if (!found) {
        engine::GameObject* copy = MakeCopy(key, itemName);
        if (!copy) return nullptr;
        found = copy->GetComponent<ZVRecycler>();
        // Set before Append, which would otherwise list the new copy as free while it is in use.
        found->State = RECYCLE_STATE::OCCUPIED;
        Append(pooled, found);
    }
    if (parent) found->transform()->SetParent(parent, false);
    found->Reset();
    found->State = RECYCLE_STATE::OCCUPIED;
    return found->gameObject();
}

void ZVPool::_WarmUpItem(const std::string& itemName, int count) {
    CheckMold(itemName, nullptr);
    bool known = _Contains(itemName);
    Debugger::Assert(known, "Can't find item - " + itemName);
    if (!known) return;
    const std::string key = Lower(itemName);
    Pooled& pooled = pools[key];
    // Counts live objects, whether free or in use. With count 5 and 3 alive, two are made, with
    // suffixes _0 and _1.
    const int have = static_cast<int>(std::count_if(pooled.items.begin(), pooled.items.end(),
                                                    [](const engine::Ref<ZVRecycler>& r) { return static_cast<bool>(r); }));
    if (have >= count) return;
    for (int i = 0; i < count - have; ++i) {
        engine::GameObject* copy = MakeCopy(key, itemName + "_" + std::to_string(i));
        if (!copy) return;
        auto* r = copy->GetComponent<ZVRecycler>();
        r->Release();
        Append(pooled, r);
    }
}

// Objects given back but not yet recycled are listed as well, because their State is still
// ABANDONED. A null name gathers every pool.
std::vector<engine::GameObject*> ZVPool::_GetUsingItems(const std::string* itemName) {
    std::vector<engine::GameObject*> out;
    auto collect = [&](Pooled& pooled) {
        for (auto& r : pooled.items)
            if (r && (r->State != RECYCLE_STATE::PREPARED || r->gameObject()->activeSelf())) out.push_back(r->gameObject());
    };
    if (itemName) {
        if (!_Contains(*itemName)) return out;
        collect(pools[Lower(*itemName)]);
    } else {
        for (auto& [key, list] : pools) collect(list);
    }
    return out;
}

bool ZVPool::_IsOccupied(engine::GameObject* object) const {
    auto* r = object ? object->GetComponent<ZVRecycler>() : nullptr;
    if (!r) {
        Debugger::LogError((object ? object->name() : std::string("null")) + " is not 'ZVRecycler' item");
        return false;
    }
    return r->State == RECYCLE_STATE::OCCUPIED;
}

void ZVPool::_Abandon(engine::GameObject* object) {
    auto* r = object ? object->GetComponent<ZVRecycler>() : nullptr;
    Debugger::Assert(r != nullptr, (object ? object->name() : std::string("null")) + " is not 'ZVRecycler' item");
    if (!r) return;
    r->State = RECYCLE_STATE::ABANDONED;
    // Needed when an object that was already free is abandoned: it must leave the free set until
    // it is recycled. An object this pool did not make has no slot; it is still queued and
    // switched off.
    if (Slot* slot = SlotOf(r)) slot->pooled->prepared.erase(slot->index);
    prepareQueue.emplace_back(r);
    r->Release();
}

void ZVPool::_Clear() {
    for (auto& [key, pooled] : pools)
        for (auto& r : pooled.items)
            if (r) engine::Destroy(r->gameObject());
    pools.clear();
    slots.clear();
    molds.clear();
    // Objects destroyed above must not come back to life through the queue.
    prepareQueue.clear();
}

engine::Routine ZVPool::CoRecycle() {
    co_yield nullptr;
    while (true) {
        while (!prepareQueue.empty()) {
            engine::Ref<ZVRecycler> r = prepareQueue.front();
            prepareQueue.pop_front();
            if (!r) continue;
            r->State = RECYCLE_STATE::PREPARED;
            // An object without a slot becomes PREPARED but joins no free set, so no request can
            // receive it.
            if (Slot* slot = SlotOf(r.get()); slot && slot->pooled->items[slot->index].get() == r.get())
                slot->pooled->prepared.insert(slot->index);
        }
        co_yield nullptr;
    }
}

ObjectRecycler::ObjectRecycler(engine::GameObject* objectToRecycle, int totalObjectsAtStart) {
    Init(objectToRecycle, totalObjectsAtStart, nullptr);
}

void ObjectRecycler::Init() { Init(objectToRecycle.get(), totalObjectsAtStart, parent.get()); }

void ObjectRecycler::Init(engine::Transform* p) { Init(objectToRecycle.get(), totalObjectsAtStart, p); }

// Starts the list afresh and remembers the arguments, which the shorter Init overloads and
// nextFree use again. A null original leaves the list empty.
void ObjectRecycler::Init(engine::GameObject* original, int total, engine::Transform* p) {
    objectList.clear();
    parent = p;
    objectToRecycle = original;
    totalObjectsAtStart = total;
    if (!original) return;
    for (int i = 0; i < total; ++i) {
        engine::GameObject* copy = engine::Instantiate(original, p);
        copy->SetActive(false);
        objectList.emplace_back(copy);
    }
}

// Takes the first inactive copy in list order and adds one when all are active. Returns null when
// a new copy is needed but the template is gone.
engine::GameObject* ObjectRecycler::nextFree() {
    engine::GameObject* free = nullptr;
    for (auto& r : objectList)
        if (r && !r->activeSelf()) {
            free = r.get();
            break;
        }
    if (!free) {
        if (!objectToRecycle) return nullptr;
        free = engine::Instantiate(objectToRecycle.get(), parent.get());
        objectList.emplace_back(free);
    }
    free->SetActive(true);
    FireChanged();
    return free;
}

void ObjectRecycler::freeObject(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    FireChanged();
}

void ObjectRecycler::freeAll() {
    for (auto& r : objectList)
        if (r) r->SetActive(false);
}

// Destroyed copies count in neither number. With three live copies, one of them active, handlers
// get available 2 and total 3.
void ObjectRecycler::FireChanged() {
    if (onChanged.empty()) return;
    int total = 0, available = 0;
    for (auto& r : objectList) {
        if (!r) continue;
        ++total;
        available += !r->activeSelf();
    }
    for (auto& h : onChanged) h(available, total);
}
