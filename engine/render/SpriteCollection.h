#pragma once
// Sprites by name, grouped in collections. A collection is a data file
// (resources/sprites/NAME.json) mapping each sprite name to a procedural recipe;
// a sprite's picture is painted the first time something draws it, then kept.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Image.h"

namespace engine {

// Slice borders in pixels: the parts of a sliced sprite that keep their size.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
public:
    using Painter = std::function<void(Image&)>;
    Sprite(std::string name, std::string collection, int width, int height, Painter painter);

    const std::string& name() const { return spriteName; }
    const std::string& collection() const { return collectionName; }
    int width() const { return w; }
    int height() const { return h; }
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};  // 0..1 over the picture, from the bottom-left
    SpriteBorder border;

    // Size in world units at a scale of 1.
    Vector2 worldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
    // The picture, painted on the first call.
    const std::shared_ptr<Image>& texture() const;
    bool isPainted() const { return picture != nullptr; }
    int timesPainted() const { return paints; }
    // Paints again on next use (after the painter's inputs changed).
    void Invalidate() { picture.reset(); }

private:
    std::string spriteName, collectionName;
    int w, h;
    Painter paint;
    mutable std::shared_ptr<Image> picture;
    mutable int paints = 0;
};

// A sprite found by its names, kept until they change or sprites found earlier may be gone.
class SpriteLookup {
public:
    // Null for an empty name (nothing is looked up) or a sprite that is not there.
    Sprite* Find(const std::string& sprite, const std::string& collection);

private:
    Sprite* found = nullptr;
    std::string name, inCollection;
    int generation = -1;
};

class SpriteCollection {
public:
    explicit SpriteCollection(std::string name) : collectionName(std::move(name)) {}
    const std::string& name() const { return collectionName; }
    float pixelsPerUnit = 100;

    Sprite* Find(const std::string& sprite) const;
    std::vector<std::string> SpriteNames() const;
    // A sprite painted by code (replaces one of the same name).
    Sprite* Add(const std::string& sprite, int width, int height, Sprite::Painter painter);

    // The collection of resources/sprites/NAME.json, loaded once; null (logged) when
    // the file is missing or broken. Problems in single sprites are logged and the
    // rest of the collection loads.
    static SpriteCollection* Get(const std::string& name);
    // A collection made by code, empty, replacing any of the same name.
    static SpriteCollection* Create(const std::string& name);
    // The sprite in the named collection, or (collection empty) in the first
    // collection by file name that has it. Null, logged once per name, when none has.
    static Sprite* FindSprite(const std::string& sprite, const std::string& collection = "");
    // Every collection name among the data files and the ones made by code.
    static std::vector<std::string> AllNames();
    // Forgets every collection (tests, or after the resources folder changed).
    static void UnloadAll();
    // Changes whenever sprites found earlier may be gone (for callers that keep them).
    static int generation();

    // Reads a collection file's text; errors get "NAME: sprite: problem" lines.
    static std::unique_ptr<SpriteCollection> Parse(const std::string& name, const std::string& text,
                                                   std::vector<std::string>& errors);

private:
    std::string collectionName;
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
};

}  // namespace engine
