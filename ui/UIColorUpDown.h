#pragma once
// Tints a button while it is pressed: its target's own sprite and text go exactly to
// downColor and back to upColor, and (with isChildTween) every other sprite and text
// below it to downColor times its own colour and back. The colours are taken on the
// first frame and again when the theme sends "OnChangeTheme"; it listens to the UI
// item on its own object. A two-colour text's lower colour goes to downColor times its
// own and back, on the target too.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

namespace engine {
class Renderer;
class SpriteRenderer;
class TextMesh;
}  // namespace engine
class UIItem;

class UIColorUpDown : public engine::Behaviour {
public:
    struct ColorSprite {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Color upColor = engine::Color::white();
    };
    struct ColorBitmapText {
        engine::Ref<engine::TextMesh> text;
        engine::Color upColor = engine::Color::white();
        // The lower colour of a two-colour (gradient) text, tweened beside the upper one.
        engine::Color upBottomColor = engine::Color::white();
    };
    // A text of the engine's own UI layer.
    struct ColorPlainText {
        engine::Ref<engine::Renderer> text;
        engine::Color upColor = engine::Color::white();
    };

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::SpriteRenderer> buttonSprite;
    bool isChildTween = false;
    float tweenDuration = 0.2f;
    engine::Color upColor = engine::Color::white();
    engine::Color downColor = engine::Color::white();
    std::vector<ColorSprite> colorSprites;
    std::vector<ColorBitmapText> colorBitmapTexts;
    std::vector<ColorPlainText> colorPlainTexts;

    engine::Color UpColor() const { return upColor; }
    void SetUpColor(engine::Color color) { upColor = color; }

    // Takes the colours to return to; on a theme change the target takes upColor at once.
    void SetColor(bool isChangeTheme);
    void OnDown(UIItem* item);
    void OnUp(UIItem* item);
    void OnChangeTheme() { SetColor(true); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UIColorUpDown>& t);

private:
    engine::Color PressedColor(const engine::Component* c, engine::Color up) const;
    template <typename Record, typename Member>
    void TweenAll(std::vector<Record>& records, Member member, bool down) const;
    void TweenGradients(bool down) const;
    bool OnTarget(const engine::Component* c) const;

    engine::Ref<UIItem> listened;
    int downToken = 0, upToken = 0;
};
