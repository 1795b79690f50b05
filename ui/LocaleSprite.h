#pragma once
// A sprite that scenes may place wherever a plain sprite goes; it draws as one.
#include "engine/render/SpriteRenderer.h"

class LocaleSprite : public engine::SpriteRenderer {};
