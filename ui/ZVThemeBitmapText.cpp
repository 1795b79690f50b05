#include "ui/ZVThemeBitmapText.h"

#include "engine/render/TextMesh.h"

ENGINE_REGISTER(ZVThemeBitmapText, ZVThemeBase, "ZVThemeBitmapText")

void ZVThemeBitmapText::Awake() {
    ZVThemeBase::Awake();
    textMesh = GetComponent<engine::TextMesh>();
}

engine::Color ZVThemeBitmapText::Color() const { return textMesh ? textMesh->color : engine::Color{0, 0, 0, 0}; }

void ZVThemeBitmapText::Color(engine::Color color) {
    if (textMesh) textMesh->color = color;
}

void ZVThemeBitmapText::Reflect(engine::TypeBuilder<ZVThemeBitmapText>& t) {
    t.Field("themeItems", &ZVThemeBitmapText::themeItems);
}
