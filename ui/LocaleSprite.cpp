/*
 * Registers the sprite type under its own name, based on SpriteRenderer.
 */
#include "ui/LocaleSprite.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_PLAIN(LocaleSprite, engine::SpriteRenderer, "LocaleSprite")
