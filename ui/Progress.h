#pragma once
// A progress-bar sprite: the sprite's quad cut to a fill percentage. The bar
// always grows from its left edge; the image is either revealed from its left end
// (IsLeftDraw) or slides in with its right end at the fill edge.
#include <array>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteCollection.h"

class Progress : public engine::Renderer {
public:
    std::string sprite;      // name in the collection
    std::string collection;  // empty: the first collection that has the name
    engine::Vector3 scale{1, 1, 1};

    float Percent() const { return percent; }
    // Stores the fill in percent and rebuilds the quad; values outside 0..100 draw a full or an empty bar.
    void Percent(float value);
    bool IsLeftDraw() const { return isLeftDraw; }
    void IsLeftDraw(bool value);

    // The quad in the toolkit's order: lower-left, lower-right, upper-left, upper-right.
    const std::array<engine::Vector3, 4>& Vertices() const {
        EnsureBuilt();
        return vertices;
    }
    const std::array<engine::Vector2, 4>& Uvs() const {
        EnsureBuilt();
        return uvs;
    }

    void Awake() override { Build(); }
    engine::Bounds bounds() const override;
    void Render(const engine::render::DrawContext& context) override;

    static void Reflect(engine::TypeBuilder<Progress>& t);

private:
    void Build() const;
    // Sprite fields set after the last build (by a scene file or by code) take effect here.
    void EnsureBuilt() const;

    float percent = 0;
    bool isLeftDraw = false;
    mutable std::array<engine::Vector3, 4> vertices{};
    mutable std::array<engine::Vector2, 4> uvs{};
    mutable std::string builtSprite, builtCollection;
    mutable engine::Vector3 builtScale{1, 1, 1};
    mutable int builtGeneration = -1;
    // A bar is drawn every frame: the sprite is looked up only when its names change.
    mutable engine::SpriteLookup lookup;
};
