#pragma once
// A black veil of animated opacity over the whole screen, in front of everything
// else. The "Fade" transition darkens the screen with it and clears it again.
#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "framework/Singleton.h"

namespace engine {
class Image;
class OverlayCanvas;
}  // namespace engine

class GUISceneFader : public SingletonComponent<GUISceneFader> {
public:
    // Overlay depth of the veil: in front of every other element of that pass.
    static constexpr float kDepth = -1000;

    // A fresh fader starts faintly visible; its first fade runs on from here.
    engine::Color fadeColor{0, 0, 0, 0.3f};

    // Fades the veil to clear over sec seconds.
    static void FadeIn(float sec);
    // Fades the veil to black of the given opacity over sec seconds.
    static void FadeOut(float sec, float alpha);
    // Makes a fader on an object of its own when there is none.
    static void ValidateInstance();

    // What the veil is drawn with: solid black, made on the fader's first frame.
    const std::shared_ptr<engine::Image>& backgroundStyle() const { return background; }

    void Init() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<GUISceneFader>& t);

private:
    void FadeTo(float alpha, float sec);
    void Draw(engine::OverlayCanvas& canvas);
    void MakeBackground();

    std::shared_ptr<engine::Image> background;
};
