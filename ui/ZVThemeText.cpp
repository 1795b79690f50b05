/*
 * Themes whichever text component the object has, through a shared Renderer handle.
 */
#include "ui/ZVThemeText.h"

#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER(ZVThemeText, ZVThemeBase, "ZVThemeText")

void ZVThemeText::Awake() {
    ZVThemeBase::Awake();
    // The TextMesh wins if both exist. With neither, the handle stays empty and Color returns
    // transparent black.
    if (auto* mesh = GetComponent<engine::TextMesh>()) textMesh = mesh;
    else textMesh = GetComponent<engine::ui::Text>();
}

engine::Color ZVThemeText::Color() const { return ColorOf(textMesh.get()); }

void ZVThemeText::Color(engine::Color color) { Paint(textMesh.get(), color); }

void ZVThemeText::Reflect(engine::TypeBuilder<ZVThemeText>& t) { t.Field("themeItems", &ZVThemeText::themeItems); }
