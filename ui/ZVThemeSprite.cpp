/*
 * Runs the base Change first, so a hidden object or a missing entry ends the work before the
 * sprite is touched. Colour still applies when dontChangeSprite is set.
 */
#include "ui/ZVThemeSprite.h"

#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER(ZVThemeSprite, ZVThemeBase, "ZVThemeSprite")

void ZVThemeSprite::Awake() {
    ZVThemeBase::Awake();
    sprite = GetComponent<engine::SpriteRenderer>();
}

engine::Color ZVThemeSprite::Color() const { return ColorOf(sprite.get()); }

void ZVThemeSprite::Color(engine::Color color) { Paint(sprite.get(), color); }

bool ZVThemeSprite::Change(const std::string& name) {
    if (!ZVThemeBase::Change(name)) return false;
    auto item = std::dynamic_pointer_cast<ThemeItemSprite>(GetThemeItem(name));
    if (!item) return false;
    if (dontChangeSprite) return true;
    // With sprite "icon" shown and an entry of collection "dark" without a spriteName, this calls
    // SetSprite("dark", "icon").
    if (engine::SpriteRenderer* s = sprite.get())
        s->SetSprite(item->collection, item->spriteName.empty() ? s->sprite : item->spriteName);
    return true;
}

void ZVThemeSprite::Reflect(engine::TypeBuilder<ZVThemeSprite>& t) {
    t.Field("themeItems", &ZVThemeSprite::themeItems).Field("dontChangeSprite", &ZVThemeSprite::dontChangeSprite);
}
