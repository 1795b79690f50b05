#pragma once
// Draws a sprite of a collection at its object, tinted, optionally mirrored. A sliced
// sprite stretches to `size` while its borders keep their size (nine-slice).
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteCollection.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Renderer {
public:
    std::string sprite;      // name in the collection
    std::string collection;  // empty: the first collection that has the name
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};  // local size when sliced

    void SetSprite(const std::string& name) { sprite = name; }
    void SetSprite(const std::string& collectionName, const std::string& name) {
        collection = collectionName;
        sprite = name;
    }
    // The sprite the names lead to; null when there is none (logged once per name).
    Sprite* ResolveSprite() const;

    // The drawn rectangle in local units (left, bottom, width, height).
    Rect localRect() const;
    Bounds bounds() const override;
    void Render(const render::DrawContext& context) override;

    std::string drawModeName() const { return drawMode == SpriteDrawMode::Sliced ? "Sliced" : "Simple"; }
    void SetDrawModeName(const std::string& name);

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

private:
    mutable Sprite* resolved = nullptr;
    mutable std::string resolvedName, resolvedCollection;
    mutable int resolvedGeneration = 0;
};

// The nine-slice grid of a sliced sprite: 16 vertices, row by row from the bottom,
// and 9 quads of 2 triangles. Borders are in local units and shrink evenly when the
// rectangle is smaller than both together.
struct SlicedGeometry {
    Vector3 positions[16];
    Vector2 uvs[16];
    int indices[54];
    static SlicedGeometry Build(Rect local, const Sprite& sprite, bool flipX, bool flipY);
};

}  // namespace engine
