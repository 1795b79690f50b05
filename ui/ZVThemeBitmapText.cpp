/*
 * Looks up the TextMesh in Awake and routes the base class's colour calls to it, so the inherited
 * Change works unaltered; without a mesh, painting does nothing.
 */
#include "ui/ZVThemeBitmapText.h"

#include "engine/render/TextMesh.h"

ENGINE_REGISTER(ZVThemeBitmapText, ZVThemeBase, "ZVThemeBitmapText")

void ZVThemeBitmapText::Awake() {
    ZVThemeBase::Awake();
    textMesh = GetComponent<engine::TextMesh>();
}

engine::Color ZVThemeBitmapText::Color() const { return ColorOf(textMesh.get()); }

void ZVThemeBitmapText::Color(engine::Color color) { Paint(textMesh.get(), color); }

void ZVThemeBitmapText::Reflect(engine::TypeBuilder<ZVThemeBitmapText>& t) {
    t.Field("themeItems", &ZVThemeBitmapText::themeItems);
}
