#pragma once
// Draws a sprite of a collection at its object, tinted, optionally mirrored. A sliced
// sprite stretches to `size` while its borders keep their size (nine-slice); tiled, its
// edges and middle repeat the sprite's middle instead, and fitted, the size grows to
// whole tiles.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TiledSlicedGeometry.h"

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

    // Sliced only: tile the edges and middle; with IsFit also round the size up to whole tiles.
    bool IsTiled() const { return isTiled; }
    void IsTiled(bool value);
    bool IsFit() const { return isFit; }
    void IsFit(bool value);
    // Sliced, not tiled: the middle is left out.
    bool BorderOnly() const { return borderOnly; }
    void BorderOnly(bool value) { borderOnly = value; }
    // The point of the rectangle at the object: an anchor, or the sprite's own pivot.
    bool HasAnchor() const { return hasAnchor; }
    SpriteAnchor anchor() const { return spriteAnchor; }
    void SetAnchor(SpriteAnchor value);
    void ClearAnchor() { hasAnchor = false; }
    // The sliced size in pixels of the sprite's collection (size is in local units).
    Vector2 dimensions() const;
    void SetDimensions(Vector2 pixels);

    // The drawn rectangle in local units (left, bottom, width, height).
    Rect localRect() const;
    // The tiled mesh as it is drawn, before flipping (empty unless sliced and tiled
    // with a sprite that has borders).
    const SlicedSpriteMesh& TiledMesh() const;
    Bounds bounds() const override;
    void Render(const render::DrawContext& context) override;

    std::string drawModeName() const { return drawMode == SpriteDrawMode::Sliced ? "Sliced" : "Simple"; }
    void SetDrawModeName(const std::string& name);
    std::string anchorName() const { return hasAnchor ? SpriteAnchorName(spriteAnchor) : ""; }
    void SetAnchorName(const std::string& name);

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

private:
    Vector2 Pivot(const Sprite& s) const { return hasAnchor ? AnchorPivot(spriteAnchor) : s.pivot; }
    bool Tiles(const Sprite& s) const { return drawMode == SpriteDrawMode::Sliced && isTiled && !s.border.empty(); }

    bool isTiled = false;
    bool isFit = false;
    bool borderOnly = false;
    bool hasAnchor = false;
    SpriteAnchor spriteAnchor = SpriteAnchor::MiddleCenter;

    mutable SpriteLookup lookup;

    // The tiled mesh is kept until what it was built from changes.
    struct TiledKey {
        const Sprite* sprite = nullptr;
        int generation = -1;
        Vector2 size, pivot;
        bool fit = false;
        bool operator==(const TiledKey&) const = default;
    };
    mutable TiledKey tiledKey;
    mutable SlicedSpriteMesh tiledMesh;
    std::vector<Vector3> flipped;  // scratch for a mirrored tiled mesh
};

// The nine-slice grid of a sliced sprite: 16 vertices, row by row from the bottom,
// and 9 quads of 2 triangles (8, 48 indices, with borderOnly: no middle). Borders are
// in local units and shrink evenly when the rectangle is smaller than both together.
struct SlicedGeometry {
    Vector3 positions[16];
    Vector2 uvs[16];
    int indices[54];
    int indexCount = 54;
    static SlicedGeometry Build(Rect local, const Sprite& sprite, bool flipX, bool flipY, bool borderOnly = false);
};

}  // namespace engine
