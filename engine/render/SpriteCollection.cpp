/*
 * Keeps one process-wide table of sprite collections, filled on demand from JSON files or by code,
 * and hands out raw pointers to objects the table owns. A request by name goes through Get, which
 * loads and parses a file once, compiles each recipe to a painter and remembers names that failed.
 * Loading paints nothing; texture() runs the painter on first use. Create, UnloadAll and replacing
 * a sprite can destroy objects callers still point to, so they raise a shared generation number
 * that SpriteLookup compares before it reuses a pointer. No lock guards this state.
 */
#include "engine/render/SpriteCollection.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/render/SpriteRecipes.h"

namespace engine {

namespace {

using json = nlohmann::json;

struct Registry {
    std::map<std::string, std::unique_ptr<SpriteCollection>> collections;
    std::set<std::string> failed;         // files that did not load: not tried again
    std::set<std::string> missingLogged;  // sprite names already reported
    bool scanned = false;
    std::set<std::string> fileNames;  // collections among the data files
    // A new SpriteLookup holds -1, so starting at 1 makes its first search miss the cache.
    // UnloadAll raises the number instead of resetting it, since a reset could match one that a
    // lookup still holds.
    int generation = 1;
};

// Allocated on first use and never deleted, so it works whatever order static objects are built
// and destroyed in.
Registry& State() {
    static auto* r = new Registry();
    return *r;
}

// Only the last extension goes: "sprites/ui.json" gives "ui", and "a.b.json" gives "a.b".
std::string FileStem(const std::string& path) {
    auto slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// A missing key counts as success and leaves the caller's defaults. Fractions are cut before the
// check, so 0.5 becomes 0 and is refused.
bool ReadSize(const json& j, const char* key, int& w, int& h) {
    if (!j.contains(key)) return true;
    const json& v = j[key];
    if (v.is_number()) {
        w = h = v.get<int>();
        return w > 0;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        w = v[0].get<int>();
        h = v[1].get<int>();
        return w > 0 && h > 0;
    }
    return false;
}

bool ReadBorder(const json& j, SpriteBorder& b) {
    if (!j.contains("border")) return true;
    const json& v = j["border"];
    if (v.is_number()) {
        float f = v.get<float>();
        b = {f, f, f, f};
        return f >= 0;
    }
    if (v.is_array() && v.size() == 4 && std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
        b = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        return true;
    }
    return false;
}

}  // namespace

// Sizes below 1 are raised to 1, so the picture has at least one pixel.
Sprite::Sprite(std::string name, std::string collection, int width, int height, Painter painter)
    : spriteName(std::move(name)), collectionName(std::move(collection)), w(std::max(width, 1)), h(std::max(height, 1)),
      paint(std::move(painter)) {}

const std::shared_ptr<Image>& Sprite::texture() const {
    // The returned reference is to the cached pointer itself, so Invalidate empties it for
    // everyone holding the reference. A caller that copies the shared_ptr keeps the old picture
    // alive.
    if (!picture) {
        picture = std::make_shared<Image>(w, h);
        if (paint) paint(*picture);
        ++paints;
    }
    return picture;
}

Sprite* SpriteCollection::Find(const std::string& sprite) const {
    auto it = sprites.find(sprite);
    return it == sprites.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteCollection::SpriteNames() const {
    std::vector<std::string> out;
    for (auto& [name, s] : sprites) out.push_back(name);
    return out;
}

Sprite* SpriteCollection::Add(const std::string& sprite, int width, int height, Sprite::Painter painter) {
    auto s = std::make_unique<Sprite>(sprite, collectionName, width, height, std::move(painter));
    // The scale is copied at this moment; changing the collection's value later does not reach
    // sprites already added. Parse therefore reads the collection's value before its sprites.
    s->pixelsPerUnit = pixelsPerUnit;
    Sprite* raw = s.get();
    // Replacing a sprite destroys the older one at the assignment below, so cached pointers must
    // be dropped. A new name destroys nothing.
    if (sprites.count(sprite)) ++State().generation;
    sprites[sprite] = std::move(s);
    return raw;
}

// Null comes back only when the text is not a JSON object. Other problems add a line to errors and
// the collection keeps what could be read. The caller owns the result; it is not registered here.
std::unique_ptr<SpriteCollection> SpriteCollection::Parse(const std::string& name, const std::string& text,
                                                          std::vector<std::string>& errors) {
    // The false argument turns exceptions off, so malformed text yields a discarded value instead.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        errors.push_back(name + ": not a JSON object");
        return nullptr;
    }
    auto collection = std::make_unique<SpriteCollection>(name);
    if (j.contains("pixelsPerUnit")) {
        if (j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<float>() > 0)
            collection->pixelsPerUnit = j["pixelsPerUnit"].get<float>();
        else
            errors.push_back(name + ": 'pixelsPerUnit' must be a positive number");
    }
    if (!j.contains("sprites") || !j["sprites"].is_object()) {
        errors.push_back(name + ": 'sprites' must be an object of sprite names");
        return collection;
    }
    for (auto it = j["sprites"].begin(); it != j["sprites"].end(); ++it) {
        const std::string& spriteName = it.key();
        const json& d = it.value();
        auto fail = [&](const std::string& what) { errors.push_back(name + ": " + spriteName + ": " + what); };
        if (!d.is_object()) {
            fail("a sprite must be an object");
            continue;
        }
        int w = 64, h = 64;
        if (!ReadSize(d, "size", w, h)) {
            fail("'size' is a positive number or [width, height]");
            continue;
        }
        std::string error;
        render::Painter painter = render::SpriteRecipes::Compile(d, error);
        if (!painter) {
            fail(error);
            continue;
        }
        // The sprite is in the collection from here on, so a bad scale or pivot below is reported
        // and its default stays.
        Sprite* s = collection->Add(spriteName, w, h, painter);
        if (d.contains("pixelsPerUnit")) {
            if (d["pixelsPerUnit"].is_number() && d["pixelsPerUnit"].get<float>() > 0)
                s->pixelsPerUnit = d["pixelsPerUnit"].get<float>();
            else
                fail("'pixelsPerUnit' must be a positive number");
        }
        if (d.contains("pivot")) {
            const json& p = d["pivot"];
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                s->pivot = {p[0].get<float>(), p[1].get<float>()};
            else
                fail("'pivot' is [x, y]");
        }
        if (!ReadBorder(d, s->border)) fail("'border' is a number or [left, bottom, right, top]");
    }
    return collection;
}

SpriteCollection* SpriteCollection::Get(const std::string& name) {
    auto& r = State();
    auto it = r.collections.find(name);
    if (it != r.collections.end()) return it->second.get();
    // The mark stays until Create for this name or UnloadAll, so a bad file is loaded and logged
    // once.
    if (r.failed.count(name)) return nullptr;
    auto text = Resources::LoadText("sprites/" + name + ".json");
    if (!text) {
        r.failed.insert(name);
        Log::Error("Can't find sprite collection - " + name);
        return nullptr;
    }
    std::vector<std::string> errors;
    auto collection = Parse(name, *text, errors);
    for (auto& e : errors) Log::Error("Sprite collection " + e);
    if (!collection) {
        r.failed.insert(name);
        return nullptr;
    }
    SpriteCollection* raw = collection.get();
    r.collections[name] = std::move(collection);
    return raw;
}

SpriteCollection* SpriteCollection::Create(const std::string& name) {
    auto& r = State();
    r.failed.erase(name);
    // Raised even for a new name, which also makes lookups that cached a null search again.
    ++r.generation;
    auto& slot = r.collections[name];
    slot = std::make_unique<SpriteCollection>(name);
    return slot.get();
}

std::vector<std::string> SpriteCollection::AllNames() {
    auto& r = State();
    if (!r.scanned) {
        r.scanned = true;
        for (auto& path : Resources::List("sprites"))
            if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0) r.fileNames.insert(FileStem(path));
    }
    // The set merges both sources without duplicates and sorts them; that order decides which
    // collection FindSprite tries first.
    std::set<std::string> names = r.fileNames;
    for (auto& [name, c] : r.collections) names.insert(name);
    return {names.begin(), names.end()};
}

Sprite* SpriteCollection::FindSprite(const std::string& sprite, const std::string& collection) {
    auto& r = State();
    Sprite* found = nullptr;
    if (!collection.empty()) {
        if (SpriteCollection* c = Get(collection)) found = c->Find(sprite);
    } else {
        // Get may add to the registry during this loop, which is harmless because AllNames
        // returned its own list. A sprite that no collection has causes every file to be loaded.
        for (auto& name : AllNames())
            if (SpriteCollection* c = Get(name))
                if ((found = c->Find(sprite))) break;
    }
    if (!found && !sprite.empty()) {
        std::string key = collection + "/" + sprite;
        if (r.missingLogged.insert(key).second)
            Log::Error("Can't find sprite - " + sprite + (collection.empty() ? "" : " in " + collection));
    }
    return found;
}

void SpriteCollection::UnloadAll() {
    auto& r = State();
    r.collections.clear();
    r.failed.clear();
    r.missingLogged.clear();
    r.scanned = false;
    r.fileNames.clear();
    ++r.generation;
}

int SpriteCollection::generation() { return State().generation; }

Sprite* SpriteLookup::Find(const std::string& sprite, const std::string& collection) {
    if (sprite.empty()) return nullptr;
    // A null result is cached like a found one, so a missing sprite is not searched for on each
    // call.
    if (generation != SpriteCollection::generation() || name != sprite || inCollection != collection) {
        found = SpriteCollection::FindSprite(sprite, collection);
        name = sprite;
        inCollection = collection;
        generation = SpriteCollection::generation();
    }
    return found;
}

}  // namespace engine
