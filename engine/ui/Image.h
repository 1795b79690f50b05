#pragma once
// A UI element that shows a sprite (or a plain colour without one) over its layout
// rectangle: stretched, sliced (nine-slice, borders at the sprite's own size), or
// kept to the sprite's aspect. One sprite pixel is one canvas unit at 100 pixels per unit.
#include <string>

#include "engine/render/SpriteCollection.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1 };
    // Canvas units per world unit of a sprite.
    static constexpr float kReferencePixelsPerUnit = 100;

    std::string sprite;      // name in the collection; empty: a plain colour
    std::string collection;  // empty: the first collection that has the name
    Type type = Type::Simple;
    bool preserveAspect = false;

    void SetSprite(const std::string& collectionName, const std::string& name) {
        collection = collectionName;
        sprite = name;
    }
    Sprite* ResolveSprite() const;
    // The sprite's size in canvas units; (0, 0) without one.
    Vector2 NativeSize() const;
    void SetNativeSize() override;

    std::string typeName() const;
    void SetTypeName(const std::string& name);
    static void Reflect(TypeBuilder<Image>& t);

protected:
    void Draw(const render::DrawContext& context, Color color) override;

private:
    mutable SpriteLookup lookup;
};

}  // namespace engine::ui
